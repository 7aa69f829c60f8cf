/*
 * Plays the shared button sound on a click, through the inherited listener.
 */
#include "game/ui/ButtonSound.h"

#include "game/ui/SoundManager.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(ButtonSound);

void ButtonSound::OnClick() { SoundManager::Instance().playSound(SoundManager::Sound::button); }
