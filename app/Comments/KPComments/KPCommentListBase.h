// What the comment lists of a comic and of one chapter share: "综合" (all
// comments) and "热门" (hot comments) side by side in a paging scroll view
// under the all / hot tab bar, rows with praise, delete and report, an input
// bar on the tab bar controller's view that posts and shares new comments,
// and a tap on a row that opens the comment's detail. A subclass opens the
// screen and says which comments its requests ask for.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/KPComments/KPCommentListRow.h"
#include "app/General/Utility/PageInFlight.h"
#include "app/General/Views/KPNaviBar.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "app/XFR/MHXfrBlocks.h"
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

class KPCommentListBase : public FatherViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public ui::AlertViewDelegate,
                          public KPNaviBarDelegate {
 public:
  static constexpr double kInputBarHeight = 51;
  static constexpr double kInputBarMoveDuration = 0.1;
  static constexpr const char* kOfflineText = "网络连接失败，请检查网络设置";
  static constexpr const char* kNoMoreText = "没有更多消息了";
  static constexpr const char* kShareQuery = "m=web_app&c=index&a=show";

  ~KPCommentListBase() override;

  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  long isCommentLogin() const { return _isCommentLogin; }
  void setIsCommentLogin(long isCommentLogin) { _isCommentLogin = isCommentLogin; }
  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  void setNovelInfoPlistDic(foundation::Value novelInfoPlistDic) { _novelInfoPlistDic = std::move(novelInfoPlistDic); }
  const std::shared_ptr<const graphics::Image>& shareImage() const { return _shareImage; }
  void setShareImage(std::shared_ptr<const graphics::Image> shareImage) { _shareImage = std::move(shareImage); }

  // Locks the navigation, makes the tab bar and the two pages with the hot
  // table in place; the subclass goes on from there.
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
  const std::string& cacheForCommentText() const { return _cacheForCommentText; }

  // Lists.
  void toRequestComments();
  void toLoadMoreComments();
  void loadReplyLatestData();
  void loadReplyMoreData();
  void getHotCommentNum();
  void toRequestHotCommentList();
  void loadHotReplyLatestData();

  // Actions.
  void postCommentText(const std::string& text);
  void pleaseToLogin();
  void handleDeleteOrInformComment(ui::Button& button);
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
  using Models = std::vector<std::shared_ptr<TMCommentModel>>;

  KPCommentListBase() = default;

  // --- What the subclass decides ---
  // Sends the all-list request for the page from start, waiting under the
  // spinner when asked.
  virtual void requestAllPage(const std::string& start, MHXfrSuccessBlock success, MHXfrFailureBlock failure,
                              bool showHUD) = 0;
  // The chapter id of the hot count, the hot list and a post ("0" for a book).
  virtual std::string listChapterId() const = 0;
  // How far the all table ends above the bottom of the paging area.
  virtual double allTableBottomGap() const = 0;
  // The link a posted comment is shared with.
  virtual std::string shareLink() const = 0;
  // Whether the next hot page asked for by scrolling toasts an empty page.
  virtual bool hotTriggerToastsEmptyPage() const = 0;
  // Whether coming back with the hot page showing moves the input bar off screen.
  virtual bool hidesInputBarOnHotPageWhenAppearing() const = 0;
  // After a successful post, before the all list reloads.
  virtual void didPostComment(const foundation::Value& posted);
  // After a successful delete, before the all list reloads.
  virtual void didDeleteComment();

  // --- Pieces of opening ---
  // Touches on the navigation controller's view.
  void setNavigationTouchable(bool touchable);
  void createScrollView();
  void refreshTableView();
  // Creates the input bar once, on the tab bar controller's view.
  void addInputBar();
  void showInputBar();
  void addAllRefreshControls();
  void addHotRefreshControls();
  // Appends a model per dictionary to the all list and lays their texts out; then ready.
  void appendAllComments(const foundation::Value& items, std::function<void()> ready);
  void setEnd(std::string end) { _end = std::move(end); }
  bool isOffline() const;
  // The next hot page; an empty page toasts only when showMessage.
  void loadHotNextPage(bool showMessage);

 private:
  void appendAndLayOut(Models& list, const foundation::Value& items, std::function<void()> ready);
  void showEmptyImageView();
  void showZibbNiangTanshouView();
  void removeEmptyCommentImageView();
  void removeEmptyImageView();
  void moveInputBar(bool shown);
  void endInputEditing();
  // A page of the all list that did not come: with no rows the failure
  // shows; rows shown stay, and a later page offers the retry at the end.
  void allPageFailed(const std::string& serverMessage, bool firstPage);
  void hotCountFailed(const std::string& serverMessage);
  void removeHotCountFailure();
  // The same for the hot list; its first page fails in the hot page's place.
  void hotPageFailed(const std::string& serverMessage, bool firstPage);
  // A next page that brought no rows, or none asked because the list had ended.
  // The all list's footer after a page: its end, or ready for more.
  void showAllListEndOrMore();
  void showHotListEndOrMore();
  void allListReachedEnd();
  void hotListReachedEnd(bool showMessage);
  void praiseBtnClick(ui::Button& button, bool hotList);
  void postGive_comment_praiseWithcommentid(const std::string& commentid, const std::string& type,
                                            std::function<void()> complete);
  // Redraws the row that shows the model now, if one does.
  void showPraiseOfModel(const std::shared_ptr<TMCommentModel>& model, bool hotList);
  void shareAfterPost(const std::string& text);
  void showAlert(const std::shared_ptr<ui::AlertView>& alert);
  void removeTapBehindRecognizer();
  Models& listOf(const ui::TableView& tableView);
  bool isHotTable(const ui::TableView& tableView) const;
  std::shared_ptr<KPCommentListBase> sharedList();

  std::string _bookId;
  long _isCommentLogin = 0;
  foundation::Value _novelInfoPlistDic;
  std::shared_ptr<const graphics::Image> _shareImage;

  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;
  std::shared_ptr<ui::TableView> _commentsTableView;
  std::shared_ptr<ui::TableView> _commentsHotTableView;
  std::shared_ptr<ui::ScrollView> _bigScrollView;
  Models _storeCommentArray;
  Models _hotCommentArray;
  std::string _end;
  std::string _hotEnd;
  // The next page each list waits for, asked once.
  PageInFlight _allNextPage;
  PageInFlight _hotNextPage;
  std::string _userid = "0";
  std::weak_ptr<CommentSharePlugInTabBarView> _plugInTabBar;
  std::string _cacheForCommentText;
  bool _ifLoadMore = true;
  bool _hotCountShown = false;
  // Comments whose praise request is on its way: another tap on them waits.
  std::set<std::string> _praisesInFlight;
  std::weak_ptr<NormalCommentBar> _toolBar;
  std::weak_ptr<KPShowEmptyImgageView> _emptyImageView;
  std::weak_ptr<KPShowEmptyImgageView> _emptyCommentImageView;
};
