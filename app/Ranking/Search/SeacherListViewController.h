// The comic result list. Search mode (tagWayStr "1"): the search screen
// hands over the first page and the word; a pull-up asks the next page from
// "end" and the list's block runs each time the list is about to disappear.
// Tag mode ("2" label_type 0, "3" label_type 1): the list asks a tag's
// books itself, with the filter 最近 / 人气 / 完结. An empty list asks for
// recommendations and shows the no-result page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Value.h"

class SearchResultTableView;
class TagFilterPanel;

class SeacherListViewController : public FatherViewController {
 public:
  static constexpr const char* kNoMoreText = "没有更多了";

  static std::shared_ptr<SeacherListViewController> create();

  const std::string& tagWayStr() const { return _tagWayStr; }
  void setTagWayStr(std::string way) { _tagWayStr = std::move(way); }
  const std::string& searchStr() const { return _searchStr; }
  void setSearchStr(std::string word) { _searchStr = std::move(word); }
  const std::string& nameStr() const { return _nameStr; }
  void setNameStr(std::string name) { _nameStr = std::move(name); }
  std::int64_t tagNumber() const { return _tagNumber; }
  void setTagNumber(std::int64_t tag) { _tagNumber = tag; }
  const foundation::Value& searchListArray() const { return *_searchListArray; }
  void setSearchListArray(foundation::Value books);
  std::int64_t end() const { return _end; }
  void setEnd(std::int64_t end) { _end = end; }
  // The search's first page did not come: the list opens on the failure
  // with these words ("" for none), and a tap asks again.
  void setFirstPageFailure(std::string serverMessage) { _firstPageFailure = std::move(serverMessage); }
  void setBlock(std::function<void()> block) { _block = std::move(block); }
  const std::string& filterType() const { return _type; }
  std::shared_ptr<SearchResultTableView> searchResultTV() const { return _searchResultTV; }
  std::shared_ptr<TagFilterPanel> filterPanel() const { return _filterPanel; }

  void viewDidLoad() override;
  std::string pageName() const override;
  void viewWillDisappear(bool animated) override;

  void loadDataSource();
  void toRequestPrivateRecommend();
  void loadSearchFooterMoreData();
  void getClassiticationData();
  void loadTagFooterMoreData();
  // Chooses the tag filter: "0" 最近, "1" 人气, "2" 完结.
  void chooseFilter(const std::string& type);

 protected:
  SeacherListViewController() = default;

 private:
  void searchFirstPageFailed(const std::string& serverMessage);
  void searchFirstPage();
  void classFailed(const std::string& serverMessage);
  void recommendFailed(const std::string& serverMessage);
  bool isSearch() const { return _tagWayStr == "1"; }
  bool isTag() const { return _tagWayStr == "2" || _tagWayStr == "3"; }
  std::string labelType() const { return _tagWayStr == "3" ? "1" : "0"; }
  std::shared_ptr<SearchResultTableView> makeTable();
  void nextPageArrived(const foundation::Value& reply);
  void nextPageFailed(const std::string& serverMessage);
  // The result list's footer asks for the failed page again, in the
  // server's words when it gave some.
  void offerNextPageAgain(const std::string& serverMessage);
  void endFooter();
  void layoutRightBaritem();

  std::string _tagWayStr;
  std::string _searchStr;
  std::string _nameStr;
  std::int64_t _tagNumber = 0;
  std::shared_ptr<foundation::Value> _searchListArray = std::make_shared<foundation::Value>(foundation::Value::array());
  std::int64_t _end = 0;
  std::optional<std::string> _firstPageFailure;
  std::function<void()> _block;
  std::string _type = "0";
  std::shared_ptr<SearchResultTableView> _searchResultTV;
  std::shared_ptr<ui::Button> _filterButton;
  std::shared_ptr<TagFilterPanel> _filterPanel;
  MHXfrNewestRequest _filteredList;
};
