#pragma once
// Records by id that still enumerate in file order.
#include "engine/core/Log.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

template <class Record> class RecordTable {
public:
    // False (and nothing added) when the id is taken.
    bool Add(const Record& record) {
        if (!m_index.emplace(record.id, m_rows.size()).second) return false;
        m_rows.push_back(record);
        return true;
    }
    void Clear() {
        m_rows.clear();
        m_index.clear();
    }

    bool Has(int id) const { return m_index.contains(id); }
    const Record* Find(int id) const {
        auto it = m_index.find(id);
        return it == m_index.end() ? nullptr : &m_rows[it->second];
    }

    // For callers that promise the id exists: a missing one is logged and reads as a blank record.
    const Record& Get(int id, std::string_view table) const {
        if (const Record* found = Find(id)) return *found;
        wag::Log::Error(std::string(table) + " has no record with id " + std::to_string(id));
        static const Record blank{};
        return blank;
    }

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

private:
    std::vector<Record> m_rows;
    std::unordered_map<int, size_t> m_index;
};
