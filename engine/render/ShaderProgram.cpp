/*
 * Builds a linked GL program from two shader bodies, taking it from the disk cache when possible.
 * On a miss it compiles both stages, links them and stores the result for a later run. Failures
 * are logged and give a null pointer. The object owns the program id and remembers uniform
 * locations.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderCache.h"

namespace wag {

namespace {

unsigned Compile(std::string_view name, GLenum stage, const std::string& text) {
    unsigned s = gl::CreateShader(stage);
    const char* src = text.c_str();
    gl::ShaderSource(s, 1, &src, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + std::string(name) +
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " failed: " + log);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

std::string StageText(std::string_view defines, std::string_view body) {
    std::string text = gl::ShaderHeader();
    // The defines precede the body so that its preprocessor conditionals see them.
    text += defines;
    text += body;
    return text;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(std::string_view name, std::string_view vertexBody,
                                                     std::string_view fragmentBody,
                                                     std::string_view defines) {
    if (!gl::Loaded()) {
        Log::Error("ShaderProgram: no GL context");
        return nullptr;
    }
    const std::string vertexText = StageText(defines, vertexBody);
    const std::string fragmentText = StageText(defines, fragmentBody);
    // The key covers the assembled text, so a different set of defines gets its own cache entry.
    const std::string key = ShaderCache::Key(vertexText, fragmentText);
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());
    if ((p->m_id = ShaderCache::Load(key))) {
        p->m_fromCache = true;
        return p;
    }
    unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexText);
    // The fragment stage is skipped once the vertex stage has failed, so only the first error is
    // logged.
    unsigned fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentText) : 0;
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        return nullptr;
    }
    p->m_id = gl::CreateProgram();
    // Has to come before the link, because the hint takes effect when the program is linked.
    ShaderCache::PrepareForStore(p->m_id);
    gl::AttachShader(p->m_id, vs);
    gl::AttachShader(p->m_id, fs);
    gl::LinkProgram(p->m_id);
    // GL only marks attached shaders for deletion; they go away together with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p->m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p->m_id, sizeof log, nullptr, log);
        Log::Error(std::string("shader ") + std::string(name) + " failed to link: " + log);
        // The id is already in p, so its destructor deletes the failed program on return.
        return nullptr;
    }
    ShaderCache::Store(key, p->m_id);
    return p;
}

ShaderProgram::~ShaderProgram() {
    if (m_id && gl::Loaded()) gl::DeleteProgram(m_id);
}

void ShaderProgram::Use() const {
    gl::UseProgram(m_id);
}

int ShaderProgram::Location(const std::string& uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    int loc = gl::GetUniformLocation(m_id, uniform.c_str());
    // A location of -1 is kept too, so a uniform the program lacks is looked up only once.
    m_locations.emplace(uniform, loc);
    return loc;
}

} // namespace wag
