/*
 * Serves HTTP on a background thread, one connection after another, so that web requests can be
 * tested against a real socket. The constructor binds and listens before it starts the thread, so
 * the port is known and clients can connect as soon as the object exists. Run accepts, Serve reads
 * a request and passes it to the responder, and SendAll writes the reply. The waits time out after
 * a short while so that the loops notice stop_, which the destructor sets before joining.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace enginetest {

namespace {

constexpr int kPollMs = 20;

int ListenOnLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reads back below.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error("bind or listen failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

LoopbackServer::LoopbackServer(Responder responder) : responder_(std::move(responder)) {
  listenFd_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  // Join before closing: the thread uses listenFd_ and heldConnections_ without a lock.
  thread_.join();
  for (int fd : heldConnections_) ::close(fd);
  ::close(listenFd_);
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string LoopbackServer::LastRequest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastRequest_;
}

int LoopbackServer::ClosedPort() {
  int port = 0;
  int fd = ListenOnLoopback(port);
  ::close(fd);
  return port;
}

std::string LoopbackServer::Response(int status, std::string_view reason,
                                     const std::vector<std::string>& headers, std::string_view body) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
  for (const std::string& header : headers) out += header + "\r\n";
  out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  out += body;
  return out;
}

void LoopbackServer::Run() {
  while (!stop_) {
    pollfd listening{listenFd_, POLLIN, 0};
    if (::poll(&listening, 1, kPollMs) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    Serve(fd);
  }
}

void LoopbackServer::Serve(int fd) {
  std::string request;
  char buffer[4096];
  // Searches the whole text each time, since the blank line may be split over two reads. Body
  // bytes get in just when they arrive along with the headers.
  while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
    pollfd connection{fd, POLLIN, 0};
    if (::poll(&connection, 1, kPollMs) <= 0) continue;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lastRequest_ = request;
  }
  // Raised after the text is stored, so a test that sees the new count also finds that request in
  // LastRequest.
  ++requests_;
  if (!responder_) {
    heldConnections_.push_back(fd);  // never answered; closed when the server goes
    return;
  }
  SendAll(fd, responder_(request));
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

bool LoopbackServer::SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size() && !stop_) {
    pollfd connection{fd, POLLOUT, 0};
    if (::poll(&connection, 1, kPollMs) <= 0) continue;
    // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would end the test
    // process.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;  // the client went away, as it does when it refuses a response
    }
    sent += static_cast<std::size_t>(n);
  }
  return sent == data.size();
}

}  // namespace enginetest
