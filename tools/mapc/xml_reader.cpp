/*
 * Parses XML by recursive descent over a single string. parseXml steps over what may stand before
 * the root, readElement builds the root and calls itself for children, and parseXml then checks
 * that only blanks and skippable markup follow. The Parser's cursor and line count move together,
 * so errors can name the line reached. Broken input ends in fail(), which throws, so a caller gets
 * a whole tree or none. The lookups on XmlElement are linear scans in file order.
 */
#include "xml_reader.h"

#include <cstdint>

#include "localisation/utf8.h"

namespace qv::mapc {

// The fallback stands in only for a missing attribute: one written as a="" yields the empty
// string.
std::string XmlElement::attribute(const std::string& key, const std::string& fallback) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return v;
    return fallback;
}

bool XmlElement::hasAttribute(const std::string& key) const {
    for (const auto& a : attributes)
        if (a.first == key) return true;
    return false;
}

const XmlElement* XmlElement::child(const std::string& childName) const {
    for (const auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// The pointers are borrowed from children, so they last only as long as this element keeps those
// children.
std::vector<const XmlElement*> XmlElement::childrenNamed(const std::string& childName) const {
    std::vector<const XmlElement*> out;
    for (const auto& c : children)
        if (c->name == childName) out.push_back(c.get());
    return out;
}

namespace {

struct Parser {
    // Only a reference, so the text has to outlive the parser; parseXml's argument does.
    const std::string& s;
    std::size_t pos = 0;
    int line = 1;

    [[noreturn]] void fail(const std::string& what) const {
        throw XmlError("line " + std::to_string(line) + ": " + what);
    }
    bool atEnd() const { return pos >= s.size(); }
    // The '\0' at the end matches none of the characters the grammar looks for, so most callers
    // need no separate end test.
    char peek() const { return atEnd() ? '\0' : s[pos]; }
    // compare() throws when pos is past the size. advance() never moves beyond it, and at the very
    // end the comparison is with an empty rest, which gives false.
    bool startsWith(const char* t) const { return s.compare(pos, std::char_traits<char>::length(t), t) == 0; }
    // The cursor moves only through here, since stepping pos directly would lose the newlines that
    // line counts.
    void advance(std::size_t n = 1) {
        for (std::size_t i = 0; i < n && pos < s.size(); ++i, ++pos)
            if (s[pos] == '\n') ++line;
    }
    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) advance();
    }
    void skipPast(const char* end, const char* what) {
        std::size_t at = s.find(end, pos);
        // Fails before advancing, so the line reported is where the unclosed construct starts, not
        // the end of the text.
        if (at == std::string::npos) fail(std::string("unterminated ") + what);
        advance(at - pos + std::char_traits<char>::length(end));
    }
    static bool nameChar(char c) {
        // Bytes from 0x80 up pass, so UTF-8 letters in names are kept without decoding. The cast
        // matters where char is signed and such bytes are negative.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }
    std::string readName() {
        std::size_t start = pos;
        while (!atEnd() && nameChar(peek())) advance();
        if (pos == start) fail("a name was expected");
        return s.substr(start, pos - start);
    }


    // Character data up to (not including) the stop character, entities decoded.
    std::string readCharacters(char stop) {
        std::string out;
        while (!atEnd() && peek() != stop) {
            if (peek() == '<' && stop != '<') fail("'<' inside an attribute value");
            if (peek() != '&') {
                out += peek();
                advance();
                continue;
            }
            std::size_t semi = s.find(';', pos);
            // Allows at most 11 characters between '&' and ';', so a stray '&' does not pair up
            // with a semicolon far away.
            if (semi == std::string::npos || semi - pos > 12) fail("broken entity");
            std::string entity = s.substr(pos + 1, semi - pos - 1);
            if (entity == "amp") out += '&';
            else if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                std::uint32_t c = 0;
                bool hex = entity[1] == 'x';
                // For "&#x41;" the entity is "#x41": digits start at index 2, c becomes 4, then 4
                // * 16 + 1 = 65, which is 'A'. Decimal "&#65;" starts at index 1.
                for (std::size_t i = hex ? 2 : 1; i < entity.size(); ++i) {
                    char d = entity[i];
                    int v = d >= '0' && d <= '9' ? d - '0'
                            : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                            : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                          : -1;
                    // Testing c before the multiplication keeps it within 32 bits however many
                    // digits follow.
                    if (v < 0 || c > 0x10FFFF) fail("broken character reference &" + entity + ";");
                    c = c * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                }
                // The loop does not test the result of the last digit, so that is done here.
                // "&#x;" has no digits, leaves c at 0 and fails here too.
                if (c == 0 || c > 0x10FFFF) fail("broken character reference &" + entity + ";");
                appendUtf8(out, c);
            } else {
                fail("unknown entity &" + entity + ";");
            }
            advance(semi - pos + 1);
        }
        return out;
    }

    // Comments, processing instructions and the doctype between elements.
    bool skipMarkup() {
        if (startsWith("<!--")) {
            skipPast("-->", "comment");
            return true;
        }
        if (startsWith("<?")) {
            skipPast("?>", "processing instruction");
            return true;
        }
        if (startsWith("<!DOCTYPE")) {
            skipPast(">", "doctype");
            return true;
        }
        return false;
    }

    std::unique_ptr<XmlElement> readElement(int depth) {
        // The root has depth 0, so 65 levels are accepted. Each level is a nested call, and the
        // limit bounds the stack used.
        if (depth > 64) fail("elements nested too deeply");
        auto el = std::make_unique<XmlElement>();
        el->line = line;
        advance();  // '<'
        el->name = readName();
        for (;;) {
            skipSpace();
            if (atEnd()) fail("unterminated start tag <" + el->name + ">");
            if (startsWith("/>")) {
                advance(2);
                return el;
            }
            if (peek() == '>') {
                advance();
                break;
            }
            std::string key = readName();
            skipSpace();
            if (peek() != '=') fail("attribute " + key + " has no value");
            advance();
            skipSpace();
            char quote = peek();
            if (quote != '"' && quote != '\'') fail("attribute " + key + " is not quoted");
            advance();
            // Stops only at the same kind of quote that opened the value, so the other kind may
            // appear inside.
            std::string value = readCharacters(quote);
            if (atEnd()) fail("unterminated value of attribute " + key);
            advance();
            // Has to come before the emplace_back, which moves key away.
            if (el->hasAttribute(key)) fail("attribute " + key + " given twice");
            el->attributes.emplace_back(std::move(key), std::move(value));
        }
        for (;;) {
            if (atEnd()) fail("element <" + el->name + "> is not closed");
            // The end tag, CDATA and skippable markup also begin with '<', so they are tested
            // before the plain '<' that starts a child.
            if (startsWith("</")) {
                advance(2);
                std::string closing = readName();
                if (closing != el->name) fail("</" + closing + "> closes <" + el->name + ">");
                skipSpace();
                if (peek() != '>') fail("broken end tag </" + closing);
                advance();
                return el;
            }
            if (startsWith("<![CDATA[")) {
                advance(9);
                std::size_t end = s.find("]]>", pos);
                if (end == std::string::npos) fail("unterminated CDATA section");
                // CDATA is copied as it stands: "&amp;" inside it stays five characters.
                el->text += s.substr(pos, end - pos);
                advance(end - pos + 3);
                continue;
            }
            if (skipMarkup()) continue;
            if (peek() == '<') {
                el->children.push_back(readElement(depth + 1));
                continue;
            }
            // The next character is not '<' here, so at least one is consumed and the loop moves
            // on. For "a<b/>c" the text becomes "ac".
            el->text += readCharacters('<');
        }
    }
};

}  // namespace

std::unique_ptr<XmlElement> parseXml(const std::string& text) {
    Parser p{text};
    // Steps over a UTF-8 byte order mark, which would otherwise count as text outside the root.
    if (p.startsWith("\xEF\xBB\xBF")) p.advance(3);
    for (;;) {
        p.skipSpace();
        if (p.atEnd()) p.fail("no root element");
        if (p.skipMarkup()) continue;
        if (p.peek() != '<') p.fail("text outside the root element");
        break;
    }
    std::unique_ptr<XmlElement> root = p.readElement(0);
    for (;;) {
        p.skipSpace();
        if (p.atEnd()) break;
        if (!p.skipMarkup()) p.fail("content after the root element");
    }
    return root;
}

}  // namespace qv::mapc
