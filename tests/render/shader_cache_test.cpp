// Programs kept as driver binaries between runs: the second build of a program comes from the
// cache and draws the same, and whatever is wrong with a kept file only costs a compile.
#include "GlFixture.h"

#include "engine/render/Gl.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

namespace wag::test {
namespace {

namespace fs = std::filesystem;

// A folder that does not exist gives an empty list, so tests can count files before the cache has
// written any.
std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
    return files;
}

// Drivers may offer no binaries at all (the cache then only compiles).
bool DriverKeepsBinaries() {
    GLint formats = 0;
    gl::GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    gl::CheckErrors("binary formats");
    return formats > 0;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& data) {
    // The temporary stream closes at the end of this statement, so the new content is in the file
    // before the next build looks at it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << data;
}

// Gives each test a cache folder of its own, so file counts start from nothing and no test sees
// another's programs.
class ShaderCacheTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so it must be asked
        // about here before GL is used.
        if (IsSkipped()) return;
        if (!DriverKeepsBinaries()) GTEST_SKIP() << "this driver offers no program binaries";
        // The random number keeps test processes running side by side out of each other's folder.
        // The folder is not created here.
        m_folder = fs::temp_directory_path() / ("wagwell-shaders-" + std::to_string(std::random_device{}()));
        ShaderCache::SetFolder(m_folder);
    }
    void TearDown() override {
        // Without an override the folder comes from the environment again. This also runs after a
        // skipped SetUp, and the error code keeps a failed removal from throwing.
        ShaderCache::SetFolder(std::nullopt);
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    // Name and sources stay the same, so the defines alone decide whether two calls ask for the
    // same program.
    static std::unique_ptr<ShaderProgram> Sprite(std::string_view defines = {}) {
        return ShaderProgram::Create("sprite", shaders::SPRITE_VS, shaders::SPRITE_FS, defines);
    }
    // Half-transparent text-like quads over a cleared target, through a renderer of its own.
    static Image DrawWith(Renderer& r) {
        r.SetTargetSize({SIZE, SIZE});
        r.Clear(Color(0.2f, 0.4f, 0.6f));
        // Four texels: opaque red, half-clear green, half-clear blue, opaque white. Both plain and
        // blended pixels are thus part of the comparison.
        const uint8_t checker[16] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 128, 255, 255, 255, 255};
        // The quad holds a bare pointer to this texture, so it has to live until the drawing is
        // done.
        auto tex = Texture::FromPixels(2, 2, checker);
        UiQuad a = UiQuad::FromRect({8, 8, 64, 64});
        a.texture = tex.get();
        UiQuad b = UiQuad::FromRect({40, 40, 80, 60});
        b.color = Color(1, 1, 0, 0.5f);
        r.DrawUi({SIZE, SIZE}, {a, b});
        return r.ReadPixels();
    }
    fs::path m_folder;
};

TEST_F(ShaderCacheTest, TheSecondBuildComesFromTheCacheAndDrawsTheSame) {
    auto first = Sprite();
    ASSERT_TRUE(first);
    ASSERT_EQ(Files(m_folder).size(), 1u) << "kept for the next run";
    EXPECT_FALSE(first->FromCache());
    auto second = Sprite();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->FromCache());
    EXPECT_NE(second->Location("uMvp"), -1) << "its uniforms are there";
    EXPECT_FALSE(Sprite("#define UNUSED 1\n")->FromCache()) << "other text, other program";
    // One file for the plain sprite and one for the variant with the extra define; the cached
    // build in between added none.
    EXPECT_EQ(Files(m_folder).size(), 2u);

    // One renderer compiled, one from the files: the same pixels.
    ShaderCache::SetFolder(fs::path());
    // The empty path turns the cache off while this renderer is created, so it has to compile. The
    // folder is put back before the second one is created.
    auto compiled = Renderer::Create();
    ShaderCache::SetFolder(m_folder);
    auto cached = Renderer::Create();
    ASSERT_TRUE(compiled && cached);
    const Image want = DrawWith(*compiled);
    const Image got = DrawWith(*cached);
    EXPECT_EQ(got.pixels, want.pixels);
    // Two blank pictures would also be equal. The first point lies inside the first quad and the
    // other is near the far corner, so a difference proves that something was drawn.
    EXPECT_NE(want.At(20, 20), want.At(SIZE - 4, SIZE - 4)) << "the quads showed";
    EXPECT_TRUE(gl::CheckErrors("shader cache"));
}

