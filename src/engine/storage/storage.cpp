#include "engine/storage/storage.h"

#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace engine {

namespace {

std::filesystem::path Prepared(std::filesystem::path folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("cannot create data folder {}: {}", folder.string(), ec.message());
    return folder;
}

}  // namespace

Storage::Storage() : Storage(DataFolder::Resolve(Engine::Get().options().dataDir)) {}

Storage::Storage(std::filesystem::path dataFolder)
    : dataFolder_(Prepared(std::move(dataFolder))), preferences_(dataFolder_ / kPreferenceFile) {}

}  // namespace engine
