// The two native methods of the host activity class: the only ways back from the
// host into the game. The host calls them on the engine's main thread (a host
// with threads of its own must post them there); they lock nothing.
#pragma once
#include <functional>
#include <string>

// A purchase has completed: credits the coins (the coin shop's handler also
// tells the player in an alert).
void nativePaySuccess(int coins);
// Shows the platform alert box with the message and title.
void MessageBox(const std::string& message, const std::string& title);

// What nativePaySuccess does, set by the coin shop. Without one the coins go
// straight to the player record.
void setPaySuccessHandler(std::function<void(int coins)> handler);
