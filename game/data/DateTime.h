#pragma once
// A moment of the player record, kept to the second because the stored text has no fraction. Stored
// as local time in the fixed pattern "MM/dd/yyyy HH:mm:ss" so a save reads the same in every locale.
// The clock and the zone are the device's (wag::Device), so pinned runs store the same text anywhere.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    using Seconds = std::chrono::sys_seconds;

    DateTime() = default;
    explicit DateTime(Seconds moment) : m_moment(moment) {}

    // The device clock's moment; unit tests can pin it here without an engine.
    static DateTime Now();
    static void SetNowForTests(std::optional<Seconds> pinned);

    // "MM/dd/yyyy HH:mm:ss" in local time.
    std::string ToText() const;
    // The same pattern read back as local time; none for anything else, including 02/30 and years
    // outside 1900..2199 (a damaged save's year 9999 would overflow the system clock).
    static std::optional<DateTime> Parse(std::string_view text);

    DateTime AddMinutes(int minutes) const { return DateTime(m_moment + std::chrono::minutes(minutes)); }
    Seconds Moment() const { return m_moment; }

    auto operator<=>(const DateTime&) const = default;

private:
    Seconds m_moment{};
};
