/*
 * Collects form fields and files in memory and joins them into one request body. The append
 * methods all end in the same list of parts, whose order body() keeps; parameters pass through
 * QueryEncoding first, so a form names nested fields as a query does. contentType() and body()
 * both use the boundary fixed at construction, so a request must take the two from the same
 * object.
 */
#include "platform/net/MultipartFormData.h"

#include <cstdio>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Random.h"
#include "platform/net/QueryEncoding.h"

namespace net {

namespace {

// A raw quote would end the quoted header value early, and a raw line break would end the header
// line, so a"b is written as a%22b.
std::string escapeQuoted(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"') out += "%22";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

}  // namespace

MultipartFormData::MultipartFormData() : _boundary(randomBoundary()) {}

MultipartFormData::MultipartFormData(std::string boundary) : _boundary(std::move(boundary)) {}

std::string MultipartFormData::randomBoundary() {
  char text[40];
  // "Boundary+" is 9 characters and the zero-padded number 16, so with the ending zero the text
  // takes 26 of the 40 bytes.
  std::snprintf(text, sizeof text, "Boundary+%016llX",
                static_cast<unsigned long long>(foundation::Random::nextUInt64()));
  return text;
}

void MultipartFormData::appendParameters(const foundation::Value& parameters) {
  for (const auto& pair : QueryEncoding::flatten(parameters)) {
    appendPart(pair.field, QueryEncoding::textValue(pair.value));
  }
}

void MultipartFormData::appendPart(std::string name, std::string value) {
  _parts.push_back(Part{std::move(name), {}, false, {}, std::move(value)});
}

void MultipartFormData::appendFilePart(std::string name, std::string fileName, std::string mimeType,
                                       std::string bytes) {
  _parts.push_back(Part{std::move(name), std::move(fileName), true, std::move(mimeType), std::move(bytes)});
}

bool MultipartFormData::appendFile(std::string name, const std::filesystem::path& path,
                                   std::string fileName, std::string mimeType) {
  auto bytes = foundation::FileManager::readFile(path);
  if (!bytes) return false;
  appendFilePart(std::move(name), std::move(fileName), std::move(mimeType), std::move(*bytes));
  return true;
}

std::string MultipartFormData::contentType() const {
  return "multipart/form-data; boundary=" + _boundary;
}

std::string MultipartFormData::body() const {
  std::string body;
  for (const auto& part : _parts) {
    body += "--" + _boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + escapeQuoted(part.name) + "\"";
    // The flag decides, not the text: a file part with an empty file name still gets filename="".
    if (part.hasFileName) body += "; filename=\"" + escapeQuoted(part.fileName) + "\"";
    body += "\r\n";
    if (!part.mimeType.empty()) body += "Content-Type: " + part.mimeType + "\r\n";
    body += "\r\n";
    body += part.bytes;
    body += "\r\n";
  }
  // With no parts the body is empty, without even the closing boundary.
  if (!_parts.empty()) body += "--" + _boundary + "--\r\n";
  return body;
}

}  // namespace net
