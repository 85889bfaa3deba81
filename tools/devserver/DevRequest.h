// One request as the handlers see it: which server it reached, the controller
// and action ("app/?c=...&a=...") or the script it names, and its parameters
// from the query and the form body.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/devserver/ServerRole.h"

namespace devserver {

using NamedValues = std::vector<std::pair<std::string, std::string>>;

struct UploadedFile {
  std::string field;
  std::string fileName;
  std::string contentType;
  std::string content;
};

struct DevRequest {
  std::string method;
  std::string target;  // as sent: path and raw query
  ServerRole role = ServerRole::comic;
  // The decoded path after the role's segment, without a leading "/" and with
  // repeated slashes folded: "app/", "get_src_server.php", "cover/1001.jpg".
  std::string path;
  std::string controller;  // "c" of an "app/" request
  std::string action;      // "a" of an "app/" request
  NamedValues queryItems;  // decoded, in order
  NamedValues formFields;  // plain parts of a multipart body or a url-encoded body, in order
  std::vector<UploadedFile> files;
  std::string userAgent;
  // The opened "en_secrt" of a sealed route, parsed as JSON when it is JSON.
  std::optional<foundation::Value> sealedValue;

  // The first value of a parameter, the form before the query; "" when absent.
  std::string param(std::string_view name) const;
  bool hasParam(std::string_view name) const;
  // The request's one file when it carries exactly one, in the part `field`;
  // nullptr otherwise.
  const UploadedFile* onlyFile(std::string_view field) const;
  // Every parameter but the URL's own items (c, a and those a route names)
  // and "sign": what the app put into its parameter dictionary.
  std::map<std::string, std::string> dictionaryParameters(const std::vector<std::string>& urlKeys) const;
  // "rilo_app/app/?c=Foo&a=bar" style text for messages and log lines.
  std::string describe() const;
};

}  // namespace devserver
