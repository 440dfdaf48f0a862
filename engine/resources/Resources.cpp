#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace wag::Resources {
namespace {
std::filesystem::path DefaultRoot() {
    if (const char* env = std::getenv("WAGWELL_RESOURCES"); env && *env) return env;
#ifdef WAGWELL_RESOURCES_DIR
    if (std::filesystem::is_directory(WAGWELL_RESOURCES_DIR)) return WAGWELL_RESOURCES_DIR;
#endif
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "resources";
    return "resources";
}
std::filesystem::path& RootRef() {
    static std::filesystem::path root = DefaultRoot();
    return root;
}

bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char ch : path)
        if (ch == '\\' || static_cast<unsigned char>(ch) < 0x20) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}
} // namespace

void SetRoot(const std::filesystem::path& root) {
    RootRef() = root;
}
const std::filesystem::path& Root() {
    return RootRef();
}

std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension) {
    if (!SafeRelative(path)) {
        Log::Error("unsafe resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::filesystem::path file = Root() / (std::string(path) + std::string(extension));
    // A symlink inside the content must not lead out of it either.
    std::error_code ec;
    auto real = std::filesystem::weakly_canonical(file, ec);
    auto rootReal = std::filesystem::weakly_canonical(Root(), ec);
    if (!ec) {
        auto rel = real.lexically_relative(rootReal);
        if (rel.empty() || *rel.begin() == "..") {
            Log::Error("resource path \"" + std::string(path) + "\" leads outside the resources folder");
            return std::nullopt;
        }
    }
    return file;
}

bool Exists(std::string_view path, std::string_view extension) {
    if (!SafeRelative(path)) return false;
    auto f = FileFor(path, extension);
    return f && std::filesystem::is_regular_file(*f);
}

std::optional<std::filesystem::path> FindWithAny(std::string_view path, std::string_view extensions) {
    if (!SafeRelative(path)) {
        Log::Error("unsafe resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    size_t start = 0;
    while (start <= extensions.size()) {
        size_t bar = extensions.find('|', start);
        std::string_view ext =
            extensions.substr(start, bar == std::string_view::npos ? extensions.size() - start : bar - start);
        if (auto f = FileFor(path, ext); f && std::filesystem::is_regular_file(*f)) return f;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path, std::string_view extension) {
    auto file = FileFor(path, extension);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("resource not found: " + std::string(path) + std::string(extension));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace wag::Resources
