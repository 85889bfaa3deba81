// Findings of a screen check that are known and let pass, read from a file
// with one finding line (ScreenCheck.h) a line:
//
//   # The nickname is cut with "..." by design; the layout fix is planned.
//   cut-text MineViewController #my.nickname
//   # Every row's share button of the plaza.
//   unnamed-control PlazaViewController Button@*
//
// An entry matches a finding whose line is the same; an entry ending in "*"
// matches every line that starts with what comes before the "*". Blank lines
// and lines starting with "#" (the reasons) are skipped, and spaces at the
// ends of a line do not count.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::testing {

struct Finding;

class AllowedFindings {
 public:
  static AllowedFindings parse(std::string_view text);
  // nullopt, with error set, when the file cannot be read.
  static std::optional<AllowedFindings> load(const std::filesystem::path& path, std::string& error);

  // The entry that lets the finding pass; nullptr when none does.
  const std::string* entryFor(const Finding& finding) const;
  bool allows(const Finding& finding) const { return entryFor(finding) != nullptr; }
  const std::vector<std::string>& entries() const { return _entries; }

 private:
  std::vector<std::string> _entries;
};

}  // namespace ui::testing
