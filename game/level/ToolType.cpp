/*
 * Gives the engine's enum table a text name for each tool slot, stored under the type id of
 * ToolType. The numbers are written out here a second time and nothing ties them to the enum, so a
 * new or renumbered slot has to be changed in both places.
 */
#include "game/level/ToolType.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

void RegisterToolTypeNames() {
    // Each pair must equal its enumerator: "SOAP" maps to 5, the value of ToolType::SOAP. A
    // mismatch would still compile, and the word would then select another slot.
    wag::EnumNames::Register(typeid(ToolType), {
                                                   {"SPRAYER", 1},
                                                   {"NAIL_CLIPPERS", 2},
                                                   {"NAIL_COVER", 3},
                                                   {"HEALING_CREAM", 4},
                                                   {"SOAP", 5},
                                                   {"VACUUMER", 6},
                                                   {"TRIMMER", 7},
                                                   {"NEWSPAPERS", 8},
                                                   {"XRAY_SCANNER", 9},
                                                   {"PERFUME", 10},
                                                   {"PAD_DECAL", 11},
                                                   {"CALLUS_REMOVER", 12},
                                                   {"CHOPSTICKS", 13},
                                                   {"TONGS", 14},
                                                   {"BANDAGE", 15},
                                                   {"COMB", 16},
                                                   {"FLOSS", 17},
                                                   {"EXTRACTOR", 18},
                                               });
}
