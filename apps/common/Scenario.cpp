/*
 * Turns a script into a flat list of steps, then plays them against the engine. Parse checks each
 * command and its limits up front, and one line may expand into several steps that share its
 * number. Run takes the steps in order: pointer steps go to the scripted input, waits step the
 * engine, and the other changes go through Apply, which also records them. A listener keeps
 * numbered copies of recent events, and the steps' line numbers decide which of those a wait-for
 * event may still match.
 */
#include "apps/common/Scenario.h"

#include "apps/common/Boot.h"
#include "apps/common/ParseText.h"
#include "apps/common/Session.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace wag {

namespace {

using Words = std::vector<std::string>;

// Splits a line on spaces; "..." keeps its spaces and its quotes, so @"Two words"[1] is one word.
std::optional<Words> Split(std::string_view line) {
    // Quotes need not surround a whole word: name="Two words" is one word too. A carriage return
    // splits like a space, so CRLF text reads the same.
    Words words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) words.push_back(std::move(word));
            word.clear();
            any = false;
            continue;
        }
        if (c == '"') quoted = !quoted;
        word += c;
        any = true;
    }
    // An odd number of quotes fails the line, so in each word that gets through they come in
    // pairs; ReadRef relies on that when it looks for the closing one.
    if (quoted) return std::nullopt;
    if (any) words.push_back(std::move(word));
    return words;
}

std::string Unquote(const std::string& w) {
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return w.substr(1, w.size() - 2);
    return w;
}

// Puts one space between words whatever the script had, so recorded commands do not depend on its
// spacing.
std::string Join(const Words& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i)
        out += (i > from ? " " : "") + words[i];
    return out;
}

// Accepts 0 to 600 inclusive. A number out of range has already been written to out when this
// returns false, so callers must not use it.
bool Seconds(const std::string& w, double& out) {
    return ParseNumber(w, out) && out >= 0 && out <= ScenarioLimits::MAX_SECONDS;
}

// Rounds up at 60 frames a second: 0.25 s gives 15, 0.01 s gives 0.6 and so 1. The tiny amount
// taken off stops a rounding error from adding a frame; the minimum of 1 lets a zero-second glide
// still reach its target.
int FramesFor(double seconds) {
    return std::max(1, int(std::ceil(seconds * 60 - 1e-9)));
}

// Reads a word starting with @ from left to right, at being the next unread position: the name,
// then each bracketed qualifier. @Coin[tag=gold][1] gives name Coin, tag gold and index 1. A
// repeated qualifier overwrites the earlier one.
std::optional<ObjectQuery> ReadRef(const std::string& word, std::string& why) {
    ObjectQuery r;
    r.text = word;
    size_t at = 1;
    if (at < word.size() && word[at] == '"') {
        const size_t close = word.find('"', at + 1);
        r.name = word.substr(at + 1, close - at - 1);
        at = close + 1;
    } else {
        const size_t open = std::min(word.find('[', at), word.size());
        r.name = word.substr(at, open - at);
        at = open;
        if (r.name == "*")
            r.name.clear();
        else if (r.name.empty()) {
            why = "\"" + word + "\" needs a name after @ (or @* for any)";
            return std::nullopt;
        }
    }
    while (at < word.size()) {
        const size_t close = word.find(']', at);
        if (word[at] != '[' || close == std::string::npos) {
            why = "\"" + word + "\": qualifiers are [N], [tag=T] or [near=X,Y]";
            return std::nullopt;
        }
        const std::string q = word.substr(at + 1, close - at - 1);
        at = close + 1;
        if (q.rfind("tag=", 0) == 0) {
            r.tag = q.substr(4);
        } else if (q.rfind("near=", 0) == 0) {
            // The 5 is the length of near=. In near=120,40 the comma is at position 8, so X is the
            // 3 characters from position 5.
            const size_t comma = q.find(',');
            glm::vec2 p;
            if (comma == std::string::npos || !ParseNumber(std::string_view(q).substr(5, comma - 5), p.x) ||
                !ParseNumber(std::string_view(q).substr(comma + 1), p.y)) {
                why = "\"" + word + "\": near needs X,Y";
                return std::nullopt;
            }
            r.near = p;
        } else if (!ParseNumber(q, r.index) || r.index < 0 || r.index > 9999) {
            why = "\"" + word + "\": an index counts from 0 to 9999";
            return std::nullopt;
        }
    }
    return r;
}

