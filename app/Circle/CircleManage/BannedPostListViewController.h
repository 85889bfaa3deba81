// "禁言列表": the users banned in one circle, newest ban first, paged by the
// ban time, each with "解除", which lifts the ban after the confirmation
// card and takes the row away.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleManage/BannedPostTableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// Declared only, as this header uses the two types just through smart pointers; code that looks
// inside them needs their own headers.
class BannedPostModel;
class KPShowEmptyImgageView;

// Must be owned by a shared_ptr before viewDidLoad runs, because the table's delegate, the refresh
// blocks and the network handlers are all built from shared_from_this or weak_from_this.
class BannedPostListViewController : public FatherViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public BannedPostDelegate {
 public:
  static constexpr const char* kRelievedText = "解除成功";

  static std::shared_ptr<BannedPostListViewController> initWithCircleID(const std::string& circleID);

  void viewDidLoad() override;

  void requestData();
  void requestMoreData();
  void showEmptyImageView();

  const std::string& circleID() const { return _circleID; }
  const std::vector<std::shared_ptr<BannedPostModel>>& dataArray() const { return _dataArray; }
  // Null before viewDidLoad and again once the table is gone, so callers check it.
  std::shared_ptr<ui::TableView> bannedTableView() const { return _bannedTableView.lock(); }
  std::shared_ptr<KPShowEmptyImgageView> emptyListImageView() const { return _emptyListImageView.lock(); }

  // ui::TableViewDataSource
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // BannedPostDelegate
  void bannedPostDidClickedRelieveButtonWithModel(const std::shared_ptr<BannedPostModel>& model) override;

 protected:
  explicit BannedPostListViewController(std::string circleID);

 private:
  void createBannedTableView();
  void applyEnd(const foundation::Value& data);
  void appendItems(const foundation::Value& list);
  void relieve(const std::shared_ptr<BannedPostModel>& model);
  void removeEmptyImageView();
  void toast(const std::string& text);

  std::string _circleID;
  // Row n of the table's one section shows element n. The objects are shared with cells and
  // pending requests, and relieve finds a row by object identity.
  std::vector<std::shared_ptr<BannedPostModel>> _dataArray;
  // The "endtime" of the last page applied, sent by requestMoreData as the point to continue from.
  std::string _endStr;
  // Weak because the view tree owns the table; the same holds for the picture below.
  std::weak_ptr<ui::TableView> _bannedTableView;
  std::weak_ptr<KPShowEmptyImgageView> _emptyListImageView;
};
