// The settings family's scenes are written by resources/Scenes/generate_settings.py; a hand edit of
// a scene alone would be lost at the next run of the script.
#include "tests/core/GeneratorCheck.h"

namespace {

TEST(SettingsSceneGenerator, CommittedScenesAreWhatTheGeneratorWrites) {
    wag::test::ExpectGeneratorOutputIsCommitted(
        WAGWELL_RESOURCES_DIR, "Scenes/generate_settings.py", [](const std::string& rel) {
            return rel == "Scenes/Settings.json" || rel == "Scenes/PrivacySetting.json" ||
                   rel == "Scenes/DebugSettings.json" || rel == "Scenes/YourData.json";
        });
}

} // namespace
