/*
 * Loads the word list through XML parser callbacks and masks texts with a masker built from that
 * list. The masker sits in a slot that is replaced whenever the list changes, and it is filled
 * either ahead by a worker or on first use, whichever comes first. Masking needs a non-empty list;
 * without one, texts come back unchanged.
 */
#include "app/General/Utility/FilterListMgr.h"

#include <algorithm>

#include "app/General/Utility/SensitiveWordMasker.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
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
  makeMaskerAhead();
}

// The masker is a value of its own: made on a worker, handed to the main
// thread, which alone reads and sets the slot.
void FilterListMgr::makeMaskerAhead() {
  if (!_filterListArray || _filterListArray->empty() || _maskerSlot->masker) return;
  namespace dispatch = foundation::dispatch;
  // The worker gets its own copy of the words, so it never touches the list, and only a weak hold
  // on the slot, so a list change in the meantime lets the slot die.
  dispatch::global(dispatch::Priority::Background)
      .async([words = *_filterListArray, slot = std::weak_ptr<MaskerSlot>(_maskerSlot)] {
        auto made = std::make_shared<const SensitiveWordMasker>(words);
        dispatch::main().async([slot, made = std::move(made)] {
          // A slot that is gone means the list changed, and the result is dropped. A masker
          // already made on first use stays, because masker() hands out references to it.
          if (auto kept = slot.lock(); kept && !kept->masker) kept->masker = made;
        });
      });
}

void FilterListMgr::loadFilterList(std::string document) {
  XMLParser parser(std::move(document));
  parser.parse(*this);
  // Parsing that stops inside an element would otherwise leave its name behind.
  _currentTagName.reset();
}

std::shared_ptr<FilterRes> FilterListMgr::GetFilterStrAndRes(std::string_view value) const {
  if (!_filterListArray || _filterListArray->empty()) {
    // With no words to look for, the text is returned as given and bIllegal keeps its default of
    // false.
    auto unchanged = std::make_shared<FilterRes>();
    unchanged->ResStr = std::string(value);
    return unchanged;
  }
  return std::make_shared<FilterRes>(masker().mask(value));
}

const SensitiveWordMasker& FilterListMgr::masker() const {
  // Reached only with a loaded list, which GetFilterStrAndRes checks first. The reference returned
  // stays good until listChanged replaces the slot.
  if (!_maskerSlot->masker) _maskerSlot->masker = std::make_shared<const SensitiveWordMasker>(*_filterListArray);
  return *_maskerSlot->masker;
}

bool FilterListMgr::isMaskerReady() const { return _maskerSlot->masker != nullptr; }

// A fresh slot, not a cleared one: clearing would let a worker still busy with the old words fill
// it with an outdated masker.
void FilterListMgr::listChanged() { _maskerSlot = std::make_shared<MaskerSlot>(); }

std::string FilterListMgr::GetRplaceStrByLen(std::size_t count) { return std::string(count, '*'); }

void FilterListMgr::parserDidStartDocument(XMLParser& /*parser*/) {
  // Starts from an empty list, so loading a second document replaces the words and does not add to
  // them.
  _filterListArray.emplace();
  listChanged();
}

void FilterListMgr::didStartElement(XMLParser& /*parser*/, const std::string& elementName,
                                    const std::map<std::string, std::string>& attributes) {
  _currentTagName = elementName;
  if (elementName != "item") return;
  const auto word = attributes.find("filtername");
  // An item without the attribute, or with a word such as "" or "**", is passed over and the
  // masker stays valid.
  if (word == attributes.end() || !isUsableWord(word->second)) return;
  _filterListArray->push_back(word->second);
  listChanged();
}

void FilterListMgr::didEndElement(XMLParser& /*parser*/, const std::string& /*elementName*/) {
  _currentTagName.reset();
}
