/*
 * Registers the effector and turns its force angle into a world-space unit vector.
 */
#include "platform/physics/AreaEffector2D.h"

#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(AreaEffector2D);

Vec2 AreaEffector2D::forceDirection() const {
    float angle = useGlobalAngle ? forceAngle : forceAngle + transform().rotation();
    return mathf::rotate({1, 0}, angle);
}
