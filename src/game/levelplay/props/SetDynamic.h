#pragma once
// Releases a held body when a collider tagged "trigger_dynamic", or one of its trigger objects,
// enters this trigger area.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

class SetDynamic : public Component {
public:
    std::vector<Ref<GameObject>> trigger;
    Ref<Rigidbody2D> rb;

    bool isTrigger(const GameObject& obj) const;
    void onTriggerEnter2D(Collider2D& other) override;

    template <class F>
    static void reflect(F& f) {
        f.field("trigger", &SetDynamic::trigger).field("rb", &SetDynamic::rb);
    }
};
