// The two native methods of the host activity class: the only ways back from the
// host into the game. The host calls them on the engine's main thread (a host
// with threads of its own must post them there); they lock nothing.
#pragma once
#include <cstddef>
#include <string>

class GameData;

// The record the purchases below are credited to (the run's, set at start-up;
// null: they are logged and dropped).
void creditPaymentsTo(GameData* data);

// A purchase has completed: adds the coins to that record (stored and
// flushed at once) and, in one of the game's languages,
// tells the player in an alert. Needs no shop on screen.
void nativePaySuccess(int coins);
// Purchases that completed together (a host thread's burst, queued for the main
// thread): credited in order with one flush, then one alert each. Once the
// record holding a purchase is on disk, the host is told through
// HostBridge::paymentsStored with the number of purchases stored since the
// start; a flush that fails tells nothing, and the next one that succeeds
// (whatever asked for it: a setting, a stage won) counts them.
void creditPayments(const int* coins, size_t count);
// A purchase reported on any thread (the JNI native): on the main thread it is
// credited at once, together with any that wait; from another thread it waits
// with the others that arrive before the next frame, and all of them are
// credited at its start with one flush. Order of arrival is kept.
void paymentArrived(int coins);
// Shows the platform alert box with the message and title.
void MessageBox(const std::string& message, const std::string& title);
