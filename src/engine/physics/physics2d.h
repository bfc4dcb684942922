#pragma once
// World queries of the 2D physics layer. Every query first brings the world in line with moved
// transforms, considers only colliders in the world whose layer is in `layerMask`, and ignores
// triggers.
#include <span>

#include "engine/physics/physics_types.h"

namespace engine {

class Physics2D {
public:
    static constexpr float kDefaultDistance = 100000.0f;

    // World gravity (units per second squared).
    static Vec2 gravity();
    static void setGravity(Vec2 g);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // First collider along the ray. A ray that starts inside a collider hits it at distance 0,
    // with the normal facing back along the ray.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kDefaultDistance,
                                LayerMask layerMask = kAllLayers);

    // Sweeps a box (full `size`, turned by `angle` degrees) from `origin` along `direction` for
    // `distance`. A box already touching or overlapping a collider hits it at distance 0. Writes
    // up to results.size() hits, nearest first, and returns how many were written.
    static int BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                       std::span<RaycastHit2D> results, LayerMask layerMask = kAllLayers);
    // The nearest hit of the sweep above.
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerMask layerMask = kAllLayers);
};

}  // namespace engine
