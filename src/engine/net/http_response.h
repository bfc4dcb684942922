#pragma once
// What came back from an HTTP request. A transfer that completed with any status is
// HttpError::None; callers judge the status themselves (ok() for 2xx).
#include <string>

namespace engine {

enum class HttpError {
    None,           // an answer arrived; see status
    CannotConnect,  // refused, unreachable or the name did not resolve
    TimedOut,       // no complete answer within the request's time-outs
    BodyTooLarge,   // the answer was longer than the request allows
    Untrusted,      // the server's certificate did not verify against the trusted authorities
    Cancelled,      // HttpCall::Cancel, or the client went away
    Failed,         // anything else (TLS, protocol, a bad URL)
};

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;  // HTTP status, 0 when no answer arrived
    std::string body;
    std::string errorText;  // why the transfer failed (never holds request data)

    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

}  // namespace engine
