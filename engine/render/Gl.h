/*
 * Keeps the renderer's GL calls in one table, WAG_GL_FUNCTIONS, expanded with a different macro
 * for each job: here to declare the pointers, in Gl.cpp to define them as null and then, inside
 * Load, to look them up. A row holds the pointer type, the short name used in code and the real GL
 * name, so adding one row makes a new function callable. Load has to succeed with a context
 * current before other code calls through the pointers. Loaded reports that result, while IsEs and
 * ShaderHeader depend on the context type passed to Load.
 */
#pragma once
// GL 3.3 core / GLES 3.0 entry points, loaded at run time through SDL so no GL library is linked.
// Call through the wag::gl namespace: gl::Clear(GL_COLOR_BUFFER_BIT).
#include <GL/glcorearb.h>
#include <string>

// The subset of GL the renderer uses; each line declares one pointer in wag::gl.
#define WAG_GL_FUNCTIONS(X)                                                                                  \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                            \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                                      \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                               \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                                                  \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                                     \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                                  \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                                    \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                            \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                            \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                               \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                            \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                                                            \
    X(PFNGLCLEARPROC, Clear, glClear)                                                                        \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                         \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                      \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                                     \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                      \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                      \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                                \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                                \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                                             \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                       \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                                \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                                    \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                                \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                            \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                            \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv, glUniform2fv)                                                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                                         \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv)                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                                \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                         \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                                \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                          \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                              \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                                   \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                          \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                     \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)                  \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv,                     \
      glGetFramebufferAttachmentParameteriv)                                                                 \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                       \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                              \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                       \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                              \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)

namespace wag::gl {

// Turns a row into a declaration: X(PFNGLCLEARPROC, Clear, glClear) becomes extern PFNGLCLEARPROC
// Clear. The third column is unused here, as only the lookup in Load needs the real name. Without
// extern, each source file including this header would define its own set of pointers and the link
// would fail on duplicates; the single definitions come from WAG_GL_DEFINE in Gl.cpp. This helper
// is dropped right after use, but the table macro stays defined because Gl.cpp expands it again.
#define WAG_GL_DECLARE(type, name, glname) extern type name;
// The pointers land inside wag::gl, which keeps short names such as Enable, Clear or Finish from
// clashing with others. They are variables, not functions: calling one before Load has filled it
// compiles and links, then jumps through null. A GL function without a row, on the other hand, is
// caught by the compiler, since its short name does not exist. The types come from glcorearb.h and
// carry the right calling convention for the platform, so a row's type must belong to the function
// named beside it.
WAG_GL_FUNCTIONS(WAG_GL_DECLARE)
#undef WAG_GL_DECLARE

// Fills the pointers from the current context. False (and an error logged) if any is missing.
bool Load(bool es);
// Tells whether the latest Load found every function; a single missing one makes it false even
// though the other pointers are filled. GpuMesh asks before it creates GL objects, and again in
// its destructor, where false means no delete call is made. Only another Load changes the answer,
// so true does not prove that the context is still current.
bool Loaded();
// True when the loaded context is GLES (phones); shaders get the matching header.
bool IsEs();
// "#version 330 core" or "#version 300 es" plus precision, then the body: one source for both.
std::string ShaderHeader();
// Logs and clears pending GL errors; returns true if there were none.
bool CheckErrors(const char* where);

} // namespace wag::gl
