// A data table file from any bytes (the first byte picks the table): a table that loads answers
// every lookup the game makes of it, and a refused one is empty, never half filled.
#include "FuzzSupport.h"
#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/data/NormalLevels.h"
#include "game/data/Partners.h"
#include "game/data/SpecialLevels.h"
#include "game/data/Tools.h"
#include "game/data/UserData.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The content the harness reads: the real tables, with the one under test replaced by the input.
const fs::path& Content() {
    static const fs::path dir = fuzz::ScratchDir() / "content";
    return dir;
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Rows and ids agree: every row is found by its id, and nothing else is.
template <class Rows, class Table> void CheckIndex(const Rows& rows, const Table& table) {
    Require(rows.size() == table.size(), "the id map holds every row once");
    for (const auto& row : rows)
        Require(table.Has(row.id) && table.Find(row.id)->id == row.id, "a row is found by its id");
}

void AskLevels(const std::vector<int>& ids) {
    for (int id : ids) {
        (void)NormalLevels::GetPetModelId(id), (void)NormalLevels::GetReceiveToolId(id);
        (void)NormalLevels::HasTip(id), (void)NormalLevels::IsSpecialLevelNext(id);
        (void)NormalLevels::Reward(id), (void)NormalLevels::Tip(id), (void)NormalLevels::PrefabId(id);
        (void)SpecialLevels::GetPetModelId(id), (void)SpecialLevels::Reward(id);
    }
}

// What a player record asks of the shop tables.
void AskShop() {
    UserData u;
    for (const auto& d : Decors::rawData())
        u.UnlockDecor(d.id);
    (void)u.NextDecorPrice(), (void)u.NextFramePrice(), (void)u.CanBuyUpgrade();
    for (const auto& t : Tools::rawData())
        (void)u.GetToolForSlot(t.slotId), (void)u.GetBasicToolForSlot(t.slotId),
            (void)Tools::IsFreeTool(t.id);
    if (!u.AllRewardToolUnlocked()) (void)u.GetRandomGoldenTool();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    fs::create_directories(Content());
    fs::copy(fs::path(WAGWELL_RESOURCES_DIR) / "Data", Content() / "Data", fs::copy_options::recursive);
    wag::Resources::SetRoot(Content());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const FILES[] = {"Tools",       "Decors",       "Frames",
                                        "NormalLevel", "SpecialLevel", "Partner"};
    const size_t table = data[0] % std::size(FILES);
    fuzz::WriteFile(Content() / "Data" / (std::string(FILES[table]) + ".json"),
                    fuzz::Text(data + 1, size - 1));
    switch (table) {
    case 0:
        Tools::ResetForTests();
        Tools::LoadData();
        CheckIndex(Tools::rawData(), Tools::data());
        Require(Tools::free().size() + Tools::reward().size() == Tools::data().size(),
                "every tool is free or a reward");
        break;
    case 1:
        Decors::ResetForTests();
        Decors::LoadData();
        CheckIndex(Decors::rawData(), Decors::data());
        break;
    case 2:
        Frames::ResetForTests();
        Frames::LoadData();
        CheckIndex(Frames::rawData(), Frames::data());
        break;
    case 3:
        NormalLevels::ResetForTests();
        NormalLevels::LoadData();
        CheckIndex(NormalLevels::rawData(), NormalLevels::data());
        break;
    case 4:
        SpecialLevels::ResetForTests();
        SpecialLevels::LoadData();
        CheckIndex(SpecialLevels::rawData(), SpecialLevels::data());
        break;
    default:
        Partners::ResetForTests();
        Partners::LoadData();
        break;
    }
    AskLevels({-1, 0, 1, 56, 57});
    AskShop();
    return 0;
}
