// A stored player record from any bytes: reading refuses what it cannot take with a reason, and a
// record it takes answers every progress question and writes itself back to a text that reads
// back to the same record.
#include "FuzzSupport.h"
#include "game/data/UserData.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* what, const std::string& detail) {
    if (holds) return;
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// Every question the screens ask of a loaded record, then the changes they make to it.
void Ask(UserData& u) {
    for (LevelType type : {LevelType::NORMAL, LevelType::SPECIAL})
        (void)u.GetCurrentLevelId(type);
    (void)u.GetLockedDecors(), (void)u.NextDecorPrice(), (void)u.CurrentDecorLevel();
    (void)u.GetLockedFrames(), (void)u.NextFramePrice(), (void)u.CurrentFrameLevel();
    (void)u.CanBuyUpgrade(), (void)u.ShowGiftBox();
    for (int slot = 0; slot <= 8; ++slot)
        (void)u.GetDecorForSlot(slot), (void)u.GetFrameForSlot(slot), (void)u.GetToolForSlot(slot),
            (void)u.GetBasicToolForSlot(slot);
    if (!u.AllRewardToolUnlocked()) u.UnlockTool(u.GetRandomGoldenTool());
    (void)u.AllFreeToolUnlocked();
    u.UnlockDecor(u.NextDecorId());
    u.UnlockFrame(u.NextFrameId());
    u.RewardedWatched();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto user = UserData::FromJson(fuzz::Text(data, size), error);
    if (!user) {
        Require(!error.empty(), "a refused record gives no reason", "");
        return 0;
    }
    user->Init();
    Ask(*user);
    const std::string saved = user->ToJson();
    auto again = UserData::FromJson(saved, error);
    Require(again.has_value(), "a record written cannot be read back", saved + " (" + error + ")");
    Require(again->ToJson() == saved, "a record read back writes differently", saved);
    return 0;
}
