/*
 * Loads JSON tables on demand and caches them by path. A path seen before is answered from the
 * map; a new one is read, parsed and stored whatever the outcome, so a failure costs one attempt
 * and one warning.
 */
#include "Framework/JsonReader.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonText.h"

namespace {

// The table's text, or false with one line naming the table when it is missing.
bool readTable(const std::string& path, std::string& text) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        engine::logWarning("config table %s: file not found; the table is empty", path.c_str());
        return false;
    }
    text = files->getStringFromFile(path);
    return true;
}

} // namespace

rapidjson::Document* JsonReader::open(const std::string& path) {
    const auto found = _documents.find(path);
    if (found != _documents.end()) {
        return found->second.get();
    }
    // Counts the attempt, so a missing file adds one too.
    ++_filesRead;
    auto document = std::make_unique<rapidjson::Document>();
    std::string text;
    std::string error;
    if (readTable(path, text)) {
        if (!engine::parseJson(text, *document, error)) {
            engine::logWarning("config table %s: not JSON (%s); the table is empty", path.c_str(),
                               error.c_str());
        } else if (!document->IsArray()) {
            engine::logWarning("config table %s: the root is not an array of records; the table is empty",
                               path.c_str());
        }
    }
    // Taken before the move leaves document empty. The address stays valid because the map owns
    // the pointer, not the object's storage, and no entry is removed here.
    rapidjson::Document* const result = document.get();
    _documents.emplace(path, std::move(document));
    return result;
}
