#pragma once
// Reads the members of one JSON object into record fields, checking each type. The first problem is
// kept as a message naming the member and quoting a short prefix of the value; later reads then do
// nothing. Parse the text with JsonText::Parse, which bounds its nesting.
#include "engine/core/Events.h"

#include <string>
#include <vector>

class DateTime;

class RecordReader {
public:
    // Tables must spell out every member; a saved player record may predate some (they keep their value).
    enum class Missing { Fail, Keep };

    RecordReader(const wag::Json& object, Missing missing) : m_object(object), m_missing(missing) {}

    void Int(const char* name, int& out);
    void String(const char* name, std::string& out);
    void IntList(const char* name, std::vector<int>& out);
    void Date(const char* name, DateTime& out);

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

private:
    const wag::Json* Member(const char* name);
    void Fail(const char* name, const std::string& what);

    const wag::Json& m_object;
    Missing m_missing;
    std::string m_error;
};
