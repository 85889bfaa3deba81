// A full-screen search overlay: a dark band with a search bar that cancels
// itself on a tap outside. cancelSearch hears every cancel.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/View.h"

class SquareSearchView : public ui::View, public ui::SearchBarDelegate {
 public:
  static constexpr const char* kPlaceholder = "漫画名,作者";
  static constexpr double kBandHeight = 64;

  static std::shared_ptr<SquareSearchView> create();

  std::shared_ptr<ui::SearchBar> searchBar() const { return _searchBar.lock(); }
  std::shared_ptr<ui::View> backView() const { return _backView.lock(); }
  // Slots the owner may fill; the view never does.
  std::shared_ptr<ui::Button> cancelButton() const { return _cancelButton.lock(); }
  void setCancelButton(const std::shared_ptr<ui::Button>& button) { _cancelButton = button; }
  std::shared_ptr<ui::Button> searchButton() const { return _searchButton.lock(); }
  void setSearchButton(const std::shared_ptr<ui::Button>& button) { _searchButton = button; }
  void setCancelSearch(std::function<void()> block) { _cancelSearch = std::move(block); }

  // Ends editing, empties the bar and tells cancelSearch.
  void cancelButtonClick();
  // Only ends editing.
  void searchButtonClick();

  bool searchBarShouldBeginEditing(ui::SearchBar& searchBar) override;
  void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;

 protected:
  explicit SquareSearchView(const ui::Rect& frame);

 private:
  void build();

  std::weak_ptr<ui::SearchBar> _searchBar;
  std::weak_ptr<ui::View> _backView;
  std::weak_ptr<ui::Button> _cancelButton;
  std::weak_ptr<ui::Button> _searchButton;
  std::function<void()> _cancelSearch;
};
