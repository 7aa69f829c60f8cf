#pragma once
// A glue block. Dynamic bodies inside its trigger area and the block pull each other together;
// where it touches something that does not move it leaves an anchor on that object and keeps pulling
// itself towards it, with so much angular drag that it practically stops turning.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

class Adhesive : public Component {
public:
    static constexpr float STUCK_ANGULAR_DRAG = 1000000.f;
    static constexpr float FREE_ANGULAR_DRAG = 0.05f;

    // One anchor per touched non-dynamic object, kept in the order the contacts began so the pull
    // is the same on every run.
    struct AnchorEntry {
        Ref<GameObject> touched;
        const GameObject* key;  // identity of the touched object, for finding its entry
        Ref<GameObject> anchor;
    };

    float force = 0;
    float forceOnStatic = 500;
    Ref<Rigidbody2D> mineRB;
    std::vector<AnchorEntry> staticForceAnchor;

    void start() override;
    void lateUpdate() override;
    void onTriggerStay2D(Collider2D& other) override;
    void onCollisionEnter2D(const Collision2D& collision) override;
    void onCollisionExit2D(const Collision2D& collision) override;

    // The anchor left on `touched`, or null.
    GameObject* anchorOn(const GameObject& touched) const;

    template <class F>
    static void reflect(F& f) {
        f.field("force", &Adhesive::force).field("forceOnStatic", &Adhesive::forceOnStatic);
        f.template partner<Rigidbody2D>("Rigidbody2D");
    }

private:
    static bool isDynamic(const GameObject& object);
};
