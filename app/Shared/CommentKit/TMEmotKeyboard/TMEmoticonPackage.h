// One emoticon package of the bundle folder "emoticons": its names, the
// page grid, its emoticons and the pages cut from them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TMEmoticon;
class TMEmoticonGroup;

class TMEmoticonPackage {
 public:
  // Reads "emoticons/<ID>/brimel.plist"; a missing file leaves the package empty.
  static std::shared_ptr<TMEmoticonPackage> initWithID(const std::string& ID);

  // (Re)cuts emoticonGroups: pages of rows x columns - 1 emoticons (one cell
  // is the delete key); the last page holds the rest.
  void loadEmoticonGroups();

  std::string ID;
  std::optional<std::string> group_name_cn;
  std::optional<std::string> group_name_png;
  long rows = 0;
  long columns = 0;
  std::vector<std::shared_ptr<TMEmoticon>> emoticons;
  std::vector<std::shared_ptr<TMEmoticonGroup>> emoticonGroups;
};
