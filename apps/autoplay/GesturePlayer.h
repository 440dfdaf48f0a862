#pragma once
// Plays a gesture into the same scripted input a scenario drives, one frame at a time: a press or
// a release takes a frame of its own, a glide moves the finger a step each frame. Timed by the
// engine's real clock, so the window app plays at a person's pace whatever its frame rate.
#include "apps/autoplay/Gesture.h"
#include "engine/input/Input.h"

namespace wag {

class GesturePlayer {
public:
    explicit GesturePlayer(ScriptedInput& input) : m_input(input) {}

    // Starts a gesture in place of any still playing. A finger left down stays down: the new gesture
    // goes on from there.
    void Play(Gesture gesture);
    bool Busy() const { return m_next < m_gesture.Steps().size(); }
    bool Pressed() const { return m_pressed; }
    // Queues the input of the coming frame; `seconds` is the real time the last frame took.
    void Frame(double seconds);
    // Drops the gesture; lifts the finger if it is down.
    void Cancel();

private:
    ScriptedInput& m_input;
    Gesture m_gesture;
    size_t m_next = 0;
    double m_elapsed = 0; // in the current step
    bool m_begun = false; // the current step has had a frame
    glm::vec2 m_from{0};  // where the current glide began
    bool m_pressed = false;
};

} // namespace wag
