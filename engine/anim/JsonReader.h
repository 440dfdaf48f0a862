#pragma once
// Field reads for animation files that report the first problem as "<file>: <where>: <what>" and
// remember that something failed. Internal to the animation module.
#include "engine/anim/AnimProperties.h"
#include "engine/core/Events.h"

#include <optional>
#include <string>
#include <string_view>

namespace wag {

class JsonReader {
public:
    explicit JsonReader(std::string_view source) : m_source(source), m_failed(&m_ownFailed) {}
    // A nested place ("curve 2"); failures count for the parent too.
    JsonReader(JsonReader& parent, std::string_view where);

    void Fail(std::string_view what);
    bool Ok() const { return !*m_failed; }

    // A missing key takes the fallback; without one (nullopt) the key is required.
    bool String(const Json& obj, std::string_view key, std::string& out, std::optional<std::string> fallback);
    bool Bool(const Json& obj, std::string_view key, bool& out, std::optional<bool> fallback);
    bool Number(const Json& obj, std::string_view key, float& out, std::optional<float> fallback);
    // The array under key; null when absent (an error when required) or not an array.
    const Json* Array(const Json& obj, std::string_view key, bool required);
    // A keyframe value: a number, true/false for bools, or an array of `components` numbers.
    bool Value(const Json& v, AnimValueKind kind, int components, glm::vec4& out);

private:
    bool Missing(std::string_view key, bool hasFallback);

    std::string m_source;
    std::string m_where;
    bool m_ownFailed = false;
    bool* m_failed;
};

} // namespace wag