bool IsRef(const std::string& w) {
    return !w.empty() && w[0] == '@';
}

// A point at words[i]: "@Ref" takes one word, "X Y" two.
std::optional<ScenarioPoint> ReadPoint(const Words& words, size_t& i, std::string& why) {
    // On success i moves past the words used; on failure it stays. A bad reference fills why,
    // while missing or malformed numbers leave it empty, and callers then give their own usage
    // text.
    if (i >= words.size()) return std::nullopt;
    ScenarioPoint p;
    if (IsRef(words[i])) {
        p.object = ReadRef(words[i], why);
        if (!p.object) return std::nullopt;
        ++i;
        return p;
    }
    if (i + 1 >= words.size() || !ParseNumber(words[i], p.px.x) || !ParseNumber(words[i + 1], p.px.y))
        return std::nullopt;
    i += 2;
    return p;
}

// A trailing "timeout S".
bool ReadTimeout(Words& words, double& seconds, std::string& why) {
    seconds = ScenarioLimits::DEFAULT_TIMEOUT;
    // Without the keyword next to last, the default of 10 s holds. With it, both words are cut
    // off: wait-for scene Home timeout 5 goes from 5 words to 3.
    if (words.size() < 2 || words[words.size() - 2] != "timeout") return true;
    if (!Seconds(words.back(), seconds) || seconds <= 0) {
        why = "timeout needs seconds, at most 600";
        return false;
    }
    words.resize(words.size() - 2);
    return true;
}

// The timeout has to come off first: every kind but event needs exactly three words, and the text
// kept for the timeout message then names only the condition. The words are a copy, so the
// caller's stay whole.
bool ReadCondition(Words words, ScenarioStep& s, std::string& why) {
    const std::string usage = "wait-for needs event KIND [FIELD=VALUE...], scene NAME, exists @Ref, "
                              "active @Ref or gone @Ref, then optionally timeout S";
    if (!ReadTimeout(words, s.seconds, why)) return false;
    ScenarioCondition& c = s.condition;
    c.text = Join(words, 1);
    if (words.size() < 3) {
        why = usage;
        return false;
    }
    const std::string& what = words[1];
    if (what == "event") {
        c.kind = ScenarioCondition::Event;
        c.name = words[2];
        for (size_t i = 3; i < words.size(); ++i) {
            // Splits at the first =, so a value may hold more of them or be empty, but a key may
            // not be empty.
            const size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0 || c.fields.size() >= ScenarioLimits::MAX_EVENT_FIELDS) {
                why = "wait-for event takes at most 8 FIELD=VALUE words, got \"" + words[i] + "\"";
                return false;
            }
            c.fields.emplace_back(words[i].substr(0, eq), Unquote(words[i].substr(eq + 1)));
        }
        return true;
    }
    if (words.size() != 3) {
        why = usage;
        return false;
    }
    if (what == "scene") {
        c.kind = ScenarioCondition::Scene;
        c.name = Unquote(words[2]);
        return true;
    }
    if (what == "exists" || what == "active" || what == "gone") {
        c.kind = what == "exists"   ? ScenarioCondition::Exists
                 : what == "active" ? ScenarioCondition::Active
                                    : ScenarioCondition::Gone;
        if (!IsRef(words[2])) {
            why = "wait-for " + what + " needs an @Ref";
            return false;
        }
        auto ref = ReadRef(words[2], why);
        if (!ref) return false;
        c.object = *ref;
        return true;
    }
    why = usage;
    return false;
}

