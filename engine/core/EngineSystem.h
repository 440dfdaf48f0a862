#pragma once
// A module that takes part in the frame (input, scene loads, physics, tweens, animation, render).
// The engine calls each phase on every system in the order they were added.
namespace wag {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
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
};

} // namespace wag
