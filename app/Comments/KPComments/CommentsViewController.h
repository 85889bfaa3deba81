// The comment list of a comic: "综合" (all comments) and "热门" (hot
// comments) side by side in a paging scroll view under the all / hot tab
// bar, an input bar on the tab bar controller's view that posts and shares
// new comments, and a tap on a row that opens the comment's detail. The
// opener may hand over its own first page (commentsArr, firstEnd); then the
// all list asks for no first page itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Comments/KPComments/KPCommentListRow.h"
#include "app/FatherViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace graphics {
class Image;
}
namespace ui {
class GestureRecognizer;
class ScrollView;
class TableView;
class TapGestureRecognizer;
}  // namespace ui

class CommentSharePlugInTabBarView;
class KPShowEmptyImgageView;
class NormalCommentBar;
class TMCommentModel;

class CommentsViewController : public FatherViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::AlertViewDelegate,
                               public KPNaviBarDelegate {
 public:
  static constexpr double kInputBarHeight = 51;
  static constexpr double kInputBarMoveDuration = 0.1;
  static constexpr long kDeleteAlertTag = 1;
  static constexpr long kReportAlertTag = 0;

  static std::shared_ptr<CommentsViewController> create();
  ~CommentsViewController() override;

  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  long isCommentLogin() const { return _isCommentLogin; }
  void setIsCommentLogin(long isCommentLogin) { _isCommentLogin = isCommentLogin; }
  // The opener's first page of raw comment dictionaries.
  const std::shared_ptr<foundation::Value>& commentsArr() const { return _commentsArr; }
  void setCommentsArr(std::shared_ptr<foundation::Value> commentsArr) { _commentsArr = std::move(commentsArr); }
  const std::string& firstEnd() const { return _firstEnd; }
  void setFirstEnd(std::string firstEnd) { _firstEnd = std::move(firstEnd); }
  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  void setNovelInfoPlistDic(foundation::Value novelInfoPlistDic) { _novelInfoPlistDic = std::move(novelInfoPlistDic); }
  const std::shared_ptr<const graphics::Image>& shareImage() const { return _shareImage; }
  void setShareImage(std::shared_ptr<const graphics::Image> shareImage) { _shareImage = std::move(shareImage); }
  // The new comment after a post: the reply's "data" with "content" the text posted.
  const std::function<void(const foundation::Value&)>& commentsVCBackToDetailBlock() const {
    return _commentsVCBackToDetailBlock;
  }
  void setCommentsVCBackToDetailBlock(std::function<void(const foundation::Value&)> commentsVCBackToDetailBlock) {
    _commentsVCBackToDetailBlock = std::move(commentsVCBackToDetailBlock);
  }
  // After a successful post or delete.
  void setRefBlock(std::function<void()> refBlock) { _refBlock = std::move(refBlock); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Views, for the owner and for looking at the screen.
  std::shared_ptr<NormalCommentBar> toolBar();
  std::shared_ptr<ui::TableView> commentsTableView();
  std::shared_ptr<ui::TableView> commentsHotTableView();
  const std::shared_ptr<ui::ScrollView>& bigScrollView() const { return _bigScrollView; }
  std::shared_ptr<CommentSharePlugInTabBarView> plugInTabBar() const { return _plugInTabBar.lock(); }
  const std::vector<std::shared_ptr<TMCommentModel>>& storeCommentArray() const { return _storeCommentArray; }
  const std::vector<std::shared_ptr<TMCommentModel>>& hotCommentArray() const { return _hotCommentArray; }
  const std::string& end() const { return _end; }
  const std::string& hotEnd() const { return _hotEnd; }

  // Lists.
  void toRequestComments();
  void toLoadMoreComments();
  void loadReplyLatestData();
  void loadReplyMoreData();
  void getHotCommentNum();
  void toRequestHotCommentList();
  void loadHotReplyLatestData();
  void loadHotReplyMoreDataIsShowMessage(bool showMessage);

  // Actions.
  void postCommentText(const std::string& text);
  void pleaseToLogin();
  void handleDeleteOrInformComment(ui::Button& button);
  void handleTapBehind(ui::GestureRecognizer& recognizer);
  bool isTheCommentFromMyself(const std::string& userid) const { return userid == _userid; }
  void getUserid();

  // ui::TableViewDataSource / ui::TableViewDelegate.
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Scroll views.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  // ui::AlertViewDelegate.
  void clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex) override;
  // KPNaviBarDelegate.
  void didSelectBtnAtIndex(long index) override;

 protected:
  CommentsViewController() = default;

 private:
  using Models = std::vector<std::shared_ptr<TMCommentModel>>;

  bool isOffline() const;
  void createScrollView();
  void addInputPluginView();
  void refreshTableView();
  void showEmptyImageView();
  void showZibbNiangTanshouView();
  void removeEmptyCommentImageView();
  void removeEmptyImageView();
  void moveInputBar(bool shown);
  void endInputEditing();
  // Appends a model per dictionary and lays their texts out; then ready.
  void appendAndLayOut(Models& list, const foundation::Value& items, std::function<void()> ready);
  void praiseBtnClick(ui::Button& button, bool hotList);
  void postGive_comment_praiseWithcommentid(const std::string& commentid, const std::string& type,
                                            std::function<void()> complete);
  void shareAfterPost(const std::string& text);
  void showAlert(const std::shared_ptr<ui::AlertView>& alert);
  void removeTapBehindRecognizer();
  Models& listOf(const ui::TableView& tableView);
  bool isHotTable(const ui::TableView& tableView) const;

  std::string _bookId;
  long _isCommentLogin = 0;
  std::shared_ptr<foundation::Value> _commentsArr;
  std::string _firstEnd;
  foundation::Value _novelInfoPlistDic;
  std::shared_ptr<const graphics::Image> _shareImage;
  std::function<void(const foundation::Value&)> _commentsVCBackToDetailBlock;
  std::function<void()> _refBlock;

  std::weak_ptr<ui::AlertView> _alert;
  std::shared_ptr<ui::TapGestureRecognizer> _tapBehindRecognizer;
  std::shared_ptr<ui::TableView> _commentsTableView;
  std::shared_ptr<ui::TableView> _commentsHotTableView;
  std::shared_ptr<ui::ScrollView> _bigScrollView;
  Models _storeCommentArray;
  Models _hotCommentArray;
  std::string _end;
  std::string _hotEnd;
  std::string _userid = "0";
  std::weak_ptr<CommentSharePlugInTabBarView> _plugInTabBar;
  std::string _cacheForCommentText;
  bool _ifLoadMore = true;
  std::weak_ptr<NormalCommentBar> _toolBar;
  std::weak_ptr<KPShowEmptyImgageView> _emptyImageView;
  std::weak_ptr<KPShowEmptyImgageView> _emptyCommentImageView;
};
