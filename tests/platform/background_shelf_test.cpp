// Things made ahead on background threads and handed to the thread that asks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/BackgroundShelf.h"

using namespace moffles;

namespace {

// Until a worker has begun a key, a Take leaves it to the asker; tests wait for the beginnings.
void WaitFor(const std::atomic<int>& count, int n) {
  while (count < n) std::this_thread::yield();
}

TEST(BackgroundShelfTest, HandsOverWhatWasMadeThrowsWhatFailedAndLeavesTheRestToTheAsker) {
  std::atomic<int> begun{0};
  BackgroundShelf<std::string> shelf;
  EXPECT_EQ(shelf.Start({"a", "broken", "b"}, 2,
                        [&](const std::string& key) {
                          ++begun;
                          if (key == "broken") throw std::runtime_error("cannot make broken");
                          return "made " + key;
                        }),
            2u);
  WaitFor(begun, 3);
  EXPECT_EQ(shelf.Take("a"), "made a");  // waited for if still being made
  EXPECT_EQ(shelf.Take("b"), "made b");
  EXPECT_THROW(shelf.Take("broken"), std::runtime_error);
  EXPECT_EQ(shelf.Take("a"), std::nullopt) << "handed over once";
  EXPECT_EQ(shelf.Take("never queued"), std::nullopt);
}

TEST(BackgroundShelfTest, AKeyAskedForBeforeAnyWorkerBeganIsNeverMadeInTheBackground) {
  std::atomic<int> made{0};
  BackgroundShelf<int> shelf;
  EXPECT_EQ(shelf.Start({"x"}, 0, [&](const std::string&) { return ++made; }), 0u);
  EXPECT_EQ(shelf.Take("x"), std::nullopt) << "the asker makes it";
  shelf.Start({"y"}, 1, nullptr);  // the first make serves later keys
  WaitFor(made, 1);
  EXPECT_EQ(shelf.Take("y"), 1);
  EXPECT_EQ(made, 1) << "x was left to the asker";
}

// Stopped while a worker is making something: the stop waits for it, and nothing else is begun.
TEST(BackgroundShelfTest, StopWaitsForTheThingInHandAndBeginsNothingMore) {
  std::atomic<int> begun{0}, finished{0};
  std::atomic<bool> release{false};
  BackgroundShelf<int> shelf;
  shelf.Start({"slow", "next"}, 1, [&](const std::string&) {
    ++begun;
    while (!release) std::this_thread::yield();
    return ++finished;
  });
  WaitFor(begun, 1);
  std::thread stopper([&] { shelf.Stop(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(finished, 0) << "the thing in hand is still being made";
  release = true;
  stopper.join();
  EXPECT_EQ(finished, 1) << "Stop returned only once the worker had finished";
  EXPECT_EQ(begun, 1) << "nothing begun after the stop";
  EXPECT_EQ(shelf.Take("slow"), 1);
  EXPECT_EQ(shelf.Take("next"), std::nullopt) << "left to the asker";
}

// What a scene being loaded asks for goes before what waits; held back (the first frame being
// made), the workers begin nothing and what is asked for meanwhile is the asker's to make.
TEST(BackgroundShelfTest, KeysWantedFirstGoFirstAndAHeldGateBeginsNothing) {
  std::mutex mutex;
  std::vector<std::string> order;
  BackgroundShelf<std::string> shelf;
  BackgroundGate::Hold();
  auto make = [&](const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex);
    order.push_back(key);
    return key;
  };
  shelf.Start({"rest1", "rest2", "asked meanwhile"}, 1, make);
  shelf.Start({"scene1", "scene2", "rest2"}, 1, make, 0, BackgroundShelf<std::string>::Order::First);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(shelf.Take("asked meanwhile"), std::nullopt) << "nothing is begun while held";
  BackgroundGate::Open();
  for (;;) {
    std::lock_guard<std::mutex> lock(mutex);
    if (order.size() >= 4) break;
  }
  EXPECT_EQ(shelf.Take("scene2"), "scene2");
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(order, (std::vector<std::string>{"scene1", "scene2", "rest2", "rest1"}));
}

}  // namespace

namespace {

// A forgotten key frees what was made for it, even if a worker was at it then, and is made
// afresh when queued again (a tune let go of, wanted again in a later visit of its room).
TEST(BackgroundShelfTest, AForgottenKeyIsDroppedAndMadeAfreshWhenQueuedAgain) {
  std::atomic<int> begun{0};
  std::atomic<bool> release{true};
  BackgroundShelf<int> shelf;
  auto make = [&](const std::string&) {
    int n = ++begun;
    while (!release) std::this_thread::yield();
    return n;
  };
  shelf.Start({"ready"}, 1, make);
  WaitFor(begun, 1);
  while (!shelf.Ready("ready")) std::this_thread::yield();
  shelf.Forget("ready");
  EXPECT_FALSE(shelf.Ready("ready"));
  EXPECT_EQ(shelf.Take("ready"), std::nullopt) << "what was made is gone";

  release = false;
  shelf.Start({"busy"}, 1, make);
  WaitFor(begun, 2);  // being made now
  shelf.Forget("busy");
  release = true;
  shelf.Start({"ready"}, 1, make);  // queued afresh, behind the one in hand
  WaitFor(begun, 3);
  EXPECT_EQ(shelf.Take("ready"), 3) << "made again";
  EXPECT_EQ(shelf.Take("busy"), std::nullopt) << "dropped once it was made";
}

}  // namespace
