#pragma once
// Sits on the newspaper's animated model; the swat clip's event calls PlaySfx as the paper lands.
#include "engine/core/Component.h"

class MagazineScript : public wag::Component {
public:
    static constexpr const char* SLAP_SFX = "sfx_dap";
    void PlaySfx();
};
