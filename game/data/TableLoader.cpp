/*
 * Reads a table file and splits it into JSON objects for the record templates to map. The text,
 * the parse, the outer array and each element are checked in that order, and the first fault is
 * logged and gives none.
 */
#include "game/data/TableLoader.h"

#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace TableLoader {

// Only logs; the caller must itself return an empty result to make the message true.
void Fail(std::string_view path, const std::string& why) {
    wag::Log::Error(std::string(path) + ".json: " + why + "; the table is left empty");
}

std::optional<std::vector<wag::Json>> ReadObjects(std::string_view path) {
    auto text = wag::Resources::LoadText(path);
    if (!text) {
        Fail(path, "cannot be read");
        return std::nullopt;
    }
    std::string why;
    auto parsed = wag::JsonText::Parse(*text, why);
    if (!parsed) {
        Fail(path, why);
        return std::nullopt;
    }
    wag::Json& root = *parsed;
    if (!root.is_array()) {
        Fail(path, "should hold an array of records");
        return std::nullopt;
    }
    std::vector<wag::Json> objects;
    objects.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        if (!root[i].is_object()) {
            // Records are counted from 1 in messages, so the element at index 0 is reported as
            // record 1.
            Fail(path, "record " + std::to_string(i + 1) + " is not an object");
            return std::nullopt;
        }
        objects.push_back(std::move(root[i]));
    }
    return objects;
}

} // namespace TableLoader
