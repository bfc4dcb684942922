// HttpClient on the desktop: libcurl's multi interface carries each request.
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Clients share one process-wide initialisation, which must precede their other libcurl calls. If
// it throws, the flag stays unset and the next client tries again.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not be initialised");
    });
}

// Zero or negative seconds become 1 ms, because libcurl reads 0 as "use the default" and not as
// "at once"; 2.5 becomes 2500.
long Milliseconds(double seconds) {
    return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0);
}

HttpError Classify(CURLcode code, bool tooLarge) {
    // Checked before the code: the write callback stops an oversized answer by returning 0, which
    // libcurl reports as a write error and the switch would turn into Failed.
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

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not create a transfer set");
}

// Transfers leave the set before it is destroyed. The loop ends only because Cancel takes its call
// out of calls_.
HttpClient::~HttpClient() {
    while (!calls_.empty()) Cancel(*calls_.begin()->second.call);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, HttpCall::Completion completion) {
    auto call = std::make_shared<HttpCall>();
    call->completion_ = std::move(completion);
    call->maxBody_ = request.maxBodyBytes;

    CURL* easy = curl_easy_init();
    // The failure is reported through a call that is already done; it never enters calls_, so Pump
    // does not meet it.
    if (!easy) {
        call->done_ = true;
        call->response_ = {HttpError::Failed, 0, {}, "libcurl could not create a transfer"};
        return call;
    }
    // libcurl copies string options, so `request` may go away when Send returns.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Only the web's two schemes, also after a redirect: a configured link can never make the
    // game read a local file or speak another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Only a GET follows a redirect: a body is never carried to a host it was not meant for,
    // and a moved POST ends with its 3xx status.
    if (request.method == HttpMethod::Get) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes the certificate match the host name as well.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustedAuthorities_.empty()) {
        // Only the named authorities: the system's directory of certificates is left out too.
        curl_easy_setopt(easy, CURLOPT_CAINFO, trustedAuthorities_.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    // Keeps libcurl from using signals for its time-outs, which is unsuited to a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    // Catches only an answer that announces its length; the write callback counts the bytes of the
    // others.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION,
        +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* c = static_cast<HttpCall*>(user);
            const size_t n = size * count;
            // With a cap of 1048576 and 1048000 bytes already held, a chunk of 576 still fits and
            // one of 577 ends the transfer.
            if (c->response_.body.size() + n > c->maxBody_) {
                c->tooLarge_ = true;
                return 0;  // stops the transfer
            }
            c->response_.body.append(data, n);
            return n;
        });
    // A bare pointer: the entry in calls_ has to keep the call alive for as long as the transfer
    // can write.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, call.get());

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (request.method != HttpMethod::Get) {
        if (!request.contentType.empty())
            headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        // Ask for no "100 continue" round trip before the body.
        headers = curl_slist_append(headers, "Expect:");
        // Set before the body, because the copy below takes its length from here; otherwise it
        // would stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        // The post fields already made this a POST, so PUT only replaces the verb.
        if (request.method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    }
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    call->client_ = this;
    call->easy_ = easy;
    // libcurl does not copy the header list, so it is kept here until StopTransfer frees it.
    calls_[easy] = {call, headers};
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK)
        Finish(*call, {HttpError::Failed, 0, {}, "libcurl refused the transfer"});
    return call;
}

void HttpClient::Pump() {
    if (calls_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);

    // Collect first, then finish: a completion may send new requests.
    std::vector<std::pair<CURL*, CURLcode>> ended;
    int queued = 0;
    // A message does not outlive its handle's removal, so the handle and result are copied out.
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued))
        if (msg->msg == CURLMSG_DONE) ended.emplace_back(msg->easy_handle, msg->data.result);

    for (const auto& [easy, code] : ended) {
        auto it = calls_.find(easy);
        // A completion run earlier in this loop may have cancelled this call.
        if (it == calls_.end()) continue;
        std::shared_ptr<HttpCall> call = it->second.call;
        HttpResponse response;
        response.error = Classify(code, call->tooLarge_);
        if (response.error == HttpError::None) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            // Only a successful transfer hands over the collected body; a failed one leaves its
            // partial bytes out.
            response.body = std::move(call->response_.body);
        } else {
            response.errorText =
                response.error == HttpError::BodyTooLarge
                    ? "the answer is longer than " + std::to_string(call->maxBody_) + " bytes"
                    : curl_easy_strerror(code);
        }
        Finish(*call, std::move(response));
    }
}

// The order matters: the handle leaves the set before it is destroyed, and the headers go last
// because the handle refers to them. A null list is fine.
void HttpClient::StopTransfer(void* easy, Transfer& transfer) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    curl_slist_free_all(static_cast<curl_slist*>(transfer.headers));
}

}  // namespace engine
