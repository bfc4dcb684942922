#pragma once
// Scenes by build index. A scene is built by a registered function that creates its objects;
// loading one replaces the current scene at the end of the frame, keeping objects marked to
// survive loads.
#include <functional>
#include <map>
#include <string>

#include "engine/core/event.h"

namespace engine {

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool valid() const { return buildIndex >= 0; }
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Raised after a scene has been built (its objects are awake).
    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    // Raised when the active scene changes: (previous, new).
    static inline Event<Scene, Scene> activeSceneChanged;

    void Register(int buildIndex, std::string name, Builder build);
    bool Has(int buildIndex) const { return builders_.count(buildIndex) != 0; }
    // Replaces the current scene at the end of this frame.
    void LoadScene(int buildIndex);
    // Replaces the current scene now (start-up, tests).
    void LoadSceneNow(int buildIndex);
    const Scene& activeScene() const { return active_; }
    bool loadPending() const { return pending_ >= 0; }

    // Called by the frame loop at the end of the frame.
    void FlushLoad();

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    std::map<int, Entry> builders_;
    Scene active_;
    int pending_ = -1;
};

}  // namespace engine
