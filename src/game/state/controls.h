#pragma once
// The touch input definition: one map "Gameplay" with one action "FingerTouch", a button that
// carries the touch position (pressed: performed; lifted: canceled).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action_map.h"

namespace game {

// Receives every notification of the gameplay actions (see Controls::GameplayActions).
class IGameplayActions {
public:
    virtual ~IGameplayActions() = default;
    virtual void OnFingerTouch(const engine::CallbackContext& context) = 0;
};

class Controls {
public:
    // One binding of the definition: a composite part bound to a control path.
    struct Binding {
        std::string name;
        std::string path;
        bool isComposite;
        bool isPartOfComposite;
    };

    Controls();
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    static constexpr std::string_view kAssetName = "Controls";

    void Enable() { m_Gameplay->Enable(); }
    void Disable() { m_Gameplay->Disable(); }
    engine::InputAction* FindAction(std::string_view name) const {
        return m_Gameplay->FindAction(name);
    }
    const std::vector<Binding>& bindings() const { return _bindings; }
    // Releases the input definition; the wrapper is unusable afterwards.
    void Dispose();

    // The "Gameplay" map's view.
    class GameplayActions {
    public:
        explicit GameplayActions(Controls& wrapper) : _wrapper(wrapper) {}
        engine::InputAction& FingerTouch() const { return *_wrapper.m_Gameplay_FingerTouch; }
        engine::InputActionMap& Get() const { return *_wrapper.m_Gameplay; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // Attaches one handler to started/performed/canceled, detaching the previous one.
        void SetCallbacks(IGameplayActions* instance) const;

    private:
        Controls& _wrapper;
    };
    GameplayActions Gameplay() { return GameplayActions(*this); }

private:
    std::unique_ptr<engine::InputActionMap> m_Gameplay;
    engine::InputAction* m_Gameplay_FingerTouch = nullptr;
    IGameplayActions* m_GameplayActionsCallbackInterface = nullptr;
    std::vector<engine::Event<const engine::CallbackContext&>::Id> _callbackIds;
    std::vector<Binding> _bindings;
};

}  // namespace game
