/*
 * Obtains an anonymous session over HTTP, holds its token and user id in memory and mirrors them
 * in the preference store. A fresh answer and a stored session both pass through ReadSession, so
 * the same token check guards the two ways in. Being signed in means nothing more than a non-empty
 * token, which is why Keep and SignOut change memory and store together.
 */
#include "game/services/authentication_service.h"

#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "engine/storage/json_field.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/services/hosted_services.h"

namespace game {

namespace {

// A token as the services hand them out: hexadecimal, of a sane length.
bool IsToken(const nlohmann::json& value) {
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > 128) return false;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

ServiceTaskPtr AuthenticationService::SignInAnonymouslyAsync() {
    // Shared by the caller and the callback, which settles it once on every path. The callback
    // also uses this service, which must still exist when the answer comes.
    auto task = std::make_shared<ServiceTask>();
    _services.http().Send(
        _services.Request(engine::HttpMethod::Post, "/api/v1/auth/anonymous", "{}"),
        [this, task](const engine::HttpResponse& r) {
            if (r.error != engine::HttpError::None) {
                task->Fail(ServiceTask::Failure::Request, "sign-in failed: " + r.errorText);
                return;
            }
            if (!r.ok()) {
                task->Fail(r.status == 401 || r.status == 403 ? ServiceTask::Failure::Authentication
                                                              : ServiceTask::Failure::Request,
                           "sign-in refused (status " + std::to_string(r.status) + ")");
                return;
            }
            const std::optional<Session> answer = ReadSession(r.body, true);
            if (!answer) {
                task->Fail(ServiceTask::Failure::Request, "sign-in answer is not understood");
                return;
            }
            // Kept before the task succeeds, so whoever sees the success already finds the service
            // signed in.
            Keep(answer->token, answer->userId);
            task->Succeed();
        });
    return task;
}

void AuthenticationService::RestoreSession() {
    // A session already in use is not replaced by the stored one.
    if (IsSignedIn()) return;
    const std::optional<std::string> kept = SaveSystem::LoadString(keys::kServicesSession);
    if (!kept) return;
    // A stored session without a user id is still usable, as only the token is required here.
    const std::optional<Session> session = ReadSession(*kept, false);
    if (!session) return;
    _token = session->token;
    _playerId = session->userId;
}

std::optional<AuthenticationService::Session> AuthenticationService::ReadSession(
    std::string_view text, bool needsUserId) {
    const nlohmann::json doc = engine::ParseJsonText(text).value_or(nlohmann::json());
    if (!doc.is_object()) return std::nullopt;
    const nlohmann::json token = doc.value("token", nlohmann::json());
    const nlohmann::json userId = doc.value("userId", nlohmann::json());
    if (!IsToken(token) || (needsUserId && !userId.is_string())) return std::nullopt;
    // A user id of another type reads as none (the value lookup with a text default would
    // throw on it).
    return Session{token.get<std::string>(), userId.is_string() ? userId.get<std::string>() : ""};
}

void AuthenticationService::SignOut() {
    _token.clear();
    _playerId.clear();
    // An empty object has no token, so a later RestoreSession reads it as no session.
    SaveSystem::SaveString("{}", keys::kServicesSession);
}

void AuthenticationService::Keep(const std::string& token, const std::string& playerId) {
    _token = token;
    _playerId = playerId;
    const nlohmann::json session = {{"token", token}, {"userId", playerId}};
    // With `replace`, invalid UTF-8 is written as the replacement character; the default handler
    // would throw.
    SaveSystem::SaveString(session.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                           keys::kServicesSession);
}

}  // namespace game
