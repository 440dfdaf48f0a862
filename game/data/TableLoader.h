#pragma once
// Loads one table file ("Data/Tools" -> resources/Data/Tools.json): an array of objects, one record
// each. Any fault fails the whole table with one error naming the file, and the table stays empty:
// half a table would hand out wrong prices and slots without anyone noticing.
#include "engine/core/Log.h"
#include "game/data/RecordReader.h"
#include "game/data/RecordTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TableLoader {

// The objects of the file, or none after logging why.
std::optional<std::vector<wag::Json>> ReadObjects(std::string_view path);
void Fail(std::string_view path, const std::string& why);

// Record::Read(RecordReader&) maps the members.
template <class Record> std::vector<Record> Load(std::string_view path) {
    auto objects = ReadObjects(path);
    if (!objects) return {};
    std::vector<Record> records;
    RecordTable<Record> ids;
    for (size_t i = 0; i < objects->size(); ++i) {
        RecordReader reader((*objects)[i], RecordReader::Missing::Fail);
        Record record;
        record.Read(reader);
        if (!reader.Ok()) {
            Fail(path, "record " + std::to_string(i + 1) + ": " + reader.Error());
            return {};
        }
        if (!ids.Add(record)) {
            Fail(path,
                 "record " + std::to_string(i + 1) + ": id " + std::to_string(record.id) + " is used twice");
            return {};
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Fills a table's rows and id map.
template <class Record>
void Fill(std::string_view path, std::vector<Record>& rawData, RecordTable<Record>& data) {
    rawData = Load<Record>(path);
    data.Clear();
    for (const auto& record : rawData)
        data.Add(record);
}

// The state behind one static table class: loads on first use, again after Reset().
template <class Record> struct LazyTable {
    bool loaded = false;
    std::vector<Record> rawData;
    RecordTable<Record> data;

    void Load(std::string_view path) {
        loaded = true;
        Fill(path, rawData, data);
    }
    LazyTable& Ensure(std::string_view path) {
        if (!loaded) Load(path);
        return *this;
    }
    void Reset() { *this = LazyTable{}; }
};

} // namespace TableLoader
