/*
 * Turns a text of allowed findings into entries and looks findings up among them. Reading from a
 * file goes through parse too, so both sources follow the same rules, and the first matching entry
 * in file order wins.
 */
#include "platform/ui/testing/AllowedFindings.h"

#include <fstream>
#include <sstream>

#include "platform/ui/testing/ScreenCheck.h"

namespace ui::testing {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool matches(std::string_view entry, std::string_view line) {
  // The entry "cut-text A*" matches "cut-text A #b"; a lone "*" leaves an empty prefix and matches
  // every line.
  if (entry.ends_with('*')) return line.starts_with(entry.substr(0, entry.size() - 1));
  return line == entry;
}

}  // namespace

AllowedFindings AllowedFindings::parse(std::string_view text) {
  AllowedFindings allowed;
  for (std::size_t position = 0; position <= text.size();) {
    std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(position, end - position));
    // Stepping past the end of the text ends the loop when the last line has no newline.
    position = end + 1;
    if (!line.empty() && line.front() != '#') allowed._entries.emplace_back(line);
  }
  return allowed;
}

std::optional<AllowedFindings> AllowedFindings::load(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  return parse(text.str());
}

const std::string* AllowedFindings::entryFor(const Finding& finding) const {
  for (const std::string& entry : _entries) {
    if (matches(entry, finding.line)) return &entry;
  }
  return nullptr;
}

}  // namespace ui::testing
