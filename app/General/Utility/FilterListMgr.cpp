#include "app/General/Utility/FilterListMgr.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Text.h"

namespace text = foundation::text;

namespace {

// Masking a word made only of "*" would find it again for ever, and an empty
// word never matches: neither can serve as a listed word.
bool isUsableWord(const std::string& word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c != '*'; });
}

}  // namespace

FilterListMgr& FilterListMgr::shareInstance() {
  static FilterListMgr shared;
  return shared;
}

void FilterListMgr::initFilterListArray() {
  const auto path = foundation::Bundle::pathForResource("sensitive_array", "xml");
  if (!path) return;
  std::optional<std::string> document = foundation::FileManager::readFile(*path);
  if (!document) return;
  loadFilterList(std::move(*document));
}

void FilterListMgr::loadFilterList(std::string document) {
  XMLParser parser(std::move(document));
  parser.parse(*this);
  _currentTagName.reset();
}

std::shared_ptr<FilterRes> FilterListMgr::GetFilterStrAndRes(std::string_view value) const {
  auto result = std::make_shared<FilterRes>();
  result->ResStr = std::string(value);
  if (!_filterListArray) return result;
  for (const std::string& word : *_filterListArray) {
    const std::string stars = GetRplaceStrByLen(text::utf16Length(word));
    while (text::contains(result->ResStr, word)) {
      result->ResStr = text::replaceOccurrences(result->ResStr, word, stars);
      result->bIllegal = true;
    }
  }
  return result;
}

std::string FilterListMgr::GetRplaceStrByLen(std::size_t count) { return std::string(count, '*'); }

void FilterListMgr::parserDidStartDocument(XMLParser& /*parser*/) { _filterListArray.emplace(); }

void FilterListMgr::didStartElement(XMLParser& /*parser*/, const std::string& elementName,
                                    const std::map<std::string, std::string>& attributes) {
  _currentTagName = elementName;
  if (elementName != "item") return;
  const auto word = attributes.find("filtername");
  if (word != attributes.end() && isUsableWord(word->second)) _filterListArray->push_back(word->second);
}

void FilterListMgr::didEndElement(XMLParser& /*parser*/, const std::string& /*elementName*/) {
  _currentTagName.reset();
}
