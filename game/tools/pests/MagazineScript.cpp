/*
 * Gives the swat clip a parameterless call for its slap sound.
 */
#include "game/tools/pests/MagazineScript.h"

#include "game/tools/ToolKit.h"

void MagazineScript::PlaySfx() {
    ToolKit::PlaySfx(SLAP_SFX);
}
