#pragma once
// A component that writes each hook call into a shared journal.
#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wag::test {

// Declare a journal before the engine: the engine's teardown still runs hooks that write to it.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    bool Has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
};

class Recorder : public Component {
public:
    Recorder(Journal& j, std::string tag) : m_journal(j), m_tag(std::move(tag)) {}
    std::function<void(Recorder&)> onFrame;
    std::function<void(Recorder&)> onCreate;
    // Called after every hook is logged, with the hook's journal name ("enable", "step"...).
    std::function<void(Recorder&, std::string_view)> onHook;

protected:
    void OnCreate() override {
        Log("create");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override { Log("enable"); }
    void OnFirstRun() override { Log("first"); }
    void OnStep() override { Log("step"); }
    void OnFrame() override {
        Log("frame");
        if (onFrame) onFrame(*this);
    }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }

private:
    void Log(const char* hook) {
        m_journal.Add(m_tag + ":" + hook + "@" + std::to_string(GetEngine().GetClock().frame));
        if (onHook) onHook(*this, hook);
    }
    Journal& m_journal;
    std::string m_tag;
};

} // namespace wag::test
