// A template or scene file from any bytes: loading must refuse what is wrong with a message, and
// whatever it accepts must instantiate and live a few frames with every game type registered.
#include "FuzzSupport.h"
#include "apps/common/Boot.h"
#include "engine/core/Engine.h"
#include "engine/resources/Template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    wag::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto t = wag::Templates::FromText(fuzz::Text(data, size), "fuzz.json");
    if (!t) return 0;
    {
        wag::Engine engine({.deterministic = true, .headless = true});
        if (t->IsSceneFile())
            wag::Templates::InstantiateScene(*t, engine.CreateScene("Fuzz"));
        else
            wag::Templates::Instantiate(*t);
        for (int i = 0; i < 3; ++i)
            engine.RunFrame();
    }
    // Nested templates it named from the content stay cached, as in the game; nothing else is kept.
    wag::Resources::ReleaseUnused();
    return 0;
}
