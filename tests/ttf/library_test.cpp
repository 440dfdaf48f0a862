// SDL2_ttf is loaded with the first font, not with the program; without it text draws nothing and
// says so once. One test, in order: the library can be loaded only once per process.
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "engine/render/TtfLoader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <link.h>
#include <string>

namespace wag {
namespace {

// Whether a file whose name holds `part` is mapped into this process.
bool Mapped(const std::string& part) {
    bool found = false;
    auto visit = [](dl_phdr_info* info, size_t, void* data) {
        auto* args = static_cast<std::pair<const std::string*, bool*>*>(data);
        if (info->dlpi_name && std::string(info->dlpi_name).find(*args->first) != std::string::npos)
            *args->second = true;
        return 0;
    };
    std::pair<const std::string*, bool*> args{&part, &found};
    dl_iterate_phdr(visit, &args);
    return found;
}

bool Blank(const Image& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(), [](uint8_t v) { return v == 0; });
}

TEST(TtfLibrary, LoadsWithTheFirstFontAndItsAbsenceOnlyBlanksText) {
    if (Fonts::Path().empty()) GTEST_SKIP() << "font missing: run scripts/setup.sh";
    ASSERT_FALSE(ttf::Loaded());
    EXPECT_FALSE(Mapped("libSDL2_ttf")) << "the program links SDL2_ttf: its library chain loads at start";

    {
        SCOPED_TRACE("no library");
        ttf::SetLibraryNamesForTests({"libwagwell-no-such-ttf.so"});
        Fonts::Prepare(); // the answer comes from the other thread
        LogCapture log;
        for (int size : {24, 48, 24}) {
            const TextLayout text = LayoutText("Wagwell", {size}, 200, {}, false, 60);
            EXPECT_FALSE(text.ok);
            EXPECT_EQ(text.image.width, 200);
            EXPECT_EQ(text.image.height, 60);
            EXPECT_TRUE(Blank(text.image));
        }
        EXPECT_EQ(Fonts::Get(24, true), nullptr);
        ASSERT_EQ(log.ErrorCount(), 1u) << "told once, however often text is asked for";
        EXPECT_TRUE(log.HasError("SDL2_ttf")) << log.Entries().front().text;
        EXPECT_TRUE(log.HasError("libwagwell-no-such-ttf.so")) << log.Entries().front().text;
        EXPECT_FALSE(ttf::Loaded());
        EXPECT_FALSE(Mapped("libSDL2_ttf"));
    }

    {
        SCOPED_TRACE("the usual library");
        ttf::SetLibraryNamesForTests({});
        LogCapture log;
        const TextLayout text = LayoutText("Wagwell", {48}, 0, {}, false);
        EXPECT_TRUE(text.ok) << "a later font tries again";
        EXPECT_FALSE(Blank(text.image));
        EXPECT_GT(text.contentSize.x, 0);
        EXPECT_TRUE(ttf::Loaded());
        EXPECT_TRUE(Mapped("libSDL2_ttf"));
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
}

} // namespace
} // namespace wag
