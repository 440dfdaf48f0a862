/*
 * Keeps an offscreen framebuffer and copies it to and from the frame with blits. Create reads the
 * formats of the framebuffer bound for drawing, so the frame's target must be bound before the
 * call. CopyTo and CopyFrom both leave the frame's side bound for reading and drawing, with the
 * scissor test off. A null from Create or a false from CopyTo tells the caller to draw everything
 * itself.
 */
#include "engine/render/KeptPicture.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace wag {

namespace {

// The depth format of the framebuffer bound for drawing, or 0 when it has none we can match: a
// depth copy needs the very same format on both sides.
GLenum TargetDepthFormat() {
    GLint bound = 0;
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    // Framebuffer 0 knows its buffers as GL_DEPTH and GL_STENCIL, while framebuffer objects use
    // the attachment names; the wrong set is a GL error.
    const GLenum depthName = bound ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    const GLenum stencilName = bound ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
    GLint type = GL_NONE, depthBits = 0, stencilBits = 0, componentType = GL_NONE;
    gl::GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, depthName,
                                            GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Asking for the size of a buffer that is not there is a GL error, so the type is checked
    // first, here and again for the stencil.
    if (type == GL_NONE) return 0;
    gl::GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, depthName,
                                            GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    gl::GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, depthName,
                                            GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &componentType);
    gl::GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, stencilName,
                                            GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_NONE)
        gl::GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, stencilName,
                                                GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    const bool stencil = stencilBits > 0;
    // Float comes first because 32 bits alone may also mean fixed point. For example, 32 float
    // bits with a stencil give GL_DEPTH32F_STENCIL8, and 24 bits with a stencil give
    // GL_DEPTH24_STENCIL8.
    if (componentType == GL_FLOAT && depthBits == 32)
        return stencil ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
    // A 32-bit fixed-point depth (the desktop software renderer's) exists on desktop GL only.
    if (depthBits == 32 && !stencil && !gl::IsEs()) return GL_DEPTH_COMPONENT32;
    if (depthBits == 24) return stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    if (depthBits == 16 && !stencil) return GL_DEPTH_COMPONENT16;
    // Other pairs, such as 16 bits with a stencil, have no format here, and Create then gives up.
    return 0;
}

} // namespace

std::unique_ptr<KeptPicture> KeptPicture::Create(glm::ivec2 size, bool withDepth) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    // Errors left by earlier calls are taken out under their own label, so the check at the end
    // judges the calls made here.
    gl::CheckErrors("before KeptPicture::Create");
    GLint samples = 0, bound = 0;
    gl::GetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    // A 0 here is a failure only when depth was asked for, which is why the next test looks at
    // withDepth again.
    const GLenum depthFormat = samples || !withDepth ? 0 : TargetDepthFormat();
    if (samples || (withDepth && !depthFormat)) {
        Log::Message("KeptPicture: the frame cannot be matched (multisampled, or an unknown depth); "
                     "everything is drawn every frame");
        gl::CheckErrors("KeptPicture::Create");
        return nullptr;
    }
    // From here `p` owns the GL names, so an early return frees them through the destructor. The
    // constructor is private, so std::make_unique cannot be used.
    std::unique_ptr<KeptPicture> p(new KeptPicture());
    p->m_size = size;
    gl::GenRenderbuffers(1, &p->m_color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, p->m_color);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    if (withDepth) {
        gl::GenRenderbuffers(1, &p->m_depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, p->m_depth);
        gl::RenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.x, size.y);
    }
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::GenFramebuffers(1, &p->m_fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, p->m_fbo);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p->m_color);
    const bool withStencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
    // Without depth m_depth is still 0, which leaves the attachment point empty.
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER,
                                withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, p->m_depth);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Bound again before the result is looked at, so the caller gets its target back on failure
    // too.
    gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (!gl::CheckErrors("KeptPicture::Create") || !complete) {
        Log::Message("KeptPicture: the driver refused the picture; the still world is drawn every frame");
        return nullptr;
    }
    return p;
}

KeptPicture::~KeptPicture() {
    if (!gl::Loaded()) return;
    if (m_fbo) gl::DeleteFramebuffers(1, &m_fbo);
    if (m_color) gl::DeleteRenderbuffers(1, &m_color);
    if (m_depth) gl::DeleteRenderbuffers(1, &m_depth);
}

void KeptPicture::Bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
}

bool KeptPicture::CopyTo(unsigned target, const glm::ivec4& rect, bool withDepth) {
    // Clears older errors before the first copy, so the one check below is about this blit.
    if (!m_copied) gl::CheckErrors("before KeptPicture::CopyTo");
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // The copy is clipped by the scissor like a draw.
    gl::Disable(GL_SCISSOR_TEST);
    // Both rectangles are the same, so nothing is scaled. GL_NEAREST is the one filter GL allows
    // when depth is copied.
    gl::BlitFramebuffer(rect.x, rect.y, rect.z, rect.w, rect.x, rect.y, rect.z, rect.w,
                        GL_COLOR_BUFFER_BIT | (m_depth && withDepth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
    // Done before the error check, so the target is bound even when the result is false.
    gl::BindFramebuffer(GL_FRAMEBUFFER, target);
    if (m_copied) return true;
    // Checked once: a driver that takes one copy takes them all, and a check each frame would cost.
    if (gl::GetError() != GL_NO_ERROR) {
        gl::CheckErrors("KeptPicture::CopyTo");
        Log::Message("KeptPicture: the driver refused the copy; the still world is drawn every frame");
        return false;
    }
    m_copied = true;
    return true;
}

// Takes colour only: the picture's depth stays as it was. m_copied is left alone, so the first
// CopyTo still gets its check.
void KeptPicture::CopyFrom(unsigned source, const glm::ivec4& rect) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BlitFramebuffer(rect.x, rect.y, rect.z, rect.w, rect.x, rect.y, rect.z, rect.w, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, source);
}

} // namespace wag
