/*
 * Converts rope lengths between world units and cursor units.
 */
#include "game/tools/skin/RopeLengthCursor.h"

#include "engine/render/RopeRenderer.h"

wag::RopeRenderer* RopeLengthCursor::Rope() const {
    return GetComponent<wag::RopeRenderer>();
}

float RopeLengthCursor::RestLength() const {
    const wag::RopeRenderer* rope = Rope();
    // With m_Unit 0.1, a world length of 1.5 reads as 15.
    return rope && m_Unit > 0 ? rope->RestLength() / m_Unit : 0;
}

void RopeLengthCursor::SetLengthCursor(float length) {
    if (wag::RopeRenderer* rope = Rope()) rope->SetLengthCursor(length * m_Unit);
}
