#pragma once
// A small treatment scene for one grabbing tool: a camera looking along +Z, the parts on the plane
// z = 0 facing it, the drag surface in front of them, a bare level controller with a tutorial
// bubble, and the real tool template. Input is a scripted finger; what the player would hear and
// feel (effects by name, vibrations) and the tutorial texts shown go into one journal.
#include "apps/common/Boot.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "engine/ui/UiText.h"
#include "game/level/GameController.h"
#include "game/level/TaskController.h"
#include "game/ui/AudioManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace tooltest {

using Json = nlohmann::ordered_json;

inline Json Vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// A shipped template (a tool, a level) made into the scene; null, with a failure, when it does not load.
inline wag::SceneObject* InstantiateShipped(const std::string& path) {
    auto tmpl = wag::Templates::Load(path);
    if (!tmpl) {
        ADD_FAILURE() << path << " does not load";
        return nullptr;
    }
    return wag::Templates::Instantiate(*tmpl);
}

// A shipped tool, checked to be a tool template with a task bar icon, made into the scene.
inline wag::SceneObject* InstantiateShippedTool(const std::string& path) {
    auto tmpl = wag::Templates::Load(path);
    if (!tmpl) {
        ADD_FAILURE() << path << " does not load";
        return nullptr;
    }
    EXPECT_TRUE(TaskController::IsToolTemplate(*tmpl)) << path;
    EXPECT_FALSE(TaskController::IconOf(*tmpl).Empty()) << path << ": no task bar icon";
    return wag::Templates::Instantiate(*tmpl);
}

// Where the levels hold the paw with claws out beside the table (its frame keeps the world's axes).
inline constexpr glm::vec3 NAIL_PAW_AT{-2.6f, 1.0f, -4.0f};

// The clawed paw as level `level` has it, taken from the level file so the claws are the shipped
// ones, placed at NAIL_PAW_AT.
inline Json NailPawOf(int level) {
    std::ifstream in(std::string(WAGWELL_RESOURCES_DIR) + "/Level/Level " + std::to_string(level) + ".json");
    const Json file = Json::parse(in);
    for (const Json& child : file["children"][0]["children"])
        if (child.value("name", "") == "Nail Paw") {
            Json paw = child;
            paw["position"] = Vec(NAIL_PAW_AT);
            paw["rotation"] = Vec({0, 0, 0});
            return paw;
        }
    ADD_FAILURE() << "level " << level << " has no \"Nail Paw\"";
    return Json::object();
}

// The scene, written as a template so the parts are the shipped ones.
struct SceneText {
    static constexpr float QUAD_Z = -0.8f;
    static constexpr float QUAD_THICKNESS = 0.01f;
    // Where the finger's ray meets the drag surface: its face towards the camera.
    static constexpr float QUAD_FACE = QUAD_Z - QUAD_THICKNESS / 2;
    Json children = Json::array();

    SceneText() {
        children.push_back({{"name", "Main Camera"},
                            {"tag", "MainCamera"},
                            {"position", Vec(CAMERA)},
                            {"components", Json::array({{{"type", "Camera"}, {"m_FieldOfView", 60}}})}});
        children.push_back(
            {{"name", "Game"},
             {"components", Json::array({{{"type", "GameController"}, {"m_tutorial", "Tutorial"}}})},
             {"children",
              Json::array(
                  {{{"name", "Tutorial"},
                    {"children", Json::array({{{"name", "Label"},
                                               {"components", Json::array({{{"type", "UiText"}}})}}})}}})}});
        children.push_back({{"name", "Quad"},
                            {"tag", "Quad"},
                            {"position", Vec({0, 1, QUAD_Z})},
                            {"components", Json::array({{{"type", "BoxCollider"},
                                                         {"m_Size", Vec({6, 6, QUAD_THICKNESS})}}})}});
        // A quad faces its +Z: turned round, it faces the camera.
        children.push_back(
            {{"name", "PlaneTouch"},
             {"tag", "Quad"},
             {"position", Vec({0, 1, QUAD_Z - 0.01f})},
             {"rotation", Vec({0, 180, 0})},
             {"scale", Vec({6, 6, 1})},
             {"components",
              Json::array({{{"type", "MeshCollider"}, {"m_Primitive", "quad"}, {"enabled", false}}})}});
    }

    static constexpr glm::vec3 CAMERA{0, 1, -2};
    // Parts stand out of the plane z = 0 towards the camera.
    static Json Facing(glm::vec3 lean = {0, 0, 0}) { return Vec({-90 + lean.x, lean.y, lean.z}); }

