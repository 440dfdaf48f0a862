// Under AddressSanitizer the GL tests end without LeakSanitizer's exit check: stopping the software
// GL driver's threads there crashes LeakSanitizer's tracer (run by ctest), failing runs whose tests
// all passed. Memory errors are still caught while the tests run; leaks are checked by every other
// suite.
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define WAGWELL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WAGWELL_ASAN 1
#endif
#endif

#ifdef WAGWELL_ASAN
namespace {
class EndWithoutExitLeakCheck : public ::testing::Environment {
public:
    void TearDown() override {
        const bool passed = ::testing::UnitTest::GetInstance()->Passed();
        std::printf("[  %s  ] (ended before the exit leak check)\n", passed ? "PASSED" : "FAILED");
        std::fflush(nullptr);
        std::_Exit(passed ? 0 : 1);
    }
};
const auto* const g_end = ::testing::AddGlobalTestEnvironment(new EndWithoutExitLeakCheck);
} // namespace
#endif
