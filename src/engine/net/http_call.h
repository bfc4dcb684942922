#pragma once
// A request in flight, shared between the HttpClient and whoever started it. Sequences poll
// done(); the request's completion callback (if any) runs on the main thread when it is.
#include <cstdint>
#include <functional>

#include "engine/net/http_response.h"

namespace engine {

class HttpClient;

class HttpCall {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    bool done() const { return done_; }
    // Valid once done().
    const HttpResponse& response() const { return response_; }
    // Stops the transfer at once; the call ends as Cancelled without running its completion.
    // Harmless when it is already done.
    void Cancel();

private:
    friend class HttpClient;
    HttpClient* client_ = nullptr;
    void* easy_ = nullptr;  // the transfer while in flight
    Completion completion_;
    HttpResponse response_;
    bool done_ = false;
    bool tooLarge_ = false;
    std::size_t maxBody_ = 0;
};

}  // namespace engine
