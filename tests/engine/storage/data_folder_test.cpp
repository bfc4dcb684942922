#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Puts a variable back as it was, so the test's made-up home never outlives it.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(DataFolder, CommandLineThenXdgThenHome) {
    const SavedVariable home("HOME"), xdg("XDG_DATA_HOME");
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
