/*
 * Hands its object to the scene manager as soon as it awakes.
 */
#include "game/progression/DontDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(DontDestroy);

void DontDestroy::awake() { SceneManager::dontDestroyOnLoad(&gameObject()); }
