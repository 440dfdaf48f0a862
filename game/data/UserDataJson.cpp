// The stored form of the player record.
#include "engine/resources/JsonText.h"
#include "game/data/RecordReader.h"
#include "game/data/UserData.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

// Builds the stored object member by member, so damage costs only the member it is in: a member
// nested too deep is left out (printing or copying it would overflow the stack), and text that breaks
// off keeps every member finished before the break. A number right before a break is lost with it,
// since "money":90 may be the start of 9000.
class MemberCollector final : public nlohmann::json_sax<wag::Json> {
public:
    wag::Json members = wag::Json::object();
    std::set<std::string> tooDeep;
    bool isObject = false;
    std::string error; // why the text stops being a record, empty when it does not

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(std::move(v)); }
    bool binary(binary_t& v) override { return Value(wag::Json::binary(std::move(v))); }
    bool key(string_t& k) override {
        if (m_depth == 1) {
            Commit();
            m_key = std::move(k);
            m_skipping = false;
        } else if (!m_skipping) {
            m_slot = &(*m_open.back())[k];
        }
        return true;
    }
    bool start_object(size_t) override { return Open(wag::Json::object()); }
    bool start_array(size_t) override { return Open(wag::Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(size_t position, const std::string&, const wag::Json::exception&) override {
        if (m_depth == 1 && m_pendingWhole) Commit();
        // Not the parser's own text: it quotes the token it stopped at, which may be megabytes.
        error = "not valid JSON from byte " + std::to_string(position) + " on";
        return false;
    }

private:
    bool Value(wag::Json v) {
        if (m_depth == 0) return NotAnObject();
        if (m_skipping) return true;
        if (m_depth == 1) {
            // A text, true, false or null ends with its last character; a number might go on.
            m_pendingWhole = !v.is_number();
            m_pending = std::move(v);
            m_hasPending = true;
        } else {
            Place(std::move(v));
        }
        return true;
    }
    bool Open(wag::Json container) {
        if (m_depth == 0) {
            if (!container.is_object()) return NotAnObject();
            isObject = true;
            m_depth = 1;
            return true;
        }
        ++m_depth;
        if (m_skipping) return true;
        if (m_depth > wag::JsonText::MAX_DEPTH) {
            tooDeep.insert(m_key);
            m_skipping = true;
            m_hasPending = false;
            m_open.clear();
            return true;
        }
        if (m_depth == 2) {
            m_pending = std::move(container);
            m_hasPending = true;
            m_pendingWhole = false;
            m_open.assign(1, &m_pending);
        } else {
            m_open.push_back(Place(std::move(container)));
        }
        return true;
    }
    bool Close() {
        if (--m_depth == 0) {
            Commit();
            return true;
        }
        if (m_skipping) return true;
        m_open.pop_back();
        if (m_depth == 1) m_pendingWhole = true;
        return true;
    }
    // Pointers to open containers stay valid: a container only moves when its parent grows, which
    // happens after it is closed.
    wag::Json* Place(wag::Json v) {
        wag::Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        *m_slot = std::move(v);
        return m_slot;
    }
    void Commit() {
        if (m_hasPending) members[m_key] = std::move(m_pending);
        m_hasPending = false;
    }
    bool NotAnObject() {
        error = "not a JSON object";
        return false;
    }

    int m_depth = 0; // containers open, the record's own object counting 1
    std::string m_key;
    wag::Json m_pending;
    bool m_hasPending = false;
    bool m_pendingWhole = false; // the pending value cannot be cut short, so a break after it keeps it
    bool m_skipping = false;     // inside a member that nests too deep
    std::vector<wag::Json*> m_open;
    wag::Json* m_slot = nullptr; // where the next value of an open object goes
};

void Clamp(const char* name, int& value, int low, int high, std::vector<std::string>& damaged) {
    const int clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    damaged.push_back(std::string("member \"") + name + "\" was " + std::to_string(value) + ", kept as " +
                      std::to_string(clamped));
    value = clamped;
}

} // namespace

std::string UserData::ToJson() const {
    wag::Json j = wag::Json::object();
    j["current_normal_level"] = current_normal_level;
    j["current_special_level"] = current_special_level;
    j["money"] = money;
    j["unlocked_tools"] = unlocked_tools;
    j["unlocked_decors"] = unlocked_decors;
    j["unlocked_frames"] = unlocked_frames;
    j["next_gift_time"] = next_gift_time.ToText();
    j["first_open_time"] = first_open_time.ToText();
    j["reward_video_watched"] = reward_video_watched;
    return j.dump();
}

StoredUserData UserData::Read(std::string_view text) {
    StoredUserData out;
    MemberCollector collector;
    wag::Json::sax_parse(text, &collector);
    if (!collector.isObject) {
        out.damaged.push_back(collector.error.empty() ? "not a JSON object" : collector.error);
        return out;
    }

    UserData& user = out.data;
    const wag::Json& members = collector.members;
    // One reader per member: a reader stops at its first problem, and each member should cost only itself.
    for (const std::string& name : collector.tooDeep)
        out.damaged.push_back("member \"" + name + "\" nests deeper than " +
                              std::to_string(wag::JsonText::MAX_DEPTH) + " levels");
    auto member = [&](const char* name, auto read) {
        if (collector.tooDeep.contains(name)) return;
        if (!members.contains(name)) {
            out.missing.push_back(name);
            return;
        }
        RecordReader reader(members, RecordReader::Missing::Keep);
        read(reader, name);
        if (!reader.Ok()) out.damaged.push_back(reader.Error());
    };
    member("current_normal_level",
           [&](RecordReader& r, const char* n) { r.Int(n, user.current_normal_level); });
    member("current_special_level",
           [&](RecordReader& r, const char* n) { r.Int(n, user.current_special_level); });
    member("money", [&](RecordReader& r, const char* n) { r.Int(n, user.money); });
    member("unlocked_tools", [&](RecordReader& r, const char* n) { r.IntList(n, user.unlocked_tools); });
    member("unlocked_decors", [&](RecordReader& r, const char* n) { r.IntList(n, user.unlocked_decors); });
    member("unlocked_frames", [&](RecordReader& r, const char* n) { r.IntList(n, user.unlocked_frames); });
    member("next_gift_time", [&](RecordReader& r, const char* n) { r.Date(n, user.next_gift_time); });
    member("first_open_time", [&](RecordReader& r, const char* n) { r.Date(n, user.first_open_time); });
    member("reward_video_watched",
           [&](RecordReader& r, const char* n) { r.Int(n, user.reward_video_watched); });

    if (!collector.error.empty()) {
        std::string lost;
        for (const std::string& name : out.missing)
            lost += (lost.empty() ? "" : ", ") + name;
        out.damaged.insert(out.damaged.begin(),
                           collector.error + (lost.empty() ? "; every member was read before it"
                                                           : "; not read from there: " + lost));
    }

    Clamp("current_normal_level", user.current_normal_level, 1, MAX_LEVEL_COUNTER, out.damaged);
    Clamp("current_special_level", user.current_special_level, 1, MAX_LEVEL_COUNTER, out.damaged);
    Clamp("money", user.money, 0, MAX_MONEY, out.damaged);
    Clamp("reward_video_watched", user.reward_video_watched, 0, std::numeric_limits<int>::max(), out.damaged);
    return out;
}

std::optional<UserData> UserData::FromJson(std::string_view text, std::string& error) {
    StoredUserData stored = Read(text);
    if (stored.damaged.empty()) return std::move(stored.data);
    error.clear();
    for (const std::string& line : stored.damaged)
        error += (error.empty() ? "" : "; ") + line;
    return std::nullopt;
}
