// The network time: taken from the first answer whose "Date" header is an HTTP date, counted on with the
// real time since start-up; day checks over stored dates.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/device/WebRequest.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/DateTime.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

using engine::DateTime;
using game::VQToolTimeManager;
using publishertest::PublisherTest;

// A one-thread HTTP server on a loopback port. Each connection gets `response` after the request has been
// read; an empty response keeps the connection open without answering, until the server stops.
class LoopbackServer {
 public:
  // Port 0 lets the kernel pick a free port, and getsockname reads the choice back for Url(). The
  // socket listens before the constructor returns, so a request sent at once waits in the backlog
  // even if the thread has not reached accept yet.
  explicit LoopbackServer(std::string response) : response_(std::move(response)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The flag goes up first, so the thread finds it set whether it is polling in the silent branch
  // or wakes from accept. The join comes last because Serve reads members of this object.
  ~LoopbackServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/getTime"; }
  int served() const { return served_; }

 private:
  void Serve() {
    while (!stop_) {
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[2048];
      (void)::recv(client, buffer, sizeof buffer, 0);
      if (response_.empty()) {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        (void)::send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
        // Counted after the send, so a count above zero means the answer has left the server, not
        // that the client has handled it. Tests therefore also wait for PendingCount() to reach 0.
        // A connection held open unanswered is not counted.
        ++served_;
      }
      ::close(client);
    }
  }

  std::string response_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread thread_;
};

// dateLine is the whole header line, name included, so a case can leave the date out and send
// another header instead. The zero length tells the client that the answer ends with its headers.
std::string Response(const std::string& dateLine) {
  return "HTTP/1.1 200 OK\r\n" + dateLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

class NetworkTimeTest : public PublisherTest {
 protected:
  // With an offset of two hours, 08:00 GMT in a header must come out as 10:00 local. The device
  // clock is more than two months behind the headers, so a result taken from it shows in the date
  // alone.
  NetworkTimeTest() {
    clock().SetLocalOffset(engine::TimeSpan(0, 2, 0, 0));
    clock().SetLocal(DateTime(2026, 1, 1, 12, 0, 0));  // the device clock is wrong
  }

  // Frames with real pauses between them, so the loopback transfer can move, until `done` or the deadline.
  void RunUntil(const std::function<bool()>& done, double seconds) {
    // The deadline runs on real time, apart from the clock the tests set. Reaching it is not
    // reported, so the caller has to assert the condition itself afterwards.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(NetworkTimeTest, TheDateHeaderSetsNowInLocalTime) {
  LoopbackServer server(Response("Date: Tue, 10 Mar 2026 08:00:00 GMT"));
  VQToolTimeManager::SetDateUrls({server.Url()});
  DateTime now;
  EXPECT_FALSE(VQToolTimeManager::TryGetTimeNow(now));
  // Creating the instance is enough to start the asking, so the addresses have to be set before
  // it.
  VQToolTimeManager::Instance();
  RunUntil([] { return VQToolTimeManager::hasDetectDateTime(); }, 5);
  ASSERT_TRUE(VQToolTimeManager::hasDetectDateTime());
  EXPECT_TRUE(log().Contains("真实时间："));

  ASSERT_TRUE(VQToolTimeManager::TryGetTimeNow(now));
  // The header's time plus the time zone, not the device clock; only the frames since the answer are added.
  EXPECT_EQ(now.Date(), DateTime(2026, 3, 10));
  EXPECT_LT(std::abs((now - DateTime(2026, 3, 10, 10, 0, 0)).TotalSeconds()), 0.5);

  Frames(60);  // one second of real time later
  DateTime later;
  VQToolTimeManager::TryGetTimeNow(later);
  EXPECT_NEAR((later - now).TotalSeconds(), 1.0, 0.01);
  clock().Advance(engine::TimeSpan::FromDays(30));  // a device clock change does not move it
  VQToolTimeManager::TryGetTimeNow(now);
  EXPECT_EQ(now.Date(), DateTime(2026, 3, 10));
}

// The second form has a two-digit year, 26 read as 2026, and the third has no zone and counts as
// GMT. All three must give 10:00 local.
TEST_F(NetworkTimeTest, EveryHttpDateFormCounts) {
  for (const char* header : {"Date: Tue, 10 Mar 2026 08:00:00 GMT", "Date: Tuesday, 10-Mar-26 08:00:00 GMT",
                             "Date: Tue Mar 10 08:00:00 2026"}) {
    // Without the reset, the time found in the first pass would satisfy the later ones and their
    // headers would go untested.
    VQToolTimeManager::ResetStatics();
    LoopbackServer server(Response(header));
    VQToolTimeManager::SetDateUrls({server.Url()});
    VQToolTimeManager::Instance()->GetDateTimeFromNet();
    // Every request answered before the server goes, so none is left half-way on its connection.
    RunUntil([] { return VQToolTimeManager::hasDetectDateTime() && engine::WebRequest::PendingCount() == 0; },
             5);
    DateTime now;
    ASSERT_TRUE(VQToolTimeManager::TryGetTimeNow(now)) << header;
    EXPECT_LT(std::abs((now - DateTime(2026, 3, 10, 10, 0, 0)).TotalSeconds()), 0.5) << header;
  }
}

TEST_F(NetworkTimeTest, TheFirstParsableAnswerWins) {
  LoopbackServer bad(Response("Date: yesterday"));
  LoopbackServer first(Response("Date: Tue, 10 Mar 2026 08:00:00 GMT"));
  VQToolTimeManager::SetDateUrls({bad.Url(), first.Url()});
  VQToolTimeManager::Instance();
  RunUntil([] { return VQToolTimeManager::hasDetectDateTime(); }, 5);
  ASSERT_TRUE(VQToolTimeManager::hasDetectDateTime());

  // A later answer with another time changes nothing.
  LoopbackServer later(Response("Date: Wed, 11 Mar 2026 08:00:00 GMT"));
  VQToolTimeManager::SetDateUrls({later.Url()});
  VQToolTimeManager::Instance()->GetDateTimeFromNet();
  // Both conditions are needed: the request has reached the server and the client has finished
  // with the answer. The wait itself is not asserted, so the date check below also holds if no
  // request goes out once a time is known.
  RunUntil([&] { return later.served() > 0 && engine::WebRequest::PendingCount() == 0; }, 2);
  DateTime now;
  VQToolTimeManager::TryGetTimeNow(now);
  EXPECT_EQ(now.Date(), DateTime(2026, 3, 10));
}

// The cases are an ISO layout, a numeric zone in place of GMT, a weekday that does not fit (10
// March 2026 is a Tuesday) and an answer without a Date header.
TEST_F(NetworkTimeTest, AMalformedDateHeaderChangesNothing) {
  for (const char* header : {"Date: 2026-03-10 08:00:00", "Date: Tue, 10 Mar 2026 08:00:00 +0000",
                             "Date: Wed, 10 Mar 2026 08:00:00 GMT", "X-Other: 1"}) {
    LoopbackServer server(Response(header));
    VQToolTimeManager::SetDateUrls({server.Url()});
    VQToolTimeManager::Instance()->GetDateTimeFromNet();
    RunUntil([&] { return server.served() > 0 && engine::WebRequest::PendingCount() == 0; }, 5);
    Frames(2);
    EXPECT_GE(server.served(), 1) << header;
    EXPECT_FALSE(VQToolTimeManager::hasDetectDateTime()) << header;
  }
  DateTime now;
  // A false result still fills the output, so callers must look at the return value and not at the
  // date.
  EXPECT_FALSE(VQToolTimeManager::TryGetTimeNow(now));
  EXPECT_EQ(now.Date(), DateTime(2026, 1, 1));  // still the device clock
}

TEST_F(NetworkTimeTest, ASilentServerTimesOutAndIsLogged) {
  LoopbackServer server("");
  VQToolTimeManager::SetDateUrls({server.Url()});
  VQToolTimeManager::Instance();
  // The limit of eight seconds has to stay above the request's own timeout, or the loop would end
  // before the warning is logged.
  RunUntil([&] { return log().Contains(engine::LogLevel::Warning, "timeout"); }, 8);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "timeout"));
  EXPECT_FALSE(VQToolTimeManager::hasDetectDateTime());
}

// The loopback servers of the other tests are asked over plain HTTP too, so the refusal depends on
// the host as well as on the scheme.
TEST_F(NetworkTimeTest, PlainHttpToAnotherHostIsNeverAsked) {
  VQToolTimeManager::SetDateUrls({"http://time.example.com/getTime"});
  VQToolTimeManager::Instance();
  Frames(1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "is not an https:// address"));
  EXPECT_EQ(engine::WebRequest::PendingCount(), 0u);
}

