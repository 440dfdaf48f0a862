// The pad decal: drag the sheet onto the paw pad (the point named "DecalPoint"), then stroke up
// the screen until the sticker is pressed on.
#include "apps/autoplay/strategies/StickOn.h"
#include "game/tools/wrap/DecalController.h"

namespace wag {

std::unique_ptr<Strategy> MakeDecal() {
    return std::make_unique<StickOnStrategy>(DecalController::TARGET, glm::vec2(0.5f, 0.85f),
                                             glm::vec2(0.5f, 0.35f));
}

} // namespace wag
