/*
 * Writes a run to a line-based text record and plays such a record back through an engine. While
 * recording, a RecordingInput wraps the real input source: each Poll writes a frame line, then the
 * events that source added. For a replay, Open reads the header, PrepareStore puts the saved game
 * in place, and Run walks the remaining lines, filling a ReplayInput that hands them over when the
 * engine polls it. A frame line only opens a frame; the engine runs it once a later line, or the
 * end of the file, shows that its input is complete. Frame numbers from the engine clock tie the
 * two sides together.
 */
#include "apps/common/Session.h"

#include "apps/common/AppOptions.h"
#include "apps/common/ParseText.h"
#include "apps/common/Scenario.h"
#include "engine/core/Screen.h"

#include <sstream>

namespace wag {

namespace {

// Open compares the whole first line with this, so even a trailing space makes it refuse the file.
constexpr const char* MAGIC = "wagwell-record 1";

std::string LocaleText(const LocaleParts& l) {
    return l.region.empty() ? l.language : l.language + "_" + l.region;
}

std::string SizeText(glm::ivec2 s) {
    return std::to_string(s.x) + "x" + std::to_string(s.y);
}

// `digits` counts significant digits, not decimals: 0.1 gives "0.10000000000000001" with 17 and
// "0.1" with 9. The longest result at 17 digits is 24 characters, well inside the buffer.
std::string FloatText(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

const char* EventWord(InputEvent::Kind k) {
    switch (k) {
    case InputEvent::PointerPress:
        return "press";
    case InputEvent::PointerMove:
        return "move";
    case InputEvent::PointerRelease:
        return "release";
    case InputEvent::Back:
        return "back";
    }
    return "?";
}

// Splits on runs of whitespace, so doubled spaces do not matter and a blank line gives an empty
// list, which Run skips.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

} // namespace

SessionFacts SessionFacts::Current(Engine& engine, uint64_t seed, const std::string& scene) {
    SessionFacts f;
    f.seed = seed;
    f.scene = scene;
    f.date = Device::Now();
    // The offset is asked for the moment just stored, not for a second reading of the clock, so
    // the two facts agree across a daylight-saving change.
    f.utcOffsetMinutes = Device::UtcOffsetMinutes(f.date);
    f.locale = LocaleText(Device::SystemLocale());
    f.memoryMB = Device::SystemMemoryMB();
    const Screen& screen = engine.Service<Screen>();
    f.screen = screen.sizePx;
    f.dpi = screen.dpi;
    return f;
}

Json SessionFacts::ToJson() const {
    return {{"seed", seed},
            {"scene", scene},
            {"date", Device::DateText(date)},
            {"utc_offset", Device::UtcOffsetText(utcOffsetMinutes)},
            {"language", locale},
            {"memory_mb", memoryMB},
            {"screen", SizeText(screen)},
            {"dpi", dpi}};
}

// Overwrites whatever the options held for these facts, so it has to run before Boot is given the
// options. The date goes back to text because that is how the options carry it.
void SessionFacts::ApplyTo(AppOptions& o) const {
    o.seed = seed;
    o.scene = scene;
    o.date = Device::DateText(date);
    o.utcOffsetMinutes = utcOffsetMinutes;
    o.language = locale;
    o.memoryMB = memoryMB;
    o.screen = screen;
    o.dpi = dpi;
}

// ---------------------------------------------------------------- recording

// The saved game and its write-ahead log, copied together so SQLite reads them as one.
bool CopyStore(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    namespace fs = std::filesystem;
    // With an error_code, copy_file reports failure through `ec` instead of throwing. A failed
    // first copy also skips the log.
    std::error_code ec;
    const auto opts = fs::copy_options::overwrite_existing;
    fs::copy_file(from, to, opts, ec);
    const fs::path wal = from.string() + "-wal";
    // Commits that are still only in the log would be missing from the copy without this. SQLite
    // finds the log by name, so it must follow the copy's own name: "run.txt.store" goes with
    // "run.txt.store-wal". Having no log is normal and not an error.
    if (!ec && fs::exists(wal)) fs::copy_file(wal, to.string() + "-wal", opts, ec);
    if (ec)
        error = "cannot copy the saved game " + from.string() + " to " + to.string() + ": " + ec.message();
    return !ec;
}

std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::filesystem::path& file,
                                                         const SessionFacts& f,
                                                         const std::optional<std::filesystem::path>& store,
                                                         std::string& error) {
    // The suffix is added to the full name, extension included: "run.txt" gives "run.txt.store".
    const std::filesystem::path snapshot = file.string() + ".store";
    // Copied before the record is opened for writing, so a failed copy leaves an earlier record at
    // this path as it was.
    if (store && !CopyStore(*store, snapshot, error)) return nullptr;
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here the recorder owns `out`
    // and closes it in Finish.
    std::unique_ptr<SessionRecorder> r(new SessionRecorder(out));
    // Open expects exactly these keys in this order, so a change here needs the same change in its
    // `keys` list.
    std::fprintf(
        out,
        "%s\nseed %llu\nscene %s\ndate %s\nutc-offset %s\nlanguage %s\nmemory-mb %d\nscreen %s\ndpi %s\n",
        MAGIC, static_cast<unsigned long long>(f.seed), f.scene.c_str(), Device::DateText(f.date).c_str(),
        Device::UtcOffsetText(f.utcOffsetMinutes).c_str(), f.locale.c_str(), f.memoryMB,
        SizeText(f.screen).c_str(), FloatText(f.dpi, 9).c_str());
    // Only the file name is written. Open looks for it in the record's own folder, so the pair can
    // be moved together.
    if (store) std::fprintf(out, "store %s\n", snapshot.filename().c_str());
    std::fflush(out);
    return r;
}

SessionRecorder::~SessionRecorder() {
    // Falls back on the last frame number BeginFrame was given, or 0 if no frame began. After an
    // explicit Finish the file is null and nothing is written twice.
    if (m_file) Finish(m_frames);
}

void SessionRecorder::Action(const std::string& command) {
    if (!m_file) return;
    // A resize met while the input source is being polled becomes "during screen 800x600 96"; the
    // same change between frames becomes "do screen 800x600 96". The word decides when Run applies
    // it.
    std::fprintf(m_file, "%s %s\n", m_inFrame ? "during" : "do", command.c_str());
}

void SessionRecorder::BeginFrame(uint64_t frame, double realDelta) {
    if (!m_file) return;
    m_frames = frame;
    m_inFrame = true;
    // 17 digits bring a double back bit for bit; 9 do for a float.
    std::fprintf(m_file, "f %llu %s\n", static_cast<unsigned long long>(frame),
                 FloatText(realDelta, 17).c_str());
}

void SessionRecorder::Input(const InputEvent* events, size_t count) {
    // The poll is over, so a change made later in the same frame is written as "do", and the
    // replay applies it after running that frame.
    m_inFrame = false;
    if (!m_file) return;
    for (size_t i = 0; i < count; ++i) {
        const InputEvent& e = events[i];
        if (e.kind == InputEvent::Back)
            std::fprintf(m_file, "back\n");
        else
            std::fprintf(m_file, "%s %s %s\n", EventWord(e.kind), FloatText(e.position.x, 9).c_str(),
                         FloatText(e.position.y, 9).c_str());
    }
    std::fflush(m_file);
}

void SessionRecorder::Finish(uint64_t frames) {
    if (!m_file) return;
    std::fprintf(m_file, "end %llu\n", static_cast<unsigned long long>(frames));
    std::fclose(m_file);
    // A null file turns later calls to Action, BeginFrame, Input and Finish into no-ops.
    m_file = nullptr;
}

void RecordingInput::Poll(std::vector<InputEvent>& out) {
    const Clock& c = m_engine.GetClock();
    // Must come before the inner poll: it sets the mark that makes Action write "during", and puts
    // the frame line ahead of whatever the poll causes.
    m_recorder.BeginFrame(c.frame, c.realDelta);
    // What the inner source changes on the way (a window resize) is written within this frame.
    const size_t from = out.size();
    m_inner.Poll(out);
    // Only what the inner source appended is recorded, not events already in `out`. The pointer is
    // taken after the poll because growing the vector may move its storage.
    m_recorder.Input(out.data() + from, out.size() - from);
}

void ReplayInput::Poll(std::vector<InputEvent>& out) {
    // The list is taken out before it is walked, so a change that queues another one leaves it for
    // the next poll instead of altering the list in use.
    auto changes = std::move(m_changes);
    m_changes.clear();
    for (auto& change : changes)
        change();
    // Events follow the changes, as in the record, where a frame's "during" lines stand before its
    // input lines.
    out.insert(out.end(), m_next.begin(), m_next.end());
    m_next.clear();
}

// ---------------------------------------------------------------- replay

std::unique_ptr<SessionReplay> SessionReplay::Open(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<SessionReplay> r(new SessionReplay());
    r->m_label = file.string();
    r->m_in.open(file);
    if (!r->m_in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    auto fail = [&](const std::string& why) {
        error = r->m_label + ":" + std::to_string(r->m_line) + ": " + why;
        return nullptr;
    };
    std::string line;
    ++r->m_line;
    if (!std::getline(r->m_in, line) || line != MAGIC)
        return fail("not a session record (no \"" + std::string(MAGIC) + "\" line)");
    SessionFacts& f = r->m_facts;
    // The header is these eight lines, in this order.
    const char* keys[] = {"seed", "scene", "date", "utc-offset", "language", "memory-mb", "screen", "dpi"};
    for (const char* key : keys) {
        ++r->m_line;
        if (!std::getline(r->m_in, line)) return fail("the header ends before \"" + std::string(key) + "\"");
        // Splits at the first space only, so a value may contain spaces. A line without one is all
        // name and has an empty value.
        const size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (name != key) return fail("expected \"" + std::string(key) + "\", got \"" + name + "\"");
        bool ok = true;
        if (name == "seed")
            ok = ParseNumber(value, f.seed);
        else if (name == "scene")
            ok = !(f.scene = value).empty();
        else if (name == "date") {
            // The 'Z' is required here, before ParseDate is asked, so a date without it is
            // refused. The empty test keeps back() off an empty string.
            auto d = value.empty() || value.back() != 'Z' ? std::nullopt : Device::ParseDate(value);
            ok = d.has_value();
            if (d) f.date = *d;
        } else if (name == "utc-offset") {
            auto m = Device::ParseUtcOffset(value);
            ok = m.has_value();
            if (m) f.utcOffsetMinutes = *m;
        } else if (name == "language")
            ok = !Device::ParseLocale(f.locale = value).language.empty();
        else if (name == "memory-mb")
            ok = ParseNumber(value, f.memoryMB) && f.memoryMB > 0;
        else if (name == "screen") {
            auto s = ParseScreenSize(value);
            ok = s.has_value();
            if (s) f.screen = *s;
        } else if (name == "dpi")
            ok = ParseNumber(value, f.dpi) && f.dpi > 0;
        if (!ok) return fail("bad " + name + " \"" + value + "\"");
    }
    if (r->NextLine(line)) {
        if (line.rfind("store ", 0) == 0 && line.size() > 6)
            r->m_store = file.parent_path() / line.substr(6);
        else
            r->m_pushedBack = line, --r->m_line;
    }
    return r;
}

bool SessionReplay::NextLine(std::string& line) {
    if (m_pushedBack) {
        line = std::move(*m_pushedBack);
        m_pushedBack.reset();
    } else if (!std::getline(m_in, line)) {
        return false;
    }
    ++m_line;
    return true;
}

bool SessionReplay::PrepareStore(const std::filesystem::path& storeFile, std::string& error) const {
    // Checked even when the record has no saved game: a session that began without one must not
    // pick up an existing one.
    if (std::filesystem::exists(storeFile)) {
        error =
            "replay: " + storeFile.string() +
            " already holds a saved game; give --data an empty folder (the replay starts from the record's)";
        return false;
    }
    if (!m_store) return true;
    std::error_code ec;
    // The result is not looked at here; if the folder could not be made, the copy fails and its
    // message names both paths.
    std::filesystem::create_directories(storeFile.parent_path(), ec);
    return CopyStore(*m_store, storeFile, error);
}

bool SessionReplay::Run(Engine& engine, ReplayInput& input, ScenarioRunner& runner, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = m_label + ":" + std::to_string(m_line) + ": " + why;
        return false;
    };
    bool open = false; // a frame read and not yet run
    double delta = 0;
    size_t events = 0;
    // Runs the pending frame, whose poll takes everything queued since its "f" line. With no frame
    // open it only resets the count, so each caller can use it freely.
    auto runOpen = [&]() {
        if (open) engine.RunFrame(delta);
        open = false;
        events = 0;
    };
    std::string line;
    while (NextLine(line)) {
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        if (cmd == "do" || cmd == "during") {
            // A "do" was recorded after the open frame had read its input, so that frame has to
            // run before the change is applied.
            if (cmd == "do") runOpen();
            if (cmd == "during" && !open) return fail("\"during\" before the first frame line");
            // Changes and input events share one limit per frame.
            if (cmd == "during" && ++events > MAX_EVENTS_PER_FRAME)
                return fail("more than 4096 inputs in one frame");
            std::string why;
            // Parses what follows the command word, for example " screen 800x600 96", and accepts
            // it only as a single action step. A "during" step is copied into the queued change
            // because `sc` is gone by the time the frame polls.
            auto sc = Scenario::Parse(line.substr(line.find(cmd) + cmd.size()), m_label, why);
            if (!sc || sc->steps.size() != 1 || !sc->steps[0].IsAction())
                return fail("\"" + cmd +
                            "\" takes one of load, seed, log, date, advance-days, advance-minutes, language, "
                            "memory-mb, screen, utc-offset");
            // "do" applies between frames, "during" when its frame reads its input.
            if (cmd == "during")
                input.QueueChange([&runner, step = sc->steps[0]] { runner.Apply(step); });
            else
                runner.Apply(sc->steps[0]);
        } else if (cmd == "f") {
            // Has to come before the new values are parsed: `delta` still holds the time of the
            // frame being closed, and the clock must count that frame before the check below.
            runOpen();
            uint64_t frame = 0;
            if (w.size() != 3 || !ParseNumber(w[1], frame) || !ParseNumber(w[2], delta) || delta < 0 ||
                delta > MAX_FRAME_SECONDS)
                return fail("a frame line is \"f FRAME SECONDS\" (0 to 60 s)");
            // With the clock at 41 only "f 42" passes, so a skipped or repeated frame stops the
            // replay where it occurs.
            if (frame != engine.GetClock().frame + 1)
                return fail("frame " + std::to_string(frame) + " does not follow frame " +
                            std::to_string(engine.GetClock().frame));
            open = true;
        } else if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "back") {
            if (!open) return fail("input before the first frame line");
            if (++events > MAX_EVENTS_PER_FRAME) return fail("more than 4096 inputs in one frame");
            InputEvent e{cmd == "press"     ? InputEvent::PointerPress
                         : cmd == "move"    ? InputEvent::PointerMove
                         : cmd == "release" ? InputEvent::PointerRelease
                                            : InputEvent::Back};
            // "back" stands alone, while the pointer events need exactly two coordinates: "press
            // 120 48.5" passes, "press 120" and "back 1" do not.
            if (e.kind == InputEvent::Back
                    ? w.size() != 1
                    : (w.size() != 3 || !ParseNumber(w[1], e.position.x) || !ParseNumber(w[2], e.position.y)))
                return fail("\"" + line + "\" is not an input line");
            input.Queue(e);
        } else if (cmd == "end") {
            // The last frame is still open here and must run before the totals are compared. Lines
            // after "end" are not read.
            runOpen();
            uint64_t frames = 0;
            if (w.size() != 2 || !ParseNumber(w[1], frames) || frames != engine.GetClock().frame)
                return fail("the record says it ran " + (w.size() > 1 ? w[1] : std::string("?")) +
                            " frames, the replay ran " + std::to_string(engine.GetClock().frame));
            return true;
        } else {
            return fail("unknown line \"" + cmd + "\"");
        }
    }
    runOpen(); // cut short: play what there is
    return true;
}

} // namespace wag
