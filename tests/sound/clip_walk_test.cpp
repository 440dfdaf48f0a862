// Every clip name the game can ask for loads from the shipped content: the names written in the
// game's code (found by reading its sources now, so a new call is covered the day it is written)
// and the names of the game's sound table.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

using namespace wag;

namespace {

using Request = std::pair<std::string, std::string>; // folder, clip name

// The game's sound table: every effect, and the two pieces of music.
const Request TABLE[] = {
    {"Bgm", "bgm"},
    {"Bgm", "BGM"},
    {"Sfx", "sfx_button_tap"},
    {"Sfx", "Done task"},
    {"Sfx", "Tick V ok"},
    {"Sfx", "pulled out worm"},
    {"Sfx", "Liquid"},
    {"Sfx", "Touch"},
    {"Sfx", "sfx_bop_vecho"},
    {"Sfx", "Nail Clipper"},
    {"Sfx", "Nail Clipper Done"},
    {"Sfx", "Nail Clipper Fail"},
    {"Sfx", "sfx_casing"},
    {"Sfx", "Pop_Flea"},
    {"Sfx", "sfx_nhao_nhoet"},
    {"Sfx", "sfx_dap"},
    {"Sfx", "Bubble"},
    {"Sfx", "sfx_gel"},
    {"Sfx", "sfx_acne"},
    {"Sfx", "Completed"},
    {"Sfx", "get_prize"},
    {"Sfx", "balloon_burst"},
    {"Sfx", "get_money"},
};

// PlaySfx and CacheSfx both fall through to Sfx, so a call name added to the scanner's pattern
// needs its own line here if its clips live in another folder.
std::string FolderOf(const std::string& call) {
    if (call == "PlayBgm") return "Bgm";
    if (call == "PlayVoice") return "Voice";
    return "Sfx";
}

// The string literals of a call's first argument: one literal, or a braced list of them.
std::vector<std::string> LiteralsAt(const std::string& text, size_t pos) {
    // Each part of this pattern is optional, so it matches even when nothing leads the argument,
    // and the match length is what to skip. Group 1 tells a braced list from a single literal:
    // {"a", "b"} gives both names, while "a", "b" gives only a.
    static const std::regex lead(R"(^\s*(?:std::vector<std::string>\s*)?(\{)?)");
    std::smatch m;
    // A named copy, because m keeps iterators into it. Names further than 4000 characters from the
    // parenthesis are not seen.
    const std::string rest = text.substr(pos, 4000);
    std::regex_search(rest, m, lead);
    const bool list = m[1].matched;
    const std::string args = rest.substr(size_t(m.length(0)));
    std::vector<std::string> out;
    static const std::regex literal(R"(^\s*"([^"\\]*)\"\s*,?)");
    std::string tail = args;
    // lm points into tail, so the name is copied out before tail is replaced by what follows the
    // match.
    for (std::smatch lm; std::regex_search(tail, lm, literal); tail = lm.suffix()) {
        out.push_back(lm[1]);
        if (!list) break;
    }
    return out;
}

std::set<Request> RequestsInGameCode() {
    static const std::regex call(R"(\b(PlaySfx|PlayVoice|PlayBgm|CacheSfx)\s*\()");
    // The tap sound is a field's default and not a literal inside a call, so it needs a pattern of
    // its own.
    static const std::regex tapDefault(R"re(m_ButtonTapSfx\s*=\s*"([^"]*)")re");
    std::set<Request> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(WAGWELL_SOURCE_DIR "/game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string text = buf.str();
        // The match ends at the opening parenthesis, so position plus length is where the first
        // argument starts. The text is scanned raw, comments included.
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            for (const std::string& name : LiteralsAt(text, size_t(it->position(0) + it->length(0))))
                out.insert({FolderOf((*it)[1]), name});
        for (std::sregex_iterator it(text.begin(), text.end(), tapDefault), end; it != end; ++it)
            out.insert({"Sfx", (*it)[1]});
    }
    return out;
}

// Guards the scan itself: if it found nothing, the next test could still pass on the table alone.
// bgm and BGM differ only in case and must stay two entries.
TEST(ClipWalk, TheScannerSeesTheCallsTheGameIsKnownToMake) {
    const std::set<Request> found = RequestsInGameCode();
    for (const Request& r : {Request{"Bgm", "bgm"}, Request{"Bgm", "BGM"}, Request{"Sfx", "sfx_button_tap"}})
        EXPECT_TRUE(found.contains(r)) << r.first << "/" << r.second;
}

TEST(ClipWalk, EveryClipTheGameCanAskForLoadsFromTheContent) {
    ASSERT_EQ(AudioDevice::Open(AudioMode::Silent), AudioMode::Silent);
    std::set<Request> wanted = RequestsInGameCode();
    wanted.insert(std::begin(TABLE), std::end(TABLE));
    LogCapture log;
    std::vector<std::string> missing;
    for (const auto& [folder, name] : wanted) {
        const std::string path = "Sounds/" + folder + "/" + name;
        // Requests carry no extension: {"Bgm", "bgm"} becomes Sounds/Bgm/bgm.
        const auto file = Resources::FindWithAny(path, ".wav|.ogg");
        const auto clip = file ? AudioDevice::LoadClip(file->string()) : nullptr;
        // A clip that opens but has no length counts as missing. Failures are gathered, so a
        // single run names them all.
        if (!clip || clip->Length() <= 0) missing.push_back(path);
    }
    AudioDevice::Close();
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string s =
            std::to_string(missing.size()) + " of " + std::to_string(wanted.size()) + " clips do not load:";
        for (const auto& m : missing)
            s += "\n  " + m;
        return s;
    }();
}

} // namespace
