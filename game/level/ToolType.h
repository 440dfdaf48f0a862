#pragma once
// The tool slots a level asks for. A slot is also the tools table's slotId: the player may own
// several tools for one slot, and the level shows the one unlocked last.
#include <cstdint>
#include <string>

enum class ToolType : int32_t {
    SPRAYER = 1,
    NAIL_CLIPPERS = 2,
    NAIL_COVER = 3,
    HEALING_CREAM = 4,
    SOAP = 5,
    VACUUMER = 6,
    TRIMMER = 7,
    NEWSPAPERS = 8,
    XRAY_SCANNER = 9,
    PERFUME = 10,
    PAD_DECAL = 11,
    CALLUS_REMOVER = 12,
    CHOPSTICKS = 13,
    TONGS = 14,
    BANDAGE = 15,
    COMB = 16,
    FLOSS = 17,
    EXTRACTOR = 18,
};

// Lets templates write a slot by name ("SOAP") as well as by number.
void RegisterToolTypeNames();
