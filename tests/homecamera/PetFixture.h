#pragma once
// Pets against the shipped content: resources from the source tree, a scratch store (the pet's
// voice reads the effects volume), a deterministic clock, and the sounds and poses in one list.
#include "apps/common/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/store/Store.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace homecam {

class PetFixture : public ::testing::Test {
public:
    std::unique_ptr<wag::Engine> engine;
    std::vector<std::string> heard; // "sound <name>" and "pose <pet> <pose>", in order
    std::filesystem::path dir, oldRoot;
    int listener = 0;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wagwell-pets-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        oldRoot = wag::Resources::Root();
        wag::Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        wag::Store::ResetForTests();
        ASSERT_TRUE(wag::Store::Open(dir / "store.sqlite"));
        wag::Templates::ClearCache();
        wag::RegisterAllTypes();
        engine = std::make_unique<wag::Engine>(wag::EngineOptions{.deterministic = true, .headless = true});
        listener = wag::Events::AddListener([this](std::string_view kind, const wag::Json& f) {
            if (kind == "sound_played" && f.contains("name"))
                heard.push_back("sound " + f["name"].get<std::string>());
            if (kind == "pet_pose")
                heard.push_back("pose " + f["pet"].get<std::string>() + " " + f["pose"].get<std::string>());
        });
    }
    void TearDown() override {
        wag::Events::RemoveListener(listener);
        engine.reset();
        wag::Templates::ClearCache();
        wag::Store::ResetForTests();
        wag::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    void Seconds(double s) { Frames(int(std::lround(s * 60))); }
};

} // namespace homecam
