#pragma once
// Draws a line from its object to ConnectedObj (a balloon's string), every frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/LineRenderer.h"

class Linescript : public Component {
public:
    Ref<GameObject> ConnectedObj;
    Ref<LineRenderer> linerend;

    void start() override;
    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("ConnectedObj", &Linescript::ConnectedObj);
        f.template partner<LineRenderer>("LineRenderer");
    }
};