// Strings are compared without JSON quotes, other values by their JSON text: a stored 3 matches 3,
// true matches true, and a stored 3.0 needs 3.0. A missing field does not match.
bool FieldMatches(const Json& fields, const std::string& key, const std::string& want) {
    if (!fields.is_object() || !fields.contains(key)) return false;
    const Json& v = fields[key];
    return v.is_string() ? v.get<std::string>() == want : v.dump() == want;
}

} // namespace

std::optional<Scenario> Scenario::Parse(std::string_view text, const std::string& label, std::string& error) {
    Scenario sc;
    sc.label = label;
    int number = 0;
    std::string why;
    // Lets each check below end the parse with one return. The line number counts blank and
    // comment lines too.
    auto fail = [&](const std::string& reason) {
        error = label + ":" + std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (start > text.size() && raw.empty()) break;
        raw = raw.substr(0, raw.find('#'));
        auto split = Split(raw);
        if (!split) return fail("a quote is not closed");
        Words w = std::move(*split);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        // The command is stored before values are converted, so advance-days 2 is recorded as
        // written even though its number becomes seconds.
        ScenarioStep s{.kind = ScenarioStep::Frames, .command = Join(w, 0), .line = number};
        auto push = [&](ScenarioStep step) { sc.steps.push_back(std::move(step)); };
        auto frames = [&](int n) { push({.kind = ScenarioStep::Frames, .frames = n, .line = number}); };
        size_t i = 1;
        if (cmd == "frames") {
            if (w.size() != 2 || !ParseNumber(w[1], s.frames) || s.frames < 0 ||
                s.frames > ScenarioLimits::MAX_FRAMES)
                return fail("frames needs a count, at most 36000");
            push(s);
        } else if (cmd == "wait" || cmd == "hold") {
            s.kind = ScenarioStep::Wait;
            if (w.size() != 2 || !Seconds(w[1], s.seconds)) return fail(cmd + " needs seconds, at most 600");
            push(s);
        } else if (cmd == "press" || cmd == "move" || cmd == "tap") {
            s.at = ReadPoint(w, i, why);
            if (!s.at || i != w.size()) return fail(why.empty() ? cmd + " needs x y or @ObjectName" : why);
            s.kind = cmd == "move" ? ScenarioStep::Move : ScenarioStep::Press;
            push(s);
            if (cmd == "tap") {
                // The first frame gives the game a moment with the pointer down before it goes up;
                // the second lets it handle the release before the next line.
                frames(1);
                push({.kind = ScenarioStep::Release, .line = number});
                frames(1);
            }
        } else if (cmd == "glide") {
            s.kind = ScenarioStep::Glide;
            s.at = ReadPoint(w, i, why);
            s.seconds = 0.25;
            if (!s.at || (i + 1 < w.size()) || (i < w.size() && !Seconds(w[i], s.seconds)))
                return fail(why.empty() ? "glide needs x y or @ObjectName, then optionally seconds" : why);
            s.frames = FramesFor(s.seconds);
            push(s);
        } else if (cmd == "drag") {
            // drag P1 P2 ... [seconds]: press at the first point, glide through the others (the time
            // shared equally between the legs), release at the last.
            std::vector<ScenarioPoint> path;
            std::optional<double> seconds;
            while (i < w.size()) {
                // A last word that is no reference and has no partner cannot be a point, so it is
                // the time. In drag 10 20 30 40 0.5, two points are read and 0.5 is left.
                if (!IsRef(w[i]) && i + 1 == w.size()) {
                    double t;
                    if (!Seconds(w[i], t)) return fail("drag: the last number is the time, at most 600 s");
                    seconds = t;
                    break;
                }
                auto p = ReadPoint(w, i, why);
                if (!p) return fail(why.empty() ? "drag needs points: x y or @ObjectName" : why);
                path.push_back(*p);
            }
            if (path.size() < 2 || path.size() > size_t(ScenarioLimits::MAX_PATH_POINTS))
                return fail("drag needs 2 to 32 points: drag P1 P2 ... [seconds]");
            // Three points and 1 s make two legs of 0.5 s, 30 frames each. Without a time each leg
            // takes 0.25 s, so a longer path takes longer.
            const double leg = seconds ? *seconds / double(path.size() - 1) : 0.25;
            push({.kind = ScenarioStep::Press, .at = path[0], .line = number});
            for (size_t k = 1; k < path.size(); ++k)
                push({.kind = ScenarioStep::Glide, .frames = FramesFor(leg), .at = path[k], .line = number});
            // A glide sets its last position after its last frame, so this frame runs with the
            // pointer at the end point before it is let go.
            frames(1);
            push({.kind = ScenarioStep::Release, .line = number});
            frames(1);
        } else if (cmd == "release") {
            s.kind = ScenarioStep::Release;
            if (w.size() > 1) {
                s.at = ReadPoint(w, i, why);
                if (!s.at || i != w.size())
                    return fail(why.empty() ? "release takes x y or @ObjectName" : why);
            }
            push(s);
        } else if (cmd == "back") {
            s.kind = ScenarioStep::Back;
            if (w.size() != 1) return fail("back takes nothing after it");
            push(s);
            frames(1);
        } else if (cmd == "wait-for") {
            s.kind = ScenarioStep::WaitFor;
            if (!ReadCondition(w, s, why)) return fail(why);
            push(s);
        } else if (cmd == "load") {
            s.kind = ScenarioStep::Load;
            s.text = Unquote(Join(w, 1));
            if (s.text.empty()) return fail("load needs a scene name");
            push(s);
        } else if (cmd == "seed") {
            s.kind = ScenarioStep::Seed;
            if (w.size() != 2 || !ParseNumber(w[1], s.number)) return fail("seed needs a number");
            push(s);
        } else if (cmd == "log") {
            s.kind = ScenarioStep::Log;
            s.text = Join(w, 1);
            s.command = "log " + s.text;
            push(s);
        } else if (cmd == "date") {
            s.kind = ScenarioStep::Date;
            if (w.size() != 2 || !Device::ParseDate(w[1]))
                return fail("date needs yyyy-MM-ddTHH:mm:ss (local) or the same with Z (UTC)");
            s.text = w[1];
            push(s);
        } else if (cmd == "advance-days" || cmd == "advance-minutes") {
            s.kind = ScenarioStep::AdvanceClock;
            const long long unit = cmd == "advance-days" ? 86400 : 60;
            // The limit of 3650 days is put in the command's own unit: 3650 for days, 5256000 for
            // minutes. Checking it before the multiplication below keeps the seconds far from
            // overflow.
            const long long most = ScenarioLimits::MAX_ADVANCE_DAYS * 86400LL / unit;
            // Both ends spelled out: the absolute value of the lowest long long overflows.
            if (w.size() != 2 || !ParseNumber(w[1], s.number) || s.number < -most || s.number > most)
                return fail(cmd + " needs a whole number, at most " + std::to_string(most) + " either way");
            s.number *= unit;
            push(s);
        } else if (cmd == "language") {
            s.kind = ScenarioStep::Language;
            if (w.size() != 2 || Device::ParseLocale(w[1]).language.empty())
                return fail("language needs a code: de, pt_BR, zh-Hant...");
            s.text = w[1];
            push(s);
        } else if (cmd == "memory-mb") {
            s.kind = ScenarioStep::Memory;
            if (w.size() != 2 || !ParseNumber(w[1], s.number) || s.number < 1 || s.number > (1 << 20))
                return fail("memory-mb needs megabytes, 1 to 1048576");
            push(s);
        } else if (cmd == "device-profile") {
            s.kind = ScenarioStep::Profile;
            if (w.size() != 2 || !DeviceProfile::Find(w[1]))
                return fail("device-profile needs one of " + DeviceProfile::Names());
            s.text = w[1];
            push(s);
        } else if (cmd == "screen") {
            s.kind = ScenarioStep::ScreenSize;
            auto size = w.size() >= 2 ? ParseScreenSize(w[1]) : std::nullopt;
            if (!size || w.size() > 3 ||
                (w.size() == 3 && (!ParseNumber(w[2], s.dpi) || s.dpi < 1 || s.dpi > 2000)))
                return fail("screen needs WIDTHxHEIGHT (16 to 16384) and optionally a density");
            s.size = *size;
            push(s);
        } else if (cmd == "utc-offset") {
            s.kind = ScenarioStep::UtcOffset;
            auto minutes = w.size() == 2 ? Device::ParseUtcOffset(w[1]) : std::nullopt;
            if (!minutes) return fail("utc-offset needs +HH:MM or -HH:MM");
            s.number = *minutes;
            push(s);
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
    }
    return sc;
}

ScenarioRunner::ScenarioRunner(Engine& engine, ScriptedInput& input) : m_engine(engine), m_input(input) {
    // Copies each event as it is raised and gives it the next number. Numbers keep growing when
    // old events are dropped, so line starts and matches stay comparable with them. At 4096 kept
    // events the oldest makes room.
    m_listener = Events::AddListener([this](std::string_view kind, const Json& fields) {
        if (m_events.size() >= ScenarioLimits::MAX_KEPT_EVENTS) m_events.pop_front();
        m_events.push_back({m_nextSeq++, std::string(kind), fields});
    });
}

ScenarioRunner::~ScenarioRunner() {
    Events::RemoveListener(m_listener);
}

void ScenarioRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        m_engine.RunFrame();
}

