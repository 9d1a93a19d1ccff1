// The outcome of one HTTP request.
#pragma once

#include <string>

namespace pb {

enum class HttpResult {
    InProgress,
    Success,              // a 1xx-3xx answer arrived (redirects are followed)
    ConnectionError,      // no answer: refused, unreachable, time-out, bad address
    ProtocolError,        // the server answered 400 or above
    DataProcessingError,  // the answer was larger than the client accepts
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long statusCode = 0;  // 0 when no answer arrived
    std::string body;
    std::string error;  // empty on success
    bool timedOut = false;

    bool ok() const { return result == HttpResult::Success; }
};

}  // namespace pb
