#include "game/services/external_ab_manager.h"

#include "engine/core/background_task.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/storage.h"
#include "game/save/deployment_settings.h"
#include "game/ui/async_loader.h"

namespace game {

namespace {

// Searches from the start again after each removal, so a match formed by the removal goes too:
// taking ".png" out of "..pngpng" leaves ".png", then nothing. An empty part would match forever,
// hence the early return.
void RemoveAll(std::string& text, std::string_view part) {
    if (part.empty()) return;
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

engine::Sequence WaitFor(const engine::BackgroundTask& work) {
    while (!work.done()) co_await engine::NextFrame{};
}

// A target image may wait hidden in its scene for its picture.
void Show(engine::Image& image, const engine::PictureRef& picture) {
    image.setPicture(picture);
    image.gameObject().SetActive(true);
}

}  // namespace

// The folder and the suffix do not change after construction, so the worker threads can read them
// through PageFolder and CacheFileName without a lock.
ExternalABManager::ExternalABManager(std::vector<engine::Image*> crossImages)
    : _dataFolder(engine::Engine::Get().Use<engine::Storage>().dataFolder()),
      _domainSuffix(DeploymentSettings::Get().contentDomainSuffix) {
    for (engine::Image* image : crossImages) CrossImages.emplace_back(image);
}

void ExternalABManager::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

void ExternalABManager::ConfigureCrossPromo(const std::string& crossPromo) {
    ConfigureJob(CrossImages, crossPromo, kCrossPromoPage);
}

void ExternalABManager::ConfigureJob(const std::vector<engine::Ref<engine::Image>>& image,
                                     const std::string& req, const std::string& TargetedPage) {
    auto job = std::make_shared<AbJob>();
    job->TargetImage = image;
    // A request that does not parse becomes a default one and its job is still listed, so it
    // counts towards the loading screen like the others.
    job->info = Abrequest::FromJson(req).value_or(Abrequest{});
    job->TargetedPage = TargetedPage;
    AddJoB(std::move(job));
}

void ExternalABManager::AddJoB(std::shared_ptr<AbJob> job) {
    // Compares pointers, not contents: two separate jobs with the same link are both listed.
    for (const auto& listed : Abjoblists)
        if (listed == job) return;
    Abjoblists.push_back(std::move(job));
}

void ExternalABManager::ExecuteJobs() {
    AsyncLoader* loader = AsyncLoader::Instance();
    // Without jobs no DoneJob call would come to close the loading screen, and the share below
    // would divide by zero.
    if (Abjoblists.empty()) {
        if (loader) loader->EnableDisableGameLoaderCanvas(true);
        return;
    }
    // The bar's share for one job, for example 0.25 with four jobs.
    ProgressFiller = 1.0f / static_cast<float>(Abjoblists.size());
    if (loader) loader->AddFilltoLoader(ProgressFiller);
    for (const auto& job : Abjoblists) StartSequence(GetTexture(job));
}

engine::Sequence ExternalABManager::GetTexture(std::shared_ptr<AbJob> job) {
    // Counted while the job runs, however it ends.
    struct Running {
        int& count;
        explicit Running(int& c) : count(++c) {}
        ~Running() { --count; }
    } running(_running);
    // The picture before the task that writes it, so the task ends (is joined) first.
    engine::PictureRef picture;
    engine::BackgroundTask work;
    work.Start([&] { picture = GetSpriteFromCache(*job); });
    co_await WaitFor(work);
    if (picture) {
        Apply(*job, picture);
        DoneJob();
        co_return;
    }

    const std::string& link = job->info.link;
    if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0) {
        DoneJob();  // no link (the default request) or not a web one: a failed download
        co_return;
    }
    engine::HttpRequest request = engine::HttpRequest::Get(link);
    request.timeoutSeconds = kDownloadTimeout;
    request.maxBodyBytes = kMaxPictureBytes;
    auto call = engine::Engine::Get().Use<engine::HttpClient>().Send(std::move(request));
    while (!call->done()) co_await engine::NextFrame{};
    if (!call->response().ok()) {
        engine::Log::Warning("picture {} not downloaded: {}", job->TargetedPage,
                             call->response().error == engine::HttpError::None
                                 ? "status " + std::to_string(call->response().status)
                                 : call->response().errorText);
        DoneJob();
        co_return;
    }

