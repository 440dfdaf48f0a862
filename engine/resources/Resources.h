#pragma once
// Content by resource path: "Level/Level 3" names resources/Level/Level 3.json. A path is always
// relative, uses '/', and never leaves the resources folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wag::Resources {

// The folder that holds the content. Default: $WAGWELL_RESOURCES, else the folder the build was
// configured with, else "resources" beside the executable.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();

// The file for a resource path and an ending (".json"); none when the path is unsafe (an error is
// logged) — absolute, with "..", a backslash, a control character, or leading outside the root.
std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension);
bool Exists(std::string_view path, std::string_view extension);
// Finds the first of the '|'-separated endings that exists; returns that file.
std::optional<std::filesystem::path> FindWithAny(std::string_view path, std::string_view extensions);

// Drops cached resources that nothing holds any more (called on every scene change).
void ReleaseUnused();

// A text resource; none with an error naming the path when missing.
std::optional<std::string> LoadText(std::string_view path, std::string_view extension = ".json");

} // namespace wag::Resources
