/*
 * Reads one emoticon package from its property list and cuts it into keyboard pages. initWithID
 * fills the names, the grid size and a flat emoticon list; loadEmoticonGroups must run afterwards
 * to split that list. It clears the old pages first, so it can be run again.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonPackage.h"

#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonGroup.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTool.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringFormat.h"

namespace {

std::optional<std::string> packageOptionalString(const foundation::Value& dictionary, std::string_view key) {
  const foundation::Value* value = foundation::find(dictionary, key);
  // A missing key and a null both give nullopt, which lets readers fall back with value_or; an
  // empty string counts as a value.
  if (!value || value->is_null()) return std::nullopt;
  return foundation::stringValue(*value);
}

}  // namespace

std::shared_ptr<TMEmoticonPackage> TMEmoticonPackage::initWithID(const std::string& ID) {
  auto package = std::make_shared<TMEmoticonPackage>();
  package->ID = ID;
  const std::string relative =
      foundation::StringFormat::format("%@/%@/%@", {TMEmoticonTool::kFolder, ID, "brimel.plist"});
  auto path = TMEmoticonTool::resourcePath(relative);
  // A list that can't be found or read still gives a package, with its id but no emoticons, never
  // null.
  if (!path) return package;
  auto dictionary = foundation::PropertyList::readFile(*path);
  if (!dictionary || !dictionary->is_object()) return package;
  package->group_name_png = packageOptionalString(*dictionary, "group_name_icon");
  package->group_name_cn = packageOptionalString(*dictionary, "group_name_cn");
  package->rows = static_cast<long>(foundation::integerValue(*dictionary, "rows"));
  package->columns = static_cast<long>(foundation::integerValue(*dictionary, "columns"));
  for (const auto& entry : foundation::arrayValue(*dictionary, "emoticons")) {
    if (entry.is_object()) package->emoticons.push_back(TMEmoticon::initWithID(ID, entry));
  }
  return package;
}

// Every page but the last holds perPage emoticons. perPage 0 (a 1 x 1 grid)
// never fills, so all share one page; -1 (no grid) fills with each one.
void TMEmoticonPackage::loadEmoticonGroups() {
  emoticonGroups.clear();
  // One less than the grid has cells: 3 x 7 gives 20.
  const long perPage = rows * columns - 1;
  auto newPage = [this] {
    auto page = TMEmoticonGroup::initWithID(ID);
    page->group_name_cn = group_name_cn.value_or("");
    return page;
  };
  auto page = newPage();
  for (std::size_t i = 0; i < emoticons.size(); ++i) {
    page->emoticons.push_back(emoticons[i]);
    const long count = static_cast<long>(i) + 1;
    // With perPage 20 and 45 emoticons, pages close at counts 20 and 40, and the branch below adds
    // the last 5.
    const bool full = perPage != 0 && count % perPage == 0;
    if (full) {
      emoticonGroups.push_back(page);
      // If the last emoticon filled the page, this new one is never added: 40 emoticons give two
      // pages, and none give no page.
      page = newPage();
    } else if (i + 1 == emoticons.size()) {
      emoticonGroups.push_back(page);
    }
  }
}
