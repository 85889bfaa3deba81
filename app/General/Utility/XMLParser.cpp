/*
 * Reads an XML document held in memory from start to end and reports elements and text to a
 * delegate as they are met. Each parse makes a new Reader, whose loop looks at the markup at the
 * current position and hands it to a method that moves the position past it. A stack of open
 * element names checks the nesting and tells whether the position is inside the root. The first
 * error ends the pass, but what the delegate was told before it is not taken back.
 */
#include "app/General/Utility/XMLParser.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up count as name characters, so a non-ASCII name in UTF-8 is read whole without
// decoding it.
bool isNameStart(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || byte >= 0x80;
}

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Expects a code point up to 0x10FFFF that is no surrogate, which decode checks first. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void appendUTF8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// One pass over the document, reporting to the delegate as it goes.
class Reader {
 public:
  Reader(std::string_view document, XMLParser& parser, XMLParserDelegate& delegate)
      : _text(document), _parser(parser), _delegate(delegate) {}

  // The error, or nullopt for a well-formed document.
  std::optional<std::string> run() {
    // A UTF-8 byte order mark is skipped, as it would otherwise count as text outside the root.
    if (_text.substr(0, 3) == "\xEF\xBB\xBF") _position = 3;
    bool sawRoot = false;
    while (_position < _text.size()) {
      if (_text[_position] != '<') {
        // Without a further '<', find gives npos and the chunk runs to the end of the document.
        const std::size_t end = std::min(_text.find('<', _position), _text.size());
        const std::string_view chunk = _text.substr(_position, end - _position);
        if (_open.empty()) {
          for (const char c : chunk) {
            if (!isSpace(c)) return "Text outside the root element";
          }
        } else {
          std::string decoded;
          if (!decode(chunk, decoded, false)) return _error;
          // An element's text can arrive in several calls, as comments, CDATA sections and child
          // elements split it.
          if (!decoded.empty()) _delegate.foundCharacters(_parser, decoded);
        }
        _position = end;
        continue;
      }
      // The longer openings are tested before the plain start tag. Any other "<!" inside the root
      // ends up in startTag, which rejects it because '!' starts no name.
      if (startsWith("<?")) {
        if (!skipPast("?>")) return "Unterminated processing instruction";
      } else if (startsWith("<!--")) {
        if (!skipPast("-->")) return "Unterminated comment";
      } else if (startsWith("<![CDATA[")) {
        if (_open.empty()) return "CDATA outside the root element";
        const std::size_t start = _position + 9;
        const std::size_t end = _text.find("]]>", start);
        if (end == std::string_view::npos) return "Unterminated CDATA section";
        // The content is passed on as it stands, so "&amp;" in it stays five characters. An empty
        // section is not reported.
        if (end > start) _delegate.foundCharacters(_parser, std::string(_text.substr(start, end - start)));
        _position = end + 3;
      } else if (startsWith("<!DOCTYPE")) {
        if (sawRoot || !_open.empty()) return "Misplaced DOCTYPE";
        if (!skipDoctype()) return "Unterminated DOCTYPE";
      } else if (startsWith("</")) {
        if (auto error = endTag()) return error;
      } else {
        // An empty stack alone can't tell before the root from after it, hence sawRoot. After
        // "<a/>" the stack is empty, and a second element fails here.
        if (_open.empty() && sawRoot) return "Extra content at the end of the document";
        sawRoot = true;
        if (auto error = startTag()) return error;
      }
    }
    if (!sawRoot) return "Document is empty";
    if (!_open.empty()) return "Premature end of data in tag " + _open.back();
    return std::nullopt;
  }

 private:
  // Near the end of the text substr gives a shorter piece, which then doesn't match. The position
  // may equal the text's size but not pass it, or substr throws.
  bool startsWith(std::string_view prefix) const { return _text.substr(_position, prefix.size()) == prefix; }

  bool skipPast(std::string_view terminator) {
    const std::size_t end = _text.find(terminator, _position);
    if (end == std::string_view::npos) return false;
    _position = end + terminator.size();
    return true;
  }

  // Skips the declaration without reading it. A '>' between brackets doesn't end it: in "<!DOCTYPE
  // a [<!ELEMENT a ANY>]>" the first '>' is met at depth 1, the last at depth 0.
  bool skipDoctype() {
    int brackets = 0;
    for (std::size_t index = _position; index < _text.size(); ++index) {
      const char c = _text[index];
      if (c == '[') ++brackets;
      if (c == ']') --brackets;
      if (c == '>' && brackets <= 0) {
        _position = index + 1;
        return true;
      }
    }
    return false;
  }

  void skipSpaces() {
    while (_position < _text.size() && isSpace(_text[_position])) ++_position;
  }

  std::optional<std::string> readName() {
    if (_position >= _text.size() || !isNameStart(_text[_position])) return std::nullopt;
    const std::size_t start = _position;
    while (_position < _text.size() && isNameChar(_text[_position])) ++_position;
    return std::string(_text.substr(start, _position - start));
  }

