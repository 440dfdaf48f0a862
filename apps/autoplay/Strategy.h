#pragma once
// How one tool family is played. A strategy looks at the scene (never at a tool's own state: only
// what a player sees) and answers with the next gesture, or with none to look again next frame.
// It is made afresh for each task, so it may remember what it did with this tool.
#include "apps/autoplay/Gesture.h"
#include "apps/autoplay/SceneView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wag {

// Where the autoplayer's finger is, between gestures.
struct Finger {
    bool down = false;
    glm::vec2 at{0};
};

class Strategy {
public:
    virtual ~Strategy() = default;
    // `tool` is the root of the tool in the player's hand. A gesture may end with the finger still
    // down, to go on from there in the next one.
    virtual std::optional<Gesture> Next(const SceneView& view, SceneObject& tool, const Finger& finger) = 0;
};

struct StrategyEntry {
    const char* name;
    std::vector<int> slots; // the tool slots (ToolType) it plays
    std::unique_ptr<Strategy> (*make)();
};

namespace Strategies {
// Every strategy, in the order of strategies/List.h.
const std::vector<StrategyEntry>& All();
// The one that plays that slot, or the one of that name; none if there is no such strategy.
const StrategyEntry* ForSlot(int slot);
const StrategyEntry* Named(std::string_view name);
} // namespace Strategies

} // namespace wag
