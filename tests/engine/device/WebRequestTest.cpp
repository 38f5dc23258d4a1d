/*
 * Runs HTTP requests against a small server on the loopback address, with the test itself acting
 * as the frame loop. A request is created first and moves forward only while Device::Poll is being
 * called, so a test makes a handle, polls until it is no longer pending, then reads the state,
 * error, status, headers and body from it. Pending transfers are state shared by the whole
 * process, which is why the fixture resets Device around each test. The cases range from plain
 * answers and HTTP errors to bad addresses, timeouts, size limits, aborts and dropped handles.
 */
#include "engine/device/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "engine/device/Device.h"

namespace {

using engine::Device;
using engine::WebRequest;
using engine::WebRequestError;
using engine::WebRequestState;
using enginetest::LoopbackServer;
using Clock = std::chrono::steady_clock;

constexpr const char* kDate = "Tue, 15 Nov 1994 08:12:31 GMT";

class WebRequestTest : public ::testing::Test {
 protected:
  // Reset runs on both sides of a test because PendingCount is global: a request left over from
  // one test would spoil the exact counts checked in another.
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }

  // Drives the frame loop with the wall clock as real time until done() holds or the limit passes.
  static bool PollUntil(const std::function<bool()>& done, double limitSeconds = 5.0) {
    // Each call starts its own clock, so the time handed to Poll begins again near zero.
    const auto start = Clock::now();
    for (;;) {
      const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
      Device::Poll(elapsed);
      // done() is checked after the poll and before the limit, so a condition met by the last poll
      // still counts as success.
      if (done()) return true;
      if (elapsed > limitSeconds) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // True means only that the request ended, which includes ending in an error, so callers must
  // still check the state or error.
  static bool Finish(const std::shared_ptr<WebRequest>& request, double limitSeconds = 5.0) {
    return PollUntil([&] { return !request->IsPending(); }, limitSeconds);
  }
};

LoopbackServer::Responder Answer(int status, const char* reason, std::vector<std::string> headers,
                                 std::string body) {
  // Captures by value because the responder is called later, when the arguments of Answer are
  // gone. The request text is ignored: each request gets the same answer.
  return [=](const std::string&) { return LoopbackServer::Response(status, reason, headers, body); };
}

TEST_F(WebRequestTest, ReadsStatusHeadersAndBody) {
  LoopbackServer server(
      Answer(200, "OK", {std::string("Date: ") + kDate, "X-Spaced:   padded value  "}, "hello"));
  auto request = WebRequest::Get(server.Url("/getTime"), 5.0);
  ASSERT_TRUE(Finish(request));

  EXPECT_EQ(request->State(), WebRequestState::Done);
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), "hello");
  EXPECT_TRUE(request->ErrorText().empty());
  // Header names are matched without regard to case; values lose their surrounding blanks.
  EXPECT_EQ(request->Header("Date").value_or(""), kDate);
  EXPECT_EQ(request->Header("date").value_or(""), kDate);
  EXPECT_EQ(request->Header("DATE").value_or(""), kDate);
  EXPECT_EQ(request->Header("x-spaced").value_or(""), "padded value");
  EXPECT_FALSE(request->Header("X-Missing").has_value());
  // rfind with position 0 can match only at the very start, so this is a prefix test on the
  // request line.
  EXPECT_EQ(server.LastRequest().rfind("GET /getTime HTTP/1.1\r\n", 0), 0u) << server.LastRequest();
}

TEST_F(WebRequestTest, GetNeverBlocksAndTheTransferMovesOnlyInPoll) {
  LoopbackServer server(Answer(200, "OK", {}, "x"));
  const auto before = Clock::now();
  auto request = WebRequest::Get(server.Url(), 5.0);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - before).count(), 0.1);
  EXPECT_TRUE(request->IsPending());

  // Gives a transfer running outside Poll time to reach the server, which the request count below
  // would then show.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(request->IsPending());
  EXPECT_EQ(server.RequestCount(), 0) << "nothing may be sent before the frame loop polls";

  ASSERT_TRUE(Finish(request));
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequestTest, TimeoutIsHonouredWhenTheServerNeverAnswers) {
  LoopbackServer silent;
  const auto start = Clock::now();
  auto request = WebRequest::Get(silent.Url(), 0.3);
  // The loop limit of 5 s is far above the request's 0.3 s, so what ends the wait is the request's
  // own timeout.
  ASSERT_TRUE(Finish(request, 5.0));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  EXPECT_EQ(request->State(), WebRequestState::Error);
  EXPECT_EQ(request->Error(), WebRequestError::Timeout);
  EXPECT_EQ(request->ErrorText(), "timeout");
  EXPECT_EQ(request->Status(), 0);
  // The lower bound sits a little under 0.3 s to allow for clock differences; the upper one leaves
  // room for a slow machine.
  EXPECT_GE(elapsed, 0.25);
  EXPECT_LT(elapsed, 2.0);
}

