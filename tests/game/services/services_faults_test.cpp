// Every way the network can fail the start-up, each against a real socket: the loading screen
// always closes, the configuration falls back to the cache (or the defaults), the game plays on,
// and no queued analytics event is lost. The fault server speaks the services' protocol and
// breaks it in one way per case.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/loopback_server.h"
#include "engine/storage/atomic_file.h"
#include "engine/ui/image.h"
#include "game/common/scene_indices.h"
#include "game/scenes/scenes.h"
#include "game/services/analytics_service.h"
#include "game/services/hosted_services.h"
#include "game/services/remote_config_manager.h"
#include "game/services/remote_config_service.h"
#include "game/services/services_fixture.h"
#include "game/state/game_manager.h"

namespace {

using nlohmann::json;

// Runs one start-up test per FaultCase. The fixture registers routes on a loopback server whose
// answers depend on the case's Fault, then seeds a cached configuration and five queued events
// before the game starts. The handlers run on the server's threads and read base_ and stopping_
// from the fixture, so base_ is set before the first request and the server stops before the
// members go. The test compares the reported origin, the third event's name and, where the row
// asks for it, the queue. Faults in the calls end on the seeded cache, while the two picture
// faults still end on the remote configuration.
enum class Fault {
    Refused,
    NoAnswer,
    ServerError,
    GarbageJson,
    HugeBody,
    Trickle,
    NotAnImage,
    ClimbingName
};

struct FaultCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    Fault fault;
    const char* origin;  // what the start-up reports
    // True checks the queue in memory and on disk after the level is entered; false skips both
    // checks.
    bool eventsKept;     // the queued events are still waiting afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FaultCase's namespace.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ServicesFaultsTest : public testing_support::ServicesTest,
                           public ::testing::WithParamInterface<FaultCase> {
protected:
    static constexpr int kQueued = 5;

    void SetUp() override {
        const Fault f = GetParam().fault;
        auto& s = server_.server();
        // A handler in Hang() or a trickled reply keeps its worker busy, so the pool needs spare
        // threads for the game's other calls. The server owns the pool and deletes it.
        s.new_task_queue = [] { return new httplib::ThreadPool(12); };
        // True means the reply is settled and the route must return at once; false leaves the
        // answer to the route. The fault is captured by value because the handlers outlive SetUp's
        // locals.
        auto broken = [this, f](httplib::Response& res) {
            switch (f) {
                case Fault::NoAnswer:
                    Hang();
                    res.status = 504;
                    return true;
                case Fault::ServerError:
                    res.status = 500;
                    res.set_content("{\"error\":\"broken\"}", "application/json");
                    return true;
                default:
                    return false;
            }
        };
        s.Post("/api/v1/services/start", [=, this](const httplib::Request&,
                                                   httplib::Response& res) {
            if (broken(res)) return;
            res.set_content(f == Fault::GarbageJson ? "{\"environment" : "{}", "application/json");
        });
        // HugeBody and Trickle get a valid sign-in here, so those faults first show in the
        // configuration and analytics answers.
        s.Post("/api/v1/auth/anonymous",
               [=, this](const httplib::Request&, httplib::Response& res) {
                   if (broken(res)) return;
                   res.set_content(f == Fault::GarbageJson ? "{\"token\": 12, " : kSignIn,
                                   "application/json");
               });
        // GarbageJson is not broken on this route: only the start and sign-in answers are cut
        // short, and the case still expects the cached configuration.
        s.Post("/api/v1/config", [=, this](const httplib::Request&, httplib::Response& res) {
            if (broken(res) || Slow(f, res)) return;
            res.set_content(Values().dump(), "application/json");
        });
        s.Post("/api/v1/analytics/events",
               [=, this](const httplib::Request&, httplib::Response& res) {
                   if (broken(res) || Slow(f, res)) return;
                   res.set_content("{\"new\":0}", "application/json");
               });
        // Takes any GET, so the climbing link also receives a real picture and only its name is
        // wrong. NotAnImage sends HTML labelled image/png, so the content type alone cannot reveal
        // it.
        s.Get(R"(/.*)", [=, this](const httplib::Request&, httplib::Response& res) {
            if (f == Fault::NotAnImage)
                res.set_content("<html>not a picture</html>", "image/png");
            else
                res.set_content(*engine::AtomicFile::Read(Picture()), "image/png");
        });
        // Refused never starts the server and points the game at a port where nothing listens. The
        // other cases need Start() first, because port() is read straight after it.
        if (f != Fault::Refused) server_.Start();
        const int port =
            f == Fault::Refused ? testing_support::LoopbackServer::ClosedPort() : server_.port();
        base_ = "http://127.0.0.1:" + std::to_string(port);
        UseServicesOn(port);
        SeedEarlierRun();
    }
    void TearDown() override {
        // Set first, so that handlers parked in Hang() or in a trickled reply return; otherwise
        // stopping the server could wait on them for good.
        stopping_ = true;
        EndGame();
        ServicesTest::TearDown();
        server_.Stop();
    }

    // What an earlier run left: a cached configuration and events not yet sent.
    void SeedEarlierRun() {
        // The environment id comes from the installed settings and the store matches
        // UseServicesOn's default, so the cache describes the same deployment as the run.
        const json cache = {
            {"version", 1},
            {"environmentId", game::DeploymentSettings::Get().remoteConfigEnvironmentId},
            {"store", "google"},
            {"values", {{"google_thirdevent", "cached_third"}}}};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the game reads it.
        std::ofstream(dataFolder() / game::RemoteConfigService::kCacheFile) << cache.dump();
        json queue = json::array();
        for (int i = 0; i < kQueued; ++i)
            queue.push_back({{"id", "id-" + std::to_string(i)},
                             {"name", "Daybreak_level_played_google"},
                             {"params", {{"level", "Daybreak"}}},
                             {"time", i}});
        std::ofstream(dataFolder() / game::AnalyticsService::kQueueFile) << queue.dump();
    }
    // The third event is "remote_third" here and "cached_third" in the seeded cache, so the name
    // the game ends with shows which source was applied.
    json Values() const {
        const std::string link = GetParam().fault == Fault::ClimbingName
                                     ? base_ + "/api/v1/pictures/..%2F..%2F..%2Fevil.png"
                                     : base_ + "/api/v1/pictures/promo.png";
        return {{"values",
                 {{"google_thirdevent", "remote_third"},
                  {"google_crosspromo", {{"key", "promo"}, {"link", link}}}}}};
    }
    static std::filesystem::path Picture() {
        return std::filesystem::path(FORMRUN_SOURCE_DIR) / "assets" / "services" / "pictures" /
               "cross-promo-spring.png";
    }
    // Ten megabytes, or one byte a second, for the faults about the answer's size and pace.
    bool Slow(Fault f, httplib::Response& res) {
        if (f == Fault::HugeBody) {
            res.set_content(std::string(10 << 20, ' '), "application/json");
            return true;
        }
        if (f != Fault::Trickle) return false;
        // The provider runs after the handler has returned and is called again for as long as it
        // returns true. It never marks the body as done, so the reply goes on until the client
        // gives up or stopping_ is set.
        res.set_chunked_content_provider(
            "application/json", [this](size_t, httplib::DataSink& sink) {
                // 100 waits of 10 ms make about one second per byte, in short steps so that
                // teardown is noticed quickly.
                for (int i = 0; i < 100 && !stopping_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return !stopping_ && sink.write("{", 1);
            });
        return true;
    }
    void Hang() {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Every regular file of the data folder outside the picture cache, by name.
    std::vector<std::string> PicturesOutsideTheCache() {
        std::vector<std::string> found;
        // Only .png files count, and the direct parent is compared, so a picture in a subfolder of
        // CrossPromo is reported as outside too.
        for (const auto& e : std::filesystem::recursive_directory_iterator(dataFolder()))
            if (e.is_regular_file() && e.path().extension() == ".png" &&
                e.path().parent_path() != dataFolder() / "AbTest" / "CrossPromo")
                found.push_back(e.path().string());
        return found;
    }

    static constexpr const char* kSignIn =
        R"({"token":"0123456789abcdef0123456789abcdef","userId":"u1"})";
    testing_support::LoopbackServer server_;
    // Written by the test's thread and read by the server's workers, hence atomic; it is never set
    // back to false.
    std::atomic<bool> stopping_{false};
    std::string base_;
};

TEST_P(ServicesFaultsTest, TheStartupEndsOnItsFallbackAndTheGamePlaysOn) {
    const FaultCase& c = GetParam();
    StartGame();
    ASSERT_TRUE(StartupDone());
    // Matches the origin alone, since whether the player is signed in can differ between faults
    // with the same origin.
    EXPECT_NE(ServicesLine().find(std::string("\"origin\":\"") + c.origin + "\""),
              std::string::npos)
        << ServicesLine();
    const auto* remote = game::RemoteConfigManager::Instance();
    EXPECT_EQ(remote->thirdEventName(), std::string(c.origin) == "remote"   ? "remote_third"
                                        : std::string(c.origin) == "cached" ? "cached_third"
                                                                            : "");
    if (c.fault == Fault::NotAnImage) {
        EXPECT_FALSE(std::filesystem::exists(dataFolder() / "AbTest" / "CrossPromo"));
        // Without its picture the cross-promotion tile stays hidden rather than empty.
        for (auto* image : engine().world().FindObjectsOfType<engine::Image>())
            EXPECT_NE(image->gameObject().name(), "Cross Promo Image");
    }
    if (c.fault == Fault::ClimbingName) {
        // Waits for the cache folder to appear, as scanning before the picture is stored would
        // find nothing and prove nothing.
        ASSERT_TRUE(FramesUntil(
            [&] { return std::filesystem::exists(dataFolder() / "AbTest" / "CrossPromo"); }));
        EXPECT_EQ(PicturesOutsideTheCache(), std::vector<std::string>{});
    }

    // The game plays on: a level is entered and runs.
    ASSERT_TRUE(game::EnterLevel(0, std::cerr));
    // The condition is never true, so this simply runs frames for 0.3 seconds; the false it
    // returns is expected.
    FramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene);

    // Nothing queued is lost: kept while the services fail (with the level just entered), gone
    // only once they took it.
    if (c.eventsKept) {
        // Five seeded events and the one from entering the level make six.
        EXPECT_EQ(game::HostedServices::Get().analytics().queued(), std::size_t{kQueued + 1});
        // Flushes the queue to disk before the file is read. TearDown calls EndGame() again, which
        // does nothing harmful once the engine is gone.
        EndGame();
        std::ifstream in(dataFolder() / game::AnalyticsService::kQueueFile);
        const json queue = json::parse(in);
        ASSERT_EQ(queue.size(), std::size_t{kQueued + 1});
        // The seeded events must still come first and in order, id-0 to id-4, leaving the new one
        // at index 5.
        for (int i = 0; i < kQueued; ++i) EXPECT_EQ(queue[i]["id"], "id-" + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFault, ServicesFaultsTest,
    ::testing::Values(FaultCase{"Refused", Fault::Refused, "cached", true},
                      // Each call times out in turn: the start-up ends on the cache.
                      FaultCase{"NoAnswer", Fault::NoAnswer, "cached", true},
                      FaultCase{"ServerError", Fault::ServerError, "cached", true},
                      FaultCase{"GarbageJson", Fault::GarbageJson, "cached", true},
                      FaultCase{"HugeBody", Fault::HugeBody, "cached", true},
                      FaultCase{"Trickle", Fault::Trickle, "cached", true},
                      FaultCase{"NotAnImage", Fault::NotAnImage, "remote", false},
                      FaultCase{"ClimbingName", Fault::ClimbingName, "remote", false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
