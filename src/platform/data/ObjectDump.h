#pragma once
// An object's state as JSON: name, active flags, transform, components and their registered fields.
#include "platform/core/Scene.h"
#include "platform/data/FieldTraits.h"

Json dumpObject(const GameObject& object);
// Every object of a scene, parents first, each as dumpObject gives it.
Json dumpScene(Scene& scene);