TEST_F(ShaderCacheTest, ADamagedFileIsCompiledAgainAndReplaced) {
    struct Case {
        const char* what;
        // Gets the content of the file under test and that of another program's file, and returns
        // what is to be written over the first.
        std::function<std::string(const std::string& kept, const std::string& other)> damage;
    };
    const Case cases[] = {
        {"empty", [](const std::string&, const std::string&) { return std::string(); }},
        {"not ours", [](const std::string&, const std::string&) { return std::string(512, 'x'); }},
        {"cut short",
         [](const std::string& kept, const std::string&) { return kept.substr(0, kept.size() / 2); }},
        {"another program's", [](const std::string&, const std::string& other) { return other; }},
        {"in a format the driver does not take",
         [](const std::string& kept, const std::string&) {
             // The layout the cache writes: a text mark, the key's length and text, the format.
             const size_t mark = kept.find('\n') + 1;
             uint64_t keySize = 0;
             // Copied byte by byte because the length follows a text of arbitrary size and need
             // not be aligned for a 64-bit read.
             std::memcpy(&keySize, kept.data() + mark, sizeof keySize);
             std::string bad = kept;
             const uint32_t format = 0xdead;
             // The format sits behind the mark, the 8-byte length and the key: with a mark of 10
             // bytes and a key of 100 that is offset 118. Everything before it stays valid, so the
             // format alone is wrong.
             std::memcpy(bad.data() + mark + sizeof keySize + keySize, &format, sizeof format);
             return bad;
         }},
        {"refused by the driver",
         [](const std::string& kept, const std::string&) {
             std::string bad = kept;
             // Turning over just the last 16 bytes keeps the size and the front of the file, so
             // the damage lies in the tail.
             for (size_t i = bad.size() - 16; i < bad.size(); ++i)
                 bad[i] = char(~bad[i]);
             return bad;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Starting from an empty folder, the first build leaves exactly one file. The file added
        // by the second build can then be found as the one that is not the first, without knowing
        // how the cache names its files.
        fs::remove_all(m_folder, ec);
        ASSERT_TRUE(Sprite("#define OTHER 1\n"));
        const std::vector<fs::path> others = Files(m_folder);
        ASSERT_EQ(others.size(), 1u);
        const std::string other = Read(others.front());
        ASSERT_TRUE(Sprite());
        fs::path kept;
        for (const fs::path& f : Files(m_folder))
            if (f != others.front()) kept = f;
        ASSERT_FALSE(kept.empty());
        // Read has returned the whole content before Write is entered, so opening the file for
        // writing cannot empty it too early.
        Write(kept, c.damage(Read(kept), other));

        auto rebuilt = Sprite();
        ASSERT_TRUE(rebuilt);
        EXPECT_FALSE(rebuilt->FromCache());
        EXPECT_NE(rebuilt->Location("uMvp"), -1);
        EXPECT_TRUE(gl::CheckErrors("damaged shader cache")) << "a refused binary leaves no GL error behind";
        EXPECT_TRUE(Sprite()->FromCache()) << "the compile wrote a good file over the bad one";
    }
}

TEST_F(ShaderCacheTest, TurnedOffItWritesNothing) {
    ShaderCache::SetFolder(fs::path());
    EXPECT_TRUE(ShaderCache::Folder().empty());
    EXPECT_FALSE(Sprite()->FromCache());
    // Built twice on purpose: had the first build kept anything, this one would come from the
    // cache.
    EXPECT_FALSE(Sprite()->FromCache());
    EXPECT_TRUE(Files(m_folder).empty());
}

// The folder by the environment, the way the XDG rules and our own switch say.
TEST(ShaderCacheFolder, ComesFromTheEnvironment) {
    struct Case {
        const char *own, *xdg, *home; // null: unset
        const char* want;
    };
    // An empty variable counts like an unset one and hands over to the next: our own, then XDG,
    // then .cache under the home folder. The word off, or having none of the three, gives the
    // empty path, which means no cache.
    const Case cases[] = {
        {"/own", "/xdg", "/home/p", "/own"},
        {"off", "/xdg", "/home/p", ""},
        {"", "/xdg", "/home/p", "/xdg/wagwell/shaders"},
        {nullptr, "", "/home/p", "/home/p/.cache/wagwell/shaders"},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"WAGWELL_SHADER_CACHE", "XDG_CACHE_HOME", "HOME"};
    // Copies, since setenv may invalidate what getenv returned. The optional tells a variable that
    // was unset from one that was set to nothing.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    // A folder set by the program wins over the environment, so it has to be cleared before the
    // variables can show any effect.
    ShaderCache::SetFolder(std::nullopt);
    for (const Case& c : cases) {
        const char* values[] = {c.own, c.xdg, c.home};
        for (int i = 0; i < 3; ++i)
            values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(ShaderCache::Folder(), fs::path(c.want))
            << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-");
    }
    ShaderCache::SetFolder(fs::path("/set"));
    EXPECT_EQ(ShaderCache::Folder(), fs::path("/set")) << "what the program sets wins";
    ShaderCache::SetFolder(std::nullopt);
    // Variables that were unset at the start are unset again, not set to an empty text, so later
    // tests in this process find the environment as it was.
    for (int i = 0; i < 3; ++i)
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

} // namespace
} // namespace wag::test
