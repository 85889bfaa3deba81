// The page of one circle: its cover (picture, counts, joining, sign-in and
// the rank line), its pinned notices and its posts, paged with a preload
// before the end, and a floating post button for members. A top bar with
// the circle's name fades in as the cover scrolls away. While the circle or
// its first posts cannot be had, the network-error picture stands under the
// top bar; a later page that cannot, offers its retry at the list's end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleHome/CirclePostListActions.h"
#include "app/General/Utility/PageInFlight.h"
#include "app/General/Utility/RowHeightCache.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class PlazaAnnounceModel;
class PlazaHitAndTaskModel;
class PlazaNoticeModel;
class PlazaPersonPageCover;
class ZYButton;

class PlazaPersonPageTableVC : public FatherViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public CirclePostListHost,
                               public KPNetErrorRefreshing {
 public:
  static constexpr const char* kJoinOrCancelNotification = "circleJoinOrCancel";
  static constexpr const char* kPostDeletedNotification = "PlazaPostsDetailMainCommentID";
  static constexpr const char* kPinChangedNotification = "PlazaPostsDetailSetAnnouncement";
  // The next page is asked for when this many rows from the end show.
  static constexpr std::size_t kPreloadDistance = 7;
  static constexpr std::size_t kPreloadMinimum = 8;

  static std::shared_ptr<PlazaPersonPageTableVC> create(std::string plazaid);

  const std::string& plazaid() const { return _plazaid; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void getCircleDetailInfo();
  void getCircleDetailInfoListWithStart(const std::string& start);
  void refreshHeader();
  void refreshFooter();
  void joinButtonClick();
  void signIn();
  void hit();
  void examineButtonClick();
  void postButtonClick();
  // The management menu of masters and assistant moderators.
  void rightButtonClick();

  std::shared_ptr<ui::TableView> tableView() const { return _tableView; }
  std::shared_ptr<PlazaPersonPageCover> cover() const { return _cover; }
  std::shared_ptr<ui::View> navigationView() const { return _navigationView; }
  std::shared_ptr<ZYButton> postInvitationButton() const { return _postInvitationButton; }
  const std::vector<std::shared_ptr<PlazaAnnounceModel>>& posts() const { return _circleDetailListArr; }
  const std::vector<std::shared_ptr<PlazaNoticeModel>>& notices() const { return _noticeArr; }
  bool isMember() const { return _circleIsJoin == "1"; }
  // Whether the circle's information has come.
  bool circleLoaded() const { return _circleLoaded; }
  const std::string& masterInfo() const { return _masterInfo; }
  std::size_t preLoadCount() const { return _preLoadCount; }

  // ui::TableViewDataSource
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // CirclePostListHost
  std::shared_ptr<ui::ViewController> postListScreen() override;
  void ownPostDeleted(const std::shared_ptr<PlazaAnnounceModel>& post) override;
  void postDialogShown() override;
  void postDialogClosed() override;
  void moderatorRemovedPost(const std::string& postId) override;
  void moderatorPinChanged() override;

  // KPNetErrorRefreshing: asks again for what has not come.
  void netErrorRefreshRequest() override;

 protected:
  explicit PlazaPersonPageTableVC(std::string plazaid);

 private:
  void createTableView();
  void createPostButton();
  void createNavigationView();
  void rebuildCover();
  void applyCircleInfo(const foundation::Value& data);
  // Shown while what failed never came; a toast over what did.
  void showFailure(const std::string& serverMessage);
  void listFailed(bool firstPage, const std::string& serverMessage);
  void refreshFailed(const std::string& serverMessage);
  void removeFailureOnceWhole();
  double topBarAlpha() const;
  void showPostButtonIfDue();
  void observeEvents();
  void refreshDeleteState(const std::string& postID);
  void lowerPostCount();
  void toast(const std::string& text);
  void endFooter(bool noMoreData);

  std::string _plazaid;
  std::string _cdn;
  std::string _circleIsJoin;
  std::string _sign;
  std::string _rank;
  std::string _masterInfo;
  bool _circleLoaded = false;
  bool _postsLoaded = false;
  foundation::Value _circleInfo = foundation::Value::object();
  std::uint64_t _member = 0;
  std::uint64_t _articleNum = 0;
  std::vector<std::shared_ptr<PlazaNoticeModel>> _noticeArr;
  std::shared_ptr<PlazaHitAndTaskModel> _hitAndTaskModel;
  std::vector<std::shared_ptr<PlazaAnnounceModel>> _circleDetailListArr;
  RowHeightCache _rowHeights;
  std::string _end = "0";
  // The next page, asked once.
  PageInFlight _nextPage;
  bool _ifLoadMore = true;
  std::size_t _preLoadCount = 0;
  std::uint64_t _listGeneration = 0;
  double _offsetY = 0;
  bool _onScreen = false;
  std::shared_ptr<ui::TableView> _tableView;
  std::shared_ptr<PlazaPersonPageCover> _cover;
  std::shared_ptr<ui::View> _navigationView;
  std::shared_ptr<ui::Label> _navigationTitleLabel;
  std::shared_ptr<ui::Button> _rightButton;
  std::shared_ptr<ZYButton> _postInvitationButton;
  std::vector<foundation::Subscription> _observations;
};
