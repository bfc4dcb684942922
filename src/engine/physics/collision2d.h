#pragma once
// What a behaviour learns when a solid contact begins. Valid only during the callback.
#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point{0, 0};
    // Unit vector from the touched surface towards the receiving object (standing on a floor
    // gives (0, 1)).
    Vec2 normal{0, 0};
};

struct Collision2D {
    // The collider that was touched (the other side).
    Collider2D* collider = nullptr;
    // The receiver's own collider.
    Collider2D* otherCollider = nullptr;
    // Bodies of the two colliders (nullptr for a collider without a body).
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // Velocity of the other side relative to the receiver when the contact began.
    Vec2 relativeVelocity{0, 0};
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    const ContactPoint2D& GetContact(int index) const { return contacts.at(index); }
    // The touched object.
    GameObject& gameObject() const;
};

}  // namespace engine
