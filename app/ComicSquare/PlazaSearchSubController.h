// The plaza search of one kind: themes, star users, the works of one star,
// comic materials or the works of one theme. The bar sits in the navigation
// bar; below it the kind's stored words (newest first, at most 10) until a
// search answers, then a result list (or a waterfall for theme works) that
// pages on pull-up.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/SearchBarDelegate.h"

namespace ui {
class ScrollView;
}

class CFCollectionView;
class CFCollectionViewLayout;
class PSHistoryTable;
class PSSubResultsTable;
class SearchModel;

class PlazaSearchSubController : public FatherViewController, public ui::SearchBarDelegate {
 public:
  enum SearchType : unsigned { themes = 3, stars = 4, starWorks = 5, materials = 6, themeWorks = 7 };
  static constexpr std::size_t kHistoryLimit = 10;

  static std::shared_ptr<PlazaSearchSubController> create();

  // The history type the words of a search type are stored under; none
  // outside 3 to 7.
  static std::optional<std::string> historyType(unsigned searchType);
  // Stores a word under a history type unless it is already the newest:
  // each word once, at most kHistoryLimit words, the oldest dropped.
  static void storeHistoryWord(const std::string& type, const std::string& word);
  // The stored words of a history type, newest first.
  static std::vector<std::shared_ptr<SearchModel>> storedWords(const std::string& type);

  void setSearchType(unsigned type) { _searchType = type; }
  unsigned searchType() const { return _searchType; }
  void setPlaceholder(std::string placeholder);
  void setTheme_id(std::string themeID) { _theme_id = std::move(themeID); }
  void setDashen_id(std::string dashenID) { _dashen_id = std::move(dashenID); }
  // Type 6: the picture picked from a material; the results hand it on, so
  // it arrives after this screen has left the stack.
  void setMaterialBlock(std::function<void(const std::shared_ptr<const graphics::Image>&)> block);

  std::shared_ptr<ui::SearchBar> searchBar() const { return _searchBar; }
  std::shared_ptr<PSHistoryTable> historyTable() const { return _historyTable; }
  std::shared_ptr<PSSubResultsTable> resultsTable() const { return _resultsTable; }
  std::shared_ptr<CFCollectionView> resultsCollectionView() const { return _resultsCollectionView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void startSearchWithContent(const std::string& word);
  void deleteThemeHistory();

  bool searchBarShouldBeginEditing(ui::SearchBar& searchBar) override;
  void textDidChange(ui::SearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;

 protected:
  PlazaSearchSubController();

 private:
  void createHistoryTable();
  void createResultView();
  std::shared_ptr<ui::ScrollView> resultView() const;
  void showHistory(bool show);
  void sendPage(bool firstPage);
  void applyPage(foundation::Value& reply, bool firstPage);
  void addPlazaHisDataWithStr(const std::string& word);
  void reloadHistoryData();
  void endFooter(bool noMoreData);
  std::size_t shownRowCount() const;

  unsigned _searchType = themes;
  std::string _placeholder;
  std::string _theme_id;
  std::string _dashen_id;
  std::function<void(const std::shared_ptr<const graphics::Image>&)> _materialBlock;
  std::string _searchText;
  MHXfrNewestRequest _results;
  std::string _end = "0";
  foundation::Value _cdnArray = foundation::Value::array();
  std::shared_ptr<ui::SearchBar> _searchBar;
  std::shared_ptr<PSHistoryTable> _historyTable;
  std::shared_ptr<PSSubResultsTable> _resultsTable;
  std::shared_ptr<CFCollectionView> _resultsCollectionView;
  std::shared_ptr<CFCollectionViewLayout> _layout;
};
