#pragma once
// HTTP on libcurl's multi interface. Nothing here blocks: Send only queues the transfer, and the
// client advances every transfer once a frame (at the start of the frame, with the input), so
// completions run on the main thread. Every request has a connect and a total time-out and a
// cap on the answer's size; https is verified against the system's trust store (or the
// authorities the client is told to trust), no scheme other than http and https is ever
// followed, and only a GET follows a redirect.
//
//   auto call = engine.Use<engine::HttpClient>().Send(engine::HttpRequest::Get(url),
//                                                   [](const engine::HttpResponse& r) { ... });
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/module.h"
#include "engine/net/http_call.h"
#include "engine/net/http_request.h"

namespace engine {

struct CurlFunctions;

class HttpClient : public Module {
public:
    // Starts loading libcurl on a thread of its own: create the client as soon as requests are
    // known to come.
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

    // Verifies https against the certificate authorities of this PEM file alone, from the next
    // request on; an empty path goes back to the system's trust store.
    void SetTrustedAuthorities(const std::filesystem::path& authorities) {
        trustedAuthorities_ = authorities.string();
    }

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
    // Opens libcurl and the transfer set on the first request; false with `why` if it cannot.
    bool Start(std::string& why);

    [[maybe_unused]] const CurlFunctions* curl_ = nullptr;  // libcurl, once a request opened it

    [[maybe_unused]] void* multi_ = nullptr;     // libcurl's transfer set (none in a browser)
    std::string trustedAuthorities_;             // empty: the system's trust store
    std::unordered_map<void*, Transfer> calls_;  // by easy handle
};

}  // namespace engine
