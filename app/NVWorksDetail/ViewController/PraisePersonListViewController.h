// "赞过": the users who praised a plaza work, page by page as the list is
// pulled up; a row opens that user's home page. A page whose "end" is 0
// ends the list; every pull ends its refreshing whatever the answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
// Forward declarations are enough, since these types are used here only through shared_ptr or by
// reference.
class ImageView;
class Label;
class TableView;
}  // namespace ui

// One praiser.
class PraiseListModel {
 public:
  static std::shared_ptr<PraiseListModel> initDataWithDic(const foundation::Value& dic);

  std::string picURL;
  std::string nikeName;
  // Kept from the reply; the cell shows only the picture and the name.
  std::string event_time;
  std::string userid;
};

// Creates its subviews once; setModel lays them out and fills them again each time the cell is
// given a praiser.
class PraiseListTableViewCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<PraiseListTableViewCell> create(const std::string& reuseIdentifier);
  static double rowHeight();

  void setModel(const std::shared_ptr<PraiseListModel>& model);
  const std::shared_ptr<PraiseListModel>& model() const { return _model; }
  std::shared_ptr<ui::Label> nikeNameLabel() const { return _nikeNameLabel; }

 protected:
  explicit PraiseListTableViewCell(const std::string& reuseIdentifier);

 private:
  void build();

  // Null until the first setModel call, and after that whatever was passed, which may be null as
  // well.
  std::shared_ptr<PraiseListModel> _model;
  std::shared_ptr<ui::ImageView> _leftImageView;
  std::shared_ptr<ui::Label> _nikeNameLabel;
  std::shared_ptr<ui::View> _lineView;
};

// Serves as data source and delegate of its own table. Instances come from create(), because the
// callbacks need shared ownership for weak_from_this().
class PraisePersonListViewController : public FatherViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "赞过";
  static constexpr const char* kNoMoreText = "没有更多了";

  static std::shared_ptr<PraisePersonListViewController> create();

  // Call this before the view loads: viewDidLoad sends the first request with the id, and setting
  // it later does not reload the list.
  void setWork_id(std::string workID) { _work_id = std::move(workID); }
  const std::string& work_id() const { return _work_id; }
  const std::vector<std::shared_ptr<PraiseListModel>>& praiseListModelArr() const { return _praiseListModelArr; }
  std::shared_ptr<ui::TableView> praiseListTableView() const { return _praiseListTableView; }
  const std::string& endid() const { return _endid; }

  void viewDidLoad() override;
  // start is the position to read from: "0" for the first page, later the stored _endid.
  void requestByStart(const std::string& start);
  void refreshFooter();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  PraisePersonListViewController() = default;

 private:
  void applyPage(const foundation::Value& reply);
  void endRefreshing();

  std::string _work_id;
  std::string _userid = "0";
  // Position sent by the next pull; it moves on only with a good page that is not the last.
  std::string _endid;
  // In display order, so the index equals the table row.
  std::vector<std::shared_ptr<PraiseListModel>> _praiseListModelArr;
  std::shared_ptr<ui::TableView> _praiseListTableView;
};
