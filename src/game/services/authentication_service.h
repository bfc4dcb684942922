#pragma once
// Anonymous sign-in to the hosted services. The token the services hand out is kept in the
// encrypted preference store (session key), so a later run is signed in as the same player once
// the services have started; it is never written to the log.
#include <optional>
#include <string>
#include <string_view>

#include "game/services/service_task.h"

namespace game {

class HostedServices;

class AuthenticationService {
public:
    explicit AuthenticationService(HostedServices& services) : _services(services) {}

    bool IsSignedIn() const { return !_token.empty(); }
    // Asks the services for a new anonymous player and keeps its token. Fails as an
    // authentication error when the services refuse, as a request failure when no answer comes.
    ServiceTaskPtr SignInAnonymouslyAsync();
    // Takes up the sign-in kept by an earlier run, if there is one.
    void RestoreSession();
    // Forgets a token the services no longer accept (here and in the store).
    void SignOut();

    // A sign-in as the services answer it, or as an earlier run kept it: {"token": hexadecimal,
    // "userId": text}. Nothing for any other text; without `needsUserId` a missing or mistyped
    // user id reads as empty.
    struct Session {
        std::string token;
        std::string userId;
    };
    static std::optional<Session> ReadSession(std::string_view text, bool needsUserId);

    // The bearer token of the signed-in player (empty when signed out). Never log it.
    const std::string& accessToken() const { return _token; }
    const std::string& playerId() const { return _playerId; }

private:
    void Keep(const std::string& token, const std::string& playerId);

    HostedServices& _services;
    std::string _token;
    std::string _playerId;
};

}  // namespace game
