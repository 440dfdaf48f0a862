// Pictures, materials and meshes by resource path: one copy per path while held, a missing file
// reported on every request, and a file put right on disk picked up by the next request.
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wag {
namespace {

namespace fs = std::filesystem;

// An ofstream does not create folders, so they are made first. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before a loader opens the file.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct Loader {
    const char* name;
    // Returning shared_ptr<const void> lets one test body serve every kind; the pointer still
    // shares ownership and compares by address.
    std::function<std::shared_ptr<const void>(const std::string& path)> load;
    // Puts a good file for `path` under the root.
    std::function<void(const fs::path& root, const std::string& path)> write;
};

// Every test starts with an empty resource root of its own, with the process id in its name so
// that test processes running side by side stay apart. TearDown must put the usual root back,
// since it is set for the whole process.
class LoadersTest : public ::testing::TestWithParam<Loader> {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("wagwell-loaders-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        Resources::SetRoot(m_root);
    }
    void TearDown() override {
        Resources::SetRoot(WAGWELL_RESOURCES_DIR);
        fs::remove_all(m_root);
    }
    fs::path m_root;
};

TEST_P(LoadersTest, SharedByPathWhileHeldAndMissingFilesReportedEachTime) {
    const Loader& loader = GetParam();
    const std::string path = std::string("Loaded/") + loader.name;
    LogCapture log;
    EXPECT_EQ(loader.load(path), nullptr);
    // The second request must look at the disk again; a remembered failure would also stop the
    // file written below from being found.
    EXPECT_EQ(loader.load(path), nullptr);
    EXPECT_EQ(log.ErrorCount(), 2u) << "each request for a missing file says so";
    EXPECT_TRUE(log.HasError(path));

    loader.write(m_root, path);
    log.Clear();
    auto first = loader.load(path);
    ASSERT_TRUE(first) << "a fixed file loads without a restart";
    EXPECT_EQ(loader.load(path), first);
    // No file exists under this name, so the result is null, which differs from first and adds the
    // single error counted below.
    EXPECT_NE(loader.load(path + "Other"), first);
    EXPECT_EQ(log.ErrorCount(), 1u) << "only the other, missing path";

    std::weak_ptr<const void> watch = first;
    // The copies returned inside the checks above are gone by now, so this drops the last owner
    // outside the loader.
    first.reset();
    EXPECT_TRUE(watch.expired()) << "the cache alone must not keep a copy alive";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadersTest,
    ::testing::Values(
        Loader{"Sprite", [](const std::string& p) { return Sprite::Load(p); },
               [](const fs::path& root, const std::string& p) {
                   fs::create_directories((root / p).parent_path());
                   // A failed ASSERT here leaves only the lambda; the test itself then stops at
                   // its own check that the file loads.
                   ASSERT_TRUE(SavePng(Image(2, 2, {255, 0, 0, 255}), (root / (p + ".png")).string()));
               }},
        Loader{"Material", [](const std::string& p) { return Material::Load(p); },
               [](const fs::path& root, const std::string& p) {
                   WriteText(root / (p + ".json"), R"({"color": [1, 0, 0, 1]})");
               }},
        Loader{"Mesh", [](const std::string& p) { return LoadMeshAsset(p); },
               [](const fs::path& root, const std::string& p) {
                   // The smallest useful mesh: three corners and one triangle, whose indices count
                   // from 1 in this format.
                   WriteText(root / (p + ".obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
               }}),
    [](const auto& p) { return std::string(p.param.name); });

// Uses the parameterised fixture only for its temporary root; GetParam must not be called here, as
// a TEST_F has no parameter.
TEST_F(LoadersTest, AMaterialNestedTooDeepIsRefusedNamingItsFile) {
    // Copying or printing a value that deep would overflow the stack; the loader never builds it.
    WriteText(m_root / "Deep.json",
              "{\"color\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    LogCapture log;
    EXPECT_EQ(Material::Load("Deep"), nullptr);
    EXPECT_TRUE(log.HasError("material Deep: arrays and objects nest deeper than"));
}

TEST(PrimitiveMeshes, SharedPerNameAndSize) {
    PrimitiveSize big;
    big.radius = 2;
    auto sphere = LoadMeshAsset("sphere");
    ASSERT_TRUE(sphere);
    // The first sphere is still held, so the same name and size must give the same object, while a
    // radius of 2 or another name must not.
    EXPECT_EQ(LoadMeshAsset("sphere"), sphere);
    EXPECT_NE(LoadMeshAsset("sphere", big), sphere);
    EXPECT_NE(LoadMeshAsset("box"), sphere);
}

} // namespace
} // namespace wag