    // Decode and cache off the main thread; the images change only if it is a picture.
    work.Start([&] {
        picture = engine::Picture::Decode(call->response().body);
        if (picture && !SaveTexture(*picture, job->info.link, job->TargetedPage))
            engine::Log::Warning("picture {} not cached", job->TargetedPage);
    });
    co_await WaitFor(work);
    if (picture)
        Apply(*job, picture);
    else
        engine::Log::Warning("picture {} is not a PNG or JPEG picture", job->TargetedPage);
    DoneJob();
}

void ExternalABManager::DoneJob() {
    ++Jobsdone;
    AsyncLoader* loader = AsyncLoader::Instance();
    // The job is counted above even when there is no loading screen to tell.
    if (!loader) return;
    if (Jobsdone >= static_cast<int>(Abjoblists.size()))
        loader->EnableDisableGameLoaderCanvas(true);
    loader->AddFilltoLoader(ProgressFiller);
}

void ExternalABManager::Apply(const AbJob& job, const engine::PictureRef& picture) {
    for (const auto& image : job.TargetImage)
        if (engine::Image* i = image.get()) Show(*i, picture);
    // Kept for menus built later, whose images get it through SetCrossImages.
    if (job.TargetedPage == kCrossPromoPage) _crossPicture = picture;
}

void ExternalABManager::SetCrossImages(std::vector<engine::Image*> images) {
    CrossImages.clear();
    for (engine::Image* image : images) {
        CrossImages.emplace_back(image);
        // Before the first picture has arrived the new images are only listed and stay as they
        // are.
        if (image && _crossPicture) Show(*image, _crossPicture);
    }
}

std::string ExternalABManager::CacheFileName(const std::string& link) const {
    // The separators go first, so the later parts are matched against text that has no "/" or ":"
    // left. For example "a/b.png" becomes "ab.png", then "ab", and ends as "ab.png". The length
    // limit counts the added ending, so a name of exactly 200 bytes passes.
    std::string name = link;
    RemoveAll(name, "/");
    RemoveAll(name, ":");
    RemoveAll(name, ".png");
    RemoveAll(name, "https");
    RemoveAll(name, _domainSuffix);
    name += ".png";
    if (name.size() > kMaxNameBytes) return {};
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '/') return {};
    return name;
}

std::filesystem::path ExternalABManager::PageFolder(const std::string& Page) const {
    // SaveTexture deletes the folder it gets from here. An empty name or "." would mean the folder
    // of all pages, and ".." the data folder itself, so these give an empty path, which callers
    // treat as failure.
    if (Page.empty() || Page == "." || Page == ".." || Page.find('/') != std::string::npos ||
        Page.find('\0') != std::string::npos)
        return {};
    return _dataFolder / kCacheFolder / Page;
}

engine::PictureRef ExternalABManager::LoadTexture(const std::string& name,
                                                  const std::string& Page) const {
    const std::filesystem::path folder = PageFolder(Page);
    const std::string file = CacheFileName(name);
    if (folder.empty() || file.empty()) return nullptr;
    const std::optional<std::string> bytes = engine::AtomicFile::Read(folder / file);
    return bytes ? engine::Picture::Decode(*bytes) : nullptr;
}

bool ExternalABManager::SaveTexture(const engine::Picture& texture, const std::string& name,
                                    const std::string& Page) const {
    const std::filesystem::path folder = PageFolder(Page);
    const std::string file = CacheFileName(name);
    if (folder.empty() || file.empty()) return false;
    const std::filesystem::path path = folder / file;
    if (path.parent_path() != folder) return false;  // the name is one file inside the folder
    // Encoded before the folder is touched, so a failed encoding leaves the page's earlier picture
    // in place.
    const std::optional<std::string> png = texture.EncodePng();
    if (!png) return false;
    std::error_code ec;
    // A page holds one picture, so the files of its earlier links go with the folder.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    // create_directories resets ec when it succeeds, so a failed removal alone does not stop the
    // write.
    return !ec && engine::AtomicFile::Write(path, *png);
}

engine::PictureRef ExternalABManager::GetSpriteFromCache(const AbJob& job) const {
    return LoadTexture(job.info.link, job.TargetedPage);
}

}  // namespace game
