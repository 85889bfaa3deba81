// The novel result list: the search screen hands over the first page and
// the word; a pull-up (from 10 rows) asks the next page from "end". An
// empty list shows the no-result picture instead of a table. The list's
// block runs each time the list is about to disappear.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NVListModel;

class NVSearchListViewController : public FatherViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "nvSearchCell";

  static std::shared_ptr<NVSearchListViewController> create();

  const std::string& tagWayStr() const { return _tagWayStr; }
  void setTagWayStr(std::string way) { _tagWayStr = std::move(way); }
  const std::string& searchStr() const { return _searchStr; }
  void setSearchStr(std::string word) { _searchStr = std::move(word); }
  std::vector<std::shared_ptr<NVListModel>>& searchListArray() { return _searchListArray; }
  std::int64_t end() const { return _end; }
  void setEnd(std::int64_t end) { _end = end; }
  void setBlock(std::function<void()> block) { _block = std::move(block); }
  std::shared_ptr<ui::TableView> searchResultTV() const { return _searchResultTV; }
  std::shared_ptr<ui::ImageView> noresultView() const { return _noresultView; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  std::string pageName() const override;

  void loadSearchFooterMoreData();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  NVSearchListViewController() = default;

 private:
  void loadDataSource();
  void nextPageArrived(const foundation::Value& reply);

  std::string _tagWayStr;
  std::string _searchStr;
  std::vector<std::shared_ptr<NVListModel>> _searchListArray;
  std::int64_t _end = 0;
  std::function<void()> _block;
  std::shared_ptr<ui::TableView> _searchResultTV;
  std::shared_ptr<ui::ImageView> _noresultView;
};
