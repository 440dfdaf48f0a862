#pragma once
// The engine log: two levels, message and error. Tests capture it with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

enum class LogLevel { Message, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {
void Message(std::string_view text);
void Error(std::string_view text);
// Replaces the sink (stderr by default); returns the previous one. An empty sink restores stderr.
using Sink = std::function<void(const LogEntry&)>;
Sink SetSink(Sink sink);
} // namespace Log

// Collects log lines while alive (and keeps them off stderr); restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    bool HasError(std::string_view containing = {}) const;
    bool HasMessage(std::string_view containing) const;
    size_t ErrorCount() const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    Log::Sink m_previous;
};

} // namespace wag
