// The reply table of the comment detail screens: its own data source and
// delegate, one KPCommentsDetailCell per reply, row actions handed to the
// owner's blocks, one marked reply with a pale yellow background that the
// table scrolls to once when asked, and an optional "查看顶部" header.
// The pull-up footer shows only while the table holds 10 replies or more.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Comments/TMComments/TMCommentsDetailCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class KPCommentsDetailModel;

class CommentReplyTableView : public ui::TableView,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public TMCommentsDetailCellDelegate {
 public:
  using Models = std::vector<std::shared_ptr<KPCommentsDetailModel>>;
  // Used for the header's height and for the views inside it, so both change together.
  static constexpr double kTopHeaderHeight = 40;

  static std::shared_ptr<CommentReplyTableView> create(const foundation::Rect& frame,
                                                       ui::TableViewStyle style = ui::TableViewStyle::plain);

  // Hands out the live vector, so a caller can append replies in place. Neither this nor
  // setDataArray() reloads the table; that is left to the caller.
  Models& dataArray() { return _dataArray; }
  void setDataArray(Models models) { _dataArray = std::move(models); }
  bool isTopBtnHide() const { return _isTopBtnHide; }
  void setIsTopBtnHide(bool hide) { _isTopBtnHide = hide; }
  bool isShowAnimation() const { return _isShowAnimation; }
  // A request for one scroll, not a lasting mode: the table resets it while building cells, so set
  // it again for each scroll.
  void setIsShowAnimation(bool show) { _isShowAnimation = show; }
  const std::optional<ui::IndexPath>& indexPathToDisplay() const { return _indexPathToDisplay; }
  // Passing nullopt removes the mark. Cells pick up a change only when they are next built.
  void setIndexPathToDisplay(std::optional<ui::IndexPath> indexPath) { _indexPathToDisplay = indexPath; }

  // The row blocks receive the comment's id and may stay empty, in which case the tap is dropped.
  std::function<void(const std::string& commentID)> deleteBlock;
  std::function<void(const std::string& commentID)> reportBlock;
  std::function<void(const std::string& commentID)> replyReply;
  std::function<void(const std::string& userID)> avatarViewDidClick;
  // Run by a tap on the header, with the tapped button as sender. It can fire only while the
  // header is shown.
  std::function<void(ui::Control& sender)> refreshPreData;

  void refreshButtonClick(ui::Control& sender);

  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;
  // ui::TableViewDataSource / ui::TableViewDelegate.
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  // TMCommentsDetailCellDelegate.
  void didSelectAtSelectType(unsigned long selectType, const std::string& commentID) override;

 protected:
  // Protected so that outside code goes through create(). A table built directly would have
  // neither data source nor delegate.
  CommentReplyTableView(const foundation::Rect& frame, ui::TableViewStyle style) : ui::TableView(frame, style) {}

 private:
  // A row's index is its position here. Entries must not be null, because the height callback
  // dereferences them.
  Models _dataArray;
  // The header is shown unless the owner turns it off.
  bool _isTopBtnHide = false;
  bool _isShowAnimation = false;
  // Kept after the scroll has run, so the row stays tinted when its cell is rebuilt.
  std::optional<ui::IndexPath> _indexPathToDisplay;
};
