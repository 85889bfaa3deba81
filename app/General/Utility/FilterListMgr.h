// The sensitive-word filter: the list of words shipped as the bundle
// resource "sensitive_array.xml" (every <item filtername="..."/>), loaded at
// start-up, and the masking of user texts with asterisks.
//
// Main thread only.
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

  // Reads the list from the bundle; without the resource the list stays as
  // it was. A malformed file keeps the words read before the error.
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

  // nullopt until a list has been loaded.
  const std::optional<std::vector<std::string>>& FilterListArray() const { return _filterListArray; }
  const std::optional<std::string>& currentTagName() const { return _currentTagName; }

  // XMLParserDelegate
  void parserDidStartDocument(XMLParser& parser) override;
  void didStartElement(XMLParser& parser, const std::string& elementName,
                       const std::map<std::string, std::string>& attributes) override;
  void didEndElement(XMLParser& parser, const std::string& elementName) override;

 private:
  // Built from the list on first use, dropped when the list changes.
  const SensitiveWordMasker& masker() const;

  std::optional<std::vector<std::string>> _filterListArray;
  std::optional<std::string> _currentTagName;
  mutable std::shared_ptr<const SensitiveWordMasker> _masker;
};
