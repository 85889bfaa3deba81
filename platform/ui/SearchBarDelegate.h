// What a search bar asks and tells its delegate. Every method is optional.
#pragma once

#include <string>

#include "platform/foundation/Text.h"

namespace ui {

class SearchBar;

class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;

  virtual bool searchBarShouldBeginEditing(SearchBar& /*searchBar*/) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar& /*searchBar*/) {}
  virtual bool searchBarShouldEndEditing(SearchBar& /*searchBar*/) { return true; }
  virtual void searchBarTextDidEndEditing(SearchBar& /*searchBar*/) {}
  // Every change the user makes, the clear button's included.
  virtual void textDidChange(SearchBar& /*searchBar*/, const std::string& /*searchText*/) {}
  virtual bool shouldChangeTextInRange(SearchBar& /*searchBar*/, foundation::text::Range /*range*/,
                                       const std::string& /*text*/) {
    return true;
  }
  // The keyboard's search key.
  virtual void searchBarSearchButtonClicked(SearchBar& /*searchBar*/) {}
  virtual void searchBarCancelButtonClicked(SearchBar& /*searchBar*/) {}
};

}  // namespace ui
