// The users the logged-in user follows, page by page. The edit button shows
// an unfollow button on every row; a row opens that user's home page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/Fans/AttentionDashenModel.h"
#include "app/My/Fans/ListCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// Fills a table from _dataArray and acts as its data source, its delegate and the receiver of the
// rows' unfollow taps. A row sends its button with the tag set to the row's index, so the order of
// _dataArray must match the rows on show when that index is used to find a user.
class KPMyAttentionViewController : public FatherViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ListCellDelegate {
 public:
  // The constructor is protected, so screens are made here and held by shared_ptr. Rows keep their
  // delegate as a weak_ptr, which needs such an owner.
  static std::shared_ptr<KPMyAttentionViewController> create();

  // Returns the screen's own list, not a copy: copy it before keeping it past a page load or an
  // unfollow.
  const std::vector<AttentionDashenModel>& dataArray() const { return _dataArray; }
  bool bEditMode() const { return _bEditMode; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }

  void viewDidLoad() override;
  void getRequestDataWithEnd(const std::string& end);
  void editItemButtonClick();
  // Unfollows the user of the row in the sender's tag.
  void ClickStarCellCancelBt(ui::Button& sender) override;

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  KPMyAttentionViewController() = default;

 private:
  void pageFailed(const std::string& start, const std::string& serverMessage);
  void pageReply(const std::string& start, const foundation::Value& reply);
  void endRefreshing(const std::string& start);

  std::vector<AttentionDashenModel> _dataArray;
  // Kept as text, the type getRequestDataWithEnd takes, and "0" until something else is stored.
  std::string _end = "0";
  bool _bEditMode = false;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<ui::Button> _rightButton;
};
