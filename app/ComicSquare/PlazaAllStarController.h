// The list of all star users ("全部大神"): a search bar over the list; a tap
// opens the star's page.
#pragma once

#include <memory>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaModelDashenList;

// Data source and delegate of its own table. Make instances with create(), because the callbacks
// rely on weak_from_this().
class PlazaAllStarController : public FatherViewController,
                               public KPNetErrorRefreshing,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  static std::shared_ptr<PlazaAllStarController> create();

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Clears the list and requests it again.
  void netErrorRefreshRequest() override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  PlazaAllStarController();

 private:
  // Call only once viewDidLoad has made the table, which is used without a null check.
  void loadStarList();

  // One entry a row, in reply order. Follow each change with reloadData, since rows are looked up
  // by index without a bounds check.
  std::vector<std::shared_ptr<PlazaModelDashenList>> _stars;
  // Null until viewDidLoad.
  std::shared_ptr<ui::TableView> _tableView;
};
