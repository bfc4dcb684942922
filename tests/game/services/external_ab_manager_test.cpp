// The picture cache's file names: the documented name for an ordinary link, and never a name
// that leaves the page folder, whatever the link holds.
#include "game/services/external_ab_manager.h"

#include <gtest/gtest.h>

#include "game/save/save_fixture.h"

namespace {

class ExternalABManagerTest : public testing_support::SaveTest {
protected:
    game::ExternalABManager& Manager() {
        game::DeploymentSettings s = game::DeploymentSettings::Get();
        s.contentDomainSuffix = ".cdn.example";
        game::DeploymentSettings::Install(s);
        return engine::GameObject::Create("Pictures")
            .AddComponent<game::ExternalABManager>(std::vector<engine::Image*>{});
    }
};

TEST_F(ExternalABManagerTest, CacheNamesStayInsideTheirPageFolder) {
    game::ExternalABManager& m = Manager();
    struct Case {
        std::string link;
        std::string name;
    };
    const Case cases[] = {
        {"https://img.cdn.example/promo/spring.png", "imgpromospring.png"},
        {"http://127.0.0.1:8787/api/v1/pictures/a.png", "http127.0.0.18787apiv1picturesa.png"},
        {"https://x.cdn.example/../../../../etc/passwd", "x........etcpasswd.png"},
        {"..", "...png"},
        {"", ".png"},
        {std::string(300, 'a'), ""},   // too long to be a file name
        {"a\nb", ""},                  // a control character
        {std::string("a\0b", 3), ""},  // a NUL would end the name early
    };
    const std::filesystem::path folder = m.PageFolder("CrossPromo");
    EXPECT_EQ(folder, dataFolder() / "AbTest" / "CrossPromo");
    for (const Case& c : cases) {
        const std::string name = m.CacheFileName(c.link);
        EXPECT_EQ(name, c.name) << c.link;
        if (!name.empty()) {
            EXPECT_EQ((folder / name).parent_path(), folder) << c.link;
        }
    }
    for (const char* page : {"", ".", "..", "a/b", "../CrossPromo"})
        EXPECT_TRUE(m.PageFolder(page).empty()) << page;
}

}  // namespace
