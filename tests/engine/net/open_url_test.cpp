// A headless engine prints the web page it would open instead of starting a browser; anything
// but a web address opens nothing.
#include "engine/net/open_url.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/run_output.h"

TEST(OpenUrlTest, AHeadlessRunPrintsTheWebPageAsAJsonLine) {
    engine::Engine engine;  // headless by default
    std::ostringstream out;
    engine::RunOutput::Redirect(&out);
    EXPECT_TRUE(engine::OpenUrl("https://example.test/app?id=a\"b"));
    EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(engine::OpenUrl("amzn://apps/android?p=x"));
    engine::RunOutput::Redirect(nullptr);
    EXPECT_EQ(out.str(),
              "{\"event\":\"open_url\",\"url\":\"https://example.test/app?id=a\\\"b\"}\n");
}
