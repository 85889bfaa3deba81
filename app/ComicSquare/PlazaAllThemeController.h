// The list of all themes: browse mode ("全部圈子", a search bar, a tap opens
// the theme's page) or pick mode ("发布位置", the last pick first under its
// own heading, a tap stores the pick for the publish screen and goes back).
#pragma once

#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaListCell;
class PlazaModelThemeList;

// One table, its data source and its delegate for both modes. Create it with create() and set the
// mode before the view loads.
class PlazaAllThemeController : public FatherViewController,
                                public KPNetErrorRefreshing,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  // The code tests against either one of these values, so pass no other number to setFromeType.
  enum FromeType : unsigned { pick = 0, browse = 1 };

  static std::shared_ptr<PlazaAllThemeController> create();

  unsigned fromeType() const { return _fromeType; }
  void setFromeType(unsigned type) { _fromeType = type; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void netErrorRefreshRequest() override;

  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  PlazaAllThemeController();

 private:
  // Needs the table from viewDidLoad. The theme objects are rebuilt on each load.
  void loadThemeList();
  // The one place that decides which list a section shows; use it for every row lookup.
  const std::vector<std::shared_ptr<PlazaModelThemeList>>& listOfSection(long section) const;

  // Browse unless set otherwise, so a picking screen has to ask for pick.
  unsigned _fromeType = browse;
  std::vector<std::shared_ptr<PlazaModelThemeList>> _themes;
  // Empty in browse mode, or when no stored pick matches. While it has entries it takes section 0
  // and pushes the full list to section 1.
  std::vector<std::shared_ptr<PlazaModelThemeList>> _lastPick;
  // Not cleared by a reload, so the key must cover whatever changes a row's height.
  RowHeightCache _heights;
  // An off-screen cell used only for measuring; null until viewDidLoad.
  std::shared_ptr<PlazaListCell> _measuringCell;
  std::shared_ptr<ui::TableView> _tableView;
};
