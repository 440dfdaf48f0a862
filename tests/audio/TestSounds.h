#pragma once
// Sound files made on the spot, so the tests carry no binary assets.
#include "engine/core/Events.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wag::test {

// A mono 16-bit sine WAV of `seconds` at `rate` Hz.
void WriteSineWav(const std::filesystem::path& file, double seconds, int rate = 22050,
                  double amplitude = 0.5);

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

struct RecordedEvent {
    std::string kind;
    Json fields;
};

// Records events of one kind while alive.
class EventRecorder {
public:
    explicit EventRecorder(std::string kind);
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    const std::vector<Json>& Events() const { return m_events; }

private:
    std::string m_kind;
    std::vector<Json> m_events;
    int m_id = 0;
};

} // namespace wag::test
