/*
 * Lays a JSON settings file over options that already hold their defaults. The helpers write to
 * their target only when the key is present, so an absent key or group keeps what was there.
 * Values are checked as they are read, and Apply writes straight into the caller's options, so
 * after an exception the groups read before the bad field have already changed.
 */
#include "server_settings.h"

#include "engine/storage/json_field.h"

namespace formrun_services {

namespace {

using engine::JsonField;

// A web origin is a scheme, a host and a port.
constexpr std::size_t kMaxOriginLength = 256;

// Zero is refused as well as negative numbers, so a deadline can't be switched off from the file.
void Milliseconds(const JsonField& group, const char* name, std::chrono::milliseconds& out) {
    if (const auto f = group.Optional(name)) {
        if (f->Int() < 1) f->Fail("expected a positive number of milliseconds");
        out = std::chrono::milliseconds(f->Int());
    }
}

void Count(const JsonField& group, const char* name, std::size_t& out) {
    if (const auto f = group.Optional(name)) {
        if (f->Int() < 1) f->Fail("expected a positive whole number");
        out = static_cast<std::size_t>(f->Int());
    }
}

void QuotaField(const JsonField& group, const char* name, Quota& out) {
    const auto f = group.Optional(name);
    if (!f) return;
    const int count = (*f)["count"].Int();
    const int seconds = (*f)["seconds"].Int();
    // Zero is allowed because RateLimiter takes it as no limit.
    if (count < 0) (*f)["count"].Fail("expected 0 (no limit) or more");
    // RateLimiter divides by the seconds to get its refill rate, so zero can't be let through.
    if (seconds < 1) (*f)["seconds"].Fail("expected 1 or more");
    out = {static_cast<double>(count), static_cast<double>(seconds)};
}

}  // namespace

void ServerSettings::Apply(const std::filesystem::path& file, ServerOptions& options) {
    const nlohmann::json doc = JsonField::ParseFile(file, {1 << 20, 16});
    const JsonField root(file.string(), doc);
    root.RequireVersion(1);
    if (const auto http = root.Optional("http")) {
        Milliseconds(*http, "requestDeadlineMs", options.http.requestDeadline);
        Milliseconds(*http, "idleTimeoutMs", options.http.idleTimeout);
        Milliseconds(*http, "answerDeadlineMs", options.http.answerDeadline);
        Count(*http, "maxHeaderBytes", options.http.maxHeaderBytes);
        Count(*http, "maxHeaderLines", options.http.maxHeaderLines);
        Count(*http, "maxConnections", options.http.maxConnections);
        // Count writes a size_t while this option is an int, so the value goes through a local. It
        // starts from the current setting, which therefore survives when the key is absent.
        std::size_t io = static_cast<std::size_t>(options.http.ioThreads);
        Count(*http, "ioThreads", io);
        options.http.ioThreads = static_cast<int>(io);
    }
    if (const auto quotas = root.Optional("quotas")) {
        QuotaField(*quotas, "signUpsPerAddress", options.quotas.signUpsPerAddress);
        QuotaField(*quotas, "reviewsPerAddress", options.quotas.reviewsPerAddress);
        QuotaField(*quotas, "eventsPerPlayer", options.quotas.eventsPerPlayer);
        QuotaField(*quotas, "eventsPerAddress", options.quotas.eventsPerAddress);
        QuotaField(*quotas, "documentsPerPlayer", options.quotas.documentsPerPlayer);
        QuotaField(*quotas, "documentsPerAddress", options.quotas.documentsPerAddress);
    }
    if (const auto storage = root.Optional("storage")) {
        if (const auto durable = storage->Optional("durable"))
            options.storage.durable = durable->Bool();
        if (const auto max = storage->Optional("maxBytes")) {
            // Turns away negative numbers, fractions and text. The value is read as 64 bits, since
            // a byte limit can be larger than an int holds.
            if (!max->value().is_number_unsigned()) max->Fail("expected 0 or a number of bytes");
            options.storage.maxBytes = max->value().get<std::uint64_t>();
        }
    }
    if (const auto origins = root.Optional("allowedOrigins")) {
        // Added to the list, not put in its place, so origins set earlier stay allowed.
        for (const JsonField& origin : origins->Items())
            options.allowedOrigins.push_back(origin.Text(kMaxOriginLength));
    }
    if (const auto tls = root.Optional("tls")) {
        const auto path = [&](const char* name) {
            const std::filesystem::path p = (*tls)[name].Text();
            // "server.pem" named in conf/settings.json becomes conf/server.pem, wherever the
            // server was started.
            return p.is_absolute() ? p : file.parent_path() / p;
        };
        // Both paths are replaced together, so a certificate from the file is never paired with a
        // key set earlier.
        options.tls = {path("certificateChain"), path("privateKey")};
    }
}

}  // namespace formrun_services
