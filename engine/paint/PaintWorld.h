#pragma once
// Runs the painting each frame (OnLateFrame, after the frame hooks moved the brushes): every enabled
// sphere on every enabled paintable it touches, every enabled line on the first paintable it meets,
// then the changed masks are copied for upload. Made on first use by the paint components.
#include "engine/core/EngineSystem.h"

#include <vector>

namespace wag {

class PaintableMesh;
class PaintSphereComponent;
class LineHitterComponent;
class ChannelCounterComponent;

class PaintWorld final : public EngineSystem {
public:
    int FrameOrder() const override { return SystemOrder::PAINT; }
    void Add(PaintableMesh* p) { AddTo(m_paintables, p); }
    void Remove(PaintableMesh* p) { RemoveFrom(m_paintables, p); }
    void Add(PaintSphereComponent* s) { AddTo(m_spheres, s); }
    void Remove(PaintSphereComponent* s) { RemoveFrom(m_spheres, s); }
    void Add(LineHitterComponent* l) { AddTo(m_lines, l); }
    void Remove(LineHitterComponent* l) { RemoveFrom(m_lines, l); }
    void Add(ChannelCounterComponent* c) { AddTo(m_counters, c); }
    void Remove(ChannelCounterComponent* c) { RemoveFrom(m_counters, c); }

    const std::vector<PaintableMesh*>& Paintables() const { return m_paintables; }
    const std::vector<PaintSphereComponent*>& Spheres() const { return m_spheres; }
    const std::vector<ChannelCounterComponent*>& Counters() const { return m_counters; }

    // One round of painting, as each frame does.
    void PaintNow();
    void OnLateFrame(Engine& engine) override;

private:
    template <class T> static void AddTo(std::vector<T*>& v, T* p) {
        for (T* q : v)
            if (q == p) return;
        v.push_back(p);
    }
    template <class T> static void RemoveFrom(std::vector<T*>& v, T* p) { std::erase(v, p); }

    std::vector<PaintableMesh*> m_paintables;
    std::vector<PaintSphereComponent*> m_spheres;
    std::vector<LineHitterComponent*> m_lines;
    std::vector<ChannelCounterComponent*> m_counters;
};

} // namespace wag
