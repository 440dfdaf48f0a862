#pragma once
// A picture with depth kept between frames on the GPU, the size of the frame, copied into the frame
// whole (colour and depth) so that more can be drawn over it as if it had just been drawn: the still
// part of the world (see StillItems.h).
#include <glm/glm.hpp>
#include <memory>

namespace wag {

class KeptPicture {
public:
    // Made to match the framebuffer bound for drawing now (its depth and stencil bits), so the copy
    // is a plain one; null (with a log line) where it cannot be: a multisampled or unknown target.
    // Without depth it holds colour only.
    static std::unique_ptr<KeptPicture> Create(glm::ivec2 size, bool withDepth = true);
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    glm::ivec2 Size() const { return m_size; }
    unsigned Framebuffer() const { return m_fbo; }
    // Draws go into the picture until the target is bound again.
    void Bind() const;
    // Copies colour (and depth, when it has it) inside `rect` {x0, y0, x1, y1} over framebuffer
    // `target` (0: the window) and binds the target for drawing. False, with nothing copied, when
    // the driver refuses (formats that do not match after all).
    bool CopyTo(unsigned target, const glm::ivec4& rect, bool withDepth = true);
    bool CopyTo(unsigned target) { return CopyTo(target, {0, 0, m_size.x, m_size.y}); }
    // Takes the colour inside `rect` from framebuffer `source`, which is bound again after.
    void CopyFrom(unsigned source, const glm::ivec4& rect);

private:
    KeptPicture() = default;
    glm::ivec2 m_size{0};
    unsigned m_fbo = 0, m_color = 0, m_depth = 0;
    bool m_copied = false; // the driver took a copy once: later ones need no check
};

} // namespace wag
