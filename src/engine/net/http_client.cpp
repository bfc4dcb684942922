#include "engine/net/http_client.h"

#include <vector>

#include "engine/core/background_task.h"
#include "engine/net/curl_library.h"

namespace engine {

namespace {

long Milliseconds(double seconds) {
    // 2.5 seconds becomes 2500. Zero or less becomes 1, because libcurl reads 0 as no limit or as
    // its own default, not as an immediate timeout.
    return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0);
}

HttpError Classify(CURLcode code, bool tooLarge) {
    if (tooLarge) return HttpError::BodyTooLarge;
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::CannotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::BodyTooLarge;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return HttpError::Untrusted;
        default:
            return HttpError::Failed;
    }
}

}  // namespace

void HttpCall::Cancel() {
    // Release clears client_, so a finished call never reaches a client that may no longer exist.
    if (!done_ && client_) client_->Cancel(*this);
}

HttpClient::HttpClient() {
    // libcurl and its libraries load beside whatever the caller does next, so the first request
    // rarely waits for the loader (Curl() lets it wait until the load is done).
    static BackgroundTask opening;
    opening.Start([] { Curl(); });
}

HttpClient::~HttpClient() {
    while (!calls_.empty()) Cancel(*calls_.begin()->second.call);
    if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

bool HttpClient::Start(std::string& why) {
    if (multi_) return true;
    curl_ = Curl();
    if (!curl_) {
        why = "libcurl is unavailable";
        return false;
    }
    multi_ = curl_->multi_init();
    if (!multi_) why = "libcurl could not create a transfer set";
    return multi_ != nullptr;
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, HttpCall::Completion completion) {
    auto call = std::make_shared<HttpCall>();
    call->completion_ = std::move(completion);
    call->maxBody_ = request.maxBodyBytes;

    // libcurl is opened by the first request, never by a run that sends none.
    std::string why;
    CURL* easy = Start(why) ? curl_->easy_init() : nullptr;
    if (!easy) {
        call->done_ = true;
        call->response_ = {
            HttpError::Failed, 0, {}, why.empty() ? "libcurl could not create a transfer" : why};
        return call;
    }
    curl_->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Only the web's two schemes, also after a redirect: a configured link can never make the
    // game read a local file or speak another protocol.
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Only a GET follows a redirect: a body is never carried to a host it was not meant for,
    // and a moved POST ends with its 3xx status.
    if (request.method == HttpMethod::Get) {
        curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    }
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustedAuthorities_.empty()) {
        // Only the named authorities: the system's directory of certificates is left out too.
        curl_->easy_setopt(easy, CURLOPT_CAINFO, trustedAuthorities_.c_str());
        curl_->easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                       Milliseconds(request.connectTimeoutSeconds));
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(request.maxBodyBytes));
    curl_->easy_setopt(
        easy, CURLOPT_WRITEFUNCTION,
        +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* c = static_cast<HttpCall*>(user);
            const size_t n = size * count;
            if (c->response_.body.size() + n > c->maxBody_) {
                c->tooLarge_ = true;
                return 0;  // stops the transfer
            }
            c->response_.body.append(data, n);
            return n;
        });
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, call.get());

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_->slist_append(headers, (name + ": " + value).c_str());
    if (request.method != HttpMethod::Get) {
        if (!request.contentType.empty())
            headers =
                curl_->slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        // Ask for no "100 continue" round trip before the body.
        headers = curl_->slist_append(headers, "Expect:");
        curl_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(request.body.size()));
        curl_->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        if (request.method == HttpMethod::Put)
            curl_->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    }
    if (headers) curl_->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    call->client_ = this;
    call->easy_ = easy;
    calls_[easy] = {call, headers};
    if (curl_->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK)
        Finish(*call, {HttpError::Failed, 0, {}, "libcurl refused the transfer"});
    return call;
}

void HttpClient::Pump() {
    if (calls_.empty()) return;
    int running = 0;
    curl_->multi_perform(static_cast<CURLM*>(multi_), &running);

    // Collect first, then finish: a completion may send new requests.
    std::vector<std::pair<CURL*, CURLcode>> ended;
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(static_cast<CURLM*>(multi_), &queued))
        if (msg->msg == CURLMSG_DONE) ended.emplace_back(msg->easy_handle, msg->data.result);

    for (const auto& [easy, code] : ended) {
        auto it = calls_.find(easy);
        if (it == calls_.end()) continue;
        std::shared_ptr<HttpCall> call = it->second.call;
        HttpResponse response;
        response.error = Classify(code, call->tooLarge_);
        if (response.error == HttpError::None) {
            curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(call->response_.body);
        } else {
            response.errorText =
                response.error == HttpError::BodyTooLarge
                    ? "the answer is longer than " + std::to_string(call->maxBody_) + " bytes"
                    : curl_->easy_strerror(code);
        }
        Finish(*call, std::move(response));
    }
}

void HttpClient::Finish(HttpCall& call, HttpResponse response) {
    // Keep the call alive through its completion even though the client lets go of it.
    std::shared_ptr<HttpCall> keep = calls_.at(call.easy_).call;
    Release(call.easy_);
    call.response_ = std::move(response);
    call.done_ = true;
    // Moved out so that whatever the closure captured, perhaps this very call, is let go on
    // return.
    HttpCall::Completion completion = std::move(call.completion_);
    if (completion) completion(call.response_);
}

void HttpClient::Cancel(HttpCall& call) {
    // Release drops the client's reference, and without this one the writes below could hit a
    // freed call.
    std::shared_ptr<HttpCall> keep = calls_.at(call.easy_).call;
    Release(call.easy_);
    call.completion_ = nullptr;
    call.response_ = {HttpError::Cancelled, 0, {}, "cancelled"};
    call.done_ = true;
}

void HttpClient::Release(void* easy) {
    auto it = calls_.find(easy);
    curl_->multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_->easy_cleanup(static_cast<CURL*>(easy));
    curl_->slist_free_all(static_cast<curl_slist*>(it->second.headers));
    it->second.call->easy_ = nullptr;
    it->second.call->client_ = nullptr;
    calls_.erase(it);
}

}  // namespace engine
