#pragma once
// What the game may put over the screen while the autoplayer plays (an advert between tasks, the
// rating question after a level, a message), and the button a player answers each with.
#include "apps/autoplay/SceneView.h"

#include <vector>

namespace wag {

struct OverlayAnswer {
    const char* layer;      // the root object of the layer, active while it shows
    const char* button;     // below it: the button to tap (empty: the first one a tap would land on)
    const char* until = ""; // below it: while this shows, the layer is left to run (a countdown)
};

namespace Overlays {
// In the order they are tried: the first whose layer shows and whose button can be tapped.
const std::vector<OverlayAnswer>& Answers();
// Whether any of those layers shows (the game beneath is covered: wait or answer it).
bool Covered(const SceneView& view);
// The button answering the first layer that can be answered now, or none.
SceneObject* ButtonToAnswer(const SceneView& view);
} // namespace Overlays

} // namespace wag
