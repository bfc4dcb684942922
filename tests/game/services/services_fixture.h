#pragma once
// The game's online side as a player meets it: the menu scene of a real game over a data folder
// of its own, talking to a services server on a free loopback port (formrun-services, or a test's
// own fault server). Each StartGame() is a new run over the same data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/run_output.h"
#include "engine/storage/storage.h"
#include "game/save/deployment_settings.h"
#include "game/save/save_fixture.h"
#include "game/scenes/scenes.h"
#include "game/services/remote_config_manager.h"

namespace testing_support {

class ServicesTest : public ::testing::Test {
protected:
    // The game goes before the server of the derived test, so no connection of its is left for
    // the server to wait for.
    void TearDown() override {
        engine_.reset();
        engine::RunOutput::Redirect(nullptr);
    }

    // Points every online address of the settings at `port` of the loopback interface, with
    // the given store flavour and scheme.
    static void UseServicesOn(int port, const std::string& store = "google",
                              const std::string& scheme = "http") {
        game::DeploymentSettings s = game::DeploymentSettings::Get();
        const std::string base = scheme + "://127.0.0.1:" + std::to_string(port);
        s.servicesEndpoint = s.analyticsEndpoint = s.reviewEndpoint = s.contentHost = base;
        s.pingAddress = "127.0.0.1";
        s.pingProbePort = port;
        s.publishedStore.storeName = store;
        game::DeploymentSettings::Install(std::move(s));
    }

    // A new run of the game: the menu scene loaded over the same data folder.
    void StartGame() {
        engine_.reset();
        output_.str("");
        engine::RunOutput::Redirect(&output_);
        engine::EngineOptions options;
        options.dataDir = folder_.path().string();
        engine_ = std::make_unique<engine::Engine>(options);
        game::RegisterScenes();
        engine_->scenes().LoadSceneNow(game::kMenuScene);
    }
    // Ends the run as a player quitting does: everything saved reaches the disk.
    void EndGame() {
        if (engine_) engine_->Use<engine::Storage>().Flush();
        engine_.reset();
    }

    // Runs frames (a millisecond of real time apart) until `done` or `seconds` of real time.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine_->Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until the start-up has settled: every call answered or timed out, the configuration
    // applied, the loading screen closed.
    bool StartupDone(double seconds = 40) {
        return FramesUntil(
            [] {
                const auto* remote = game::RemoteConfigManager::Instance();
                return remote && remote->startupSettled();
            },
            seconds);
    }

    // The run's machine-readable lines (the services line, opened links).
    std::vector<std::string> OutputLines() const {
        std::vector<std::string> lines;
        std::istringstream in(output_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string ServicesLine() const {
        for (const std::string& line : OutputLines())
            if (line.find("\"event\":\"services\"") != std::string::npos) return line;
        return "";
    }

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
    std::ostringstream output_;
};

}  // namespace testing_support
