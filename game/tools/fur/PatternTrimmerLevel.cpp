/*
 * Checks a pattern level's settings at creation and logs what is unset or out of range, without
 * changing any value.
 */
#include "game/tools/fur/PatternTrimmerLevel.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

void PatternTrimmerLevel::OnCreate() {
    const std::string where = "PatternTrimmerLevel on \"" + Object().Name() + "\": field ";
    if (!patternTexture.Get()) wag::Log::Error(where + "\"patternTexture\" is not set");
    if (!patternRenderer) wag::Log::Error(where + "\"patternRenderer\" is not set");
    if (!patternRendererGuide) wag::Log::Error(where + "\"patternRendererGuide\" is not set");
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(furCount >= 0 && furCount <= 1)) wag::Log::Error(where + "\"furCount\" is not a share from 0 to 1");
}
