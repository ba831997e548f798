// The main-thread queue: the one way work from another thread (a host's billing
// callback, a UI thread) reaches the game. Anything may post from any thread;
// the posted work runs on the main thread at the start of the next frame that
// runs (Director::tick), oldest first, each exactly once. The game itself never
// locks: only this queue does.
#pragma once
#include <cstddef>
#include <functional>

namespace eng::mainqueue {

// Queues work for the start of the next frame. Safe from any thread.
void post(std::function<void()> work);
// Runs what was posted before this call, oldest first; work posted while it
// runs waits for the next frame. Called by the director on the main thread.
void runPending();
// Work waiting for the next frame.
size_t pending();
// Drops what waits (a run that ends, a test's clean slate).
void clear();

// The main thread is the one that runs the frames; until the first frame, the
// one that claimed it (the runner's start). True on that thread.
void claimMainThread();
bool onMainThread();

}  // namespace eng::mainqueue
