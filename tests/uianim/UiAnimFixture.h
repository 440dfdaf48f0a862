#pragma once
// A headless UI world for the animation kit: a canvas, builders for kit elements, a probe behaviour
// that notes when it is shown or hidden, and the "panel" events heard, each with its game time.
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/tween/TweenTypes.h"
#include "game/ui/anim/MgAnimation.h"
#include "game/ui/anim/UiAnimTypes.h"
#include "tests/core/RunUntil.h"
#include "tests/ui/UiFixture.h"

#include <string>
#include <vector>

namespace wag::test {

// One call a probe or a listener saw, at the game time it came.
struct Note {
    std::string what;
    double time;
};

// Kept in a base of its own so it outlives the engine: teardown hides elements, and probes note it.
struct Notes {
    std::vector<Note> notes;
    bool open = true; // shut before the engine goes
    void Add(std::string what) {
        if (open) notes.push_back({std::move(what), Time::GameTime()});
    }
    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Note& n : notes)
            out.push_back(n.what);
        return out;
    }
};

// A behaviour with no motion: it notes "<label> show" and "<label> hide" / "hide now" (the label
// is its object's name unless given).
class ProbeAnim : public MgAnimation {
public:
    Notes* notes = nullptr;
    std::string label;
    void Show() override { Note(" show"); }
    void Hide(bool immediately) override { Note(immediately ? " hide now" : " hide"); }

private:
    void Note(const char* what) {
        if (notes) notes->Add((label.empty() ? Object().Name() : label) + what);
    }
};

class UiAnimTest : public Notes, public UiTest {
protected:
    UiAnimTest() {
        RegisterTweenTypes();
        RegisterAnimationComponents();
        RegisterUiAnimTypes();
        canvas = MakeCanvas();
        listener = Events::AddListener([this](std::string_view kind, const Json& f) {
            if (kind == "panel")
                Add("panel " + f["name"].get<std::string>() + " " + f["event"].get<std::string>());
        });
    }
    ~UiAnimTest() override {
        open = false;
        Events::RemoveListener(listener);
    }

    // A 200 x 100 element in the middle of the canvas (or of `parent`).
    SceneObject* Element(const char* name, SceneObject* parent = nullptr) {
        return MakeElement(parent ? parent : canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                           {200, 100});
    }
    ProbeAnim* Probe(SceneObject& o, std::string label = {}) {
        return o.AddComponent<ProbeAnim>([this, &label](ProbeAnim& p) {
            p.notes = this;
            p.label = label;
        });
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // Frames until the condition holds; false if it never did within `limit` frames.
    bool Until(const std::function<bool()>& condition, int limit = 600) {
        return RunFramesUntil(e, condition, limit);
    }
    double Now() const { return Time::GameTime(); }

    static constexpr double FRAME = 1.0 / 60.0;
    SceneObject* canvas = nullptr;
    int listener = 0;
};

} // namespace wag::test
