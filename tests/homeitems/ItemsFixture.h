/*
 * Builds a room for the item tests and records what happens in it as lines of text. SetUp copies
 * the content to a temporary folder, points the resources and the store there and starts a
 * headless engine; BuildRoom then turns the JSON made by Room into objects and fills the slots.
 * From there a test acts and runs frames, events arrive in Record, and the resulting journal is
 * searched for lines, counts and order. TearDown removes the listener, the static records and the
 * folder before the next test.
 */
#pragma once
// A small home room headless: a copy of the game's content (stand-in decoration and frame models,
// so the tests do not hang on the room's art), a scratch store, the real camera controller, slot
// managers and the tool shelf, and one journal of what the player would notice.
#include "apps/common/Boot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"
#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/data/Tools.h"
#include "game/data/User.h"
#include "game/home/camera/CameraControl.h"
#include "game/home/items/ItemManager.h"
#include "game/home/items/ToolManager.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/AudioManager.h"
#include "game/view/Manager.h"
#include "tests/core/RunUntil.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace itemstest {

using Json = nlohmann::ordered_json;

inline Json Vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// The room the tests play in. Station and place positions are arbitrary but far apart, so a camera
// that reached one is plainly not at another.
struct Room {
    static constexpr glm::vec3 UPGRADE_POS{0, 1.6f, 0};
    static constexpr glm::vec3 TOOL_POS{1.3f, 1.45f, 0.6f};
    static constexpr int DECOR_PLACES = 6;
    static constexpr int FRAME_PLACES = 4;

    // A place: the slot object, its model holder (scale 0 while empty), its camera view and effect spot.
    static Json Place(const std::string& type, int n) {
        // Places stand one unit apart: n = 1 gives x = -2 and n = 6 gives x = 3. The decor and
        // frame managers both use these names and positions, so a place has to be reached through
        // its manager, not by name.
        const glm::vec3 at{-3.0f + float(n), 0, -3.0f};
        return {{"name", "Place " + std::to_string(n)},
                {"position", Vec(at)},
                {"components", Json::array({{{"type", type},
                                             {"m_SlotParent", "Holder"},
                                             {"m_CameraPosition", "View"},
                                             {"m_EffectParent", "Effect"},
                                             {"m_ReceiveEffectPrefab", "Home/Items/ReceiveEffect"}}})},
                {"children", Json::array({{{"name", "Holder"}, {"scale", Vec({0, 0, 0})}},
                                          {{"name", "View"}, {"position", Vec({0, 1.2f, 1.5f})}},
                                          {{"name", "Effect"}}})}};
    }
    static Json Manager(const std::string& name, const std::string& manager, const std::string& slot,
                        int places) {
        // Slots and children are filled in step, so the order of m_ItemSlots is the order of the
        // places: entry 0 names Place 1. The entries refer to the children by name, so the two
        // spellings have to agree.
        Json slots = Json::array(), children = Json::array();
        for (int n = 1; n <= places; ++n) {
            slots.push_back("Place " + std::to_string(n));
            children.push_back(Place(slot, n));
        }
        return {{"name", name},
                {"components", Json::array({{{"type", manager}, {"m_ItemSlots", slots}}})},
                {"children", children}};
    }
    // The whole room as one template; `camera` false leaves the camera controller out.
    static std::string Text(bool camera = true) {
        Json children = Json::array();
        children.push_back({{"name", "Main Camera"},
                            {"position", Vec(UPGRADE_POS)},
                            {"components", Json::array({{{"type", "Camera"}}})}});
        children.push_back(
            {{"name", "Upgrade Pos"}, {"position", Vec(UPGRADE_POS)}, {"rotation", Vec({10, 215, 0})}});
        children.push_back(
            {{"name", "Tool Pos"}, {"position", Vec(TOOL_POS)}, {"rotation", Vec({0, 90, 0})}});
        // Without the controller the Main Camera object is still there, so CameraTransform works
        // in both rooms.
        if (camera)
            children.push_back({{"name", "Camera Rig"},
                                {"components", Json::array({{{"type", "CameraControl"},
                                                             {"m_Camera", "../Main Camera"},
                                                             {"m_UpgradeManagerPos", "../Upgrade Pos"},
                                                             {"m_ToolManagerPos", "../Tool Pos"}}})}});
        children.push_back(Manager("Decors", "DecorManager", "DecorSlot", DECOR_PLACES));
        children.push_back(Manager("Frames", "FrameManager", "FrameSlot", FRAME_PLACES));
        // The shelf comes from the content's own template, with name and pose set here. It stands
        // 2.15 in front of Tool Pos, at the same height and z, as a yaw of 90 faces +x.
        children.push_back({{"template", "Home/Items/ToolShelf"},
                            {"name", "Shelf"},
                            {"position", Vec({3.45f, 1.45f, 0.6f})},
                            {"rotation", Vec({0, 90, 0})}});
        return Json({{"name", "Room"}, {"children", children}}).dump();
    }
};

class ItemsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("wagwell-homeitems-" + std::to_string(std::random_device{}()));
        m_res = m_dir / "res";
        m_oldRoot = wag::Resources::Root();
        std::filesystem::create_directories(m_dir);
        std::error_code ec;
        // Linking is quick and takes little space, but a linked file shares its content with the
        // real one. The error code form is used because linking across file systems fails, and
        // that failure is answered below and not thrown.
        std::filesystem::copy(
            WAGWELL_RESOURCES_DIR, m_res,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links, ec);
        if (ec) { // another file system: plain copies
            // The failed attempt may have left some files, and a plain copy stops at a file that
            // already exists.
            std::filesystem::remove_all(m_res);
            std::filesystem::copy(WAGWELL_RESOURCES_DIR, m_res, std::filesystem::copy_options::recursive);
        }
        for (int id = 1; id <= 12; ++id)
            WriteModel("Home/Decors/Decor " + std::to_string(id));
        for (int id = 1; id <= 8; ++id)
            WriteModel("Home/Frames/Frame " + std::to_string(id));
        // These records belong to the process, not the fixture; clearing them here too covers
        // whatever a test outside this fixture left behind.
        ResetStatics();
        wag::Resources::SetRoot(m_res);
        ASSERT_TRUE(wag::Store::Open(m_dir / "store.sqlite"));
        ASSERT_EQ(wag::AudioDevice::Open(wag::AudioMode::Silent), wag::AudioMode::Silent);
        engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        // An object before the first registration: type prototypes must go before the handle registry.
        engine->Destroy(engine->CreateObject("First"));
        wag::RegisterAllTypes();
        AudioManager::CreateFromTemplate();
        m_listener =
            wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) { Record(kind, f); });
        // Collects error lines without failing the test, so a test that expects none has to check
        // errors itself. Errors logged earlier in SetUp are not in the list.
        m_previousSink = wag::Log::SetSink([this](const wag::LogEntry& e) {
            if (e.level == wag::LogLevel::Error) errors.push_back(e.text);
        });
    }
    void TearDown() override {
        // The listener and the sink hold this fixture, so they go first: what the engine's objects
        // report while they are destroyed must not reach the journal. The engine goes before the
        // statics and the content folder, which its objects may still use.
        wag::Events::RemoveListener(m_listener);
        wag::Log::SetSink(m_previousSink);
        engine.reset();
        ResetStatics();
        wag::AudioDevice::Close();
        wag::Resources::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
    }
    // A new class with static state has to be added to this list, or one test's data can show up
    // in the next.
    static void ResetStatics() {
        Tools::ResetForTests();
        Decors::ResetForTests();
        Frames::ResetForTests();
        User::ResetForTests();
        MaxManager::ResetForTests();
        FacebookManager::ResetForTests();
        Lumo::View::Manager::ResetForTests();
        wag::Store::ResetForTests();
        wag::Templates::ClearCache();
    }

    // What a player would notice, one line each.
    void Record(std::string_view kind, const wag::Json& f) {
        // Stays empty for events the journal does not follow, and those are dropped at the end.
        // For example, item decor, id 3 and slot 2 give the line: received decor 3 at 2.
        std::string line;
        if (kind == "item_received")
            line = "received " + f["item"].get<std::string>() + " " + std::to_string(f["id"].get<int>()) +
                   " at " + std::to_string(f["slot"].get<int>());
        else if (kind == "upgrade_bought")
            line = "bought " + f["item"].get<std::string>() + " " + std::to_string(f["id"].get<int>()) +
                   " with " + f["paid"].get<std::string>();
        else if (kind == "camera_station")
            line = "camera " + f["state"].get<std::string>();
        else if (kind == "sound_played" && f.contains("name"))
            line = "sound " + f["name"].get<std::string>();
        else if (kind == "analytics_event") {
            // Parameters follow as key=value, with strings unquoted and other values as JSON: an
            // event buy with id 3 and kind tool reads analytics buy id=3 kind=tool.
            line = "analytics " + f["name"].get<std::string>();
            for (const auto& [key, value] : f["params"].items())
                line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
        } else if (kind == "store_saved")
            line = "saved";
        else if (kind == "vibration")
            line = "vibrate";
        if (!line.empty()) journal.push_back(line);
    }
    void Note(const std::string& line) { journal.push_back(line); }
    bool Saw(const std::string& line) const { return Count(line) > 0; }
    size_t Count(const std::string& line) const {
        return size_t(std::count(journal.begin(), journal.end(), line));
    }
    // Where the line first appears; the journal's size when it never does.
    size_t IndexOf(const std::string& line) const {
        // A missing line counts as later than any present one, so IndexOf(a) < IndexOf(b) also
        // holds when a came and b never did; check Saw(b) as well.
        return size_t(std::find(journal.begin(), journal.end(), line) - journal.begin());
    }

    // A one-object stand-in model, named after its path's last part.
    void WriteModel(const std::string& path) {
        // Home/Decors/Decor 3 gives the name Decor 3; a path without a slash is used whole, since
        // npos + 1 wraps to 0.
        const std::string name = path.substr(path.rfind('/') + 1);
        Write(path + ".json", Json({{"name", name}}).dump());
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = m_res / path;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file); // a hard link: never write through it into the real content
        std::ofstream(file) << text;
    }
    void Remove(const std::string& path) { std::filesystem::remove(m_res / path); }

    // Returns null after noting a failure when the text does not load, so callers have to check.
    wag::SceneObject* Build(const std::string& text) {
        auto tmpl = wag::Templates::FromText(text, "fixture");
        EXPECT_TRUE(tmpl) << "the fixture did not load: " << (errors.empty() ? "" : errors.back());
        return tmpl ? wag::Templates::Instantiate(*tmpl) : nullptr;
    }
    // The room, its slots filled from the player record as the home screen does when it opens.
    void BuildRoom(bool camera = true) {
        // The player record has to be ready before this call, since the slots are filled from it
        // below. A failed ASSERT leaves this function only, not the test that called it.
        room = Build(Room::Text(camera));
        ASSERT_TRUE(room);
        shelf = engine->FindObjectOfType<ToolManager>();
        decors = engine->FindObjectOfType<DecorManager>();
        frames = engine->FindObjectOfType<FrameManager>();
        ASSERT_TRUE(shelf && decors && frames);
        shelf->Setup();
        decors->Setup();
        frames->Setup();
        Frames(1);
        // Drops what the set-up itself reported, so the test's journal starts empty.
        journal.clear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    // Rounded to whole frames at 60 a second: 1.02 gives 61.
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        return wag::test::RunFramesUntil(*engine, condition, limit);
    }

    wag::Transform& CameraTransform() const { return engine->FindByName("Main Camera")->GetTransform(); }
    static float Scale(const ItemSlot& slot) { return slot.m_SlotParent->GetTransform().LocalScale().x; }
    static std::string ModelName(const ItemSlot& slot) { return slot.m_Item ? slot.m_Item->Name() : "none"; }

    std::unique_ptr<wag::Engine> engine;
    // The room and the three managers below are set by BuildRoom and belong to the engine: the
    // pointers are null before that call and dangle once the engine is reset.
    wag::SceneObject* room = nullptr;
    ToolManager* shelf = nullptr;
    DecorManager* decors = nullptr;
    FrameManager* frames = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> errors;

private:
    std::filesystem::path m_dir, m_res, m_oldRoot;
    int m_listener = 0;
    wag::Log::Sink m_previousSink;
};

} // namespace itemstest
