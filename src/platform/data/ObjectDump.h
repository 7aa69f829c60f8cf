#pragma once
// An object's state as JSON: name, active flags, transform, components and their registered fields.
#include "platform/core/GameObject.h"
#include "platform/data/FieldTraits.h"

Json dumpObject(const GameObject& object);
