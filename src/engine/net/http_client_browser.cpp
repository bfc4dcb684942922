// HttpClient in the browser: the page's own fetch carries each request. The same rules hold as
// on the desktop: Send only starts the fetch, its answer is taken in at the start of a frame (so
// completions run in the frame loop), the whole exchange has the request's time-out (fetch has no
// separate one for connecting: the shorter of the two would cut slow answers, so the total holds)
// and an answer longer than the cap is cut off and fails as BodyTooLarge. The browser follows
// redirects only to http and https, and decides what a page may reach (CORS).
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace {

// Starts request `id` in the page; its end is kept until FormrunHttpTake hands it over.
// clang-format off
EM_JS(void, FormrunHttpStart, (int id, const char* method, const char* url, const char* headers,
                               const char* body, int bodyLength, int timeoutMs, double maxBody), {
    const calls = Module.formrunHttp || (Module.formrunHttp = {running: new Map(), ended: []});
    const abort = new AbortController();
    const call = {abort: abort, timedOut: false};
    calls.running.set(id, call);
    const end = (error, status, bytes, text) => {
        clearTimeout(call.timer);
        if (!calls.running.delete(id)) return;  // cancelled meanwhile
        calls.ended.push({id: id, error: error, status: status, bytes: bytes, text: text});
    };
    call.timer = setTimeout(() => { call.timedOut = true; abort.abort(); }, timeoutMs);
    const init = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
                  signal: abort.signal, redirect: 'follow', cache: 'no-store'};
    if (init.method !== 'GET') init.body = HEAPU8.slice(body, body + bodyLength);
    (async () => {
        let response;
        try {
            response = await fetch(UTF8ToString(url), init);
        } catch (e) {
            // 1 cannot connect (refused, unreachable, or not allowed by the server), 2 time-out
            return end(call.timedOut ? 2 : 1, 0, null, String(e && e.message || e));
        }
        try {
            const reader = response.body.getReader();
            const parts = [];
            let length = 0;
            for (;;) {
                const {done, value} = await reader.read();
                if (done) break;
                length += value.length;
                if (length > maxBody) {
                    abort.abort();
                    return end(3, 0, null, 'the answer is longer than ' + maxBody + ' bytes');
                }
                parts.push(value);
            }
            const bytes = new Uint8Array(length);
            let at = 0;
            for (const p of parts) { bytes.set(p, at); at += p.length; }
            end(0, response.status, bytes, String());
        } catch (e) {
            end(call.timedOut ? 2 : 5, 0, null, String(e && e.message || e));
        }
    })();
});

EM_JS(void, FormrunHttpCancel, (int id), {
    const calls = Module.formrunHttp;
    const call = calls && calls.running.get(id);
    if (!call) return;
    calls.running.delete(id);
    clearTimeout(call.timer);
    call.abort.abort();
});

// The next ended request: its id (0: none), with its outcome kept for the calls below.
EM_JS(int, FormrunHttpTake, (), {
    const calls = Module.formrunHttp;
    if (!calls || !calls.ended.length) return 0;
    calls.taken = calls.ended.shift();
    return calls.taken.id;
});
EM_JS(int, FormrunHttpTakenError, (), { return Module.formrunHttp.taken.error; });
EM_JS(int, FormrunHttpTakenStatus, (), { return Module.formrunHttp.taken.status; });
EM_JS(int, FormrunHttpTakenLength, (), {
    const t = Module.formrunHttp.taken;
    return t.bytes ? t.bytes.length : lengthBytesUTF8(t.text);
});
// Copies the answer's body (or the failure's text) to `out`.
EM_JS(void, FormrunHttpTakenCopy, (char* out), {
    const t = Module.formrunHttp.taken;
    if (t.bytes) HEAPU8.set(t.bytes, out);
    else stringToUTF8(t.text, out, lengthBytesUTF8(t.text) + 1);
});
// clang-format on

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out + '"';
}

void* Handle(int id) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
}
int Id(void* handle) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

}  // namespace

namespace engine {

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    while (!calls_.empty()) Cancel(*calls_.begin()->second.call);
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, HttpCall::Completion completion) {
    static int lastId = 0;
    auto call = std::make_shared<HttpCall>();
    call->completion_ = std::move(completion);
    call->maxBody_ = request.maxBodyBytes;
    // Only the web's two schemes: a configured link can never make the page read anything else.
    if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
        call->done_ = true;
        call->response_ = {HttpError::Failed, 0, {}, "only http and https are fetched"};
        return call;
    }
    std::string headers = "{";
    for (const auto& [name, value] : request.headers)
        headers += (headers.size() > 1 ? "," : "") + JsonString(name) + ":" + JsonString(value);
    if (request.method != HttpMethod::Get && !request.contentType.empty())
        headers += (headers.size() > 1 ? "," : "") + JsonString("Content-Type") + ":" +
                   JsonString(request.contentType);
    headers += "}";
    const char* method = request.method == HttpMethod::Get    ? "GET"
                         : request.method == HttpMethod::Post ? "POST"
                                                              : "PUT";
    const int id = ++lastId;
    call->client_ = this;
    call->easy_ = Handle(id);
    calls_[call->easy_] = {call, nullptr};
    const double timeoutMs = request.timeoutSeconds <= 0 ? 1 : request.timeoutSeconds * 1000.0;
    FormrunHttpStart(id, method, request.url.c_str(), headers.c_str(), request.body.data(),
                     static_cast<int>(request.body.size()), static_cast<int>(timeoutMs),
                     static_cast<double>(request.maxBodyBytes));
    return call;
}

void HttpClient::Pump() {
    // Every ended request is taken before any completion runs: a completion may send new ones.
    std::vector<std::pair<std::shared_ptr<HttpCall>, HttpResponse>> ended;
    while (const int id = FormrunHttpTake()) {
        auto it = calls_.find(Handle(id));
        if (it == calls_.end()) continue;
        HttpCall& call = *it->second.call;
        HttpResponse response;
        std::string bytes(static_cast<std::size_t>(FormrunHttpTakenLength()), '\0');
        FormrunHttpTakenCopy(bytes.data());
        switch (FormrunHttpTakenError()) {
            case 0:
                response.status = FormrunHttpTakenStatus();
                response.body = std::move(bytes);
                break;
            case 1:
                response.error = HttpError::CannotConnect;
                break;
            case 2:
                response.error = HttpError::TimedOut;
                break;
            case 3:
                call.tooLarge_ = true;
                response.error = HttpError::BodyTooLarge;
                break;
            default:
                response.error = HttpError::Failed;
        }
        if (response.error != HttpError::None) response.errorText = std::move(bytes);
        ended.emplace_back(it->second.call, std::move(response));
    }
    for (auto& [call, response] : ended)
        if (call->client_ == this) Finish(*call, std::move(response));
}

// A call that ended has left the page already: only one still running is stopped.
void HttpClient::StopTransfer(void* easy, Transfer&) {
    FormrunHttpCancel(Id(easy));
}

}  // namespace engine
