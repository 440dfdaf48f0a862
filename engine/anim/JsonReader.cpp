/*
 * Reads typed fields out of parsed JSON, reporting only the first problem and where it was found.
 * Each read returns whether the caller can go on, so Parse can chain reads with || and leave at
 * the first false. Nested readers add their place to the message but share one failure flag, so a
 * failure deep inside a key also shows in the outermost reader's Ok.
 */
#include "engine/anim/JsonReader.h"

#include "engine/core/Log.h"

namespace wag {

// Places join up, giving messages such as "Idle.anim.json: curve 2: key 0: time is negative".
// m_failed points into the outermost reader, which therefore has to outlive the nested ones.
JsonReader::JsonReader(JsonReader& parent, std::string_view where)
    : m_source(parent.m_source),
      m_where(parent.m_where.empty() ? std::string(where) : parent.m_where + ": " + std::string(where)),
      m_failed(parent.m_failed) {}

void JsonReader::Fail(std::string_view what) {
    // Only the first problem: later ones are usually its echoes.
    if (*m_failed) return;
    *m_failed = true;
    std::string text = m_source + ": ";
    if (!m_where.empty()) text += m_where + ": ";
    Log::Error(text + std::string(what));
}

// Its result is the caller's result: an absent key counts as success when there was a fallback to
// use.
bool JsonReader::Missing(std::string_view key, bool hasFallback) {
    if (!hasFallback) Fail("missing \"" + std::string(key) + "\"");
    return hasFallback;
}

bool JsonReader::String(const Json& obj, std::string_view key, std::string& out,
                        std::optional<std::string> fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        // Moving the string out leaves the optional engaged, so has_value below is still true.
        if (fallback) out = std::move(*fallback);
        return Missing(key, fallback.has_value());
    }
    // A value of the wrong type is an error even when a fallback was given; the fallback covers
    // only absent keys.
    if (!it->is_string()) return Fail("\"" + std::string(key) + "\" must be a string"), false;
    out = it->get<std::string>();
    return true;
}

bool JsonReader::Bool(const Json& obj, std::string_view key, bool& out, std::optional<bool> fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (fallback) out = *fallback;
        return Missing(key, fallback.has_value());
    }
    if (!it->is_boolean()) return Fail("\"" + std::string(key) + "\" must be true or false"), false;
    out = it->get<bool>();
    return true;
}

bool JsonReader::Number(const Json& obj, std::string_view key, float& out, std::optional<float> fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (fallback) out = *fallback;
        return Missing(key, fallback.has_value());
    }
    if (!it->is_number()) return Fail("\"" + std::string(key) + "\" must be a number"), false;
    out = it->get<float>();
    return true;
}

const Json* JsonReader::Array(const Json& obj, std::string_view key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail("missing \"" + std::string(key) + "\"");
        return nullptr;
    }
    if (!it->is_array()) return Fail("\"" + std::string(key) + "\" must be an array"), nullptr;
    return &*it;
}

bool JsonReader::Value(const Json& v, AnimValueKind kind, int components, glm::vec4& out) {
    // Components the value does not supply stay 0.
    out = glm::vec4(0);
    if (kind == AnimValueKind::Bool && v.is_boolean()) {
        out.x = v.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    // Bools have one component too, so a number is also accepted for them and stored as it is.
    if (components == 1 && v.is_number()) {
        out.x = v.get<float>();
        return true;
    }
    // The length has to match exactly: two or four numbers for a vec3 are refused.
    if (components > 1 && v.is_array() && v.size() == size_t(components)) {
        for (int i = 0; i < components; ++i) {
            if (!v[size_t(i)].is_number()) return Fail("value holds something other than numbers"), false;
            out[i] = v[size_t(i)].get<float>();
        }
        return true;
    }
    // Tested before the component count, since a bool would otherwise get the message meant for
    // floats.
    if (kind == AnimValueKind::Bool) return Fail("value must be true or false"), false;
    if (components == 1) return Fail("value must be a number"), false;
    return Fail("value must be an array of " + std::to_string(components) + " numbers"), false;
}

} // namespace wag
