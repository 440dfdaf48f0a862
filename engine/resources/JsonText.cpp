#include "engine/resources/JsonText.h"

#include "engine/core/Log.h"

namespace wag::JsonText {
namespace {

// A first pass that builds nothing: it stops at the first level too deep, so hostile text costs
// no memory, and it keeps the parser's own account of where the text breaks.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    bool tooDeep = false;
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(size_t, const std::string&, const Json::exception& ex) override {
        // "[json.exception.parse_error.101] parse error at line 2, column 11: ..." without the code.
        std::string_view what = ex.what();
        if (size_t close = what.find("] "); what.starts_with("[") && close != std::string_view::npos)
            what.remove_prefix(close + 2);
        // The parser quotes the token it choked on, which may be the rest of a huge file.
        constexpr size_t MAX_MESSAGE = 200;
        error = std::string(what.substr(0, MAX_MESSAGE));
        if (what.size() > MAX_MESSAGE) error += "...";
        return false;
    }

private:
    bool Enter() {
        if (++m_depth > MAX_DEPTH) tooDeep = true;
        return !tooDeep;
    }
    bool Leave() {
        --m_depth;
        return true;
    }
    int m_depth = 0;
};

class PreviewWriter {
public:
    explicit PreviewWriter(size_t limit) : m_limit(limit) {}

    void Write(const Json& v) {
        if (Full()) return;
        if (v.is_string()) return WriteString(v.get_ref<const std::string&>());
        if (!v.is_array() && !v.is_object()) {
            m_out += v.dump();
            return;
        }
        const bool object = v.is_object();
        m_out += object ? '{' : '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (Full()) return;
            if (!first) m_out += ", ";
            first = false;
            if (object) {
                WriteString(it.key());
                m_out += ": ";
            }
            Write(*it);
        }
        if (Full()) return;
        m_out += object ? '}' : ']';
    }

    std::string Take() {
        if (!m_cut) return std::move(m_out);
        size_t end = std::min(m_out.size(), m_limit);
        // Cut between characters, not inside one.
        while (end > 0 && end < m_out.size() && (static_cast<unsigned char>(m_out[end]) & 0xC0) == 0x80)
            --end;
        m_out.resize(end);
        return m_out + "...";
    }

private:
    // Once the limit is reached whatever is left is cut; this also bounds the recursion.
    bool Full() {
        if (m_out.size() >= m_limit) m_cut = true;
        return m_cut;
    }
    void WriteString(const std::string& s) {
        const size_t room = m_limit - std::min(m_limit, m_out.size());
        if (s.size() > room) m_cut = true;
        // A prefix may end inside a character: replace it rather than fail to print.
        m_out += Json(s.substr(0, room + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    size_t m_limit;
    std::string m_out;
    bool m_cut = false;
};

} // namespace

std::optional<Json> Parse(std::string_view text, std::string& why) {
    DepthCheck check;
    if (!Json::sax_parse(text, &check)) {
        why = check.tooDeep ? "arrays and objects nest deeper than " + std::to_string(MAX_DEPTH) + " levels"
                            : "not valid JSON: " + check.error;
        return std::nullopt;
    }
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) { // the first pass accepted it, so this is not expected
        why = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::optional<Json> ParseContent(std::string_view text, std::string_view source) {
    std::string why;
    auto value = Parse(text, why);
    if (!value) Log::Error(std::string(source) + ": " + why);
    return value;
}

std::string Preview(const Json& value, size_t limit) {
    PreviewWriter writer(limit);
    writer.Write(value);
    return writer.Take();
}

} // namespace wag::JsonText
