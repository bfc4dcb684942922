/*
 * Builds the engine in SetUp and destroys it in TearDown, so a reference from engine() must not be
 * kept beyond its test.
 */
#pragma once
// A fresh headless engine per test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<engine::Engine>(); }
    void TearDown() override { engine_.reset(); }
    engine::Engine& engine() { return *engine_; }
    void Frames(int n) { engine_->RunFrames(n); }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
