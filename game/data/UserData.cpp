/*
 * Answers the progress questions asked of a player record and adds new unlocks to it. The tables
 * of decorations, frames and tools supply ids, slots and prices, while the record holds just the
 * owned ids in unlock order; the templates at the top compare the two, so the item kinds share the
 * same rules. An id or price of 0 means that nothing was found, and the checks further down build
 * on that. Level counters are wrapped only when read, so the stored values keep growing. Unlocking
 * takes no money and saves nothing.
 */
#include "game/data/UserData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/app/Const.h"
#include "game/data/Decors.h"
#include "game/data/Frames.h"
#include "game/data/Tools.h"

#include <algorithm>
#include <limits>

std::function<void()> UserData::OnWatchedRewarded5;
std::function<void()> UserData::OnWatchedRewarded15;

namespace {
bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An id already owned keeps its old place, so unlocking it again does not make it the latest item
// of its slot.
void AddOnce(std::vector<int>& ids, int id) {
    if (!Contains(ids, id)) ids.push_back(id);
}

// 1..count, with multiples of count giving count.
int Wrap(int counter, int count) {
    int id = counter % count;
    // The remainder takes the sign of the counter: with a count of 10, -1 gives -1 and becomes 9
    // here.
    if (id < 0) id += count;
    return id == 0 ? count : id;
}

template <class Table> std::vector<int> Locked(const Table& table, const std::vector<int>& owned) {
    std::vector<int> ids;
    for (const auto& item : table)
        if (!Contains(owned, item.id)) ids.push_back(item.id);
    return ids;
}

// Follows table order, not price. Since 0 stands for "nothing locked", no table item may have the
// id 0.
template <class Table> int FirstLocked(const Table& table, const std::vector<int>& owned) {
    for (const auto& item : table)
        if (!Contains(owned, item.id)) return item.id;
    return 0;
}

template <class Table> int PriceOf(const Table& table, int id) {
    const auto* item = table.Find(id);
    return item ? item->price : 0;
}

// The owned item of the slot unlocked last; ids the table no longer has are passed over.
template <class Table> int LastOwnedForSlot(const Table& table, const std::vector<int>& owned, int slotId) {
    // Walks from the newest unlock back: if 1 and 4 share a slot and the list is 1, 4, the result
    // is 4.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        const auto* item = table.Find(*it);
        if (item && item->slotId == slotId) return item->id;
    }
    return 0;
}
} // namespace

int UserData::GetCurrentLevelId(LevelType levelType) const {
    return levelType == LevelType::SPECIAL ? CurrentSpecialLevelId() : CurrentNormalLevelId();
}
int UserData::CurrentNormalLevelId() const {
    return Wrap(current_normal_level, Const::MAX_NORMAL_LEVEL);
}
int UserData::CurrentSpecialLevelId() const {
    return Wrap(current_special_level, Const::MAX_SPECIAL_LEVEL);
}

std::vector<int> UserData::GetLockedDecors() const {
    return Locked(Decors::data(), unlocked_decors);
}
int UserData::NextDecorId() const {
    return FirstLocked(Decors::data(), unlocked_decors);
}
int UserData::NextDecorPrice() const {
    return PriceOf(Decors::data(), NextDecorId());
}
int UserData::CurrentDecorLevel() const {
    // Counts from 1 for a player who owns nothing, and includes owned ids the table no longer has.
    return int(unlocked_decors.size()) + 1;
}
bool UserData::IsDecorUnlocked(int id) const {
    return Contains(unlocked_decors, id);
}
void UserData::UnlockDecor(int decorId) {
    AddOnce(unlocked_decors, decorId);
}
int UserData::GetDecorForSlot(int slotId) const {
    return LastOwnedForSlot(Decors::data(), unlocked_decors, slotId);
}

std::vector<int> UserData::GetLockedFrames() const {
    return Locked(Frames::data(), unlocked_frames);
}
int UserData::NextFrameId() const {
    return FirstLocked(Frames::data(), unlocked_frames);
}
int UserData::NextFramePrice() const {
    return PriceOf(Frames::data(), NextFrameId());
}
int UserData::CurrentFrameLevel() const {
    return int(unlocked_frames.size()) + 1;
}
bool UserData::IsFrameUnlocked(int id) const {
    return Contains(unlocked_frames, id);
}
void UserData::UnlockFrame(int frameId) {
    AddOnce(unlocked_frames, frameId);
}
int UserData::GetFrameForSlot(int slotId) const {
    return LastOwnedForSlot(Frames::data(), unlocked_frames, slotId);
}

bool UserData::CanBuyUpgrade() const {
    int frame = NextFramePrice();
    int decor = NextDecorPrice();
    // A price of 0 means there is nothing left to buy; without that test any balance would pass
    // once all is owned. With 100 coins, a frame at 150 and a decoration at 80, the decoration
    // alone makes this true.
    return (frame != 0 && money >= frame) || (decor != 0 && money >= decor);
}

bool UserData::IsToolUnlocked(int id) const {
    return Contains(unlocked_tools, id);
}
void UserData::UnlockTool(int toolId) {
    AddOnce(unlocked_tools, toolId);
}
int UserData::GetToolForSlot(int slotId) const {
    return LastOwnedForSlot(Tools::data(), unlocked_tools, slotId);
}

int UserData::GetBasicToolForSlot(int slotId) const {
    for (const auto& tool : Tools::rawData())
        if (tool.slotId == slotId) return tool.id;
    return 0;
}

int UserData::GetRandomGoldenTool() const {
    std::vector<int> locked = Locked(Tools::reward(), unlocked_tools);
    // An empty list has no element to draw, so this must come before the indexing below.
    if (locked.empty()) {
        wag::Log::Error("GetRandomGoldenTool: every reward tool is owned already");
        return 0;
    }
    return locked[size_t(wag::Random::RangeInt(0, int(locked.size())))];
}

bool UserData::AllRewardToolUnlocked() const {
    return FirstLocked(Tools::reward(), unlocked_tools) == 0;
}
bool UserData::AllFreeToolUnlocked() const {
    return FirstLocked(Tools::free(), unlocked_tools) == 0;
}

bool UserData::ShowGiftBox() const {
    // A new record has its creation moment here, so the first box is due without a wait.
    return DateTime::Now() >= next_gift_time;
}

void UserData::RewardedWatched() {
    // Stops at the largest int, because counting past it would be undefined behaviour.
    if (reward_video_watched < std::numeric_limits<int>::max()) ++reward_video_watched;
    if (reward_video_watched != 5 && reward_video_watched != 15) return;
    wag::Events::Emit("rewarded_videos_watched", {{"count", reward_video_watched}});
    // Bound by reference, so the chosen function is not copied.
    const auto& hook = reward_video_watched == 5 ? OnWatchedRewarded5 : OnWatchedRewarded15;
    // The hook is empty until someone sets it, and calling an empty std::function throws.
    if (hook) hook();
}

bool UserData::Init() {
    if (!unlocked_tools.empty()) return false;
    unlocked_tools.push_back(1); // the starting tool
    return true;
}
