// The home scene is written by resources/Scenes/generate_home.py; a hand edit of the scene alone
// would be lost at the next run of the script.
#include "tests/core/GeneratorCheck.h"

namespace {

TEST(HomeSceneGenerator, CommittedSceneIsWhatTheGeneratorWrites) {
    wag::test::ExpectGeneratorOutputIsCommitted(
        WAGWELL_RESOURCES_DIR, "Scenes/generate_home.py",
        [](const std::string& rel) { return rel == "Scenes/Home.json"; });
}

} // namespace
