// The table of the comic result list, its own data source and delegate.
// With found books it has one section of book rows; without, a row saying
// nothing was found for the word (or the tag) and a section of recommended
// comics under "您可能感兴趣的漫画", whose refresh button asks the list for
// other recommendations. A tap opens the comic's detail page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class SeacherListViewController;

class SearchResultTableView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "myCell";

  static std::shared_ptr<SearchResultTableView> create(const ui::Rect& frame, ui::TableViewStyle style);

  // The rows' update time: "刚刚", "%ld分钟前" or "MM-dd HH:mm" (Asia/Shanghai).
  static std::string updateTimeText(const foundation::Value& book, std::int64_t now);

  // Shared with the list, so books it appends show at the next reload.
  const std::shared_ptr<foundation::Value>& searchResultArray() const { return _searchResultArray; }
  void setSearchResultArray(std::shared_ptr<foundation::Value> books) { _searchResultArray = std::move(books); }
  const foundation::Value& privateRecommendArray() const { return _privateRecommendArray; }
  void setPrivateRecommendArray(foundation::Value books) { _privateRecommendArray = std::move(books); }
  void setSearchListVC(std::weak_ptr<SeacherListViewController> list) { _searchListVC = std::move(list); }

  void handleChangeButtonAction();
  bool hasResults() const;

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;
  using ui::TableView::numberOfSections;

  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // The recommendations' header scrolls away with the rows instead of
  // staying pinned: the top inset follows the offset down to -40.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 protected:
  SearchResultTableView(const ui::Rect& frame, ui::TableViewStyle style);

 private:
  void fillBookRow(ui::TableViewCell& cell, const foundation::Value& book, bool recommendation);
  void openBook(const foundation::Value& book);
  std::string noResultText() const;

  std::shared_ptr<foundation::Value> _searchResultArray = std::make_shared<foundation::Value>(foundation::Value::array());
  foundation::Value _privateRecommendArray = foundation::Value::array();
  std::weak_ptr<SeacherListViewController> _searchListVC;
};
