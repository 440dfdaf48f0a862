#pragma once
// Everything the game remembers about the player, and the progress questions asked of it. Callers
// change fields, then call User::Save().
#include "engine/core/Events.h"
#include "game/data/DateTime.h"
#include "game/data/LevelType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StoredUserData;

class UserData {
public:
    // The sound range of the counters; a stored value outside it is clamped on load. The level
    // bounds leave room to count on without overflow long after anyone could finish that many.
    static constexpr int MAX_LEVEL_COUNTER = 1'000'000;
    static constexpr int MAX_MONEY = 1'000'000'000;

    // A new player; both dates are the creation moment.
    UserData() : UserData(DateTime::Now()) {}
    explicit UserData(DateTime created) : next_gift_time(created), first_open_time(created) {}

    // Members in stored order.
    int current_normal_level = 1; // 1 + completed normal levels; grows past the last template
    int current_special_level = 1;
    int money = 0;
    std::vector<int> unlocked_tools; // in unlock order
    std::vector<int> unlocked_decors;
    std::vector<int> unlocked_frames;
    DateTime next_gift_time; // the gift box is offered from this local time on
    DateTime first_open_time;
    int reward_video_watched = 0;

    // Levels: the counter wrapped onto the level templates (57 plays level 1).
    int GetCurrentLevelId(LevelType levelType) const;
    int CurrentNormalLevelId() const;
    int CurrentSpecialLevelId() const;

    // Decorations and frames are bought in table order; 0 id and price once all are owned.
    std::vector<int> GetLockedDecors() const;
    int NextDecorId() const;
    int NextDecorPrice() const;
    int CurrentDecorLevel() const;
    bool IsDecorUnlocked(int id) const;
    void UnlockDecor(int decorId);
    int GetDecorForSlot(int slotId) const;

    std::vector<int> GetLockedFrames() const;
    int NextFrameId() const;
    int NextFramePrice() const;
    int CurrentFrameLevel() const;
    bool IsFrameUnlocked(int id) const;
    void UnlockFrame(int frameId);
    int GetFrameForSlot(int slotId) const;

    bool CanBuyUpgrade() const;

    bool IsToolUnlocked(int id) const;
    void UnlockTool(int toolId);
    int GetToolForSlot(int slotId) const;      // last owned tool of the slot, 0 when none
    int GetBasicToolForSlot(int slotId) const; // first tool of the slot in the table, owned or not
    int GetRandomGoldenTool() const;           // ask AllRewardToolUnlocked() first
    bool AllRewardToolUnlocked() const;
    bool AllFreeToolUnlocked() const;

    bool ShowGiftBox() const;

    // Counts a watched video and tells the attribution service at 5 and 15. Does not save.
    void RewardedWatched();
    // The attribution manager sets these when it starts.
    static std::function<void()> OnWatchedRewarded5;
    static std::function<void()> OnWatchedRewarded15;

    // Gives the starting tool to a record without tools; true when it changed the record.
    bool Init();

    // The stored form: one compact JSON object, members in the order above.
    std::string ToJson() const;
    // Member by member: each sound member is kept, a damaged one keeps its initial value and is
    // named in `damaged`, as is a value clamped into its range.
    static StoredUserData Read(std::string_view text);
    // Only a wholly sound text: members missing from it keep their initial values; any damage gives
    // none and the reasons in `error`.
    static std::optional<UserData> FromJson(std::string_view text, std::string& error);
};

struct StoredUserData {
    UserData data;
    // One line per problem, naming the member ("member \"money\" should be a whole number, got
    // \"9000\""), or the text as a whole when it is not a JSON object.
    std::vector<std::string> damaged;
    // Members the text does not have (an older save); they keep their initial values.
    std::vector<std::string> missing;
};
