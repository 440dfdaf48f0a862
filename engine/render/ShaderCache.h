#pragma once
// Linked GL programs kept on disk between runs (glGetProgramBinary / glProgramBinary). A start
// that finds its programs there skips the GLSL compiler, whose one-time set-up alone costs the
// first frame about as much as everything the game does before it. The driver checks each binary
// itself; one it refuses (a driver update, another GPU) is compiled again and replaced.
#include <filesystem>
#include <optional>
#include <string>

namespace wag::ShaderCache {

// The folder in use: SetFolder's, else WAGWELL_SHADER_CACHE ("off" turns the cache off), else
// $XDG_CACHE_HOME/wagwell/shaders, else ~/.cache/wagwell/shaders. Empty when off.
std::filesystem::path Folder();
// Overrides the folder; an empty path turns the cache off, nullopt goes back to the rules above.
void SetFolder(std::optional<std::filesystem::path> folder);

// Everything a kept binary depends on: the driver's identity and both stages' full text.
std::string Key(const std::string& vertexText, const std::string& fragmentText);

// A program linked in an earlier run from the same key, or 0: nothing kept, a file that belongs to
// another key, or a binary the driver refuses. Needs a current GL context.
unsigned Load(const std::string& key);
// Marks a program, before it is linked, as one whose binary will be asked for.
void PrepareForStore(unsigned program);
// Keeps a freshly linked program for the next run. Quietly does nothing when the driver offers no
// binaries or the folder cannot be written: the cache only ever saves time.
void Store(const std::string& key, unsigned program);

} // namespace wag::ShaderCache