  // Reads the whole tag before telling the delegate, so an element with a bad attribute is never
  // reported as started.
  std::optional<std::string> startTag() {
    ++_position;  // '<'
    const std::optional<std::string> name = readName();
    if (!name) return "Invalid element name";
    std::map<std::string, std::string> attributes;
    while (true) {
      // Remembered to see whether blanks came before the next attribute: in a="1"b="2" the
      // position hasn't moved when b is reached, which is an error.
      const std::size_t beforeSpaces = _position;
      skipSpaces();
      if (_position >= _text.size()) return "Unterminated start tag " + *name;
      if (startsWith("/>")) {
        _position += 2;
        // An empty-element tag is started and ended at once and never goes on the stack, as no end
        // tag will take it off.
        _delegate.didStartElement(_parser, *name, attributes);
        _delegate.didEndElement(_parser, *name);
        return std::nullopt;
      }
      if (_text[_position] == '>') {
        ++_position;
        _open.push_back(*name);
        _delegate.didStartElement(_parser, *name, attributes);
        return std::nullopt;
      }
      if (_position == beforeSpaces) return "Attributes must be separated by blanks in " + *name;
      const std::optional<std::string> attribute = readName();
      if (!attribute) return "Invalid attribute name in " + *name;
      skipSpaces();
      if (_position >= _text.size() || _text[_position] != '=') return "Expected '=' after " + *attribute;
      ++_position;
      skipSpaces();
      if (_position >= _text.size() || (_text[_position] != '"' && _text[_position] != '\'')) {
        return "Expected a quoted value for " + *attribute;
      }
      const char quote = _text[_position++];
      // Only the quote that opened the value closes it, so "it's" is one value. The search runs on
      // the raw text, before decoding, so &quot; doesn't end the value.
      const std::size_t end = _text.find(quote, _position);
      if (end == std::string_view::npos) return "Unterminated value of " + *attribute;
      std::string value;
      if (!decode(_text.substr(_position, end - _position), value, true)) return _error;
      _position = end + 1;
      // emplace keeps the first value and reports false when the name is already there.
      if (!attributes.emplace(*attribute, std::move(value)).second) return "Attribute " + *attribute + " redefined";
    }
  }

  std::optional<std::string> endTag() {
    _position += 2;  // "</"
    const std::optional<std::string> name = readName();
    if (!name) return "Invalid end tag";
    skipSpaces();
    if (_position >= _text.size() || _text[_position] != '>') return "Unterminated end tag " + *name;
    ++_position;
    // Only the innermost open element may end, so "<a><b></a>" fails at "</a>".
    if (_open.empty() || _open.back() != *name) return "Mismatched end tag " + *name;
    _open.pop_back();
    _delegate.didEndElement(_parser, *name);
    return std::nullopt;
  }

  // Replaces entity and character references; attribute values also turn
  // tabs and line breaks into blanks and may not hold '<'.
  bool decode(std::string_view raw, std::string& out, bool attribute) {
    for (std::size_t index = 0; index < raw.size(); ++index) {
      const char c = raw[index];
      if (attribute && c == '<') return fail("'<' in an attribute value");
      if (c != '&') {
        // Only blanks typed in the value are changed; a line break written as "&#10;" goes through
        // appendUTF8 below and stays one.
        out += attribute && isSpace(c) ? ' ' : c;
        continue;
      }
      const std::size_t semicolon = raw.find(';', index);
      if (semicolon == std::string_view::npos) return fail("Unterminated entity reference");
      const std::string_view entity = raw.substr(index + 1, semicolon - index - 1);
      if (entity == "amp") {
        out += '&';
      } else if (entity == "lt") {
        out += '<';
      } else if (entity == "gt") {
        out += '>';
      } else if (entity == "quot") {
        out += '"';
      } else if (entity == "apos") {
        out += '\'';
      } else if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x';
        const std::string digits(entity.substr(hex ? 2 : 1));
        if (digits.empty()) return fail("Empty character reference");
        std::uint32_t codePoint = 0;
        for (const char digit : digits) {
          int value = -1;
          if (digit >= '0' && digit <= '9') value = digit - '0';
          if (hex && digit >= 'a' && digit <= 'f') value = digit - 'a' + 10;
          if (hex && digit >= 'A' && digit <= 'F') value = digit - 'A' + 10;
          if (value < 0) return fail("Invalid character reference");
          codePoint = codePoint * (hex ? 16 : 10) + value;
          // Checked after each digit, so codePoint can't overflow however many digits follow: the
          // largest value before a check is 0x10FFFF * 16 + 15, which fits 32 bits.
          if (codePoint > 0x10FFFF) return fail("Character reference out of range");
        }
        if (codePoint == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
          return fail("Invalid character reference");
        }
        appendUTF8(out, codePoint);
      } else {
        // Entities declared in a DOCTYPE end here too, as skipDoctype doesn't record them.
        return fail("Undefined entity " + std::string(entity));
      }
      // Goes on after the reference without reading its result again: "&amp;lt;" gives the text
      // "&lt;", not "<".
      index = semicolon;
    }
    return true;
  }

  // Returns false so that decode can store the message and stop in one statement; its callers then
  // return _error.
  bool fail(std::string error) {
    _error = std::move(error);
    return false;
  }

  std::string_view _text;
  XMLParser& _parser;
  XMLParserDelegate& _delegate;
  std::size_t _position = 0;
  // Names of the elements started but not yet ended, innermost last; empty outside the root.
  std::vector<std::string> _open;
  std::string _error;
};

}  // namespace

XMLParser::XMLParser(std::string document) : _document(std::move(document)) {}

// The delegate hears of the start first, and at the end of either the error or the document's end,
// not both. The error is stored before the delegate is told, and an earlier parse's error is
// cleared at the start.
bool XMLParser::parse(XMLParserDelegate& delegate) {
  _error.clear();
  delegate.parserDidStartDocument(*this);
  if (std::optional<std::string> error = Reader(_document, *this, delegate).run()) {
    _error = *error;
    delegate.parseErrorOccurred(*this, _error);
    return false;
  }
  delegate.parserDidEndDocument(*this);
  return true;
}