// No address is set and no answer arrives; the switch alone makes the call succeed.
TEST_F(NetworkTimeTest, TheDebugMenuSwitchCountsTheDeviceClock) {
  Configure(R"({"switches": {"ISDEBGMENU": true}})");
  DateTime now;
  EXPECT_TRUE(VQToolTimeManager::TryGetTimeNow(now));
  EXPECT_EQ(now.Date(), DateTime(2026, 1, 1));
}

// The second argument is the least number of calendar days that must lie between the stored date
// and today. Without a network time the answer is false, even for a date a year back.
TEST_F(NetworkTimeTest, DaysAreCountedToTodayOfTheNetworkTime) {
  clock().SetLocal(DateTime(2026, 1, 1, 23, 59, 30));
  EXPECT_FALSE(VQToolTimeManager::GetDateTimeDay(DateTime(2025, 1, 1), 0));
  EXPECT_TRUE(log().Contains("未获取到网络时间"));

  VQToolTimeManager::SetHasDetectDateTime(true);
  EXPECT_TRUE(VQToolTimeManager::GetDateTimeDay(DateTime(2025, 1, 1), 0));
  EXPECT_FALSE(VQToolTimeManager::GetDateTimeDay(DateTime(2026, 1, 1, 8, 0, 0), 1));
  // 60 * 31 frames are 31 seconds, which takes 23:59:30 to 00:00:01 on 2 January. Only about 16
  // hours have passed since 08:00, yet the date has changed once, so one day counts.
  Frames(60 * 31);  // past midnight during the run
  EXPECT_TRUE(VQToolTimeManager::GetDateTimeDay(DateTime(2026, 1, 1, 8, 0, 0), 1));
  EXPECT_FALSE(VQToolTimeManager::GetDateTimeDay(DateTime(2026, 1, 5), 0));  // a date in the future
}

