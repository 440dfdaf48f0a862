/*
 * Holds the untemplated helpers behind the field codecs. At load they turn JSON into colours,
 * rotations and enum numbers, and word the error messages. When an instance is built, the setters
 * come back here to turn a slot number into an object and then a component.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/Component.h"

namespace wag {

std::optional<Color> detail::ParseColor(const Json& j) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            std::string why;
            // The reason is dropped, since the colour codec reports one message of its own.
            // Numbers outside 0..1 pass unclamped.
            auto f = ReadNumber<float>(j[i], why);
            if (!f) return std::nullopt;
            v[i] = *f;
        }
        return Color(v[0], v[1], v[2], v[3]);
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        float v[4] = {1, 1, 1, 1};
        // Each step reads the two digits after i: "#FF8000" gives i = 0, 2, 4, so 255, 128, 0
        // become 1, 0.502, 0 and alpha stays 1.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int byte = 0;
            for (char ch : {s[i + 1], s[i + 2]}) {
                int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
                if (d < 0) return std::nullopt;
                byte = byte * 16 + d;
            }
            v[i / 2] = float(byte) / 255.0f;
        }
        return Color(v[0], v[1], v[2], v[3]);
    }
    return std::nullopt;
}

glm::quat RotationFromEulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // A quaternion product acts from right to left, so Z turns first.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

SceneObject* detail::ObjectAtSlot(const InstanceMap& map, int slot) {
    return map.ObjectAt(slot);
}

Component* detail::FindComponentOn(SceneObject* object, const std::function<bool(const Component&)>& isA) {
    if (!object) return nullptr;
    for (auto& c : object->Components())
        if (!c->IsDestroyed() && isA(*c)) return c.get();
    return nullptr;
}

std::string detail::JsonKind(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "a number";
    }
}

std::string detail::Quoted(std::string_view text) {
    constexpr size_t LIMIT = 60;
    if (text.size() <= LIMIT) return "\"" + std::string(text) + "\"";
    size_t end = LIMIT;
    // UTF-8 continuation bytes look like 10xxxxxx. If a two-byte character fills bytes 59 and 60,
    // the cut moves back to 59 and drops it whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) // not inside a character
        --end;
    return "\"" + std::string(text.substr(0, end)) + "...\"";
}

namespace {
std::map<std::type_index, std::map<std::string, int, std::less<>>>& EnumTables() {
    // Built on first call, so registering from another file's static initialiser works whatever
    // the order.
    static std::map<std::type_index, std::map<std::string, int, std::less<>>> t;
    return t;
}
} // namespace

void EnumNames::Register(std::type_index type, std::map<std::string, int, std::less<>> names) {
    // Registering a type again replaces its whole table.
    EnumTables()[type] = std::move(names);
}
std::optional<int> EnumNames::Find(std::type_index type, std::string_view name) {
    auto& t = EnumTables();
    auto it = t.find(type);
    if (it == t.end()) return std::nullopt;
    auto n = it->second.find(name);
    if (n == it->second.end()) return std::nullopt;
    return n->second;
}

} // namespace wag
