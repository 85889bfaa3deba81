// The search screen of comics (the comic home) or novels (bFromNV, the
// novel home). The search bar sits in the navigation bar; below it the hot
// words and the history (at most 10 words, newest first). While the user
// types, a suggestion list covers the screen: one request per change, and
// a reply never replaces the list of a later change. A hot word, a history
// word, a suggestion or the keyboard's search key starts a search, which
// pushes the comic or novel result list; the word is recorded when that
// list is about to disappear.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Ranking/Search/SearchHistoryStore.h"
#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class CustomSearchBar;

class SearchViewController : public FatherViewController,
                             public ui::SearchBarDelegate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public KPNetErrorRefreshing {
 public:
  static constexpr long kHotTag = 1100;
  static constexpr long kHistoryTag = 1500;
  static constexpr const char* kSpacesText = "您输入的是空格";
  static constexpr const char* kSearchFailedText = "搜索失败";

  static std::shared_ptr<SearchViewController> create();

  bool bFromNV() const { return _bFromNV; }
  void setBFromNV(bool novel) { _bFromNV = novel; }

  std::shared_ptr<CustomSearchBar> searchBar() const { return _searchBar.lock(); }
  const foundation::Value& dataArray() const { return _dataArray; }
  const foundation::Value& resultArray() const { return _resultArray; }
  const foundation::Value& hisArray() const { return _hisArray; }
  const std::string& searchStr() const { return _searchStr; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<ui::ScrollView> baseScrollView() const { return _baseScrollView; }
  // Suggestion replies that came back, stale ones included.
  std::uint64_t suggestionRepliesArrived() const { return _suggestionRepliesArrived; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void startKPSearchWithContent(const std::string& word, const std::string& click, const std::string& hotID = "0");
  void startNVSearchWithContent(const std::string& word, const std::string& click, const std::string& hotID = "0");
  void lenovoKPSearchWithContent(const std::string& text);
  void lenovoNVSearchWithContent(const std::string& text);
  void loadSearchHotData();
  void loadSearchHistoryData();
  void getHisDataWithStr(const std::string& word);
  void deleteSearch();
  void hotButtonClick(long tag);
  void hisButtonClick(long tag);
  void netErrorRefreshRequest() override;

  // ui::SearchBarDelegate
  void textDidChange(ui::SearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
  // ui::TableViewDataSource / ui::TableViewDelegate: the suggestions
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  SearchViewController() = default;

 private:
  SearchHistoryStore historyStore() const;
  void buildSearchBar();
  void layoutHotView();
  void layoutHisView();
  void layoutContentSize();
  void hotWordsArrived(const std::optional<foundation::Value>& reply);
  std::function<void(const std::optional<foundation::Value>&)> suggestionShown();
  void suggestionsArrived(const std::optional<foundation::Value>& reply);
  void startSearch(const std::string& word, const std::string& hotID);
  void pushResultList(const std::shared_ptr<ui::ViewController>& list);
  // The screen stays as it was: "搜索失败", or the server's own message.
  void searchFailed(const std::string& serverMessage);
  std::function<void()> historyBlock();
  void keyboardWillShow(double keyboardHeight);
  void keyboardWillHide();
  bool offlineToast();
  const char* eventName(const char* comic, const char* novel) const { return _bFromNV ? novel : comic; }

  bool _bFromNV = false;
  std::weak_ptr<CustomSearchBar> _searchBar;
  foundation::Value _dataArray = foundation::Value::array();
  foundation::Value _resultArray = foundation::Value::array();
  foundation::Value _hisArray = foundation::Value::array();
  std::string _searchStr;
  bool _searchType = false;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::ScrollView> _baseScrollView;
  std::shared_ptr<ui::View> _hotView;
  std::shared_ptr<ui::View> _hisView;
  // Suggestion requests in the order sent; the newest reply applied so far.
  MHXfrNewestRequest _suggestions;
  std::uint64_t _suggestionRepliesArrived = 0;
  foundation::Subscription _keyboardShowObserver;
  foundation::Subscription _keyboardHideObserver;
};
