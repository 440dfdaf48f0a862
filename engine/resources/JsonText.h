#pragma once
// JSON text from content (templates, scenes, tables, saved records), read with a bound on nesting:
// the value types copy and print themselves recursively, so a file of 100,000 nested arrays must be
// refused before it becomes a value, not crash the first copy.
#include "engine/core/Events.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wag::JsonText {

// Arrays and objects nested deeper than this refuse the whole text.
constexpr int MAX_DEPTH = 256;

// The value, or none with `why` saying what is wrong and where ("not valid JSON: ... line 3, column
// 5 ...", "arrays and objects nest deeper than 256 levels").
std::optional<Json> Parse(std::string_view text, std::string& why);

// Parse for a content loader: on failure logs "<source>: <why>" and gives none.
std::optional<Json> ParseContent(std::string_view text, std::string_view source);

// The value as JSON text for a message, cut to about `limit` characters ("..." marks the cut) without
// walking more of a large or deep value than it shows.
std::string Preview(const Json& value, size_t limit = 60);

} // namespace wag::JsonText
