/*
 * Finds the font file once, then opens it on demand and keeps each opened size and weight in one
 * process-wide cache. Get runs the whole chain: cached font, path, library load, library start,
 * open. Each step that fails ends it with null, and nothing is stored, so a later call tries
 * again.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/TtfLoader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace wag::Fonts {

namespace {

constexpr const char* FONT_FILE = "wqy-microhei.ttc";
constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct Cache {
    std::string path;
    bool searched = false;
    bool reported = false;
    bool libraryReported = false; // a missing SDL2_ttf is told once, however often text is asked for
    std::map<std::pair<int, bool>, TTF_Font*> fonts;

    // Fonts must be closed before the library shuts down, and both calls go through library
    // pointers, hence the check that it was loaded.
    ~Cache() {
        Close();
        if (ttf::Loaded() && ttf::WasInit()) ttf::Quit();
    }
    void Close() {
        for (auto& [key, font] : fonts)
            if (font) ttf::CloseFont(font);
        fonts.clear();
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string Search() {
    std::vector<std::string> tried;
    auto exists = [&](const std::string& p) {
        tried.push_back(p);
        // The error_code overload reports an unreadable place as absent instead of throwing.
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec);
    };
    if (const char* res = std::getenv("WAGWELL_RESOURCES"); res && *res) {
        std::string p = std::string(res) + "/fonts/" + FONT_FILE;
        if (exists(p)) return p;
    }
    if (std::string p = std::string("resources/fonts/") + FONT_FILE; exists(p)) return p;
    if (exists(SYSTEM_FONT)) return SYSTEM_FONT;
    std::string list;
    for (const auto& t : tried)
        list += " " + t;
    Log::Error(std::string("font ") + FONT_FILE +
               " not found (install fonts-wqy-microhei or run scripts/setup.sh); tried:" + list);
    return {};
}

} // namespace

const std::string& Path() {
    Cache& c = TheCache();
    if (!c.searched) {
        c.path = Search();
        // Set even when nothing was found, so the search and its error are not repeated for every
        // text.
        c.searched = true;
    }
    return c.path;
}

void Prepare() {
    ttf::LoadSoon();
}

void SetPath(const std::string& path) {
    Cache& c = TheCache();
    // Fonts from the old file would otherwise still be found by size and weight. Pointers handed
    // out by Get earlier are dead after this.
    c.Close();
    c.path = path;
    c.searched = true;
    c.reported = false;
}

TTF_Font* Get(int sizePx, bool bold) {
    Cache& c = TheCache();
    // Sizes of zero or below share the entry for 1 pixel.
    sizePx = std::max(1, sizePx);
    // Weight is part of the key because the bold style is set on the font object itself; sharing
    // one would turn regular text bold too.
    const auto key = std::make_pair(sizePx, bold);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    const std::string& path = Path();
    if (path.empty()) return nullptr;
    if (std::string error; !ttf::Load(error)) {
        if (!c.libraryReported)
            Log::Error("text: cannot load the SDL2_ttf library (" + error + "); no text is drawn");
        c.libraryReported = true;
        return nullptr;
    }
    if (!ttf::WasInit() && ttf::Init() != 0) {
        Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
        return nullptr;
    }
    // Index 0 of the collection is the proportional face.
    TTF_Font* font = ttf::OpenFontIndex(path.c_str(), sizePx, 0);
    if (!font) {
        if (!c.reported) Log::Error("font not opened: " + path + " (" + TTF_GetError() + ")");
        // Mutes repeats until SetPath names another file.
        c.reported = true;
        return nullptr;
    }
    if (bold) ttf::SetFontStyle(font, TTF_STYLE_BOLD);
    c.fonts.emplace(key, font);
    return font;
}

void CloseAll() {
    TheCache().Close();
}

} // namespace wag::Fonts
