// The older plaza search: two tabs, "搜作品" for works and "搜圈子" for
// themes. Each tab shows its home list (hot words, recommended themes and
// stars, its stored words) until one of its searches answers while the bar
// holds text, then its results, paged on pull-up. Emptying the bar returns
// the tab to its home; the bar's cancel leaves the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/SearchBarDelegate.h"

class PlazaModelThemeList;
class PlazaTableCellFrame;
class PSHomeTable;
class PSHomeThemeTable;
class PSHomeWorkTable;
class PSThemeResultsTable;
class PSWorkResultsTable;

// Create it with create(), so that a shared_ptr owns it from the start. It is its own search bar
// delegate, and the state below comes in pairs, one field for works and one for themes.
class PlazaSearchController : public FatherViewController, public ui::SearchBarDelegate {
 public:
  // These values serve both as keys of the stored words and as the type sent with the hot-word
  // request, so changing one would orphan the words already stored under it.
  static constexpr const char* kWorksHistoryType = "1";
  static constexpr const char* kThemesHistoryType = "2";
  static constexpr const char* kNoResultText = "未搜到相关内容";
  static constexpr const char* kDefaultPlaceholder = "圈子/作品/作者";
  static constexpr std::size_t kHistoryLimit = 10;
  // A first page of works with fewer rows than this hides the pull-up footer.
  static constexpr std::size_t kFullPage = 10;
  // barButtonClick compares only with this tag; a button with any other tag counts as the themes
  // tab.
  static constexpr long kWorkButtonTag = 1000;
  static constexpr long kThemeButtonTag = 1001;

  static std::shared_ptr<PlazaSearchController> create();

  // Only 0 builds the tabs and lists.
  void setSearchType(unsigned type) { _searchType = type; }
  unsigned searchType() const { return _searchType; }
  void setPlaceholder(std::string placeholder);
  const std::string& placeholder() const { return _placeholder; }

  // Null until viewWillAppear, and a different object after each appearance, so do not hold on to
  // it.
  std::shared_ptr<ui::SearchBar> searchBar() const { return _searchBar; }
  // The buttons and lists below are null until viewDidLoad, and stay null when the search type is
  // not 0.
  std::shared_ptr<ui::Button> workButton() const { return _workButton; }
  std::shared_ptr<ui::Button> themeButton() const { return _themeButton; }
  std::shared_ptr<PSHomeWorkTable> workHomeTableView() const { return _workHomeTableView; }
  std::shared_ptr<PSHomeThemeTable> themeHomeTableView() const { return _themeHomeTableView; }
  std::shared_ptr<PSWorkResultsTable> workResultsTableView() const { return _workResultsTableView; }
  std::shared_ptr<PSThemeResultsTable> themeResultsTableView() const { return _themeResultsTableView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void barButtonClick(ui::Button& button);

  void textDidChange(ui::SearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;

 protected:
  PlazaSearchController() = default;

 private:
  bool worksTabSelected() const;
  void createSearchBar();
  void createHomeBarView();
  void createLists();
  std::shared_ptr<ui::View> footerWithHomeTable(const std::string& historyType);
  void requestHomeData();
  void requestHotWords(const std::string& type);
  void getCDN();
  void showTab(bool works, bool results);
  void startSearch(bool works, const std::string& word);
  void applyFirstPage(bool works, foundation::Value& reply);
  // Picks the tab's ticket source; next() starts a new search and current() joins the one on show.
  MHXfrNewestRequest& searchesOf(bool works);
  void downloadMoreData(bool works, const std::string& text);
  void applyNextPage(bool works, foundation::Value& reply);
  std::vector<std::shared_ptr<PlazaTableCellFrame>> worksOf(const foundation::Value& data, bool withHead) const;
  void addPlazaHisDataWithStr(const std::string& word, const std::string& type);
  void reloadPlazaDataWithType(const std::string& type);
  void deleteHistory(const std::string& type);
  void placeListsAboveKeyboard(double keyboardHeight);

  // Read in viewDidLoad, so it has to be set before the view loads; a later change builds or
  // removes nothing.
  unsigned _searchType = 0;
  std::string _placeholder;
  std::shared_ptr<ui::SearchBar> _searchBar;
  std::shared_ptr<ui::Button> _workButton;
  std::shared_ptr<ui::Button> _themeButton;
  std::shared_ptr<ui::ImageView> _leftSelectedIV;
  std::shared_ptr<ui::ImageView> _rightSelectedIV;
  // Type of the open tab. Keep it in step with the selected button, as it decides which home list
  // receives the stored words.
  std::string _homeSearchType = kWorksHistoryType;
  // Last text of each tab, from typing or a home list's search block, put back into the bar on a
  // tab switch.
  std::string _workSearchText;
  std::string _themeSearchText;
  // True while the tab has results to show; emptying the bar resets it.
  bool _workDownloadFinish = false;
  bool _themeDownloadFinish = false;
  // Where the next page of works starts. The first page of each search overwrites it.
  std::string _end_work = "0";
  MHXfrNewestRequest _workSearches;
  MHXfrNewestRequest _themeSearches;
  std::string _end_theme = "0";
  // Empty until the CDN reply comes; worksOf looks up each work's server in it.
  foundation::Value _cdnArray = foundation::Value::array();
  std::shared_ptr<PSHomeWorkTable> _workHomeTableView;
  std::shared_ptr<PSHomeThemeTable> _themeHomeTableView;
  std::shared_ptr<PSWorkResultsTable> _workResultsTableView;
  std::shared_ptr<PSThemeResultsTable> _themeResultsTableView;
  // The observers behind these capture a bare this, so the subscriptions are kept as members and
  // must not outlive the controller.
  foundation::Subscription _keyboardShow;
  foundation::Subscription _keyboardHide;
};
