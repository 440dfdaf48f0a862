// Clips and controllers by resource path: one copy per path while held, a missing file reported on
// every request.
#include "engine/anim/AnimController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <functional>
#include <gtest/gtest.h>

namespace wag {
namespace {

// Puts clips and controllers through one test body by hiding each load function behind a common
// signature that returns an untyped shared pointer. The body asks twice for a missing file, then
// twice for a present one, and lastly lets go of the result to see it freed. Every case runs with
// the resource root on the test data.
struct Loader {
    const char* name;
    std::function<std::shared_ptr<const void>(std::string_view path)> load;
    const char* present; // under the test data
};

class AnimLoadersTest : public ::testing::TestWithParam<Loader> {
protected:
    void SetUp() override {
        Resources::SetRoot(WAGWELL_TEST_DATA_DIR);
        RegisterAnimationComponents();
    }
    // Runs even when an ASSERT ends the test body early, so later tests get the usual root back.
    void TearDown() override { Resources::SetRoot(WAGWELL_RESOURCES_DIR); }
};

TEST_P(AnimLoadersTest, SharedByPathWhileHeldAndMissingFilesReportedEachTime) {
    const Loader& loader = GetParam();
    LogCapture log;
    EXPECT_EQ(loader.load("Anim/Absent"), nullptr);
    EXPECT_EQ(loader.load("Anim/Absent"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 2u) << "each request for a missing file says so";

    // Drops the two expected errors so that the count below covers just the successful loads.
    log.Clear();
    auto first = loader.load(loader.present);
    ASSERT_TRUE(first);
    EXPECT_EQ(loader.load(loader.present), first);
    EXPECT_EQ(log.ErrorCount(), 0u);
    std::weak_ptr<const void> watch = first;
    // This was the last strong reference; the second load's result was a temporary.
    first.reset();
    EXPECT_TRUE(watch.expired()) << "the cache alone must not keep a copy alive";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimLoadersTest,
    ::testing::Values(Loader{"Clip", [](std::string_view p) { return AnimationClip::Load(p); }, "Anim/Slide"},
                      Loader{"Controller", [](std::string_view p) { return AnimController::Load(p); },
                             "Anim/Pet"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace wag
