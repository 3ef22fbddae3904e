#include "Framework/JsonReader.h"

#include "engine/io/FileUtils.h"

rapidjson::Document* JsonReader::open(const std::string& path) {
    const auto found = _documents.find(path);
    if (found != _documents.end()) {
        return found->second.get();
    }
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    ++_filesRead;
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(text.c_str(), text.size());
    if (document->HasParseError()) {
        document->SetNull();
    }
    rapidjson::Document* const result = document.get();
    _documents.emplace(path, std::move(document));
    return result;
}
