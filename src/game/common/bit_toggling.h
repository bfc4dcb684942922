#pragma once
// Flips bits of the small flag sets the ball and the UFO keep (ToggleBit(flag, 1) alternates a
// flag between 0 and 1).
namespace game {

class BitToggling {
public:
    static constexpr int ToggleBit(int value, int bitToFlip) { return value ^ bitToFlip; }
};

}  // namespace game
