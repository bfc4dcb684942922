#pragma once
// Ease curves: the standard easing equations, each mapping progress 0..1 to an eased fraction
// (exactly 0 at the start and 1 at the end; back and elastic curves overshoot in between).
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction at progress `t`; `t` is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace engine
