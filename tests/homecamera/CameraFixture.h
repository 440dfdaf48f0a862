/*
 * Builds a room in code in which camera moves can be run frame by frame and measured. SetUp
 * creates the camera and the stations, starts the camera on the normal one, hands them all to the
 * controller and begins recording station events. A test then runs frames and compares the camera
 * with a station through the distance and angle helpers, or reads the recorded list. The objects
 * belong to the engine, and the fixture only keeps plain pointers to them.
 */
#pragma once
// A tiny home room for the camera: the camera, its six stations and the controller, built in code.
// The clock is deterministic (1/60 s a frame), the pointer is scripted, and the "camera_station"
// events are collected in order.
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/home/camera/CameraControl.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace homecam {

// The remainder lies between 0 and 360, and anything over 180 is measured the other way round: 350
// and 10 differ by 340, which gives 20.
inline float AngleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

// Rotations are compared by where they point, so Euler spellings of one pose agree.
inline float RotationGap(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.7071 gives 45 and, doubled, 90 degrees. The absolute value makes q and -q, which are the
    // same rotation, agree; the cap at 1 keeps a rounding excess from turning acos into NaN.
    return glm::degrees(2 *
                        std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

class CameraFixture : public ::testing::Test {
public:
    wag::Engine engine{{.deterministic = true, .headless = true}};
    wag::ScriptedInput input;
    wag::SceneObject* camera = nullptr;
    wag::SceneObject *normal = nullptr, *normalFade = nullptr, *special = nullptr, *specialFade = nullptr,
                     *tool = nullptr, *upgrade = nullptr;
    CameraControl* control = nullptr;
    std::vector<std::string> stations;
    int listener = 0;

    void SetUp() override {
        engine.Service<wag::Screen>().sizePx = {640, 1136};
        engine.Service<wag::InputSystem>().SetSource(&input);
        camera = engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<wag::Camera>()->m_FieldOfView = 60;
        normal = Station("Normal", {0, 1.3f, -2.0f}, {15, 0, 0});
        normalFade = Station("Normal Fade", {0, 1.0f, -0.6f}, {12, 0, 0});
        special = Station("Special", {2.2f, 1.4f, 1.8f}, {8, 0, 0});
        specialFade = Station("Special Fade", {2.2f, 1.1f, 3.9f}, {6, 0, 0});
        tool = Station("Tool", {1.3f, 1.45f, 0.6f}, {0, 90, 0});
        upgrade = Station("Upgrade", {0.6f, 1.6f, 0.4f}, {10, 215, 0});
        // With the camera on this pose, Off(normal) and Turned(normal) start at about zero.
        Place(camera, normal);
        // The callback reads the fixture's pointers when it runs, so the camera and all stations
        // must have been created by then.
        control =
            engine.CreateObject("Camera Control")->AddComponent<CameraControl>([this](CameraControl& c) {
                c.m_Camera = camera;
                c.m_NormalLevelPos = normal;
                c.m_NormalFadePos = normalFade;
                c.m_SpecialLevelPos = special;
                c.m_SpecialFadePos = specialFade;
                c.m_ToolManagerPos = tool;
                c.m_UpgradeManagerPos = upgrade;
            });
        listener = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "camera_station") stations.push_back(f["state"].get<std::string>());
        });
    }
    // The listener holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { wag::Events::RemoveListener(listener); }

    wag::SceneObject* Station(const char* name, glm::vec3 pos, glm::vec3 euler) {
        wag::SceneObject* o = engine.CreateObject(name);
        o->GetTransform().SetPosition(pos);
        o->GetTransform().SetEulerAngles(euler);
        return o;
    }
    // Copies the pose once; moving the station afterwards does not move the object.
    static void Place(wag::SceneObject* o, wag::SceneObject* at) {
        o->GetTransform().SetPosition(at->GetTransform().Position());
        o->GetTransform().SetRotation(at->GetTransform().Rotation());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    // Rounds to the nearest frame: 2.5 seconds are 150 frames, and less than half a frame runs
    // none.
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }

    wag::Transform& Cam() { return camera->GetTransform(); }
    // Compare through AngleGap, so that 359 and 1 count as 2 degrees apart.
    float Yaw() { return Cam().LocalEulerAngles().y; }
    // How far the camera is from a station's pose: metres and degrees.
    float Off(wag::SceneObject* station) {
        return glm::distance(Cam().Position(), station->GetTransform().Position());
    }
    float Turned(wag::SceneObject* station) {
        return RotationGap(Cam().Rotation(), station->GetTransform().Rotation());
    }

    // Puts the camera in the upgrade view, panning, at the given yaw.
    void Panning(float yaw, int direction = 1) {
        // Takes position and pitch from the upgrade station and replaces only the yaw. The state
        // is set directly and no frame is run, so the first frame after this call already starts
        // in the upgrade state.
        Place(camera, upgrade);
        const glm::vec3 e = Cam().LocalEulerAngles();
        Cam().SetLocalEulerAngles({e.x, yaw, e.z});
        control->m_State = CameraState::UPGRADE;
        control->m_CamDirection = direction;
    }
};

} // namespace homecam
