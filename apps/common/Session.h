#pragma once
// Session records: every input a run received, with its frame and that frame's real time, every
// change a script made besides input, and the facts the run started from (seed, first scene, date,
// zone, language, memory, screen). Replaying one into the headless game gives the same event log,
// so a bug met in the window app can be replayed anywhere. The format is in docs/scenarios.md.
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wag {

class ScenarioRunner;
struct AppOptions;

struct SessionFacts {
    uint64_t seed = 1;
    std::string scene = "Main";
    Device::Moment date{};
    int utcOffsetMinutes = 0;
    std::string locale = "en"; // "en", "pt_BR", ...
    int memoryMB = 0;
    glm::ivec2 screen{0};
    float dpi = 0;

    // What the device says now, for the run booted with this seed and scene.
    static SessionFacts Current(Engine& engine, uint64_t seed, const std::string& scene);
    // The "device_facts" event's fields.
    Json ToJson() const;
    // Sets the options' seed, scene and device facts to these.
    void ApplyTo(AppOptions& options) const;
};

class SessionRecorder {
public:
    // Writes the header; none, with `error` set, when the file cannot be written. A saved game the
    // run started from (`store`, when given) is copied beside the record as "<file>.store".
    static std::unique_ptr<SessionRecorder> Create(const std::filesystem::path& file,
                                                   const SessionFacts& facts,
                                                   const std::optional<std::filesystem::path>& store,
                                                   std::string& error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // A change other than input: between frames a scenario command, in force from the next frame;
    // within a frame's input (a window resize), in force from there.
    void Action(const std::string& command);
    // A frame begins, with its real time; then the input it received. Flushed then: a session that
    // crashes keeps every frame before the crash.
    void BeginFrame(uint64_t frame, double realDelta);
    void Input(const InputEvent* events, size_t count);
    // The last line; the destructor writes it if nobody did.
    void Finish(uint64_t frames);

private:
    SessionRecorder(std::FILE* file) : m_file(file) {}
    std::FILE* m_file;
    uint64_t m_frames = 0;
    bool m_inFrame = false; // between BeginFrame and Input: a change is the frame's own
};

// Passes another source's input on and records it, frame by frame.
class RecordingInput final : public InputSource {
public:
    RecordingInput(Engine& engine, InputSource& inner, SessionRecorder& recorder)
        : m_engine(engine), m_inner(inner), m_recorder(recorder) {}
    void Poll(std::vector<InputEvent>& out) override;

private:
    Engine& m_engine;
    InputSource& m_inner;
    SessionRecorder& m_recorder;
};

// Gives back one recorded frame's input at a time, and the changes recorded within it.
class ReplayInput final : public InputSource {
public:
    void Queue(const InputEvent& e) { m_next.push_back(e); }
    void QueueChange(std::function<void()> change) { m_changes.push_back(std::move(change)); }
    void Poll(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> m_next;
    std::vector<std::function<void()>> m_changes;
};

class SessionReplay {
public:
    static constexpr double MAX_FRAME_SECONDS = 60;
    static constexpr size_t MAX_EVENTS_PER_FRAME = 4096;

    // Reads the header; none, with `error` as "<file>:<line>: <why>", for a file that is not a record.
    static std::unique_ptr<SessionReplay> Open(const std::filesystem::path& file, std::string& error);
    const SessionFacts& Facts() const { return m_facts; }
    // Puts the saved game the session started from at `storeFile` (none when it started without
    // one). A replay starts where the session did, so `storeFile` must not exist yet: the player's
    // own saved game is never overwritten.
    bool PrepareStore(const std::filesystem::path& storeFile, std::string& error) const;
    // Runs the recorded frames with their real times and input, and the recorded commands through
    // the runner, reading the file as it goes. A record cut short (the app crashed) plays to its
    // last frame. False, with `error` naming the line, for a damaged record.
    bool Run(Engine& engine, ReplayInput& input, ScenarioRunner& runner, std::string& error);

private:
    bool NextLine(std::string& line);
    std::string m_label;
    std::ifstream m_in;
    int m_line = 0;
    std::optional<std::string> m_pushedBack;
    SessionFacts m_facts;
    std::optional<std::filesystem::path> m_store;
};

} // namespace wag
