// The home list of a tab of the older plaza search: hot words as wrapping
// lines of buttons, a strip of recommended themes, a strip of recommended
// stars and the tab's stored words, under four yellow section titles. It
// fetches nothing: the owner sets the lists and reloads; a picked word goes
// to searchBlock.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaHorizontalView;
class PlazaModelDashenList;
class PlazaModelThemeList;
class PlazaSearchModel;
class SearchModel;

class PSHomeTable : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr std::size_t kHotButtonCount = 12;
  static constexpr long kFirstHotButtonTag = 1100;
  static constexpr double kEmptyHotRowHeight = 44;
  static constexpr double kHeaderHeight = 20;
  static constexpr double kScrollAwayLimit = 20;

  // The frames of the shown hot-word buttons (the first twelve words), laid
  // out in lines for a screen of the given width.
  static std::vector<ui::Rect> hotWordFrames(const std::vector<std::string>& words, double screenWidth);
  // 44 without words, else the bottom of the last shown button + 10.
  static double hotRowHeight(const std::vector<ui::Rect>& frames);

  std::vector<std::shared_ptr<PlazaSearchModel>>& hotSearArray() { return _hotSearArray; }
  void setHotSearArray(std::vector<std::shared_ptr<PlazaSearchModel>> words) { _hotSearArray = std::move(words); }
  std::vector<std::shared_ptr<PlazaModelThemeList>>& themeArray() { return _themeArray; }
  void setThemeArray(std::vector<std::shared_ptr<PlazaModelThemeList>> themes) { _themeArray = std::move(themes); }
  std::vector<std::shared_ptr<PlazaModelDashenList>>& workArray() { return _workArray; }
  void setWorkArray(std::vector<std::shared_ptr<PlazaModelDashenList>> stars) { _workArray = std::move(stars); }
  std::vector<std::shared_ptr<SearchModel>>& historyArray() { return _historyArray; }
  void setHistoryArray(std::vector<std::shared_ptr<SearchModel>> words) { _historyArray = std::move(words); }
  void setSearchBlock(std::function<void(const std::string&)> block) { _searchBlock = std::move(block); }

  const std::array<std::shared_ptr<ui::Button>, kHotButtonCount>& hotSearButtons() const { return _hotSearButtons; }
  const std::shared_ptr<PlazaHorizontalView>& themeView() const { return _themeView; }
  const std::shared_ptr<PlazaHorizontalView>& workView() const { return _workView; }

  void hotButtonClick(const ui::Control& button);

  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 protected:
  explicit PSHomeTable(const ui::Rect& frame);
  // Registers the rows and becomes its own data source and delegate.
  void setup();

 private:
  std::vector<std::string> hotWords() const;
  void reloadHotSearchWithFrameArray(ui::TableViewCell& cell);
  void showStrip(ui::TableViewCell& cell, long stripSection);

  std::vector<std::shared_ptr<PlazaSearchModel>> _hotSearArray;
  std::vector<std::shared_ptr<PlazaModelThemeList>> _themeArray;
  std::vector<std::shared_ptr<PlazaModelDashenList>> _workArray;
  std::vector<std::shared_ptr<SearchModel>> _historyArray;
  std::function<void(const std::string&)> _searchBlock;
  std::array<std::shared_ptr<ui::Button>, kHotButtonCount> _hotSearButtons;
  std::shared_ptr<PlazaHorizontalView> _themeView;
  std::shared_ptr<PlazaHorizontalView> _workView;
};
