/*
 * Writes events and log entries to the given stream as JSON lines stamped with the engine's frame
 * and game time, from construction until destruction. Both go through Print, and the previous log
 * sink is kept and put back at the end.
 */
#include "apps/common/EventLog.h"

#include <cmath>

namespace wag {

EventLog::EventLog(Engine& engine, std::FILE* out) : m_engine(engine), m_out(out) {
    m_listener =
        Events::AddListener([this](std::string_view kind, const Json& fields) { Print(kind, fields); });
    m_previousSink = Log::SetSink([this](const LogEntry& e) {
        if (e.level == LogLevel::Error) ++m_errors;
        Print(e.level == LogLevel::Error ? "error" : "log", Json{{"text", e.text}});
    });
}

EventLog::~EventLog() {
    Events::RemoveListener(m_listener);
    Log::SetSink(std::move(m_previousSink));
    std::fflush(m_out);
}

void EventLog::Print(std::string_view kind, const Json& fields) {
    Json line = Json::object();
    line["frame"] = m_engine.GetClock().frame;
    // Rounded so the text does not depend on the last bits of a sum of 1/60 steps.
    line["time"] = std::round(m_engine.GetClock().gameTime * 1e4) / 1e4;
    line["kind"] = kind;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line[it.key()] = it.value();
    // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw on them.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::fprintf(m_out, "%s\n", text.c_str());
    ++m_lines;
}

} // namespace wag
