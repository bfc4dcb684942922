#pragma once
// The remote picture jobs of start-up. Each job looks its picture up in the cache under the data
// folder ("AbTest/<page>/<name>.png"), downloads it when it is not there, shows it on the job's
// images and reports to the loading screen; the loading screen closes when every job is done,
// whether its picture came or not. File reads, decoding, encoding and writes run off the main
// thread; the cache file's name never leaves its page folder, whatever the link holds.
// Lives for the whole run.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "engine/render/picture.h"
#include "game/services/ab_job.h"

namespace game {

class ExternalABManager : public engine::Behaviour, public engine::Singleton<ExternalABManager> {
public:
    static constexpr const char* kCacheFolder = "AbTest";
    static constexpr const char* kCrossPromoPage = "CrossPromo";
    static constexpr double kDownloadTimeout = 10;
    static constexpr std::size_t kMaxPictureBytes = 4 << 20;
    static constexpr std::size_t kMaxNameBytes = 200;

    // `crossImages`: the images of the cross-promotion picture (scene objects, not owned).
    explicit ExternalABManager(std::vector<engine::Image*> crossImages);

    static ExternalABManager* instance() { return Instance(); }

    void ResetJobs() { Abjoblists.clear(); }
    void ConfigureCrossPromo(const std::string& crossPromo);
    void ConfigureJob(const std::vector<engine::Ref<engine::Image>>& image, const std::string& req,
                      const std::string& TargetedPage);
    // Adds the job unless this very job is listed already.
    void AddJoB(std::shared_ptr<AbJob> job);
    // Starts every job side by side; the loading screen's bar moves by one job's share at once.
    void ExecuteJobs();
    engine::Sequence GetTexture(std::shared_ptr<AbJob> job);
    // One more job finished: the loading screen closes when all are, and its bar moves on.
    void DoneJob();

    // The cached picture of `link` in page `Page`, or nothing. Reads the disk: call it off the
    // main thread.
    engine::PictureRef LoadTexture(const std::string& name, const std::string& Page) const;
    // Replaces page `Page`'s folder by one holding `texture` as PNG under `link`'s cache name.
    // Writes the disk: call it off the main thread.
    bool SaveTexture(const engine::Picture& texture, const std::string& name,
                     const std::string& Page) const;
    engine::PictureRef GetSpriteFromCache(const AbJob& job) const;

    // The cache file of `link`: the link without "/", ":", ".png", "https" and the content host's
    // domain suffix, then ".png"; empty when that cannot name a file of its own (too long, a
    // name of dots, a control character).
    std::string CacheFileName(const std::string& link) const;
    // Where page `Page` keeps its picture; empty for a page name that is not one plain folder.
    std::filesystem::path PageFolder(const std::string& Page) const;

    // Whether a job is still looking up, downloading or caching its picture.
    bool jobsRunning() const { return _running > 0; }

    // The cross-promotion images of a newly built menu: they show the picture already fetched.
    void SetCrossImages(std::vector<engine::Image*> images);

    // Registers (or removes a later copy's object) and survives loads.
    void Awake() override;

    std::vector<engine::Ref<engine::Image>> CrossImages;
    std::vector<std::shared_ptr<AbJob>> Abjoblists;
    float ProgressFiller = 0;
    int Jobsdone = 0;

private:
    void Apply(const AbJob& job, const engine::PictureRef& picture);

    std::filesystem::path _dataFolder;
    std::string _domainSuffix;
    engine::PictureRef _crossPicture;  // what the cross-promotion images show now
    int _running = 0;                  // jobs under way
};

}  // namespace game
