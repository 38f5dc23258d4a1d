#pragma once
// A tiny HTTP server on 127.0.0.1 with an ephemeral port, for tests of web requests. It reads one request
// per connection and sends whatever the responder returns; without a responder it accepts and never answers.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace enginetest {

class LoopbackServer {
 public:
  using Responder = std::function<std::string(const std::string& request)>;

  explicit LoopbackServer(Responder responder = nullptr);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  std::string Url(std::string_view path = "/") const;
  int RequestCount() const { return requests_.load(); }
  std::string LastRequest() const;

  // A port on 127.0.0.1 that nothing listens on (bound, then closed again).
  static int ClosedPort();
  // A complete response with Content-Length and "Connection: close".
  static std::string Response(int status, std::string_view reason, const std::vector<std::string>& headers,
                              std::string_view body);

 private:
  void Run();
  void Serve(int fd);
  bool SendAll(int fd, const std::string& data);

  Responder responder_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::string lastRequest_;
  std::vector<int> heldConnections_;
  std::thread thread_;
};

}  // namespace enginetest