// Returns matches in the engine's walk order, by exact name and tag. The index and near parts of
// the reference are not applied here but left to the callers.
std::vector<SceneObject*> ScenarioRunner::Matches(const ObjectQuery& ref, bool includeInactive) const {
    std::vector<SceneObject*> out;
    m_engine.Walk(includeInactive, [&](SceneObject& o) {
        if ((ref.name.empty() || o.Name() == ref.name) && (ref.tag.empty() || o.Tag() == ref.tag))
            out.push_back(&o);
        return false;
    });
    return out;
}

std::optional<glm::vec2> ScenarioRunner::Resolve(const ObjectQuery& ref, std::string& why) const {
    const std::vector<SceneObject*> found = Matches(ref, false);
    if (found.empty()) {
        why = "no active object matches " + ref.text;
        return std::nullopt;
    }
    const Screen& screen = m_engine.Service<Screen>();
    std::vector<glm::vec2> placed;
    // Objects the screen gives no point for drop out before the index counts, so [1] is the second
    // one that can be placed, not the second active one.
    for (SceneObject* o : found)
        if (auto p = screen.Locate(*o)) placed.push_back(*p);
    // Sorting comes before the index, so [near=X,Y] alone picks the closest and adding [1] the
    // next closest. Equal distances keep the walk order.
    if (ref.near)
        std::stable_sort(placed.begin(), placed.end(), [&](glm::vec2 a, glm::vec2 b) {
            return glm::distance(a, *ref.near) < glm::distance(b, *ref.near);
        });
    if (size_t(ref.index) >= placed.size()) {
        why = ref.text + ": " + std::to_string(found.size()) + " active, " + std::to_string(placed.size()) +
              " on screen";
        return std::nullopt;
    }
    return placed[size_t(ref.index)];
}

