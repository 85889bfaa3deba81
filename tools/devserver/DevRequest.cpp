/*
 * Looks up and merges the parameters of one parsed request, the form body taking precedence over
 * the query both in single lookups and in the merged dictionary.
 */
#include "tools/devserver/DevRequest.h"

#include <algorithm>

namespace devserver {

std::string DevRequest::param(std::string_view name) const {
  for (const auto& [key, value] : formFields) {
    if (key == name) return value;
  }
  for (const auto& [key, value] : queryItems) {
    if (key == name) return value;
  }
  return "";
}

bool DevRequest::hasParam(std::string_view name) const {
  auto named = [&](const auto& item) { return item.first == name; };
  return std::any_of(formFields.begin(), formFields.end(), named) ||
         std::any_of(queryItems.begin(), queryItems.end(), named);
}

const UploadedFile* DevRequest::onlyFile(std::string_view field) const {
  // The pointer leads into files, so it holds only while the request lives and that list is
  // unchanged.
  return files.size() == 1 && files.front().field == field ? &files.front() : nullptr;
}

std::map<std::string, std::string> DevRequest::dictionaryParameters(const std::vector<std::string>& urlKeys) const {
  auto skipped = [&](const std::string& key) {
    if (key == "sign" || key.empty()) return true;
    // Without a parsed controller, as for a script path, c and a count as ordinary parameters.
    if (!controller.empty() && (key == "c" || key == "a")) return true;
    return std::find(urlKeys.begin(), urlKeys.end(), key) != urlKeys.end();
  };
  std::map<std::string, std::string> parameters;
  for (const auto& [key, value] : queryItems) {
    if (!skipped(key)) parameters.emplace(key, value);
  }
  // Of a repeated query item the first value stays. A form field replaces it, and of repeated form
  // fields the last wins, unlike in param().
  for (const auto& [key, value] : formFields) {
    if (!skipped(key)) parameters.insert_or_assign(key, value);
  }
  return parameters;
}

std::string DevRequest::describe() const {
  std::string text = method + " " + std::string(pathSegment(role)) + "/" + path;
  if (!controller.empty() || !action.empty()) text += "?c=" + controller + "&a=" + action;
  return text;
}

}  // namespace devserver
