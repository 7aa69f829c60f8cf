#pragma once
// Copies of existing trees (templates kept in a scene, or any object).
#include "platform/core/GameObject.h"

// Copies `original` with all its children and every registered field of its components; references
// that point inside the copied tree point to the copies. The copy goes under `parent` (null: the
// active scene's root) and awakes once it is complete.
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* instantiate(const GameObject& original, Vec2 position, GameObject* parent = nullptr);
