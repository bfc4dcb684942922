#include "game/services/authentication_service.h"

#include <gtest/gtest.h>

namespace {

// A sign-in read back from the services' answer or from the store: anything but one is none,
// never an exception (a user id of another type once threw at start).
TEST(AuthenticationSession, OnlyASessionIsReadAsOne) {
    using game::AuthenticationService;
    struct Case {
        const char* text;
        bool needsUserId;
        bool read;
        const char* userId;
    };
    const Case cases[] = {
        {R"({"token":"00ff","userId":"p1"})", true, true, "p1"},
        {R"({"token":"00ff","userId":5})", false, true, ""},
        {R"({"token":"00ff","userId":5})", true, false, ""},
        {R"({"token":"00ff"})", false, true, ""},
        {R"({"token":"not hex","userId":"p1"})", false, false, ""},
        {R"({"token":7})", false, false, ""},
        {R"(["token"])", false, false, ""},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]"
         "]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        const auto session = AuthenticationService::ReadSession(c.text, c.needsUserId);
        ASSERT_EQ(session.has_value(), c.read) << c.text;
        if (session) {
            EXPECT_EQ(session->userId, c.userId) << c.text;
        }
    }
}

}  // namespace