TEST_F(WebRequestTest, RefusedConnectionIsReported) {
  auto request =
      WebRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/", 5.0);
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->Error(), WebRequestError::Refused);
  EXPECT_EQ(request->ErrorText(), "connection refused");
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAddressesAreAccepted) {
  // Mixes other schemes, addresses without a scheme or host, a blank inside the host, and a line
  // break that would add a header line to the request.
  const char* refused[] = {"file:///etc/passwd",
                           "ftp://127.0.0.1/file",
                           "gopher://127.0.0.1/",
                           "dict://127.0.0.1/",
                           "javascript:alert(1)",
                           "",
                           "not a url",
                           "http://",
                           "http://exa mple.com/",
                           "http://127.0.0.1/\r\nHost: evil"};
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url, 5.0);
    EXPECT_EQ(request->State(), WebRequestState::Error) << "must fail at once, before any Poll";
    EXPECT_EQ(request->Error(), WebRequestError::InvalidUrl);
    EXPECT_FALSE(request->ErrorText().empty());
  }
  EXPECT_EQ(WebRequest::PendingCount(), 0u);

  LoopbackServer server(Answer(204, "No Content", {}, ""));
  // Built by hand so that the scheme is in upper case.
  auto upper = WebRequest::Get("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/", 5.0);
  ASSERT_TRUE(Finish(upper));
  EXPECT_EQ(upper->Status(), 204) << "the scheme is not case-sensitive";
}

TEST_F(WebRequestTest, HttpErrorKeepsTheResponseReadable) {
  LoopbackServer server(Answer(404, "Not Found", {std::string("Date: ") + kDate}, "missing"));
  auto request = WebRequest::Get(server.Url("/nothing"), 5.0);
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->State(), WebRequestState::Error);
  EXPECT_EQ(request->Error(), WebRequestError::Http);
  EXPECT_EQ(request->ErrorText(), "HTTP 404");
  EXPECT_EQ(request->Status(), 404);
  EXPECT_EQ(request->Header("Date").value_or(""), kDate);
  EXPECT_EQ(request->Body(), "missing");
}

TEST_F(WebRequestTest, RedirectsAreNotFollowed) {
  LoopbackServer server(Answer(302, "Found", {"Location: /elsewhere"}, ""));
  auto request = WebRequest::Get(server.Url("/start"), 5.0);
  ASSERT_TRUE(Finish(request));
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Status(), 302);
  EXPECT_EQ(request->Header("location").value_or(""), "/elsewhere");
  // The condition never holds, so this polls for the full 0.1 s; a request following the redirect
  // would raise the server's count to 2.
  PollUntil([] { return false; }, 0.1);
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(WebRequestTest, OversizedResponsesAreRefused) {
  // One byte over the limit, the smallest body that has to be refused.
  const std::string big(WebRequest::kMaxResponseBytes + 1, 'x');
  struct Case {
    const char* name;
    LoopbackServer::Responder responder;
  };
  const Case cases[] = {
      {"announced by Content-Length", Answer(200, "OK", {}, big)},
      {"streamed without a length",
       [&](const std::string&) { return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.responder);
    // The long timeout keeps a slow transfer of the big body from ending as Timeout instead of
    // TooLarge.
    auto request = WebRequest::Get(server.Url(), 10.0);
    ASSERT_TRUE(Finish(request, 10.0));
    EXPECT_EQ(request->Error(), WebRequestError::TooLarge);
    EXPECT_EQ(request->ErrorText(), "response too large");
    EXPECT_TRUE(request->Body().empty());
  }
}

TEST_F(WebRequestTest, AbortEndsAPendingRequestForGood) {
  LoopbackServer silent;
  auto request = WebRequest::Get(silent.Url(), 5.0);
  // Waits until the server has seen the request, so that Abort meets a transfer already under way.
  PollUntil([&] { return silent.RequestCount() == 1; }, 2.0);
  request->Abort();
  EXPECT_EQ(request->Error(), WebRequestError::Aborted);
  EXPECT_EQ(request->ErrorText(), "aborted");
  EXPECT_EQ(WebRequest::PendingCount(), 0u);
  // Time 10 lies past the 5 s timeout, yet the error must stay Aborted and not turn into Timeout.
  Device::Poll(10.0);
  EXPECT_EQ(request->Error(), WebRequestError::Aborted);
}

TEST_F(WebRequestTest, DroppedHandlesAndResetReleaseTheirTransfers) {
  LoopbackServer silent;
  auto kept = WebRequest::Get(silent.Url("/kept"), 5.0);
  {
    auto dropped = WebRequest::Get(silent.Url("/dropped"), 5.0);
    // Starts both transfers, so the handle going out of scope below releases one that is already
    // running.
    Device::Poll(0.01);
  }
  EXPECT_EQ(WebRequest::PendingCount(), 1u);
  Device::Poll(0.02);  // must not touch the released transfer

  Device::Reset();
  // The handle outlives the reset and can still be read; its transfer has been ended as Aborted.
  EXPECT_EQ(kept->Error(), WebRequestError::Aborted);
  EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequestTest, SeveralRequestsRunSideBySide) {
  LoopbackServer server(Answer(200, "OK", {std::string("Date: ") + kDate}, ""));
  std::vector<std::shared_ptr<WebRequest>> requests;
  // All six are created before the first poll, so they are pending together.
  for (int i = 0; i < 6; ++i) requests.push_back(WebRequest::Get(server.Url("/" + std::to_string(i)), 5.0));
  EXPECT_EQ(WebRequest::PendingCount(), 6u);
  ASSERT_TRUE(PollUntil([&] {
    for (const auto& r : requests) {
      if (r->IsPending()) return false;
    }
    return true;
  }));
  for (const auto& r : requests) EXPECT_EQ(r->Header("Date").value_or(""), kDate);
}

}  // namespace
