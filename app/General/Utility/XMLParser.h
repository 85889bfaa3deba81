// An event-driven XML reader: it walks a document and tells its delegate
// about the document, element starts (with attributes), texts and element
// ends in order.
//
// It reads well-formed documents of elements, attributes, text, CDATA,
// comments, processing instructions and a DOCTYPE without an internal
// subset; the five predefined entities and character references are
// decoded. At the first error it tells the delegate and stops: what was
// reported before stays reported.
#pragma once

#include <map>
#include <string>
#include <string_view>

class XMLParser;

class XMLParserDelegate {
 public:
  virtual ~XMLParserDelegate() = default;
  virtual void parserDidStartDocument(XMLParser& /*parser*/) {}
  virtual void parserDidEndDocument(XMLParser& /*parser*/) {}
  virtual void didStartElement(XMLParser& /*parser*/, const std::string& /*elementName*/,
                               const std::map<std::string, std::string>& /*attributes*/) {}
  virtual void didEndElement(XMLParser& /*parser*/, const std::string& /*elementName*/) {}
  virtual void foundCharacters(XMLParser& /*parser*/, const std::string& /*characters*/) {}
  virtual void parseErrorOccurred(XMLParser& /*parser*/, const std::string& /*error*/) {}
};

class XMLParser {
 public:
  explicit XMLParser(std::string document);

  // Parses the whole document; false after an error.
  bool parse(XMLParserDelegate& delegate);
  const std::string& errorDescription() const { return _error; }

 private:
  std::string _document;
  std::string _error;
};
