// A small XML reader for the map compiler: elements, attributes, text, comments, processing
// instructions and the five predefined entities (plus numeric character references). It is
// enough for the files Tiled writes; anything it cannot make sense of is an XmlError naming the
// line.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qv::mapc {

struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in file order
    std::vector<std::unique_ptr<XmlElement>> children;
    std::string text;  // the character data directly inside, joined
    int line = 0;      // where the start tag begins

    // The attribute's value, or fallback when it is absent.
    std::string attribute(const std::string& key, const std::string& fallback = "") const;
    bool hasAttribute(const std::string& key) const;
    // The first child of that name, or nullptr.
    const XmlElement* child(const std::string& childName) const;
    std::vector<const XmlElement*> childrenNamed(const std::string& childName) const;
};

// Parses a whole document and returns its root element. Throws XmlError("line N: ...").
std::unique_ptr<XmlElement> parseXml(const std::string& text);

}  // namespace qv::mapc
