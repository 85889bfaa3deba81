// The snatch chest's list: a sheet that slides up from the bottom of the app
// window over a dimmed screen, one row per item, with "忽略全部" above the
// rows and, in portrait, the mascot standing on the list.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

class KPSnatchListDataModel;
class KPSnatchViewDelegate;

class KPSnatchView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kSlideDuration = 0.25;
  static constexpr double kHeaderHeight = 27;

  static std::shared_ptr<KPSnatchView> create(const ui::Rect& frame);

  void setDelegate(std::weak_ptr<KPSnatchViewDelegate> delegate) { _delegate = std::move(delegate); }
  void showWithDataSource(const std::vector<std::shared_ptr<KPSnatchListDataModel>>& list);
  void deleteModel(const std::shared_ptr<KPSnatchListDataModel>& model);
  static bool isNowPortrait();
  // The list's height for a number of rows.
  static double tableHeight(std::size_t rows, bool portrait);

  const std::vector<std::shared_ptr<KPSnatchListDataModel>>& dataSource() const { return _dataSource; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }

  // ui::TableViewDataSource, ui::TableViewDelegate
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;

 protected:
  explicit KPSnatchView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();
  const std::shared_ptr<ui::TableView>& ensureTable();
  void dismissByUser();

  std::weak_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::TableView> _tableHold;
  std::weak_ptr<ui::View> _bgView;
  std::vector<std::shared_ptr<KPSnatchListDataModel>> _dataSource;
  std::weak_ptr<ui::ImageView> _zibbmeiView;
  std::weak_ptr<KPSnatchViewDelegate> _delegate;
};
