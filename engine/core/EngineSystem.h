#pragma once
// A module that takes part in the frame (input, scene loads, physics, tweens, animation, render).
// Within every phase the engine calls systems by their declared place, lowest first (ties in the
// order they were added), never in the order some code happened to use them first.
namespace wag {

class Engine;

// Declared places. Gaps leave room for systems that must sit between two of ours.
namespace SystemOrder {
inline constexpr int INPUT = 100;       // pointer and back key, before anything reads them
inline constexpr int SCENE_LOADS = 200; // a loaded scene's objects wake before the steps
inline constexpr int PHYSICS = 300;     // late trigger exits go out before tweens move things
inline constexpr int TWEENS = 400;
inline constexpr int PARTICLES = 500; // emitters follow what the tweens moved
inline constexpr int PAINT = 600;
inline constexpr int ANIMATION = 700;
inline constexpr int UI = 800;
inline constexpr int RENDER = 900;
inline constexpr int AUDIO = 1000; // the listener has its final pose for the frame
inline constexpr int GAME = 1100;  // any system that declares no place
} // namespace SystemOrder

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Read once, when the system is added.
    virtual int FrameOrder() const { return SystemOrder::GAME; }
    // Frame step 1: poll input, complete scene loads.
    virtual void OnFrameStart(Engine&) {}
    // Frame step 2, once per physics step, after the step hooks: the physics world and its triggers.
    virtual void OnPhysicsStep(Engine&, double /*dt*/) {}
    // Frame step 3, after the frame hooks and routines: tweens.
    virtual void OnLateFrame(Engine&) {}
    // Frame step 3, last: animation evaluation and animation events.
    virtual void OnAnimate(Engine&) {}
    // Frame step 4 (skipped headless).
    virtual void OnRender(Engine&) {}
    // Frame step 5, before deferred destruction: what was destroyed this frame is still in memory.
    virtual void OnFrameEnd(Engine&) {}
};

} // namespace wag
