/*
 * Builds a document from RapidJSON's parse events, passed through a filter that counts open arrays
 * and objects. The reader calls DepthLimit, which forwards each event to the document; a false
 * return ends the parse. parseJson then leaves either the finished document or a null one with a
 * message.
 */
#include "engine/io/JsonText.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {
namespace {

// Hands every event to the document and stops the parse when arrays and
// objects nest too deeply.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& document) : _document(document) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned i) { return _document.Uint(i); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t i) { return _document.Uint64(i); }
    bool Double(double d) { return _document.Double(d); }
    // The reader calls this only when numbers are to be kept as text, which parseJson does not ask
    // for.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.Key(text, length, copy);
    }
    bool StartObject() { return enter() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _document.EndArray(elements);
    }

    bool tooDeep() const { return _tooDeep; }

private:
    // Counts the level before the check, so 512 open levels pass and the 513th is refused. The
    // refusal ends the parse, so _tooDeep stays set and the count is not undone.
    bool enter() {
        _tooDeep = ++_depth > kMaxJsonDepth;
        return !_tooDeep;
    }

    rapidjson::Document& _document;
    int _depth = 0;
    bool _tooDeep = false;
};

} // namespace

bool parseJson(const std::string& text, rapidjson::Document& document, std::string& error) {
    rapidjson::MemoryStream memory(text.data(), text.size());
    // This stream skips a UTF-8 byte order mark at the start of the text.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto parse = [&](rapidjson::Document& handler) {
        DepthLimit limit(handler);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(input, limit);
        tooDeep = limit.tooDeep();
        return !result.IsError();
    };
    document.SetNull();
    // Populate takes over the built value only when parse returns true.
    document.Populate(parse);
    if (!result.IsError()) {
        return true;
    }
    document.SetNull();
    // A refusal by DepthLimit reaches result as a plain termination, so the flag has to supply the
    // reason.
    std::string what = tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                               : rapidjson::GetParseError_En(result.Code());
    // The full stop would otherwise stand in front of "at byte".
    if (!what.empty() && what.back() == '.') {
        what.pop_back();
    }
    error = what + " at byte " + std::to_string(result.Offset());
    return false;
}

} // namespace engine
