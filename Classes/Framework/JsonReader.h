#pragma once

#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "Framework/Singleton.h"

// Parses each configuration file once and keeps the document for the life
// of the process. A file that is missing or does not parse is kept as a
// document without value, which readers take as a table without records;
// it is not read again. Each such table, and one whose root is not an array,
// gets one warning line naming it and the fault.
class JsonReader : public wex::Singleton<JsonReader> {
public:
    // Never null; the reader keeps ownership. Paths are compared exactly.
    rapidjson::Document* open(const std::string& path);

    // How many files were read so far (each path once).
    int filesRead() const { return _filesRead; }

private:
    std::map<std::string, std::unique_ptr<rapidjson::Document>> _documents;
    int _filesRead = 0;
};
