#pragma once
// The length cursor of a rope that grows out of something small: lengths are read and set in the
// cursor's own units, `m_Unit` world units each, so a core that must grow past 15 fits in a pore.
#include "engine/core/Component.h"

namespace wag {
class RopeRenderer;
}

class RopeLengthCursor : public wag::Component {
public:
    float m_Unit = 1; // world units per cursor unit

    // The rope on this object; null without one.
    wag::RopeRenderer* Rope() const;
    // The rope's current rest length, in cursor units (0 without a rope).
    float RestLength() const;
    void SetLengthCursor(float length);
};