std::optional<glm::vec2> ScenarioRunner::PointOf(const ScenarioPoint& p, std::string& why) const {
    if (!p.object) return p.px;
    return Resolve(*p.object, why);
}

bool ScenarioRunner::Holds(const ScenarioCondition& c) const {
    switch (c.kind) {
    case ScenarioCondition::Scene:
        for (Scene* s : m_engine.Scenes())
            if (s->Name() == c.name && s->IsLoaded()) return true;
        return false;
    case ScenarioCondition::Exists:
        // The index sets how many matches are needed: exists @Coin[2] holds with three or more.
        return Matches(c.object, true).size() > size_t(c.object.index);
    case ScenarioCondition::Active:
        return Matches(c.object, false).size() > size_t(c.object.index);
    case ScenarioCondition::Gone:
        // Counts active objects only, so one that still exists but is inactive is gone as well.
        // This is the exact opposite of Active: gone @Coin[2] holds with two or fewer.
        return Matches(c.object, false).size() <= size_t(c.object.index);
    case ScenarioCondition::Event:
        // Matching an event uses it up, which this const check cannot do, so WaitFor sends events
        // to TakeEvent instead.
        break;
    }
    return false;
}

// Events raised since the previous line began count, so "tap @Start" then "wait-for event ui_click"
// sees the click; an event one wait-for matched is not matched again.
bool ScenarioRunner::TakeEvent(const ScenarioCondition& c) {
    // Say the tap line starts at event number 10, the click is 14 and the wait-for line starts at
    // 15. The previous line start is 10, so 14 counts; the match sets m_afterMatch to 15, and a
    // second wait-for needs a later click.
    const uint64_t from = std::max(m_previousLineStart, m_afterMatch);
    for (const SeenEvent& e : m_events) {
        if (e.seq < from || e.kind != c.name) continue;
        bool all = true;
        for (const auto& [key, want] : c.fields)
            all = all && FieldMatches(e.fields, key, want);
        if (!all) continue;
        m_afterMatch = e.seq + 1;
        return true;
    }
    return false;
}

