#pragma once
// The local services' record of what was sent: one JSON line per event in the player's data folder,
// {"time", "service", "name", "params", "value"}, each also raised as the "analytics_event" event.
//
// Every line is written whole and flushed, so a crash loses at most the line being written; a torn
// last line is skipped when read and never glued to the next one. Only the newest events are kept:
// past ROTATE_AT lines the newest KEEP are copied to a temporary file that replaces the log, so the
// cost of trimming comes once every few thousand events. A log that cannot be written is reported
// once and the game plays on.
#include "engine/core/Events.h"
#include "game/services/analytics/AnalyticsEvent.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AnalyticsEventLog {
public:
    static constexpr const char* FILE_NAME = "analytics_events.jsonl";
    static constexpr size_t KEEP = 10'000;
    static constexpr size_t ROTATE_AT = 12'000;

    static AnalyticsEventLog& Shared();

    // valueToSum none writes null.
    void Append(std::string_view service, std::string_view name, const EventParams& params,
                std::optional<float> valueToSum);

    // The file in the store's folder.
    static std::filesystem::path File();
    // The complete lines of a log, oldest first; anything that is not a whole JSON object is skipped.
    static std::vector<wag::Json> Read(const std::filesystem::path& file);
    // Deletes the record in the store's folder (the player asked); false if it could not be removed.
    bool Erase();

    // Small limits keep rotation tests fast; ResetForTests restores the real ones and forgets state.
    static void SetLimitsForTests(size_t keep, size_t rotateAt);
    static void ResetForTests();

private:
    bool Prepare(const std::filesystem::path& file);
    void Rotate(const std::filesystem::path& file);
    void ReportOnce(const std::string& text);

    std::filesystem::path m_file; // the file m_lines counts
    size_t m_lines = 0;
    bool m_reported = false;
    size_t m_keep = KEEP;
    size_t m_rotateAt = ROTATE_AT;
};
