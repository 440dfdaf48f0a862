// The room's content is written by resources/Home/generate_room.py: a fresh run must give exactly
// the committed files, and nothing it no longer writes may linger.
#include "tests/core/GeneratorCheck.h"

namespace {

// Files the generator owns: its folders and its material families.
bool Owned(const std::string& rel) {
    for (const char* dir : {"Home/Room/", "Home/Decors/", "Home/Frames/", "Sprites/Pictures/"})
        if (rel.starts_with(dir)) return true;
    for (const char* prefix : {"Materials/Room", "Materials/Decor", "Materials/Frame"})
        if (rel.starts_with(prefix)) return true;
    return false;
}

TEST(RoomGenerator, CommittedRoomContentIsWhatTheGeneratorWrites) {
    wag::test::ExpectGeneratorOutputIsCommitted(WAGWELL_RESOURCES_DIR, "Home/generate_room.py", Owned);
}

} // namespace
