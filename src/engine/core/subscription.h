#pragma once
// A callback added to an event that removes itself: when the subscription is reset, replaced or
// destroyed. Kept as a member, it ends with its owner, so no owner has to remember to
// unsubscribe. The event must outlive the subscription (static events and the events of the
// engine's systems do).
//
//   _checkpoint = engine::Subscription(OnEnteredCheckpoint, [this] { ReachedEndCheckpoint(); });
//
// A copy of a subscription is an empty one: a behaviour copied from a template subscribes anew
// in its own lifecycle rather than sharing the original's callback.
#include <functional>
#include <utility>

#include "engine/core/event.h"

namespace engine {

class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Callback callback)
        : remove_([&event, id = event.Add(std::move(callback))] { event.Remove(id); }) {}
    // Member-function convenience: Subscription(event, this, &T::OnThing).
    template <class T, class... Args>
    Subscription(Event<Args...>& event, T* owner, void (T::*handler)(Args...))
        : Subscription(event, [owner, handler](Args... a) { (owner->*handler)(a...); }) {}

    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) Reset();
        return *this;
    }
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the callback now (nothing when there is none).
    void Reset() {
        if (auto remove = std::exchange(remove_, {})) remove();
    }
    bool active() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

}  // namespace engine
