/*
 * Gathers the paint targets once per round and uses that one list for the spheres and then the
 * lines, so a line's stroke goes over what the spheres painted. Masks are synced last, which lets
 * one copy take in the whole round.
 */
#include "engine/paint/PaintWorld.h"

#include "engine/paint/LineHitterComponent.h"
#include "engine/paint/PaintSphereComponent.h"
#include "engine/paint/PaintableMesh.h"

namespace wag {

void PaintWorld::PaintNow() {
    std::vector<PaintTarget> targets;
    targets.reserve(m_paintables.size());
    for (PaintableMesh* p : m_paintables)
        if (PaintSurface* s = p->Surface()) targets.push_back({s, p->Model()});
    if (!targets.empty()) {
        for (PaintSphereComponent* sphere : m_spheres) {
            const PaintSphere brush = sphere->Brush();
            for (const PaintTarget& t : targets)
                t.surface->Paint(brush, t.model);
        }
        for (LineHitterComponent* line : m_lines) {
            const auto segment = line->Line();
            PaintSphereComponent* sphere = line->m_Sphere.Get();
            // A line lacking a segment or a sphere reports no hit, so its earlier result does not
            // linger.
            if (!segment || !sphere) {
                line->SetLastHit(false);
                continue;
            }
            line->SetLastHit(PaintAlongLine(*segment, sphere->Brush(), targets));
        }
    }
    for (PaintableMesh* p : m_paintables)
        p->SyncMask();
}

void PaintWorld::OnLateFrame(Engine&) {
    PaintNow();
}

} // namespace wag
