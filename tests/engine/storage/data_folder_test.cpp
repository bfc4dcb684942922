#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DataFolder, CommandLineThenXdgThenHome) {
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(engine::DataFolder::Resolve("/given"), "/given");
    EXPECT_EQ(engine::DataFolder::Resolve(""), "/xdg/data/formrun");
    ::setenv("XDG_DATA_HOME", "", 1);  // set but empty counts as unset
    EXPECT_EQ(engine::DataFolder::Resolve(""), "/home/player/.local/share/formrun");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DataFolder::Resolve(""), "/home/player/.local/share/formrun");
}

}  // namespace
