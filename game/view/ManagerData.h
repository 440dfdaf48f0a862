#pragma once
// One request to open a scene: its payload and callbacks, carried across the frames it loads in.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace Lumo::View {

using Callback = std::function<void()>;

struct ManagerData {
    std::any data;
    Callback onShown;
    Callback onHidden;
    uint32_t scene = 0; // engine id of the loaded scene
    std::string sceneName;
};

} // namespace Lumo::View
