#include "engine/render/ShaderCache.h"

#include "engine/render/Gl.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

namespace wag::ShaderCache {
namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[] = "wagwell program binary 1\n";

std::optional<fs::path> s_folder;

// Unset and empty mean the same, as the XDG rules say.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Optional entry points (GL 4.1, GLES 3.0): not in the required set Window loads, so an older
// driver still runs, only without the cache.
struct BinaryApi {
    PFNGLGETPROGRAMBINARYPROC get = nullptr;
    PFNGLPROGRAMBINARYPROC load = nullptr;
    PFNGLPROGRAMPARAMETERIPROC parameter = nullptr;
    std::vector<GLint> formats;
};

// Asked only of a context that knows the queries: a GL error left behind here would be reported
// as the caller's.
bool OffersBinaries() {
    if (gl::IsEs()) return true;
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    int major = 0, minor = 0;
    return version && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
           (major > 4 || (major == 4 && minor >= 1));
}

std::optional<BinaryApi> Api() {
    if (!gl::Loaded() || !OffersBinaries()) return std::nullopt;
    BinaryApi api;
    api.get = reinterpret_cast<PFNGLGETPROGRAMBINARYPROC>(SDL_GL_GetProcAddress("glGetProgramBinary"));
    api.load = reinterpret_cast<PFNGLPROGRAMBINARYPROC>(SDL_GL_GetProcAddress("glProgramBinary"));
    api.parameter =
        reinterpret_cast<PFNGLPROGRAMPARAMETERIPROC>(SDL_GL_GetProcAddress("glProgramParameteri"));
    if (!api.get || !api.load || !api.parameter) return std::nullopt;
    GLint count = 0;
    gl::GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    if (count <= 0) return std::nullopt;
    api.formats.resize(size_t(count));
    gl::GetIntegerv(GL_PROGRAM_BINARY_FORMATS, api.formats.data());
    return api;
}

// FNV-1a: the name only spreads keys over files; the file holds its whole key to compare.
std::string FileName(const std::string& key) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : key)
        h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return name;
}

template <class T> void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T> bool Take(const std::string& in, size_t& at, T& value) {
    if (in.size() - at < sizeof value) return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

} // namespace

fs::path Folder() {
    if (s_folder) return *s_folder;
    if (const char* dir = Env("WAGWELL_SHADER_CACHE")) return std::string(dir) == "off" ? fs::path() : dir;
    if (const char* xdg = Env("XDG_CACHE_HOME")) return fs::path(xdg) / "wagwell" / "shaders";
    if (const char* home = Env("HOME")) return fs::path(home) / ".cache" / "wagwell" / "shaders";
    return {};
}

void SetFolder(std::optional<fs::path> folder) {
    s_folder = std::move(folder);
}

std::string Key(const std::string& vertexText, const std::string& fragmentText) {
    auto text = [](GLenum name) {
        const char* s = reinterpret_cast<const char*>(gl::GetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION) + "\n[vertex]\n" +
           vertexText + "\n[fragment]\n" + fragmentText;
}

unsigned Load(const std::string& key) {
    const fs::path folder = Folder();
    if (folder.empty()) return 0;
    const auto api = Api();
    if (!api) return 0;
    std::ifstream in(folder / FileName(key), std::ios::binary);
    if (!in) return 0;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t magic = sizeof MAGIC - 1;
    size_t at = magic;
    uint64_t keySize = 0, binarySize = 0;
    uint32_t format = 0;
    if (data.compare(0, magic, MAGIC) != 0 || !Take(data, at, keySize) || keySize != key.size() ||
        data.size() - at < keySize || data.compare(at, keySize, key) != 0)
        return 0;
    at += keySize;
    if (!Take(data, at, format) || !Take(data, at, binarySize) || binarySize == 0 ||
        data.size() - at != binarySize)
        return 0;
    // A format this driver does not take would be a GL error; one it takes but finds stale or
    // damaged only fails the link.
    if (std::find(api->formats.begin(), api->formats.end(), GLint(format)) == api->formats.end()) return 0;
    const unsigned program = gl::CreateProgram();
    api->load(program, GLenum(format), data.data() + at, GLsizei(binarySize));
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    gl::DeleteProgram(program);
    return 0;
}

void PrepareForStore(unsigned program) {
    if (Folder().empty()) return;
    if (const auto api = Api()) api->parameter(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void Store(const std::string& key, unsigned program) {
    const fs::path folder = Folder();
    if (folder.empty()) return;
    const auto api = Api();
    if (!api) return;
    GLint length = 0;
    gl::GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    api->get(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    std::string data(MAGIC);
    Put(data, uint64_t(key.size()));
    data += key;
    Put(data, uint32_t(format));
    Put(data, uint64_t(written));
    data.append(binary.data(), size_t(written));

    std::error_code ec;
    fs::create_directories(folder, ec);
    // Written beside and renamed over: a reader never sees half a file, and two games starting at
    // once just both write it.
    const fs::path file = folder / FileName(key);
    fs::path part = file;
    part += ".part" + std::to_string(std::random_device{}());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(data.data(), std::streamsize(data.size()));
        if (!out) {
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
}

} // namespace wag::ShaderCache