bool ScenarioRunner::WaitFor(const Scenario& sc, const ScenarioStep& s) {
    // The condition is tested before the first frame and after each one, so something already true
    // costs no frame. A 10 s timeout allows 600 frames, with a last test after the 600th.
    const int limit = int(std::ceil(s.seconds * 60 - 1e-9));
    for (int frame = 0;; ++frame) {
        const bool met =
            s.condition.kind == ScenarioCondition::Event ? TakeEvent(s.condition) : Holds(s.condition);
        if (met) return true;
        if (frame >= limit) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", s.seconds);
            Log::Error(sc.label + ":" + std::to_string(s.line) + ": timed out after " + seconds +
                       " s waiting for " + s.condition.text);
            return false;
        }
        m_engine.RunFrame();
    }
}

// Date and profile texts must have passed Parse, as their lookups are dereferenced without another
// check. The change comes first, then the record, then the event if there is one, so listeners see
// the new state.
void ScenarioRunner::Apply(const ScenarioStep& s) {
    std::string command = s.command;
    // Stays null for load, seed and log, which therefore raise no device_changed.
    Json changed;
    switch (s.kind) {
    case ScenarioStep::Load:
        SceneManager::Of(m_engine).Load(s.text, LoadMode::Single);
        break;
    case ScenarioStep::Seed:
        Random::Seed(uint64_t(s.number));
        break;
    case ScenarioStep::Log:
        Log::Message(s.text);
        break;
    case ScenarioStep::Date:
        // Kept in UTC: a replay must not read it through another zone.
        Device::SetDate(*Device::ParseDate(s.text));
        command = "date " + Device::DateText(Device::Now());
        changed = {{"date", Device::DateText(Device::Now())}};
        break;
    case ScenarioStep::AdvanceClock:
        Device::AdvanceClock(std::chrono::seconds(s.number));
        changed = {{"date", Device::DateText(Device::Now())}};
        break;
    case ScenarioStep::Language: {
        // Changes one fact in a copy of the current overrides and puts it back, so a memory size
        // or offset set earlier survives.
        DeviceOverrides o = Device::Overrides();
        o.locale = s.text;
        Device::SetOverrides(o);
        changed = {{"language", s.text}};
        break;
    }
    case ScenarioStep::Memory: {
        DeviceOverrides o = Device::Overrides();
        o.memoryMB = int(s.number);
        Device::SetOverrides(o);
        changed = {{"memory_mb", s.number}};
        break;
    }
    case ScenarioStep::UtcOffset: {
        DeviceOverrides o = Device::Overrides();
        o.utcOffsetMinutes = int(s.number);
        Device::SetOverrides(o);
        changed = {{"utc_offset", Device::UtcOffsetText(int(s.number))}};
        break;
    }
    case ScenarioStep::Profile: {
        // The phone's screen, safe area and Android version; the desktop profile keeps the screen.
        const DeviceProfile& p = *DeviceProfile::Find(s.text);
        p.ApplyFacts();
        Screen& screen = m_engine.Service<Screen>();
        if (p.size.x > 0) screen.sizePx = p.size;
        if (p.dpi > 0) screen.dpi = p.dpi;
        // This case records and raises on its own, then returns, because it needs two events: the
        // profile's and the screen's. Going on to the end would record it twice.
        if (m_recorder) m_recorder->Action(command);
        Events::Emit("device_changed", {{"profile", s.text}});
        RaiseScreenChanged(screen);
        return;
    }
    case ScenarioStep::ScreenSize: {
        Screen& screen = m_engine.Service<Screen>();
        screen.sizePx = s.size;
        if (s.dpi > 0) screen.dpi = s.dpi;
        if (m_recorder) m_recorder->Action(command);
        RaiseScreenChanged(screen);
        return;
    }
    default:
        return;
    }
    if (m_recorder) m_recorder->Action(command);
    if (!changed.is_null()) Events::Emit("device_changed", changed);
}

