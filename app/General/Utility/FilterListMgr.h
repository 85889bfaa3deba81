// The sensitive-word filter: the list of words shipped as the bundle
// resource "sensitive_array.xml" (every <item filtername="..."/>), loaded at
// start-up, and the masking of user texts with asterisks.
//
// Main thread only. The list read from the bundle has its masker made on a
// background queue at once, so the first text checked (a user's first
// comment) does not make it on the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/General/Utility/FilterRes.h"
#include "app/General/Utility/XMLParser.h"

class SensitiveWordMasker;

class FilterListMgr : public XMLParserDelegate {
 public:
  static FilterListMgr& shareInstance();

  // Reads the list from the bundle and makes its masker ahead; without the
  // resource the list stays as it was. A malformed file keeps the words read
  // before the error.
  void initFilterListArray();
  // Reads a list document (the resource's content).
  void loadFilterList(std::string document);

  // Each listed word, in list order, replaced in the text (as masked by the
  // words before it) by one "*" per UTF-16 unit, again while it is found.
  // Words and text are compared in Normalization Form C, so canonically
  // equivalent forms match; what is not masked stays as typed.
  std::shared_ptr<FilterRes> GetFilterStrAndRes(std::string_view text) const;
  // count asterisks.
  static std::string GetRplaceStrByLen(std::size_t count);

  // Whether the masker of the loaded list is made: the next text checked
  // makes nothing.
  bool isMaskerReady() const;

  // nullopt until a list has been loaded.
  const std::optional<std::vector<std::string>>& FilterListArray() const { return _filterListArray; }
  const std::optional<std::string>& currentTagName() const { return _currentTagName; }

  // XMLParserDelegate
  void parserDidStartDocument(XMLParser& parser) override;
  void didStartElement(XMLParser& parser, const std::string& elementName,
                       const std::map<std::string, std::string>& attributes) override;
  void didEndElement(XMLParser& parser, const std::string& elementName) override;

 private:
  // The masker of one list: made ahead, or on first use; a new list gets a
  // new slot, so a masker made ahead for the old one is dropped.
  struct MaskerSlot {
    std::shared_ptr<const SensitiveWordMasker> masker;
  };

  // Makes the list's masker on a background queue.
  void makeMaskerAhead();
  const SensitiveWordMasker& masker() const;
  void listChanged();

  std::optional<std::vector<std::string>> _filterListArray;
  std::optional<std::string> _currentTagName;
  std::shared_ptr<MaskerSlot> _maskerSlot = std::make_shared<MaskerSlot>();
};
