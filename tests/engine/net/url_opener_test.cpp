// A headless engine prints the link it would open instead of starting a browser.
#include "engine/net/url_opener.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/run_output.h"

TEST(UrlOpenerTest, AHeadlessRunPrintsTheLinkAsAJsonLine) {
    engine::Engine engine;  // headless by default
    std::ostringstream out;
    engine::RunOutput::Redirect(&out);
    EXPECT_TRUE(engine::UrlOpener::Open("https://example.test/app?id=a\"b"));
    engine::RunOutput::Redirect(nullptr);
    EXPECT_EQ(out.str(),
              "{\"event\":\"open_url\",\"url\":\"https://example.test/app?id=a\\\"b\"}\n");
}
