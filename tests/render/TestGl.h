#pragma once
// One hidden window and renderer for a whole test process, or none where no GL context can be
// made. Kept for the process: closing the context unloads the GL driver, and what it allocated
// would then show up as leaks with no stack under the sanitizers.
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace wag::test {

struct TestGl {
    Window* window = nullptr;
    Renderer* renderer = nullptr;
};

// Made on the first call with the given size; later calls return the same pair.
TestGl& SharedTestGl(int width, int height);

} // namespace wag::test