    SceneText& Add(Json node) {
        children.push_back(std::move(node));
        return *this;
    }
    SceneText& Hole(const std::string& name, glm::vec2 at, bool solid = false) {
        Json node = {{"template", solid ? "Game/Tools/Parts/SolidHole" : "Game/Tools/Parts/Hole"},
                     {"name", name},
                     {"position", Vec({at.x, at.y, 0})},
                     {"rotation", Facing()}};
        if (!solid) node["children"] = Json::array({{{"name", "Pos"}, {"tag", "Pos"}}});
        return Add(node);
    }
    SceneText& Worm(const std::string& name, const std::string& hole, glm::vec2 at,
                    glm::vec3 lean = {0, 0, 0}, float delay = 0) {
        return Add({{"template", "Game/Tools/Parts/Worm"},
                    {"name", name},
                    {"position", Vec({at.x, at.y, 0})},
                    {"rotation", Facing(lean)},
                    {"components", Json::array({{{"type", "WormController"},
                                                 {"hole", "/" + hole},
                                                 {"photFX", "/" + hole + "/Splash"},
                                                 {"delayAnim", delay}}})}});
    }
    SceneText& Solid(const std::string& name, const std::string& kind, glm::vec2 at) {
        Hole(name + " Hole", at, true);
        return Add(
            {{"template", "Game/Tools/Parts/" + kind},
             {"name", name},
             {"position", Vec({at.x, at.y, -0.03f})},
             {"rotation", Facing()},
             {"components", Json::array({{{"type", "WormController"}, {"hole", "/" + name + " Hole"}}})}});
    }
    SceneText& Tick(const std::string& name, glm::vec2 at, bool hidden = false) {
        return Add({{"template", "Game/Tools/Parts/Tick"},
                    {"name", name},
                    {"position", Vec({at.x, at.y, 0})},
                    {"rotation", Facing()},
                    {"components",
                     Json::array({{{"type", "VeChoController"}, {"autoEnableSphereCollider", !hidden}}})}});
    }
    // The tool, resting at `rest`, working in this scene's view, free to move in a wide box.
    SceneText& Tool(const std::string& path, glm::vec3 rest) {
        const bool pliers =
            path.find("Tool 14") != std::string::npos || path.find("Tool 24") != std::string::npos;
        Json box = {{"minX", -3}, {"maxX", 3}, {"minY", -2}, {"maxY", 4}, {"minZ", -3}, {"maxZ", 3}};
        Json limit = box;
        limit["type"] = "LimitScript";
        Json own = {{"type", pliers ? "KimController" : "NhipController"},
                    {"m_CameraPosition", Vec(CAMERA)},
                    {"m_CameraRotation", Vec({0, 0, 0})},
                    {"m_CameraFov", 60}};
        Json node = {{"template", path},
                     {"name", "Tool"},
                     {"position", Vec(rest)},
                     {"components", Json::array({own, limit})}};
        if (!pliers) {
            Json tweezers = box;
            tweezers["type"] = "TweezerController";
            node["overrides"] = Json::array({{{"path", "Nhip"}, {"components", Json::array({tweezers})}}});
        }
        return Add(node);
    }
    std::string Text() const { return Json({{"name", "Fixture"}, {"children", children}}).dump(); }
};

class ToolFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        m_root = wag::Resources::Root();
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        wag::Templates::ClearCache();
        wag::RegisterAllTypes();
        m_storeDir = std::filesystem::temp_directory_path() /
                     ("wagwell-tools-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_storeDir);
        wag::Store::ResetForTests();
        wag::Store::Open(m_storeDir / "store.sqlite");
        ASSERT_EQ(wag::AudioDevice::Open(wag::AudioMode::Silent), wag::AudioMode::Silent);
        StartRun();
        m_listener = wag::Events::AddListener([this](std::string_view kind, const wag::Json& fields) {
            if (kind == "sound_played" && fields.contains("name"))
                journal.push_back("sfx " + fields["name"].get<std::string>());
            else if (kind == "vibration")
                journal.push_back("vibrate");
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(m_listener);
        engine.reset();
        wag::Store::ResetForTests();
        wag::AudioDevice::Close();
        wag::Templates::ClearCache();
        wag::Resources::SetRoot(m_root);
        std::filesystem::remove_all(m_storeDir);
    }

    // A fresh run of the game, for each case of a table.
    void StartRun() {
        engine.reset();
        input = wag::ScriptedInput();
        engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        engine->Service<wag::InputSystem>().SetSource(&input);
        AudioManager::CreateFromTemplate();
        journal.clear();
        m_lastTutorial.clear();
        tool.Reset();
    }

    // Makes the scene, and brings the tool in as the level would.
    void Build(const SceneText& scene) {
        auto tmpl = wag::Templates::FromText(scene.Text(), "fixture");
        ASSERT_TRUE(tmpl) << "the fixture did not load";
        ASSERT_TRUE(wag::Templates::Instantiate(*tmpl));
        tool = engine->FindObjectOfType<TaskController>();
        ASSERT_TRUE(tool);
        tool->UseTool(GameController::TOOL_IN_POS, GameController::TOOL_IN_TIME);
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
            Tutorial();
        }
    }
    void Seconds(double s) { Frames(int(s / FRAME + 0.5)); }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10) {
        for (int i = 0; i < int(seconds / FRAME) && !condition(); ++i)
            Frames(1);
        return condition();
    }

    // By name, or a path below a named object ("Hole A/Pos").
    wag::SceneObject* Find(const std::string& path) const {
        const size_t cut = path.find('/');
        wag::SceneObject* o = engine->FindByName(path.substr(0, cut), true);
        if (o && cut != std::string::npos) o = o->FindChild(path.substr(cut + 1));
        if (!o) ADD_FAILURE() << "no " << path;
        return o;
    }
    glm::vec3 WorldOf(const std::string& path) const {
        const wag::SceneObject* o = Find(path);
        return o ? o->GetTransform().Position() : glm::vec3(0);
    }
    static glm::vec2 Screen(glm::vec3 world) {
        return glm::vec2(wag::Camera::Main()->WorldToScreenPoint(world));
    }
    // The screen point over a place on the drag surface.
    static glm::vec2 OnQuad(glm::vec2 xy) { return Screen({xy.x, xy.y, SceneText::QUAD_FACE}); }
    // Where the pointer's ray meets the drag surface now.
    glm::vec3 QuadPoint(glm::vec2 px) const {
        const wag::Ray ray = wag::Camera::Main()->ScreenPointToRay(px);
        const float t = (SceneText::QUAD_FACE - ray.origin.z) / ray.direction.z;
        return ray.At(t);
    }

    // One pointer step a frame along the line from the current place to `to`.
    // `each` looks at the world after every step.
    void Glide(glm::vec2 to, int frames = 10, const std::function<void()>& each = {}) {
        const glm::vec2 from = m_pointer;
        for (int i = 1; i <= frames; ++i) {
            m_pointer = from + (to - from) * (float(i) / float(frames));
            input.Move(m_pointer);
            Frames(1);
            if (each) each();
        }
    }
    void Press(glm::vec2 at) {
        m_pointer = at;
        input.Press(at);
        Frames(1);
    }
    void Release() {
        input.Release();
        Frames(1);
    }
    // Moves the finger along the drag surface by dx (world x), a step a frame.
    void SlideX(float dx, int steps = 8) {
        const glm::vec3 from = QuadPoint(m_pointer);
        for (int i = 1; i <= steps; ++i) {
            m_pointer = OnQuad({from.x + dx * float(i) / float(steps), from.y});
            input.Move(m_pointer);
            Frames(1);
        }
    }
    // Drags the tool from where it is until its aim point covers `target`.
    void DragToolOver(glm::vec3 target) {
        Press(Screen(tool->GetTransform().Position()));
        Glide(Screen(target), 12);
    }

    // Each new text the tutorial bubble shows, as a journal line.
    void Tutorial() {
        GameController* gc = GameController::instance();
        if (!gc || !gc->m_tutorial) return;
        auto* label = gc->m_tutorial->GetComponentInChildren<wag::UiText>(true);
        if (label && label->Text() != m_lastTutorial) {
            m_lastTutorial = label->Text();
            journal.push_back("tutorial " + m_lastTutorial);
        }
    }
    size_t Count(const std::string& line) const {
        return size_t(std::count(journal.begin(), journal.end(), line));
    }

    std::vector<std::string> journal; // before the engine: its teardown may still play sounds
    wag::ScriptedInput input;
    std::unique_ptr<wag::Engine> engine;
    wag::Ref<TaskController> tool;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_storeDir;
    int m_listener = 0;
    glm::vec2 m_pointer{0};
    std::string m_lastTutorial;
};

} // namespace tooltest
