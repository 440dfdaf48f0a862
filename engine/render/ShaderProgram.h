#pragma once
// A linked GL program built from one body per stage; the version header for GL or GLES is
// prefixed here so the same text runs on desktop and on phones. Programs linked in an earlier run
// come from the binary cache (ShaderCache.h) without compiling.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wag {

class ShaderProgram {
public:
    // Null with the compiler's log when a stage fails. `name` only labels the error; `defines`
    // (#define lines) go in front of both bodies, so one text serves every variant.
    static std::unique_ptr<ShaderProgram> Create(std::string_view name, std::string_view vertexBody,
                                                 std::string_view fragmentBody,
                                                 std::string_view defines = {});
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 when the uniform is absent or optimised away (GL ignores writes to -1).
    int Location(const std::string& uniform);
    unsigned Id() const { return m_id; }
    // Loaded from the binary cache rather than compiled.
    bool FromCache() const { return m_fromCache; }

private:
    ShaderProgram() = default;
    unsigned m_id = 0;
    bool m_fromCache = false;
    std::unordered_map<std::string, int> m_locations;
};

} // namespace wag
