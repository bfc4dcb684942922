/*
 * Turns SDL events and queued scripted input into state that is read for one frame and pointer
 * events that are delivered at once. PollInput clears the last frame's results, takes in the
 * scripted queues, drains SDL through PumpSdl and sends scripted pointer events last. Mouse,
 * fingers and the Space/Up keys all meet in Dispatch, which reduces them to one held pointer
 * before telling listeners and action maps. Held state, touches and modifiers carry over between
 * frames, while keys, text, drops and drags last until the next PollInput. Listeners run inside
 * PollInput, so they can see a frame that is still being gathered.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_area.h"
#include "engine/core/window_pixels.h"
#include "engine/input/input_action_map.h"

namespace engine {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

// Keeps a plain pointer, so a map must be removed before it is destroyed. A map added twice would
// receive each event twice; RemoveMap takes out both entries.
void InputSystem::AddMap(InputActionMap& map) {
    maps_.push_back(&map);
}
void InputSystem::RemoveMap(InputActionMap& map) {
    std::erase(maps_, &map);
}

// The flag is set before the SDL check, so scripted text entry also works with no window open.
void InputSystem::setTextEntry(bool on) {
    textEntry_ = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // On a phone this brings the on-screen keyboard up and down.
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Resetting comes first because the later steps add to the same per-frame members: a key may be
// set by a script or by SDL, and typed text is scripted text followed by real typing.
void InputSystem::PollInput() {
    frameEvents_.clear();
    keysThisFrame_.fill(false);
    for (Key k : injectedKeys_) keysThisFrame_[static_cast<int>(k)] = true;
    injectedKeys_.clear();
    typedThisFrame_.clear();
    // Text queued while text entry is off is dropped, not kept for later: the queue is emptied
    // either way.
    if (textEntry_) typedThisFrame_ = injectedText_;
    injectedText_.clear();
    secondaryDrag_ = injectedSecondaryDrag_;
    injectedSecondaryDrag_ = {0, 0};
    // Scripted touches change only the list of fingers. They raise no pointer event, so a script
    // that also wants a press has to call Inject.
    for (const auto& [touch, down] : injectedTouches_) Touched(touch, down);
    injectedTouches_.clear();
    // After the swap the queue holds last frame's paths, which the clear throws away. This must
    // come before PumpSdl, which appends real drops to the same list.
    droppedThisFrame_.swap(injectedDrops_);
    injectedDrops_.clear();
    PumpSdl();
    // Read after the pump, since SDL updates its modifier state as it processes events.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const SDL_Keymod mods = SDL_GetModState();
        shift_ = (mods & KMOD_SHIFT) != 0;
        ctrl_ = (mods & (KMOD_CTRL | KMOD_GUI)) != 0;
    }
    // Swapped out before the loop, so a listener that calls Inject queues for the next frame and
    // does not grow the vector being walked.
    std::vector<PointerEvent> scripted;
    scripted.swap(injected_);
    for (const PointerEvent& e : scripted) Dispatch(e);
}

// Keeps one entry per finger id. A known finger is moved in place, which preserves the order of
// first contact, and lifting an unknown one does nothing.
void InputSystem::Touched(const Touch& touch, bool down) {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [&](const Touch& t) { return t.id == touch.id; });
    if (!down) {
        if (it != touches_.end()) touches_.erase(it);
    } else if (it != touches_.end()) {
        it->position = touch.position;
    } else {
        touches_.push_back(touch);
    }
}

void InputSystem::Dispatch(const PointerEvent& e) {
    // The wheel scrolls the UI and is nothing to gameplay.
    if (e.kind == PointerEvent::Kind::Wheel) {
        frameEvents_.push_back(e);
        onPointer.Raise(e);
        return;
    }
    // One finger: a second press while held, or a release while free, means nothing.
    if (e.kind == PointerEvent::Kind::Down && held_) return;
    if (e.kind == PointerEvent::Kind::Up && !held_) return;
    // The held state and position are updated before listeners run, so pointerHeld() and
    // pointerPosition() already agree with the event they receive.
    if (e.kind == PointerEvent::Kind::Down) held_ = true;
    if (e.kind == PointerEvent::Kind::Up) held_ = false;
    position_ = e.position;
    frameEvents_.push_back(e);
    // Raised before the maps are looked at, so a listener that switches a map off here keeps this
    // same event from reaching it.
    onPointer.Raise(e);
    // A listener may add or remove maps: walk a copy.
    const std::vector<InputActionMap*> maps = maps_;
    for (InputActionMap* m : maps) {
        // The pointer is looked up in the current list before it is followed, because an earlier
        // listener may have removed that map. A map added during this event first hears the next
        // one.
        if (std::find(maps_.begin(), maps_.end(), m) == maps_.end() || !m->enabled()) continue;
        // This walks the map's own list, so an action's listener must not change that list while
        // the event is being delivered.
        for (auto& a : m->actions()) {
            switch (e.kind) {
                case PointerEvent::Kind::Down:
                    a->OnPointerDown(e.position);
                    break;
                case PointerEvent::Kind::Move:
                    a->OnPointerMove(e.position);
                    break;
                case PointerEvent::Kind::Up:
                    a->OnPointerUp(e.position);
                    break;
                case PointerEvent::Kind::Wheel:
                    break;
            }
        }
    }
}

namespace {

// Gives no value for a key the menus ignore. The modifiers matter only for Tab; letters match with
// or without Shift.
std::optional<Key> MenuKey(SDL_Keycode k, Uint16 modifiers) {
    switch (k) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDLK_z:
            return Key::Z;
        case SDLK_x:
            return Key::X;
        case SDLK_PLUS:
        // SDL reports the key without Shift applied, so on a layout where plus is Shift and =, it
        // arrives as SDLK_EQUALS.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            return Key::Delete;
        case SDLK_d:
            return Key::D;
        case SDLK_r:
            return Key::R;
        case SDLK_y:
            return Key::Y;
        case SDLK_e:
            return Key::E;
        default:
            return std::nullopt;
    }
}

// A window point in the game's pixels: bottom-left origin, inside the letterbox band of a
// portrait window. Events give points of the window (or fractions of it, `normalized`); on a
// high-density screen the game's pixels are finer.
Vec2 WindowPoint(Uint32 windowId, float x, float y, bool normalized) {
    SDL_Window* win = SDL_GetWindowFromID(windowId);
    const SDL_Point pixels = WindowPixels(win);
    int w = pixels.x, h = pixels.y;
    // For fractions, or without a window, w and h stay equal to the pixel size and the scale is 1.
    // Otherwise a 400x800 window with 800x1600 pixels gives a scale of 2, so the point (100, 200)
    // becomes (200, 400) before FromWindow; the fraction 0.25 across also gives 200.
    if (!normalized && win) SDL_GetWindowSize(win, &w, &h);
    const float sx = w > 0 ? static_cast<float>(pixels.x) / static_cast<float>(w) : 1;
    const float sy = h > 0 ? static_cast<float>(pixels.y) / static_cast<float>(h) : 1;
    return GameArea::Of(pixels.x, pixels.y)
        .FromWindow({normalized ? x * static_cast<float>(pixels.x) : x * sx,
                     normalized ? y * static_cast<float>(pixels.y) : y * sy});
}

}  // namespace

void InputSystem::PumpSdl() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                Engine::Get().Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as fingers; skip their synthesized mouse copies.
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                if (ev.button.button == SDL_BUTTON_RIGHT || ev.button.button == SDL_BUTTON_MIDDLE)
                    secondaryHeld_ = ev.type == SDL_MOUSEBUTTONDOWN;
                if (ev.button.button != SDL_BUTTON_LEFT) break;
                Dispatch({ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                         : PointerEvent::Kind::Up,
                          WindowPoint(ev.button.windowID, static_cast<float>(ev.button.x),
                                      static_cast<float>(ev.button.y), false)});
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID && secondaryHeld_) {
                    int w = 0, h = 0;
                    if (SDL_Window* win = SDL_GetWindowFromID(ev.motion.windowID))
                        SDL_GetWindowSize(win, &w, &h);
                    // Subtracting two mapped points one unit apart cancels any offset and leaves
                    // just the scale, which is what a movement needs.
                    const float scale = GameArea::Of(w, h).FromWindow({1, 0}).x -
                                        GameArea::Of(w, h).FromWindow({0, 0}).x;
                    // Several motions in a frame add up, and y is negated because SDL counts it
                    // downwards: (3, -2) then (1, -4) give (4, 6) times the scale.
                    secondaryDrag_ += Vec2(static_cast<float>(ev.motion.xrel),
                                           -static_cast<float>(ev.motion.yrel)) *
                                      scale;
                }
                // Hovering is not reported. While a key stands in for the finger, the mouse must
                // not drag that press away from its corner.
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !held_ || keyHeld_) break;
                Dispatch({PointerEvent::Kind::Move,
                          WindowPoint(ev.motion.windowID, static_cast<float>(ev.motion.x),
                                      static_cast<float>(ev.motion.y), false)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const PointerEvent::Kind kind = ev.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                                : ev.type == SDL_FINGERUP
                                                    ? PointerEvent::Kind::Up
                                                    : PointerEvent::Kind::Move;
                // The finger's window, or where SDL names none, the one under the mouse.
                SDL_Window* focus = ev.tfinger.windowID ? nullptr : SDL_GetMouseFocus();
                const Uint32 id = focus ? SDL_GetWindowID(focus) : ev.tfinger.windowID;
                const Vec2 at = WindowPoint(id, ev.tfinger.x, ev.tfinger.y, true);
                // The finger list is updated before Dispatch, so listeners see it current. A
                // second finger is listed here although Dispatch ignores its press while the
                // pointer is held.
                Touched({static_cast<long long>(ev.tfinger.fingerId), at}, ev.type != SDL_FINGERUP);
                Dispatch({kind, at});
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped wheel reports its values reversed; the sign is turned back, so 1.5
                // becomes -1.5.
                const float notches = ev.wheel.preciseY *
                                      (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                Dispatch({PointerEvent::Kind::Wheel,
                          WindowPoint(ev.wheel.windowID, static_cast<float>(ev.wheel.mouseX),
                                      static_cast<float>(ev.wheel.mouseY), false),
                          notches});
                break;
            }
            case SDL_DROPFILE:
                // SDL hands over the path's memory, so it is copied and then freed with SDL_free.
                if (ev.drop.file) {
                    droppedThisFrame_.emplace_back(ev.drop.file);
                    SDL_free(ev.drop.file);
                }
                break;
            case SDL_TEXTINPUT:
                // Appended, since one frame can bring several text events.
                if (textEntry_) typedThisFrame_ += ev.text.text;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keycode k = ev.key.keysym.sym;
                if (textEntry_) {
                    // Typing: only Backspace edits and Escape still leaves.
                    if (ev.type == SDL_KEYDOWN && k == SDLK_BACKSPACE) typedThisFrame_ += '\b';
                    if (ev.type == SDL_KEYDOWN && k == SDLK_ESCAPE && !ev.key.repeat)
                        keysThisFrame_[static_cast<int>(Key::Escape)] = true;
                    break;
                }
                if (const std::optional<Key> menuKey = MenuKey(k, ev.key.keysym.mod)) {
                    // Holding an arrow or Tab moves on and on; Enter, Space and Escape act once.
                    const bool repeats =
                        *menuKey != Key::Enter && *menuKey != Key::Space && *menuKey != Key::Escape;
                    // Holding Left sets its flag again with each repeat SDL sends, while holding
                    // Enter sets it only on the first press.
                    if (ev.type == SDL_KEYDOWN && (!ev.key.repeat || repeats))
                        keysThisFrame_[static_cast<int>(*menuKey)] = true;
                    // Up and Space continue below, so one press counts both as a menu key and as
                    // the finger.
                    if (*menuKey != Key::Up && *menuKey != Key::Space) break;
                }
                // Repeats are dropped so that a held key stays a single press until its release.
                if ((k != SDLK_SPACE && k != SDLK_UP) || ev.key.repeat) break;
                // The keys stand in for a finger that touches off the UI: at the bottom-left
                // corner, where no control sits.
                keyHeld_ = ev.type == SDL_KEYDOWN;
                // Goes through the same one-finger rule as the mouse: if the pointer is already
                // held, this press is ignored.
                Dispatch({keyHeld_ ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                          {1, 1},
                          0,
                          true});
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
