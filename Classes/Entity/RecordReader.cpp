/*
 * Reads typed fields out of one JSON row for the entity constructors. Numbers, texts and flags are
 * passed straight to JsonFields. Points, sizes and lists are read as text first and then parsed,
 * so the tables hold them as strings.
 */
#include "Entity/RecordReader.h"

#include "Framework/GTools.h"
#include "Framework/JsonFields.h"
#include "Framework/WexCString.h"
#include "Framework/WexUtils.h"

int RecordReader::readInt(const char* key) const {
    return JsonFields::readInt(_row, key);
}

std::string RecordReader::readText(const char* key) const {
    return JsonFields::readText(_row, key);
}

bool RecordReader::readFlag(const char* key) const {
    return JsonFields::readFlag(_row, key);
}

float RecordReader::readPercent(const char* key) const {
    return JsonFields::readPercent(_row, key);
}

float RecordReader::readTenths(const char* key) const {
    return JsonFields::readTenths(_row, key);
}

engine::Vec2 RecordReader::readPoint(const char* key) const {
    return wex::WexUtils::toPoint(readText(key));
}

engine::Size RecordReader::readSize(const char* key) const {
    return wex::WexUtils::toCCSize(readText(key));
}

std::vector<int> RecordReader::readIdList(const char* key) const {
    const std::string text = readText(key);
    // The word "null" stands for no ids and is caught before the split, which would take it for a
    // number.
    if (text == "null") {
        return {};
    }
    return wex::WexUtils::SplitStringToInt(text, ",");
}

// For "[3,1,2]", seven characters long, the middle five are kept and split into 3, 1 and 2.
std::vector<int> RecordReader::readDotList(const char* key) const {
    const std::string text = readText(key);
    if (text.empty()) {
        return {};
    }
    // The brackets may be any one character each; a text of one character
    // has nothing between them.
    const std::string inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    std::vector<int> dots;
    for (const std::string& piece : GTools::getInstance()->split(inner, ",")) {
        // Order and repeats are kept, so a cut that comes back to dot 3 can list it twice.
        dots.push_back(wex::WexCString::string2Int(piece));
    }
    return dots;
}
