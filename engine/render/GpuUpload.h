#pragma once
// The GPU copy of some CPU data (a mesh, a picture): made on first draw, refreshed on the first draw
// after the data changes, else left alone, so something drawn every frame uploads once per change.
// `Gpu` needs Update(const Source&).
#include <memory>
#include <utility>

namespace wag {

template <class Gpu> class GpuUpload {
public:
    // The data changed: the next Get refreshes the copy in place.
    void MarkDirty() { m_dirty = true; }
    // The data changed shape (a picture's size): the next Get makes a new copy.
    void Drop() { m_gpu.reset(); }

    // The copy of `source`, made with `make(source)` when there is none (a failed make is tried again
    // next time). Null when `make` fails.
    template <class Source, class Make> const Gpu* Get(const Source& source, Make&& make) {
        if (!m_gpu)
            m_gpu = std::forward<Make>(make)(source);
        else if (m_dirty)
            m_gpu->Update(source);
        m_dirty = false;
        return m_gpu.get();
    }

private:
    std::unique_ptr<Gpu> m_gpu;
    bool m_dirty = false;
};

} // namespace wag
