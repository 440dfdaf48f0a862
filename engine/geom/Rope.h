#pragma once
// A verlet rope from an anchor to an end. Its rest length can grow or shrink at run time (the
// length cursor): the segment count follows the length so segments stay about as long as at the
// start, and the points are spread evenly along the rope's current shape whenever the count
// changes. The rope then lengthens by its own constraints pushing the free end out.
#include "engine/geom/MeshData.h"

#include <vector>

namespace wag {

class Rope {
public:
    // `restLength` <= 0 takes the distance between the two ends.
    Rope(glm::vec3 anchor, glm::vec3 end, int segments = 16, float restLength = 0);

    float RestLength() const { return m_restLength; }
    // Sets the rest length (kept above a small minimum), adding or removing segments to match.
    void SetLengthCursor(float length);
    void ChangeLength(float delta) { SetLengthCursor(m_restLength + delta); }
    int SegmentCount() const { return int(m_points.size()) - 1; }
    float SegmentRestLength() const { return m_restLength / float(SegmentCount()); }

    // Pinned ends do not move by themselves; moving one drags the rope along.
    void PinAnchor(bool pinned) { m_pinAnchor = pinned; }
    void PinEnd(bool pinned) { m_pinEnd = pinned; }
    bool AnchorPinned() const { return m_pinAnchor; }
    bool EndPinned() const { return m_pinEnd; }
    void SetAnchor(glm::vec3 p);
    void SetEnd(glm::vec3 p);

    void SetGravity(glm::vec3 g) { m_gravity = g; }
    // Constraint passes per step: more is stiffer.
    void SetIterations(int n) { m_iterations = n < 1 ? 1 : n; }
    // Share of velocity kept per step (1 = none lost).
    void SetDamping(float keep) { m_damping = keep; }

    void Step(float dt);

    const std::vector<glm::vec3>& Points() const { return m_points; }

    // A closed tube along the points, for drawing; U runs around, V along the rope.
    MeshData BuildTube(float radius, int sides = 8) const;

    static constexpr int MAX_SEGMENTS = 512;

private:
    void Resegment();

    std::vector<glm::vec3> m_points;
    std::vector<glm::vec3> m_previous;
    float m_restLength = 1;
    float m_nominalSegment = 1;
    glm::vec3 m_gravity{0, -9.81f, 0};
    int m_iterations = 20;
    float m_damping = 0.98f;
    bool m_pinAnchor = true;
    bool m_pinEnd = false;
};

} // namespace wag
