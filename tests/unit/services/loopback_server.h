/*
 * The constructor opens the socket, learns its port and prepares TLS before it starts the thread,
 * so the address can be used as soon as the object exists. The thread takes connections one at a
 * time and answers them by mode. Both threads share the stop flag and the request count as
 * atomics; the port and mode are fixed before the thread starts. The destructor joins the thread
 * before it frees what the thread uses.
 */
#pragma once

// Tiny web servers on 127.0.0.1 for the download tests, each on a port of its own,
// served by one thread: a fixed answer, a redirect to itself, an answer that never
// comes, an endless body, or a TLS handshake with a self-signed certificate.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace common::test {

// The thread holds a pointer to this object, which can be neither copied nor moved because of its
// atomic members.
class LoopbackServer {
 public:
  enum class Mode { Answer, RedirectLoop, Silent, Endless, SelfSignedTls };

  explicit LoopbackServer(Mode mode, std::string body = "") : mode_(mode), body_(std::move(body)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reads back; servers running
    // side by side do not clash.
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (mode_ == Mode::SelfSignedTls) MakeTls();
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    // Waits for the connection in hand to finish. Only then may held_ and ctx_ be touched from
    // here.
    thread_.join();
    for (int c : held_) ::close(c);
    ::close(fd_);
    if (ctx_) SSL_CTX_free(ctx_);
  }

  int port() const { return port_; }
  std::string Url(const std::string& path = "/") const {
    return std::string(mode_ == Mode::SelfSignedTls ? "https" : "http") + "://127.0.0.1:" +
           std::to_string(port_) + path;
  }
  // Counted on accept, before anything is read, so silent connections and failed handshakes count
  // too.
  int requests() const { return requests_; }

  // A port on which nothing listens: connections are refused.
  static int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit lets the loop look at stop_ again; a bare accept would block and the
      // destructor would hang in join.
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      ++requests_;
      Handle(c);
    }
  }

  // Reads up to the blank line that ends the headers and ignores what was asked. The whole text so
  // far is searched, as the end mark may be split between two reads. Gives false after a second
  // without data, or when the client closes.
  static bool ReadRequest(int c) {
    std::string req;
    char buf[1024];
    while (req.find("\r\n\r\n") == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) return false;
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      req.append(buf, static_cast<size_t>(n));
    }
    return true;
  }

  static void Send(int c, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
      // One call may take only part of the data, hence the offset. MSG_NOSIGNAL turns a client
      // that has left into an error, where SIGPIPE would end the test process.
      ssize_t n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return;
      off += static_cast<size_t>(n);
    }
  }

  void Handle(int c) {
    switch (mode_) {
      case Mode::Silent:
        held_.push_back(c);  // accepted, never answered
        // Leaves without the close below, which would end the client's wait; the destructor closes
        // these.
        return;
      case Mode::Answer:
        if (ReadRequest(c))
          Send(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                      "\r\nConnection: close\r\n\r\n" + body_);
        break;
      case Mode::RedirectLoop:
        if (ReadRequest(c))
          Send(c, "HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n"
                  "Connection: close\r\n\r\n");
        break;
      case Mode::Endless:
        if (ReadRequest(c)) {
          // With no Content-Length the body ends only when the connection closes, so the client
          // cannot tell how much is coming.
          Send(c, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
          const std::string chunk(64 * 1024, 'x');
          // At most 64 chunks of 64 KiB, 4 MiB in all, so a client that never gives up still
          // cannot hold the thread forever.
          for (int i = 0; i < 64 && !stop_; ++i) Send(c, chunk);  // until the client gives up
        }
        break;
      case Mode::SelfSignedTls: {
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, c);
        // A client that breaks off over the certificate makes this fail, and then no answer is
        // written.
        if (SSL_accept(ssl) == 1) {
          const std::string r = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
          SSL_write(ssl, r.data(), static_cast<int>(r.size()));
          SSL_shutdown(ssl);
        }
        // This leaves the socket open, as SSL_set_fd does not hand over ownership; the close after
        // the switch ends it.
        SSL_free(ssl);
        break;
      }
    }
    ::close(c);
  }

  // A certificate for 127.0.0.1 signed by its own key: no authority vouches for it.
  void MakeTls() {
    ctx_ = SSL_CTX_new(TLS_server_method());
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour ahead, so the dates are not the reason a client refuses
    // it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject makes it self-signed. It must be set before signing, since the
    // signature covers it.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    SSL_CTX_use_certificate(ctx_, cert);
    SSL_CTX_use_PrivateKey(ctx_, key);
    // The context keeps its own references to both, so these can be dropped.
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  Mode mode_;
  std::string body_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::vector<int> held_;
  SSL_CTX* ctx_ = nullptr;
  std::thread thread_;
};

}  // namespace common::test
