// The two native methods of the host activity class: the only ways back from the
// host into the game. The host calls them on the engine's main thread (a host
// with threads of its own must post them there); they lock nothing.
#pragma once
#include <string>

// A purchase has completed: adds the coins to the player record (stored and
// flushed at once, raising coinChanged) and, in one of the six languages,
// tells the player in an alert. Needs no shop on screen.
void nativePaySuccess(int coins);
// Shows the platform alert box with the message and title.
void MessageBox(const std::string& message, const std::string& title);
