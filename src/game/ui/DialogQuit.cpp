/*
 * Passes the player's choice to leave to the engine as a quit request.
 */
#include "game/ui/DialogQuit.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogQuit);

void DialogQuit::onQuit() { Engine::get().requestQuit(); }
