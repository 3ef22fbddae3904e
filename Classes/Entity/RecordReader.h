#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Math.h"

// The one set of rules by which every configuration record reads its row.
// A key that is absent, or holds a value of another JSON kind, reads as the
// kind's empty value; a row that is not an object has no keys at all.
class RecordReader {
public:
    explicit RecordReader(const rapidjson::Value& row) : _row(row) {}

    // A JSON integer within the 32-bit range; else 0.
    int readInt(const char* key) const;
    // A JSON string; else empty.
    std::string readText(const char* key) const;
    // An integer above 0. The literals true and false are not integers.
    bool readFlag(const char* key) const;
    // Fractions stored as integers: hundredths (scales) and tenths (delays).
    float readPercent(const char* key) const;
    float readTenths(const char* key) const;
    // Brace text "{x,y}" and "{w,h}"; unreadable parts give 0.
    engine::Vec2 readPoint(const char* key) const;
    engine::Size readSize(const char* key) const;
    // Brace list "{4,7,9}"; the word "null" gives an empty list.
    std::vector<int> readIdList(const char* key) const;
    // "[3,4,5]": the text between the first and the last character, cut at
    // every ',', each piece read as an integer (empty pieces give 0). An
    // empty text gives no dots.
    std::vector<int> readDotList(const char* key) const;

private:
    const rapidjson::Value& _row;
};
