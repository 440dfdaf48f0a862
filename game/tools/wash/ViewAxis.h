#pragma once
// Keeps a tool's reach (its -Y) on the player's line of sight through the tool, with its +Z up the
// screen: whatever shows under the tool on screen is what it reaches, wherever it is dragged.
#include "engine/core/Component.h"

class ViewAxis : public wag::Component {
protected:
    void OnFrame() override;
};
