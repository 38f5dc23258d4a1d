/*
 * Checks the callback queue of Device: Defer stores a callback with a delay, and Poll, given the
 * current real time, runs those that are due. The tests move time by the values they hand to Poll,
 * so no delay is really waited out. Queue and clock are shared static state, which is why the
 * fixture resets them around each test.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

using engine::Device;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, DeferredCallbacksRunOnALaterPollOnly) {
  std::vector<std::string> order;
  Device::Defer(0, [&] {
    order.push_back("first");
    // Queued during a Poll: waits for the next one even though it is already due.
    Device::Defer(0, [&] { order.push_back("queued inside"); });
  });
  EXPECT_TRUE(order.empty()) << "never inside the call that queued it";

  Device::Poll(0.0);
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  Device::Poll(0.0);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "queued inside"}));
  EXPECT_EQ(Device::PendingCallbacks(), 0u);
}

TEST_F(DeviceTest, DelaysFollowThePolledRealTimeAndKeepOrder) {
  std::vector<int> order;
  Device::Poll(10.0);
  // Delays count from the Poll at 10.0, so the three are due at 12.0, 11.0 and 11.0. 10.99 reaches
  // none of them and 12.5 reaches them all.
  Device::Defer(2.0, [&] { order.push_back(2); });
  Device::Defer(1.0, [&] { order.push_back(1); });
  Device::Defer(1.0, [&] { order.push_back(11); });

  Device::Poll(10.99);
  EXPECT_TRUE(order.empty());
  Device::Poll(5.0);  // time never goes backwards
  EXPECT_DOUBLE_EQ(Device::Now(), 10.99);
  Device::Poll(12.5);
  EXPECT_EQ(order, (std::vector<int>{1, 11, 2})) << "by due time, then by the order queued";
}

TEST_F(DeviceTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  bool ran = false;
  Device::Defer(0, [] { throw std::runtime_error("boom"); });
  Device::Defer(0, [&] { ran = true; });
  Device::Poll(0.1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(DeviceTest, PollInsideACallbackIsIgnored) {
  engine::LogCapture log;
  int inner = 0;
  Device::Defer(0, [&] {
    // Due at once, so a nested Poll that was honoured could run it and raise the counter.
    Device::Defer(0, [&] { ++inner; });
    Device::Poll(1.0);
  });
  Device::Poll(0.5);
  EXPECT_EQ(inner, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inside a device callback"));
}

TEST_F(DeviceTest, ResetDropsQueuedCallbacks) {
  bool ran = false;
  Device::Defer(0, [&] { ran = true; });
  Device::Reset();
  Device::Poll(1.0);
  EXPECT_FALSE(ran);
  // Reset also restarts the count, so the one Poll after it is all that remains.
  EXPECT_EQ(Device::PollCount(), 1u);
}

}  // namespace
