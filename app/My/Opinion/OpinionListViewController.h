// The user's suggestions, with a red point on each that has an unread
// reply; a row opens its conversation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/Opinion/OpinionListModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// Serves as data source and delegate of its own table. Instances come from create(), which puts
// them in a shared_ptr; the weak pointers used for the table and the callbacks depend on that.
class OpinionListViewController : public FatherViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr const char* kNoMoreText = "没有更多消息了";

  static std::shared_ptr<OpinionListViewController> create();

  const std::vector<OpinionListModel>& dataArray() const { return _dataArray; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void getData();
  void loadReplyMoreData();

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  OpinionListViewController() = default;

 private:
  // Asks for the page that begins at the given cursor; "0" means the start of the list.
  void request(const std::string& start);
  void pageReply(const foundation::Value& reply);
  // Lets the load-more footer fire again.
  void reopenFooter();

  // Rows in the order their pages arrived; pages are appended and the list is not cleared.
  std::vector<OpinionListModel> _dataArray;
  // Cursor for the next page: the last nonzero "end" received.
  std::string _end;
  // Row opened last; empty until the first valid tap.
  std::optional<long> _indexPathRow;
  // Null until viewDidLoad.
  std::shared_ptr<ui::TableView> _tableView;
};
