// A tiny HTTP/1.1 server on 127.0.0.1 for tests: serves fixed answers by path, can stall a path
// (accept the request and never answer until the server stops), and counts requests per path.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pb::test {

// Accepts loopback connections on one thread and answers each on a thread of its own, so a stalled
// or slow path doesn't hold up the others. Tests register answers with Set; a connection thread
// looks its path up once the request has arrived, so Set must come before the request. Routes, hit
// counts and the stop flag are shared by these threads and the test under one mutex. The
// destructor raises the flag, wakes stalled connections and joins every thread.
class LocalHttpServer {
  public:
    struct Route {
        int status = 200;
        std::string body;
        bool stall = false;
        std::string contentType = "text/plain";
        std::string location{};  // sent as a Location header (redirects)
        int delayMs = 0;         // wait this long before answering
    };

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers in parallel test runs don't collide;
        // getsockname below reads back the one chosen.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started in the body, after every member is initialised: thread_ is declared before the
        // mutex and the maps that Accept and Serve use.
        thread_ = std::thread([this] { Accept(); });
    }

    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            // Changed under the mutex so that a stalled Serve can't check the flag, miss the
            // notify and then sleep for good.
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void Set(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    int hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

  private:
    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    void Accept() {
        while (!Stopping()) {
            pollfd p{listener_, POLLIN, 0};
            // Waits at most 20 ms for a client, so the loop sees the stop flag soon; a blocking
            // accept would keep the destructor's join waiting.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        std::string path;
        // For "GET /ping HTTP/1.1" the spaces are at 3 and 9, so 5 characters from index 4 give
        // "/ping".
        if (auto sp = request.find(' '); sp != std::string::npos)
            path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        Route route{404, "not found"};
        {
            std::unique_lock lock(mutex_);
            // Counted before the answer, so stalled, delayed and unknown paths count too.
            ++hits_[path];
            // The route is copied, since the answer is built after the lock is released and Set
            // may replace the entry meanwhile.
            if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
            // The wait gives up the mutex, so other requests and Set go on during a stall.
            if (route.stall) wake_.wait(lock, [this] { return stopping_; });
        }
        if (route.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMs));
        if (!route.stall) {
            std::string head =
                "HTTP/1.1 " + std::to_string(route.status) + " X\r\nContent-Type: " + route.contentType +
                (route.location.empty() ? "" : "\r\nLocation: " + route.location) +
                "\r\nContent-Length: " + std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n";
            std::string all = head + route.body;
            ::send(fd, all.data(), all.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::vector<std::thread> connections_;  // touched by the accept thread only, joined after it
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace pb::test
