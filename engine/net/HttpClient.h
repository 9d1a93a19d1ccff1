// HTTP GET through libcurl. Requests run on one worker thread (a curl multi loop, so a stalled
// server never holds up the others); results come back on the main thread in the input phase of a
// later frame (see Engine.h), where the request is marked done and its callback runs.
//
//   HttpClient::Current().Get("https://example.org/", 5, [](const HttpResponse& r) { ... });
//
// Only http and https addresses are fetched; redirects are followed (to http/https only). The
// time-out is in whole seconds and covers the whole request; 0 means none. Bodies above
// kMaxBodyBytes end the request with DataProcessingError. Destroying the client (with its engine)
// abandons requests still running: their callbacks never run. Call it from the main thread.
// Under NetworkPolicy::loopbackOnly (headless runs) only this machine is reached.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/net/HttpRequest.h"

namespace pb {

class Engine;

class HttpClient {
  public:
    static constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The current engine's client.
    static HttpClient& Current();

    std::shared_ptr<HttpRequest> Get(std::string url, int timeoutSeconds, Callback done = {});

    // Requests sent and not yet delivered.
    int pendingCount() const { return pending_; }
    // Every address asked for since the client was made, in order (what tests check was sent).
    const std::vector<std::string>& requested() const { return requested_; }

  private:
    struct Worker;
    void Deliver();

    std::unique_ptr<Worker> worker_;
    Engine* engine_;
    ListenerToken phaseToken_;
    int pending_ = 0;
    std::vector<std::string> requested_;
};

}  // namespace pb
