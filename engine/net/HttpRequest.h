// A GET request handed to the HttpClient. The caller keeps the shared pointer to poll it from a
// routine (co_await WaitUntil([r] { return r->isDone(); })); the result is set on the main thread
// in the frame phase where the client delivers results, never from the worker thread.
#pragma once

#include <string>

#include "engine/net/HttpResponse.h"

namespace pb {

class HttpRequest {
  public:
    HttpRequest(std::string url, int timeoutSeconds)
        : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

    const std::string& url() const { return url_; }
    int timeoutSeconds() const { return timeoutSeconds_; }  // 0: no time-out
    bool isDone() const { return response_.result != HttpResult::InProgress; }
    const HttpResponse& response() const { return response_; }

  private:
    friend class HttpClient;
    std::string url_;
    int timeoutSeconds_;
    HttpResponse response_;
};

}  // namespace pb
