/*
 * Sends log lines through one shared sink, which SetSink can swap. LogCapture puts a collecting
 * sink in place while it lives and hands the earlier one back at its end, so nested captures must
 * end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace wag {
namespace {
void StderrSink(const LogEntry& e) {
    std::fprintf(stderr, "%s%.*s\n", e.level == LogLevel::Error ? "error: " : "", int(e.text.size()),
                 e.text.data());
}
Log::Sink& CurrentSink() {
    // Built on first use, so code that logs during static initialization finds a working sink.
    static Log::Sink sink = StderrSink;
    return sink;
}
} // namespace

namespace Log {
void Message(std::string_view text) {
    CurrentSink()(LogEntry{LogLevel::Message, std::string(text)});
}
void Error(std::string_view text) {
    CurrentSink()(LogEntry{LogLevel::Error, std::string(text)});
}
Sink SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(StderrSink);
    return old;
}
} // namespace Log

LogCapture::LogCapture() {
    // The sink points at this capture, so the capture must stay at its address while installed.
    m_previous = Log::SetSink([this](const LogEntry& e) { m_entries.push_back(e); });
}
LogCapture::~LogCapture() {
    Log::SetSink(std::move(m_previous));
}

// Empty text is found in any entry, so HasError() matches any error.
bool LogCapture::HasError(std::string_view containing) const {
    for (const auto& e : m_entries)
        if (e.level == LogLevel::Error && e.text.find(containing) != std::string::npos) return true;
    return false;
}
bool LogCapture::HasMessage(std::string_view containing) const {
    for (const auto& e : m_entries)
        if (e.level == LogLevel::Message && e.text.find(containing) != std::string::npos) return true;
    return false;
}
size_t LogCapture::ErrorCount() const {
    size_t n = 0;
    for (const auto& e : m_entries)
        n += e.level == LogLevel::Error;
    return n;
}

} // namespace wag
