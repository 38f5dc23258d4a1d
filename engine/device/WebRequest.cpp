/*
 * Runs HTTP GET requests without blocking, through one shared curl multi handle. Get checks the
 * address and starts a transfer; PollAll, called repeatedly, moves the transfers on, and curl
 * hands headers and body to the request's callbacks meanwhile. Finish then turns curl's result
 * into Done or Error, while Abort ends a pending request early. The list of live requests holds
 * plain pointers and has no lock, so starting, polling, aborting and destroying requests belong on
 * one thread.
 */
#include "engine/device/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct WebState {
  CURLM* multi = nullptr;
  std::vector<WebRequest*> live;  // every request that still owns a transfer
};

WebState& Web() {
  // Never destroyed: requests owned by static objects may outlive any static we could tear down.
  static WebState* state = new WebState();
  return *state;
}

// Starts curl on the first request and not before, once per process. If that fails the result
// stays null, and Start reports it as a Network error.
CURLM* Multi() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    Web().multi = curl_multi_init();
    if (Web().multi == nullptr) Log::Error("WebRequest: the transfer engine could not start");
  });
  return Web().multi;
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Line ends are stripped only from the back, because curl delivers each header line with its CR LF
// still attached.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Why an address is refused before any transfer starts; empty when it is acceptable.
std::string CheckUrl(std::string_view url) {
  if (url.empty()) return "empty URL";
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return "URL contains blanks or control characters";
  }
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return "URL could not be parsed";
  std::string text(url);
  std::string problem;
  // With no flags curl does not guess a scheme, so an address such as "host/path" is refused here.
  if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    problem = "URL could not be parsed";
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr ||
        !(EqualsIgnoreCase(scheme, "http") || EqualsIgnoreCase(scheme, "https"))) {
      problem = "unsupported URL scheme (only http and https)";
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || host == nullptr || *host == 0) {
      problem = "URL has no host";
    }
    // Either pointer may still be null, for example the host when the scheme was refused;
    // curl_free accepts null.
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(parsed);
  return problem;
}

// Loopback never goes through a proxy; the user's own exceptions still apply.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0) {
      list += ",";
      list += value;
    }
  }
  return list;
}

}  // namespace

// Owns one curl handle and the buffers that go with it. It lives on the heap, so the error buffer
// address given to curl stays the same when Start moves the pointer into the request.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  bool inMulti = false;
  std::string noProxy;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The handle must leave the multi handle before it is cleaned up. inMulti is false when adding
  // it failed, and then only the cleanup runs.
  ~Transfer() {
    if (easy != nullptr) {
      if (inMulti && Web().multi != nullptr) curl_multi_remove_handle(Web().multi, easy);
      curl_easy_cleanup(easy);
    }
  }
};

// Never returns null: a refused address gives a request already in the Error state, with the
// reason as its text, so callers handle it like a failed transfer.
std::shared_ptr<WebRequest> WebRequest::Get(std::string_view url, double timeoutSeconds) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::string(url), timeoutSeconds));
  std::string problem = CheckUrl(url);
  if (!problem.empty()) {
    request->Fail(WebRequestError::InvalidUrl, problem);
    return request;
  }
  request->Start();
  return request;
}

std::size_t WebRequest::PendingCount() {
  return Web().live.size();
}

WebRequest::WebRequest(std::string url, double timeoutSeconds) : url_(std::move(url)) {
  // Zero, negative, infinite and NaN timeouts leave the member's default in place.
  if (std::isfinite(timeoutSeconds) && timeoutSeconds > 0) timeoutSeconds_ = timeoutSeconds;
}

// Takes the plain pointer out of the list so AbortAll cannot reach a dead request. The transfer
// member is destroyed afterwards, which detaches it from curl and ends the callbacks that carry
// this pointer.
WebRequest::~WebRequest() {
  auto& live = Web().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void WebRequest::Start() {
  CURLM* multi = Multi();
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = multi != nullptr ? curl_easy_init() : nullptr;
  if (transfer->easy == nullptr) {
    Fail(WebRequestError::Network, "could not start the transfer");
    return;
  }
  CURL* easy = transfer->easy;
  // Milliseconds, at least one: a timeout of zero would mean "none" to the transfer engine.
  long timeoutMs = static_cast<long>(std::min(std::ceil(timeoutSeconds_ * 1000.0), 2.0e9));
  // Rounding up turns 2.5004 seconds into 2501 ms, and the 2.0e9 cap keeps the cast within a
  // 32-bit long.
  timeoutMs = std::max(timeoutMs, 1L);
  transfer->noProxy = NoProxyList();

  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Redirects are not followed: a 302 ends as Done, and its target can be read with
  // Header("Location").
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Curl can refuse early when the server announces the size; OnBody counts the bytes for
  // responses that do not.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
  curl_easy_setopt(easy, CURLOPT_NOPROXY, transfer->noProxy.c_str());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "velmorand/" VELMORAND_VERSION);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::HeaderCallback);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::WriteCallback);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  // Lets PollAll get from a finished curl handle back to its request.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);

  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    Fail(WebRequestError::Network, "could not start the transfer");
    return;
  }
  // Set only after the add succeeded, since the Transfer destructor relies on it to decide whether
  // to detach.
  transfer->inMulti = true;
  transfer_ = std::move(transfer);
  Web().live.push_back(this);
}

