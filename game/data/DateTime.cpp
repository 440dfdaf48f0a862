/*
 * Converts between moments and the fixed local-time text of the player record, and supplies the
 * current moment. ToText and Parse mirror each other, both going through the device's zone. Parse
 * works in stages, first the length and separators, then the digits, then the ranges, and each
 * stage relies on the one before it.
 */
#include "game/data/DateTime.h"

#include "engine/platform/Device.h"

#include <cstdio>

namespace {
// The pin is shared by the whole program; while it holds a value, Now answers that and does not
// ask the device, until an empty optional is set.
std::optional<DateTime::Seconds>& Pinned() {
    static std::optional<DateTime::Seconds> pinned;
    return pinned;
}

// Years a stored date may name. Everything in between converts through the system clock's
// nanosecond ticks (1678 to 2262) at any zone offset; a year past that would overflow it.
constexpr int FIRST_YEAR = 1900;
constexpr int LAST_YEAR = 2199;
// Checks 1 January 1899 and 1 January 2201, which leaves a full spare year on each side of the
// accepted range for the zone offset.
static_assert(std::chrono::system_clock::time_point::min() <
                  std::chrono::sys_days(std::chrono::year(FIRST_YEAR - 1) / 1 / 1) &&
              std::chrono::sys_days(std::chrono::year(LAST_YEAR + 2) / 1 / 1) <
                  std::chrono::system_clock::time_point::max());

// Indexes text without a bounds check, so the caller must have checked its length. Signs and
// spaces are refused, leading zeros are fine: "08" gives 0, then 0 * 10 + 8 = 8. With the four
// digits used at most here, out cannot overflow.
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
    return DateTime(wag::Device::Now());
}

void DateTime::SetNowForTests(std::optional<Seconds> pinned) {
    Pinned() = pinned;
}

std::string DateTime::ToText() const {
    const std::chrono::local_seconds local = wag::Device::ToLocal(m_moment);
    // floor goes back to the earlier midnight even for moments before 1970, where a plain cast
    // would round up to the next one. That keeps local - day between zero and 24 hours, as the
    // time fields need.
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(local - day);
    char text[96]; // roomy enough for any int fields, so the compiler can prove no truncation
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", unsigned(date.month()),
                  unsigned(date.day()), int(date.year()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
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
    // Two digits give at most 99, which month and day hold unchanged, so a month 13 or a 02/30
    // reaches ok() as written and is refused there.
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                     std::chrono::day(unsigned(day))};
    // Digits alone cannot give a negative number, so the time fields need upper bounds only. This
    // must come before the conversion below, which expects a real date within the supported years.
    if (year < FIRST_YEAR || year > LAST_YEAR || !date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::chrono::local_seconds local{std::chrono::local_days(date).time_since_epoch() +
                                           std::chrono::hours(hour) + std::chrono::minutes(minute) +
                                           std::chrono::seconds(second)};
    return DateTime(wag::Device::FromLocal(local));
}
