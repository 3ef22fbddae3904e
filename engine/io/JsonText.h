#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine {

// Arrays and objects nested deeper than this are refused: the code that
// walks a document recurses.
constexpr int kMaxJsonDepth = 512;

// Parses strict JSON text into `document` with RapidJSON's iterative parser,
// so no input can exhaust the stack. False on any fault, the document then
// null and `error` saying what and at which byte ("Invalid value at byte 0",
// "nested deeper than 512 levels at byte 600").
bool parseJson(const std::string& text, rapidjson::Document& document, std::string& error);

} // namespace engine