TEST_F(NetworkTimeTest, NamedDatesAreStoredInvariantly) {
  EXPECT_EQ(VQToolTimeManager::DayTime("DAYTIMESHOP", ""), DateTime::MinValue());
  VQToolTimeManager::DayTime("DAYTIMESHOP", "2026-03-10T08:30:00");
  EXPECT_EQ(VQToolTimeManager::DayTime("DAYTIMESHOP", ""), DateTime(2026, 3, 10, 8, 30, 0));
  // Written past DayTime to put a regional format in the store. It reads as no date at all rather
  // than as a guess between day and month.
  game::ZqPlayerPrefs::SetStr("DAYTIMESHOP", "10/03/2026 08:30:00 p.m.");
  EXPECT_EQ(VQToolTimeManager::DayTime("DAYTIMESHOP", ""), DateTime::MinValue());
}

TEST_F(NetworkTimeTest, TheDayStateIsFalseOnceADay) {
  clock().SetLocal(DateTime(2026, 3, 10, 23, 0, 0));
  EXPECT_FALSE(VQToolTimeManager::GetDayState());
  EXPECT_EQ(engine::SettingsStore::Current().GetString(VQToolTimeManager::kDayKey), "2026-03-10");
  EXPECT_TRUE(VQToolTimeManager::GetDayState());
  // Barely an hour after the first call, but on a new date: the stored day is compared, not the
  // time elapsed.
  clock().SetLocal(DateTime(2026, 3, 11, 0, 0, 1));
  EXPECT_FALSE(VQToolTimeManager::GetDayState());
  EXPECT_TRUE(VQToolTimeManager::GetDayState());
  // A text that does not parse is not today.
  engine::SettingsStore::Current().SetString(VQToolTimeManager::kDayKey, "garbage");
  EXPECT_FALSE(VQToolTimeManager::GetDayState());
}

}  // namespace
