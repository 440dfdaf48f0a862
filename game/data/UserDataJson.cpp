// The stored form of the player record.
#include "game/data/RecordReader.h"
#include "game/data/UserData.h"

std::string UserData::ToJson() const {
    wag::Json j = wag::Json::object();
    j["current_normal_level"] = current_normal_level;
    j["current_special_level"] = current_special_level;
    j["money"] = money;
    j["unlocked_tools"] = unlocked_tools;
    j["unlocked_decors"] = unlocked_decors;
    j["unlocked_frames"] = unlocked_frames;
    j["next_gift_time"] = next_gift_time.ToText();
    j["first_open_time"] = first_open_time.ToText();
    j["reward_video_watched"] = reward_video_watched;
    return j.dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text, std::string& error) {
    wag::Json j = wag::Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    UserData user;
    RecordReader reader(j, RecordReader::Missing::Keep);
    reader.Int("current_normal_level", user.current_normal_level);
    reader.Int("current_special_level", user.current_special_level);
    reader.Int("money", user.money);
    reader.IntList("unlocked_tools", user.unlocked_tools);
    reader.IntList("unlocked_decors", user.unlocked_decors);
    reader.IntList("unlocked_frames", user.unlocked_frames);
    reader.Date("next_gift_time", user.next_gift_time);
    reader.Date("first_open_time", user.first_open_time);
    reader.Int("reward_video_watched", user.reward_video_watched);
    if (!reader.Ok()) {
        error = reader.Error();
        return std::nullopt;
    }
    return user;
}
