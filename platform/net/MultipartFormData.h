// A multipart/form-data body.
//
// Parts are written in the order they were appended:
//   --<boundary>\r\n
//   Content-Disposition: form-data; name="<name>"[; filename="<file name>"]\r\n
//   [Content-Type: <type>\r\n]
//   \r\n
//   <bytes>\r\n
// and the body ends with --<boundary>--\r\n. Quotes and line breaks in names
// are escaped as %22, %0D and %0A.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace net {

class MultipartFormData {
 public:
  // A random boundary unless one is given.
  MultipartFormData();
  explicit MultipartFormData(std::string boundary);

  static std::string randomBoundary();

  // One part per flattened parameter, ordered and named as in a query
  // (see QueryEncoding); a null value gives an empty part.
  void appendParameters(const foundation::Value& parameters);
  void appendPart(std::string name, std::string value);
  void appendFilePart(std::string name, std::string fileName, std::string mimeType, std::string bytes);
  // Reads the file now; false (and nothing appended) when it cannot be read.
  bool appendFile(std::string name, const std::filesystem::path& path, std::string fileName,
                  std::string mimeType);

  bool empty() const { return _parts.empty(); }
  std::size_t partCount() const { return _parts.size(); }
  const std::string& boundary() const { return _boundary; }
  // "multipart/form-data; boundary=<boundary>"
  std::string contentType() const;
  std::string body() const;

 private:
  struct Part {
    std::string name;
    std::string fileName;
    bool hasFileName = false;
    std::string mimeType;
    std::string bytes;
  };
  std::string _boundary;
  std::vector<Part> _parts;
};

}  // namespace net