void WebRequest::Abort() {
  if (state_ != WebRequestState::Pending) return;
  Fail(WebRequestError::Aborted, "aborted");
}

// Common end for failures at any stage. Dropping the transfer first stops further callbacks, and
// the erase does nothing for a request that was never listed.
void WebRequest::Fail(WebRequestError error, std::string text) {
  transfer_.reset();
  auto& live = Web().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  state_ = WebRequestState::Error;
  error_ = error;
  errorText_ = std::move(text);
}

void WebRequest::Finish(int code) {
  const auto result = static_cast<CURLcode>(code);
  long status = 0;
  // Status and OS error are read first because both branches below destroy the handle that holds
  // them.
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
  long osErrno = 0;
  curl_easy_getinfo(transfer_->easy, CURLINFO_OS_ERRNO, &osErrno);

  if (result == CURLE_OK) {
    status_ = status;
    transfer_.reset();
    auto& live = Web().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Curl counts any complete answer as success, so HTTP errors are sorted out here: 404 becomes
    // Error with "HTTP 404", while 302 stays Done. Headers and body are kept in both cases.
    if (status_ >= 400) {
      state_ = WebRequestState::Error;
      error_ = WebRequestError::Http;
      errorText_ = "HTTP " + std::to_string(status_);
    } else {
      state_ = WebRequestState::Done;
    }
    return;
  }
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
      Fail(WebRequestError::Timeout, "timeout");
      break;
    case CURLE_COULDNT_CONNECT:
      Fail(WebRequestError::Refused, osErrno == ECONNREFUSED ? "connection refused" : "could not connect");
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
      Fail(WebRequestError::Resolve, "could not resolve host");
      break;
    case CURLE_FILESIZE_EXCEEDED:
      Fail(WebRequestError::TooLarge, "response too large");
      break;
    case CURLE_WRITE_ERROR:
      // Curl reports the same write error whenever a callback refuses data; the flag tells the
      // size limit apart from other causes.
      if (tooLarge_) {
        Fail(WebRequestError::TooLarge, "response too large");
        break;
      }
      [[fallthrough]];
    default:
      Fail(WebRequestError::Network, curl_easy_strerror(result));
      break;
  }
  // Headers of a broken response are not a response.
  headers_.clear();
  body_.clear();
}

// Names match without regard to ASCII case. When a header is repeated, the first one received is
// returned.
std::optional<std::string> WebRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers_) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

void WebRequest::OnHeaderLine(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return;
  // A status line starts a new header block (after an interim 1xx answer, say): only the last block counts.
  if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
    headers_.clear();
    return;
  }
  // Splits at the first colon only, so "X-Time: 10:30" gives "X-Time" and "10:30". Lines without a
  // name or a colon are dropped.
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  headers_.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
}

bool WebRequest::OnBody(const char* data, std::size_t size) {
  if (receivedBytes_ + size > kMaxResponseBytes) {
    // Only sets a flag, because the curl handle must not be destroyed inside its own callback.
    // Curl stops the transfer on the refusal, and Finish later reports TooLarge.
    tooLarge_ = true;
    return false;
  }
  receivedBytes_ += size;
  body_.append(data, size);
  return true;
}

std::size_t WebRequest::HeaderCallback(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const std::size_t n = size * count;
  // Headers and body share one byte budget, and header blocks later discarded still count towards
  // it.
  if (request->receivedBytes_ + n > kMaxResponseBytes) {
    request->tooLarge_ = true;
    return 0;
  }
  request->receivedBytes_ += n;
  request->OnHeaderLine(std::string_view(data, n));
  // Returning anything other than the full byte count makes curl abort the transfer.
  return n;
}

std::size_t WebRequest::WriteCallback(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const std::size_t n = size * count;
  return request->OnBody(data, n) ? n : 0;
}

// States change to Done or a transfer error only in here, so a request that started properly stays
// Pending at least until the next call.
void WebRequest::PollAll() {
  WebState& web = Web();
  if (web.multi == nullptr || web.live.empty()) return;
  int running = 0;
  // No wait: the frame loop must never stall on the network.
  curl_multi_perform(web.multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(web.multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<WebRequest*>(owner);
    // Finish destroys the curl handle, which also invalidates the message, so the result is passed
    // by value and the message is not touched again.
    if (request != nullptr && request->transfer_ != nullptr) request->Finish(message->data.result);
  }
}

void WebRequest::AbortAll() {
  // Copy: aborting edits the list.
  std::vector<WebRequest*> live = Web().live;
  // The copied pointers stay valid through the loop, since Abort drops transfers but destroys no
  // request.
  for (WebRequest* request : live) request->Abort();
}

}  // namespace engine
