#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "Framework/JsonFields.h"

// How the lists turn a table into records: one record per element of a root
// array, in array order; any other root gives none.
namespace RecordTable {

template <typename Record, typename... Extra>
std::vector<std::unique_ptr<Record>> readAll(const rapidjson::Value* table, const Extra&... extra) {
    std::vector<std::unique_ptr<Record>> records;
    if (!JsonFields::isTable(table)) {
        return records;
    }
    for (const rapidjson::Value& row : table->GetArray()) {
        records.push_back(std::make_unique<Record>(row, extra...));
    }
    return records;
}

// Keyed by the id that `idOf` reads from a record; the first row of an id
// stays and later rows with the same id are dropped.
template <typename Record, typename IdOf>
std::map<int, std::unique_ptr<Record>> readById(const rapidjson::Value* table, IdOf idOf) {
    std::map<int, std::unique_ptr<Record>> records;
    for (std::unique_ptr<Record>& record : readAll<Record>(table)) {
        const int id = idOf(*record);
        records.try_emplace(id, std::move(record));
    }
    return records;
}

// The first record in file order that matches, or null.
template <typename Record, typename Match>
const Record* findFirst(const std::vector<std::unique_ptr<Record>>& records, Match match) {
    for (const std::unique_ptr<Record>& record : records) {
        if (match(*record)) {
            return record.get();
        }
    }
    return nullptr;
}

template <typename Record>
const Record* findById(const std::map<int, std::unique_ptr<Record>>& records, int id) {
    const auto found = records.find(id);
    return found == records.end() ? nullptr : found->second.get();
}

// The matching records sorted by their Index, ascending (not a stable sort).
template <typename Record, typename Match>
std::vector<const Record*> selectByIndex(const std::vector<std::unique_ptr<Record>>& records, Match match) {
    std::vector<const Record*> selected;
    for (const std::unique_ptr<Record>& record : records) {
        if (match(*record)) {
            selected.push_back(record.get());
        }
    }
    std::sort(selected.begin(), selected.end(),
              [](const Record* a, const Record* b) { return a->Index < b->Index; });
    return selected;
}

} // namespace RecordTable
