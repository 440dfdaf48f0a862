/*
 * Reads typed members out of one JSON object. Each reading method gets its value from Member,
 * checks the type and only then writes the target, so a failed read leaves the field as it was.
 * The first failure sets m_error, after which Member answers null; callers can thus read all
 * members in a row and check Ok once at the end.
 */
#include "game/data/RecordReader.h"

#include "engine/resources/JsonText.h"
#include "game/data/DateTime.h"

#include <limits>

namespace {
// A value quoted in a message: a short prefix, since a damaged file may put megabytes there.
std::string Shown(const wag::Json& j) {
    return wag::JsonText::Preview(j);
}

// Unsigned values are compared as unsigned, because one too large for long long would change in
// the conversion: 18446744073709551615 would become -1 and pass. Floating-point values are refused
// even when whole, such as 3.0.
bool IsInt(const wag::Json& j) {
    if (j.is_number_unsigned())
        return j.get<unsigned long long>() <= unsigned(std::numeric_limits<int>::max());
    if (!j.is_number_integer()) return false;
    auto v = j.get<long long>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}
} // namespace

const wag::Json* RecordReader::Member(const char* name) {
    if (!Ok()) return nullptr;
    auto it = m_object.find(name);
    if (it == m_object.end()) {
        // With Missing::Keep an absent member also answers null but leaves Ok() true, so the
        // caller's field keeps its value and reading goes on.
        if (m_missing == Missing::Fail) Fail(name, "is missing");
        return nullptr;
    }
    return &*it;
}

void RecordReader::Fail(const char* name, const std::string& what) {
    // The text doubles as the failure flag that Ok tests, so it must never be empty.
    m_error = std::string("member \"") + name + "\" " + what;
}

void RecordReader::Int(const char* name, int& out) {
    const wag::Json* j = Member(name);
    if (!j) return;
    if (!IsInt(*j)) return Fail(name, "should be a whole number, got " + Shown(*j));
    out = j->get<int>();
}

void RecordReader::String(const char* name, std::string& out) {
    const wag::Json* j = Member(name);
    if (!j) return;
    if (!j->is_string()) return Fail(name, "should be a string, got " + Shown(*j));
    out = j->get<std::string>();
}

void RecordReader::IntList(const char* name, std::vector<int>& out) {
    const wag::Json* j = Member(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, "should be an array of whole numbers, got " + Shown(*j));
    // Collected aside first, so a list like [1, 2, "x"] fails without leaving 1 and 2 in out.
    std::vector<int> values;
    for (const auto& item : *j) {
        if (!IsInt(item)) return Fail(name, "should hold whole numbers only, got " + Shown(item));
        values.push_back(item.get<int>());
    }
    out = std::move(values);
}

void RecordReader::Date(const char* name, DateTime& out) {
    const wag::Json* j = Member(name);
    if (!j) return;
    // A value that is not a string and a string that is not a valid date share one message.
    auto moment = j->is_string() ? DateTime::Parse(j->get<std::string>()) : std::nullopt;
    if (!moment) return Fail(name, "should be a date \"MM/dd/yyyy HH:mm:ss\", got " + Shown(*j));
    out = *moment;
}
