// The main-thread queue: work posted from other threads runs on the main thread
// at the start of the next frame that runs, each exactly once, in order.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/main_queue.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Posts work from other threads or from the test itself, steps frames by hand, and checks when,
// where and in what order the work ran. The queue belongs to no object and is shared by all tests,
// and the posted lambdas refer to locals of their test, so the fixture empties it before and after
// each one.
class MainQueueTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::mainqueue::clear();
  }
  void TearDown() override {
    eng::mainqueue::clear();
    EngineTest::TearDown();
  }
};

TEST_F(MainQueueTest, ThreadsPostAndTheNextFrameRunsEachOnceInOrder) {
  std::vector<std::string> ran;  // touched only on the main thread
  std::vector<std::thread::id> where;
  constexpr int kThreads = 4, kEach = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // t and i are copied because the work runs after both loops have ended.
        eng::mainqueue::post([&, t, i] {
          ran.push_back(std::to_string(t) + ":" + std::to_string(i));
          where.push_back(std::this_thread::get_id());
        });
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
  EXPECT_EQ(eng::mainqueue::pending(), size_t(kThreads * kEach));

  frames(1);
  ASSERT_EQ(ran.size(), size_t(kThreads * kEach));
  for (auto id : where) EXPECT_EQ(id, std::this_thread::get_id());
  // Each thread's work keeps its own order.
  for (int t = 0; t < kThreads; ++t) {
    // The order between threads is left open, so each thread's entries are picked out and counted
    // alone.
    int next = 0;
    for (const auto& r : ran) {
      if (r.rfind(std::to_string(t) + ":", 0) != 0) continue;
      EXPECT_EQ(r, std::to_string(t) + ":" + std::to_string(next++));
    }
    EXPECT_EQ(next, kEach);
  }
  frames(3);
  EXPECT_EQ(ran.size(), size_t(kThreads * kEach)) << "each runs exactly once";
  EXPECT_TRUE(eng::mainqueue::onMainThread());
}

TEST_F(MainQueueTest, RunsBeforeTheFrameAndWorkPostedMeanwhileWaits) {
  std::vector<std::string> order;
  scene()->schedule([&](float) { order.push_back("timer"); }, 0, "t");
  eng::mainqueue::post([&] {
    order.push_back("posted");
    // Posted while the queue is being run, this waits for the next frame, so work that posts
    // itself again cannot hold up a frame forever.
    eng::mainqueue::post([&] { order.push_back("posted by posted"); });
  });
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer", "posted by posted", "timer"}));
}

TEST_F(MainQueueTest, WaitsWhileTheFrameLoopIsStopped) {
  int ran = 0;
  eng::Director::get().stopAnimation();
  // Joined at once, so the work is certainly queued before the frames below.
  std::thread([&] { eng::mainqueue::post([&] { ++ran; }); }).join();
  frames(5);
  EXPECT_EQ(ran, 0);
  eng::Director::get().startAnimation();
  frames(1);
  EXPECT_EQ(ran, 1);
}

// This test has no fixture, so it claims the main thread itself.
TEST(MainQueue, AnotherThreadIsNotTheMainThread) {
  eng::mainqueue::claimMainThread();
  // Starts as true, so the check passes only if the other thread wrote false.
  bool there = true;
  std::thread([&] { there = eng::mainqueue::onMainThread(); }).join();
  EXPECT_FALSE(there);
  EXPECT_TRUE(eng::mainqueue::onMainThread());
}

}  // namespace
