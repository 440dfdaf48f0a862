#include "game/data/DateTime.h"

#include <cstdio>
#include <ctime>

namespace {
std::optional<DateTime::Seconds>& Pinned() {
    static std::optional<DateTime::Seconds> pinned;
    return pinned;
}

bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
} // namespace

DateTime DateTime::Now() {
    if (Pinned()) return DateTime(*Pinned());
    return DateTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

void DateTime::SetNowForTests(std::optional<Seconds> pinned) {
    Pinned() = pinned;
}

std::string DateTime::ToText() const {
    std::time_t t = std::chrono::system_clock::to_time_t(m_moment);
    std::tm local{};
    localtime_r(&t, &local);
    char text[96]; // roomy enough for any int fields, so the compiler can prove no truncation
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int month, day, year, hour, minute, second;
    if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                     std::chrono::day(unsigned(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // let the zone rules decide, as the writer's clock did
    std::time_t t = std::mktime(&local);
    return DateTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::from_time_t(t)));
}
