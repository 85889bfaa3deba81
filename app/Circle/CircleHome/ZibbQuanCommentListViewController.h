// "圈子评论": the comments and replies others addressed to the user in
// circles, newest pages appended by pulling up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class ZibbQuanCommentListFrameModel;

// Serves as data source and delegate of its own table. The constructor is protected so that
// instances come from create(), inside the shared_ptr that viewDidLoad relies on.
class ZibbQuanCommentListViewController : public FatherViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate {
 public:
  static std::shared_ptr<ZibbQuanCommentListViewController> create();

  void viewDidLoad() override;

  // Loads the first page and replaces the rows once a valid reply comes.
  void requestData();
  // Appends the page that follows endid, unless a newer first-page request has started meanwhile.
  void loadMoreRequestDataByEndId(const std::string& endid);
  // A message opens the post (kind 1) or the comment thread.
  void openMessage(const std::string& kind, const std::string& target, const std::optional<std::string>& start);

  // Null until viewDidLoad has run.
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  const std::vector<std::shared_ptr<ZibbQuanCommentListFrameModel>>& dataArr() const { return _dataArr; }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  ZibbQuanCommentListViewController() = default;

 private:
  void refreshHeader();
  void refreshFooter();

  std::shared_ptr<ui::TableView> _tableView;
  std::vector<std::shared_ptr<ZibbQuanCommentListFrameModel>> _dataArr;
  // The "end" value of the last accepted reply, sent back to get the next page.
  std::string _endid;
  // Number of first-page requests so far; a reply carrying a lower number is ignored.
  std::uint64_t _listGeneration = 0;
};
