/*
 * Turns an XML property list into a tree of PlistValue. parsePlist lets pugixml build the XML
 * tree, picks the element that holds the value and has PlistBuilder walk it; build and the dict
 * and array builders call one another for nested values. A fault makes a step return false and its
 * callers pass that straight up, so a document is converted whole or not at all. parsePlistFile
 * puts finding and reading the file through FileUtils in front of this.
 */
#include "engine/io/PlistReader.h"

#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistNumbers.h"

namespace engine {
namespace {

// Deeper documents are refused: the walk below and the value tree recurse.
constexpr int kMaxDepth = 256;

// Walks the XML tree; the first fault found stops the walk and is reported
// once by the caller.
class PlistBuilder {
public:
    // out is assigned only once the whole element has been converted.
    bool build(const pugi::xml_node& element, PlistValue& out) {
        const std::string_view kind = element.name();
        if (kind == "dict" || kind == "array") {
            // _depth counts the dicts and arrays open around this element, so 256 nested ones pass
            // and the 257th is refused. Plain values do not count.
            if (_depth == kMaxDepth) {
                return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            }
            ++_depth;
            const bool built = kind == "dict" ? buildDict(element, out) : buildArray(element, out);
            --_depth;
            return built;
        }
        // Dates and data keep their text as written; nothing is decoded.
        if (kind == "string" || kind == "date" || kind == "data") {
            out = PlistValue(textOf(element));
            return true;
        }
        if (kind == "integer") {
            return buildInteger(element, out);
        }
        if (kind == "real") {
            return buildReal(element, out);
        }
        if (kind == "true" || kind == "false") {
            out = PlistValue(kind == "true");
            return true;
        }
        return fail("unknown element <" + std::string(kind) + ">");
    }

    const std::string& fault() const { return _fault; }

    // Keeps the first message and returns false, so that a caller can report and leave in one
    // statement.
    bool fail(std::string message) {
        if (_fault.empty()) {
            _fault = std::move(message);
        }
        return false;
    }

private:
    // Text broken up by a CDATA section comes as several nodes, which are joined in order: "a"
    // followed by a section holding "<b" gives "a<b".
    static std::string textOf(const pugi::xml_node& element) {
        std::string text;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            }
        }
        return text;
    }

    bool buildDict(const pugi::xml_node& element, PlistValue& out) {
        PlistValue::Dict entries;
        pugi::xml_node child = element.first_child();
        for (; child; child = child.next_sibling()) {
            // The parse options keep a lone run of spaces as a text node, so a dict holding only
            // spaces gets here and ends up empty.
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0) {
                return fail("dict entry <" + std::string(child.name()) + "> where a <key> was expected");
            }
            const std::string key = textOf(child);
            pugi::xml_node valueElement = child.next_sibling();
            while (valueElement && valueElement.type() != pugi::node_element) {
                valueElement = valueElement.next_sibling();
            }
            if (!valueElement) {
                return fail("key \"" + key + "\" has no value");
            }
            PlistValue value;
            // Two keys in a row fail here: the second is taken as the value, and build knows no
            // element called key.
            if (!build(valueElement, value)) {
                return false;
            }
            // A repeated key keeps its last value.
            entries[key] = std::move(value);
            // Moves on to the value, so that the loop's own step goes past the pair to the next
            // key.
            child = valueElement;
        }
        out = PlistValue(std::move(entries));
        return true;
    }

    bool buildArray(const pugi::xml_node& element, PlistValue& out) {
        PlistValue::Array items;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            PlistValue item;
            if (!build(child, item)) {
                return false;
            }
            items.push_back(std::move(item));
        }
        out = PlistValue(std::move(items));
        return true;
    }

    // The whole text has to be one number that fits 64 bits, so "12px" or "1.5" is a fault and not
    // cut short.
    bool buildInteger(const pugi::xml_node& element, PlistValue& out) {
        const std::string text = textOf(element);
        int64_t number = 0;
        if (!parseWholeInteger(text, number)) {
            return fail("bad integer \"" + std::string(trimSpaces(text)) + "\"");
        }
        out = PlistValue(number);
        return true;
    }

    bool buildReal(const pugi::xml_node& element, PlistValue& out) {
        const std::string text = textOf(element);
        double number = 0;
        if (!parseWholeReal(text, number)) {
            return fail("bad real \"" + std::string(trimSpaces(text)) + "\"");
        }
        out = PlistValue(number);
        return true;
    }

    std::string _fault;
    int _depth = 0;
};

// Without a plist wrapper the top element itself is taken as the value. Inside the wrapper the
// first element counts and later ones are ignored; an empty wrapper gives a null node.
pugi::xml_node rootValueElement(const pugi::xml_document& document) {
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        return root;
    }
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() == pugi::node_element) {
            return child;
        }
    }
    return {};
}

} // namespace

PlistValue parsePlist(const std::string& text, const std::string& sourceName) {
    pugi::xml_document document;
    // Keep a string that is only spaces; drop the indentation between elements.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer works on its own copy of text, and textOf copies strings out of the tree, so the
    // result does not depend on document.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options);
    if (!parsed) {
        logWarning("plist %s: not readable XML (%s at byte %lld)", sourceName.c_str(), parsed.description(),
                   static_cast<long long>(parsed.offset));
        return {};
    }
    const pugi::xml_node root = rootValueElement(document);
    if (!root) {
        logWarning("plist %s: no value in the document", sourceName.c_str());
        return {};
    }
    PlistBuilder builder;
    PlistValue value;
    if (!builder.build(root, value)) {
        logWarning("plist %s: %s", sourceName.c_str(), builder.fault().c_str());
        return {};
    }
    return value;
}

PlistValue parsePlistFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    // Resolving the name first lets parsePlist's log lines name the path that was found. A miss is
    // already logged by this call.
    const std::string fullPath = files->fullPathForFilename(filename);
    if (fullPath.empty()) {
        return {};
    }
    return parsePlist(files->getStringFromFile(fullPath), fullPath);
}

} // namespace engine
