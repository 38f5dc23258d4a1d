#pragma once
// HTTP GET requests driven by the frame loop: a request never blocks its caller, its transfer advances only
// inside Device::Poll, and its outcome is read from the handle once it is no longer pending.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebRequestState { Pending, Done, Error };

// Why a request ended in WebRequestState::Error. Http means a response came (status, headers and body are
// readable) but its status was 400 or above; every other kind means no usable response.
enum class WebRequestError { None, InvalidUrl, Timeout, Refused, Resolve, TooLarge, Aborted, Network, Http };

class WebRequest {
 public:
  // Biggest response (headers and body together) a request accepts; larger ones fail with TooLarge.
  static constexpr std::size_t kMaxResponseBytes = 1024 * 1024;
  // Used when the caller gives no usable timeout (zero, negative or not a number).
  static constexpr double kDefaultTimeoutSeconds = 30.0;

  // Starts a GET. Only http:// and https:// addresses are accepted; anything else comes back already failed
  // with InvalidUrl. Redirects are not followed (a 3xx answer is Done with its status and Location header).
  // Certificates are checked. The timeout runs on the wall clock, as the network does, and covers the whole
  // transfer; it ends the request at the first Poll after it has passed.
  static std::shared_ptr<WebRequest> Get(std::string_view url, double timeoutSeconds);

  // Number of transfers still in flight.
  static std::size_t PendingCount();

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return url_; }
  WebRequestState State() const { return state_; }
  bool IsPending() const { return state_ == WebRequestState::Pending; }
  bool IsDone() const { return state_ == WebRequestState::Done; }
  bool IsError() const { return state_ == WebRequestState::Error; }
  WebRequestError Error() const { return error_; }
  // Short text of the failure ("timeout", "connection refused", "HTTP 404", ...); empty unless IsError().
  const std::string& ErrorText() const { return errorText_; }

  // HTTP status of the response; 0 while pending or when no response came.
  long Status() const { return status_; }
  // First header with that name, compared without regard to case; its value without surrounding blanks.
  std::optional<std::string> Header(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }
  const std::string& Body() const { return body_; }

  // Stops a pending transfer; the request ends as Error/Aborted. Does nothing once it has ended.
  void Abort();

 private:
  friend class Device;
  struct Transfer;

  WebRequest(std::string url, double timeoutSeconds);
  void Start();
  void Finish(int curlCode);
  void Fail(WebRequestError error, std::string text);
  void OnHeaderLine(std::string_view line);
  bool OnBody(const char* data, std::size_t size);

  static void PollAll();
  static void AbortAll();
  static std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* self);

  std::string url_;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  WebRequestState state_ = WebRequestState::Pending;
  WebRequestError error_ = WebRequestError::None;
  std::string errorText_;
  long status_ = 0;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  std::size_t receivedBytes_ = 0;
  bool tooLarge_ = false;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
