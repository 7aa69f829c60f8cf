#pragma once
// Sets the drawing order of the line on its object.
#include "platform/core/Component.h"

class LineLayer : public Component {
public:
    int sortingOrder = 0;

    void start() override;

    template <class F>
    static void reflect(F& f) {
        f.field("sortingOrder", &LineLayer::sortingOrder);
    }
};
