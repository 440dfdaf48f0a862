// The home tools, the shelf and their materials are written by resources/Home/Tools/generate.py.
#include "tests/core/GeneratorCheck.h"

namespace {

TEST(Generator, CommittedToolContentIsWhatTheGeneratorWrites) {
    wag::test::ExpectGeneratorOutputIsCommitted(
        WAGWELL_RESOURCES_DIR, "Home/Tools/generate.py", [](const std::string& rel) {
            return rel.starts_with("Home/Tools/") || rel.starts_with("Home/Items/") ||
                   rel.starts_with("Materials/HomeTool");
        });
}

} // namespace
