#pragma once
// Reads and writes the animated value of one tween. Made once when the tween is created (the
// only allocation a tween needs); the scheduler calls it every frame through one virtual call.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/tween_value.h"

namespace engine {

class TweenAccessor {
public:
    virtual ~TweenAccessor() = default;
    virtual TweenValue Get() = 0;
    virtual void Set(const TweenValue& value) = 0;
};

namespace tween_detail {

// Calls a getter: a member function of the target (`&Image::color`) or a plain callable.
template <class T, class G>
decltype(auto) CallGet(T* target, G& getter) {
    if constexpr (std::is_member_function_pointer_v<G>)
        return std::invoke(getter, *target);
    else
        return getter();
}

template <class T, class S, class V>
void CallSet(T* target, S& setter, const V& value) {
    if constexpr (std::is_member_function_pointer_v<S>)
        std::invoke(setter, *target, value);
    else
        setter(value);
}

template <class V, class T, class G, class S>
class Accessor final : public TweenAccessor {
public:
    Accessor(T* target, G getter, S setter)
        : target_(target), getter_(std::move(getter)), setter_(std::move(setter)) {}
    TweenValue Get() override {
        return TweenValueTraits<V>::To(static_cast<V>(CallGet(target_, getter_)));
    }
    void Set(const TweenValue& value) override {
        CallSet(target_, setter_, TweenValueTraits<V>::From(value));
    }

private:
    T* target_;
    G getter_;
    S setter_;
};

// One component (0 = x, 1 = y, 2 = z) of a Vec2 or Vec3 property, animated as a float.
template <class T, class G, class S>
class AxisAccessor final : public TweenAccessor {
public:
    AxisAccessor(T* target, G getter, S setter, int axis)
        : target_(target), getter_(std::move(getter)), setter_(std::move(setter)), axis_(axis) {}
    TweenValue Get() override {
        auto v = CallGet(target_, getter_);
        return TweenValueTraits<float>::To(v[axis_]);
    }
    void Set(const TweenValue& value) override {
        auto v = CallGet(target_, getter_);
        std::remove_cvref_t<decltype(v)> copy = v;
        copy[axis_] = value.v[0];
        CallSet(target_, setter_, copy);
    }

private:
    T* target_;
    G getter_;
    S setter_;
    int axis_;
};

// The alpha of a Color property, animated as a float.
template <class T, class G, class S>
class AlphaAccessor final : public TweenAccessor {
public:
    AlphaAccessor(T* target, G getter, S setter)
        : target_(target), getter_(std::move(getter)), setter_(std::move(setter)) {}
    TweenValue Get() override {
        return TweenValueTraits<float>::To(Color(CallGet(target_, getter_)).a);
    }
    void Set(const TweenValue& value) override {
        Color c = CallGet(target_, getter_);
        c.a = value.v[0];
        CallSet(target_, setter_, c);
    }

private:
    T* target_;
    G getter_;
    S setter_;
};

}  // namespace tween_detail
}  // namespace engine
