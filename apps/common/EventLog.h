#pragma once
// Prints every observable event, and every log line, as one JSON object per line:
//   {"frame":12,"time":0.2,"kind":"scene_loaded","scene":"Home","mode":"single"}
// Deterministic runs print byte-identical logs.
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace wag {

class EventLog {
public:
    EventLog(Engine& engine, std::FILE* out);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    size_t Lines() const { return m_lines; }
    size_t Errors() const { return m_errors; }

private:
    void Print(std::string_view kind, const Json& fields);
    Engine& m_engine;
    std::FILE* m_out;
    int m_listener;
    Log::Sink m_previousSink;
    size_t m_lines = 0;
    size_t m_errors = 0;
};

} // namespace wag
