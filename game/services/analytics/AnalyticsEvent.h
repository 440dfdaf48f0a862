#pragma once
// What one analytics event carries: parameters keyed by text, each a text or a whole number, in the
// order the caller gave them.
#include <string>
#include <variant>
#include <vector>

using EventValue = std::variant<std::string, int>;

struct EventParam {
    std::string key;
    EventValue value;
    bool operator==(const EventParam&) const = default;
};

using EventParams = std::vector<EventParam>;
