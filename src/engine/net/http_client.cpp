// What HttpClient does the same on every platform: a call's end, its cancelling and the client
// letting go of it. Sending and advancing the transfers are the platform's
// (http_client_curl.cpp on the desktop, http_client_browser.cpp in the browser).
#include "engine/net/http_client.h"

namespace engine {

void HttpCall::Cancel() {
    if (!done_ && client_) client_->Cancel(*this);
}

void HttpClient::Finish(HttpCall& call, HttpResponse response) {
    // Keep the call alive through its completion even though the client lets go of it.
    std::shared_ptr<HttpCall> keep = calls_.at(call.easy_).call;
    Release(call.easy_);
    call.response_ = std::move(response);
    call.done_ = true;
    HttpCall::Completion completion = std::move(call.completion_);
    if (completion) completion(call.response_);
}

void HttpClient::Cancel(HttpCall& call) {
    std::shared_ptr<HttpCall> keep = calls_.at(call.easy_).call;
    Release(call.easy_);
    call.completion_ = nullptr;
    call.response_ = {HttpError::Cancelled, 0, {}, "cancelled"};
    call.done_ = true;
}

void HttpClient::Release(void* easy) {
    auto it = calls_.find(easy);
    StopTransfer(easy, it->second);
    it->second.call->easy_ = nullptr;
    it->second.call->client_ = nullptr;
    calls_.erase(it);
}

}  // namespace engine
