#include "app/General/Utility/FilterListMgr.h"

#include <algorithm>

#include "app/General/Utility/SensitiveWordMasker.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"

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
  if (!_filterListArray || _filterListArray->empty()) {
    auto unchanged = std::make_shared<FilterRes>();
    unchanged->ResStr = std::string(value);
    return unchanged;
  }
  return std::make_shared<FilterRes>(masker().mask(value));
}

const SensitiveWordMasker& FilterListMgr::masker() const {
  if (!_masker) _masker = std::make_shared<const SensitiveWordMasker>(*_filterListArray);
  return *_masker;
}

std::string FilterListMgr::GetRplaceStrByLen(std::size_t count) { return std::string(count, '*'); }

void FilterListMgr::parserDidStartDocument(XMLParser& /*parser*/) {
  _filterListArray.emplace();
  _masker.reset();
}

void FilterListMgr::didStartElement(XMLParser& /*parser*/, const std::string& elementName,
                                    const std::map<std::string, std::string>& attributes) {
  _currentTagName = elementName;
  if (elementName != "item") return;
  const auto word = attributes.find("filtername");
  if (word == attributes.end() || !isUsableWord(word->second)) return;
  _filterListArray->push_back(word->second);
  _masker.reset();
}

void FilterListMgr::didEndElement(XMLParser& /*parser*/, const std::string& /*elementName*/) {
  _currentTagName.reset();
}
