#pragma once
// The visible part of the challenge-completed banner: its overlay canvas, its two labels and the
// panel that slides in and out. ChallengeCompletedManager decides what is shown and when; the
// challenge screens implement this view on the banner's canvas (without a view, as in tests that
// build no screens, the banner runs its queue and timing invisibly).
#include <string_view>

namespace game {

class ChallengeBannerView {
public:
    virtual ~ChallengeBannerView() = default;
    // Shows or hides the overlay canvas that holds the banner.
    virtual void SetCanvasVisible(bool visible) = 0;
    // Fills the two labels: the headline and the challenge's name.
    virtual void SetTexts(std::string_view challengeNameText, std::string_view unlockedText) = 0;
    // Starts moving the panel's anchored y to `y` over `seconds` of real time, not snapped to
    // whole pixels.
    virtual void MovePanelTo(float y, float seconds) = 0;
};

}  // namespace game
