#pragma once
// The drawing-order offset of a man drawn with skinned meshes. A skinned mesh here is any drawable
// below the object; `ps` are the man's particle systems.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class ManSortLayer : public Component {
public:
    int baseLayer = 0;
    std::vector<Ref<GameObject>> ps;

    void start() override;

    template <class F>
    static void reflect(F& f) {
        f.field("baseLayer", &ManSortLayer::baseLayer).field("ps", &ManSortLayer::ps);
    }
};
