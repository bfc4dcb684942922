#pragma once
// HTTP on libcurl's multi interface. Nothing here blocks: Send only queues the transfer, and the
// client advances every transfer once a frame (at the start of the frame, with the input), so
// completions run on the main thread. Every request has a connect and a total time-out and a
// cap on the answer's size; https is verified against the system's certificates, and no scheme
// other than http and https is ever followed.
//
//   auto call = engine.Use<engine::HttpClient>().Send(engine::HttpRequest::Get(url),
//                                                   [](const engine::HttpResponse& r) { ... });
#include <memory>
#include <unordered_map>

#include "engine/core/module.h"
#include "engine/net/http_call.h"
#include "engine/net/http_request.h"

namespace engine {

class HttpClient : public Module {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues `request`; `completion` (optional) runs on the main thread when the call ends,
    // unless it is cancelled. The client keeps the call alive until then.
    std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCall::Completion completion = {});

    // Advances every transfer without waiting and finishes those that ended.
    void Pump();
    std::size_t inFlight() const { return calls_.size(); }

    void PollInput() override { Pump(); }

private:
    friend class HttpCall;
    void Finish(HttpCall& call, HttpResponse response);
    void Cancel(HttpCall& call);

    struct Transfer {
        std::shared_ptr<HttpCall> call;
        void* headers = nullptr;  // the request's header list, freed with the transfer
    };
    void Release(void* easy);

    [[maybe_unused]] void* multi_ = nullptr;  // libcurl's transfer set (none in a browser)
    std::unordered_map<void*, Transfer> calls_;  // by easy handle
};

}  // namespace engine