bool ScenarioRunner::RunStep(const Scenario& sc, const ScenarioStep& s) {
    std::string why;
    auto failed = [&]() {
        Log::Error(sc.label + ":" + std::to_string(s.line) + ": " + why);
        return false;
    };
    switch (s.kind) {
    case ScenarioStep::Frames:
        RunFrames(s.frames);
        return true;
    case ScenarioStep::Wait: {
        // The slack lets a clock summed from frame steps fall a hair short of the target without
        // costing an extra frame. A wait of 0 runs none.
        const double until = m_engine.GetClock().gameTime + s.seconds - 1e-9;
        // Real-time waits (paused game time) still end: cap by real seconds too.
        const double realUntil = m_engine.GetClock().realTime + s.seconds - 1e-9;
        while (m_engine.GetClock().gameTime < until && m_engine.GetClock().realTime < realUntil)
            m_engine.RunFrame();
        return true;
    }
    case ScenarioStep::Press:
    case ScenarioStep::Move: {
        auto p = PointOf(*s.at, why);
        if (!p) return failed();
        if (s.kind == ScenarioStep::Press)
            m_input.Press(*p);
        else
            m_input.Move(*p);
        return true;
    }
    case ScenarioStep::Glide: {
        // The target is read when the leg begins, so a path can follow an object that moves.
        const glm::vec2 from = m_input.LastPosition();
        auto to = PointOf(*s.at, why);
        if (!to) return failed();
        // Each frame runs before its move, so a press made just before gets a frame in place.
        // Going from x 100 to 160 in 15 frames moves 4 pixels a time, and the last fraction is 1,
        // which lands on the target.
        for (int i = 1; i <= s.frames; ++i) {
            m_engine.RunFrame();
            m_input.Move(from + (*to - from) * (float(i) / float(s.frames)));
        }
        return true;
    }
    case ScenarioStep::Release:
        if (s.at) {
            auto p = PointOf(*s.at, why);
            if (!p) return failed();
            // The move comes first so that the release happens at the given point.
            m_input.Move(*p);
        }
        m_input.Release();
        return true;
    case ScenarioStep::Back:
        m_input.Back();
        return true;
    case ScenarioStep::WaitFor:
        return WaitFor(sc, s);
    default:
        Apply(s);
        return true;
    }
}

bool ScenarioRunner::Run(const Scenario& scenario) {
    for (const ScenarioStep& s : scenario.steps) {
        // Steps expanded from one line share its number, so the event window moves once per line,
        // not per step. Blank and comment lines make no steps and do not count as a previous line.
        if (s.line != m_line) {
            m_line = s.line;
            m_previousLineStart = m_lineStart;
            m_lineStart = m_nextSeq;
            // Drops just the events TakeEvent would skip anyway, as both start from the same
            // maximum.
            const uint64_t keep = std::max(m_previousLineStart, m_afterMatch);
            while (!m_events.empty() && m_events.front().seq < keep)
                m_events.pop_front();
        }
        // The first failure ends the run at once, without running the frames below that empty the
        // input queue.
        if (!RunStep(scenario, s)) return false;
    }
    // Let queued input reach the game.
    while (!m_input.Idle())
        m_engine.RunFrame();
    return true;
}

} // namespace wag
