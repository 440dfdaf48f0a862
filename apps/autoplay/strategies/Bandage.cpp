// The bandage: drag the roll onto the wound (the point named "BandagePoint"), then stroke to the
// left across the screen until the bandage is wound on.
#include "apps/autoplay/strategies/StickOn.h"
#include "game/tools/wrap/BandageController.h"

namespace wag {

std::unique_ptr<Strategy> MakeBandage() {
    return std::make_unique<StickOnStrategy>(BandageController::TARGET, glm::vec2(0.8f, 0.75f),
                                             glm::vec2(0.2f, 0.75f));
}

} // namespace wag
