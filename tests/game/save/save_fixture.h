#pragma once
// A fresh headless engine over an empty temporary data folder, per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/storage.h"
#include "game/save/deployment_settings.h"

namespace testing_support {

// An empty folder removed again when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "formrun-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The preference store as the next run finds it on the disk (opened for reading only).
class StoreOnDisk {
public:
    explicit StoreOnDisk(const std::filesystem::path& folder)
        : files_(folder, engine::SaveFiles::Access::ReadOnly), store_(files_) {}
    engine::PreferenceStore& operator*() { return store_; }
    engine::PreferenceStore* operator->() { return &store_; }

private:
    engine::SaveFiles files_;
    engine::PreferenceStore store_;
};

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { engine_.reset(); }

    // A new engine over the same data folder: what the next run of the game sees.
    void StartEngine() {
        engine_.reset();
        engine::EngineOptions options;
        options.dataDir = folder_.path().string();
        engine_ = std::make_unique<engine::Engine>(options);
    }
    engine::Engine& engine() { return *engine_; }
    void Frames(int n) { engine_->RunFrames(n); }
    engine::PreferenceStore& prefs() { return engine_->Use<engine::Storage>().preferences(); }
    // Waits until everything saved is on the disk.
    bool Flush() { return engine_->Use<engine::Storage>().Flush(); }
    const std::filesystem::path& dataFolder() const { return folder_.path(); }
    static const std::string& Key(game::KeyRole role) {
        return game::DeploymentSettings::Get().Key(role);
    }

private:
    TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
