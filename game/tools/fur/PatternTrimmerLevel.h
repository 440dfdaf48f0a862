#pragma once
// A pattern level's settings, in the level template: the fur's colour, the share of the pattern to
// trim, the pattern itself, where it shows in full once trimmed, and the pulsing guide to it.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace wag {
class MeshRenderer;
}

class PatternTrimmerLevel : public wag::Component {
public:
    wag::Color furColor = wag::Color::White();
    float furCount = 0.5f; // share 0..1 of the trimmer's counters that finishes the task
    wag::AssetRef<wag::Sprite> patternTexture;
    wag::Ref<wag::MeshRenderer> patternRenderer;
    wag::Ref<wag::SceneObject> patternRendererGuide; // carries a clip player with its pulse

protected:
    void OnCreate() override;
};
