#pragma once
// Whether a window's presents wait for the display's refresh, so the frame loop can let them set
// the pace. Asked for, vsync may be refused outright (the renderer comes without it) or granted
// and then not kept (some drivers and virtual displays return at once): the frames presented are
// watched, and once a stretch of them comes at under half the refresh interval the pacing falls
// back to the frame loop's timer for the rest of the run.
namespace engine {

class VsyncPacing {
public:
    // Presents are watched in stretches of this many.
    static constexpr int kStretch = 30;

    // `granted`: the renderer was made with vsync; `refreshSeconds`: the display's refresh
    // interval.
    VsyncPacing(bool granted, double refreshSeconds)
        : holds_(granted), refreshSeconds_(refreshSeconds) {}

    // A frame was presented at `now` (seconds on a steady clock).
    void Presented(double now);
    // Whether presents pace the frames (else the frame loop's timer must).
    bool holds() const { return holds_; }

private:
    bool holds_;
    double refreshSeconds_;
    int presents_ = 0;
    double stretchStart_ = 0;
};

}  // namespace engine
