#pragma once
// A place where a body may come to rest without losing the level: a rectangle centred on its
// object, for `body` (the man when empty), as long as `whileActive` (when set) is still there:
// waiting on the shelf is fine only while the trapdoor he is waiting for has not been tapped
// away. FailDetectorZones reads the RestZones among its object's children.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

class RestZone : public Component {
public:
    Vec2 size;
    Ref<Rigidbody2D> body;
    Ref<GameObject> whileActive;

    void awake() override;
    bool contains(Vec2 point) const;
    bool counts() const;

    template <class F>
    static void reflect(F& f) {
        f.field("size", &RestZone::size)
            .field("body", &RestZone::body)
            .field("whileActive", &RestZone::whileActive);
    }

private:
    bool conditional_ = false;  // whileActive was set: once it is gone, so is this place
};
