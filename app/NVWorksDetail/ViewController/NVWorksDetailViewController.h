// The page of one plaza work: the work header (author, collect, text,
// pictures, the users who praised it, share / comment / praise counts),
// then the work's numbered comment floors with their replies, and a comment
// bar with pictures at the bottom of the window. The navigation bar has
// "楼主" (the owner's floors only) and a more button whose drop-down sorts
// the comments and deletes the work (its owner) or reports it (anyone else).
//
// The opener sets works_id and, when it keeps a list of works, the blocks
// that report the new praise and share counts and the deletion. Actions that
// need a user send a logged-out viewer to the login screen. Counts are kept
// as numbers and shown through the one count formatter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/PageInFlight.h"
#include "app/NVWorksDetail/View/WorksInfoView.h"
#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NVWorkCommentPlugInTabBarView;
class WorkDataModel;
class WorkFloorFrameModel;
class WorkPicModel;
class WorksDetailModel;
namespace net {
struct NetError;
}
namespace ui {
class Button;
class TableView;
class TapGestureRecognizer;
}  // namespace ui

class NVWorksDetailViewController : public FatherViewController,
                                    public WorksInfoViewDelegate,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::AlertViewDelegate,
                                    public ui::GestureRecognizerDelegate,
                                    public KPNetErrorRefreshing {
 public:
  static constexpr const char* kTitle = "作品详情";
  static constexpr const char* kDeleteWorkFinish = "deleteWorkFinish";
  static constexpr const char* kWorkOwnerKey = "key_WorkUserid";
  // The id of the last comment deleted from this page.
  static constexpr const char* kDeletedCommentKey = "key_CommentID";
  static constexpr int kOwnerSwitchTag = 6001;
  static constexpr int kMoreTag = 6000;
  static constexpr int kSortTag = 904;
  static constexpr int kDeleteTag = 905;
  static constexpr int kReportTag = 906;
  static constexpr int kDeleteWorkAlertTag = 1000;
  static constexpr int kReportAlertTag = 1001;
  static constexpr int kDeleteReplyAlertTag = 1004;
  static constexpr int kFloorHeaderTagBase = 1000;
  static constexpr int kFloorViewTagBase = 5000;
  static constexpr const char* kSortDescending = "评论倒序";
  static constexpr const char* kSortAscending = "评论正序";
  static constexpr const char* kNoMoreText = "没有更多消息了";
  static constexpr const char* kShortCommentText = "评论不能少于5个字";
  static constexpr double kTipCentreY = 250;
  static constexpr double kTipSeconds = 1;
  static constexpr const char* kAlreadyPraisedText = "你已经表达过你的喜欢了๑乛◡乛๑";
  static constexpr const char* kCommentPlaceholder = "请输入不少于5个字的评论";
  static constexpr int kCommentMaxLength = 120;
  static constexpr double kDropDownDuration = 0.1;

  static std::shared_ptr<NVWorksDetailViewController> create();
  ~NVWorksDetailViewController() override;

  // --- Set by the opener ---
  void setWorks_id(std::string worksID) { _works_id = std::move(worksID); }
  const std::string& works_id() const { return _works_id; }
  std::function<void(const std::string& worksID)> workDetailVCDeleteWork;
  std::function<void(std::int64_t shares)> sharedFinishBlock;
  std::function<void(std::int64_t praise)> praiseFinishBlock;

  // --- What the screen shows (for its tests) ---
  std::shared_ptr<WorksInfoView> infoView() const { return _infoView; }
  std::shared_ptr<ui::TableView> workDetailTableView() const { return _workDetailTableView; }
  std::shared_ptr<NVWorkCommentPlugInTabBarView> commentBar() const { return _commentBar; }
  std::shared_ptr<ui::View> selectView() const { return _selectView; }
  std::shared_ptr<ui::Button> ownerSwitch() const { return _ownerSwitch; }
  std::shared_ptr<ui::Button> moreButton() const { return _moreButton; }
  const std::vector<std::shared_ptr<WorkFloorFrameModel>>& headerDataArr() const { return _headerDataArr; }
  const std::string& cdn() const { return _cdn; }
  const std::string& cid() const { return _cid; }
  std::int64_t praiseCount() const { return _praiseCount; }
  std::int64_t shareCount() const { return _shareCount; }
  std::int64_t commentCount() const { return _commentCount; }
  const std::string& endid() const { return _endid; }
  bool commentSort() const { return _commentSort; }
  bool isOnlySeeAuhor() const { return _isOnlySeeAuhor; }
  std::shared_ptr<ui::View> floorHeaderView(long section) const;

  // --- Lifecycle ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void netErrorRefreshRequest() override;

  // --- Header delegate ---
  void tapImageClickedByIndex(long index) override;
  void buttonClickedByIndex(long index) override;
  void praiseLabelTap() override;
  void collectedButtonClickByButton(ui::Button& button) override;

  // --- Navigation bar and drop-down ---
  void rightBtnClick(ui::Button& button);
  void imageSelectCheck(ui::Button& button);
  void hiddenSelectView();

  // --- Comment floors ---
  void commentRequestWithStartid(const std::string& startid, bool isFromSend, bool isFirst, const std::string& author,
                                 const std::string& sort);
  void refreshHeader();
  void refreshFooter();
  void moreReplyButtonClick(ui::Button& button);

  // --- Writing ---
  void postCommentText(const std::string& text);

  // --- Table ---
  long numberOfSectionsInTableView(ui::TableView& tableView) override;
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, long section) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // The touch spy: never takes a touch, closes the drop-down on any touch
  // outside it.
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;

  // --- Alerts ---
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

 protected:
  NVWorksDetailViewController() = default;

 private:
  std::shared_ptr<NVWorksDetailViewController> self();
  std::string requestURL(const std::string& controller, const std::string& action) const;
  bool networkIsDown() const;
  bool isLoggedOut() const { return _userid == "0"; }
  void isLogin();
  void toast(const std::string& text);
  // The screen's own toast: centred 250 below the top of its view, for 1 s.
  void showTipViewWithMessage(const std::string& message);

  // Loading the work.
  void loadWork();
  void applyWorkReply(const foundation::Value& reply);
  void workFailed(const std::string& serverMessage);
  void createNavigationButtons();
  void createSelectView();
  void createTableHeader();
  void createCommentBar();
  void showSelectView();

  // Report and delete.
  void askToDeleteWork();
  void askToReport();
  void reportWork(long reason);
  void deleteWork();

  // Floors.
  void createTable();
  void applyFloorPage(const foundation::Value& reply, bool isFromSend, bool isFirst);
  void endRefreshing();
  // A page of floors did not come: the rows stay, the footer offers the retry.
  void floorsFailed(const std::string& serverMessage);
  // Offline: ends the refresh and says so; true when it stopped.
  bool stopsOffline();
  void askToDeleteReply(long section, long row);
  void deleteReply(long section, long row, const std::string& commentid);
  void tapHeaderViewAction(long section);
  void openFloorPictures(long section, long index);
  std::string authorParameter() const { return _isOnlySeeAuhor ? "1" : "0"; }
  std::string sortParameter() const { return _commentSort ? "1" : "0"; }
  void reloadFloorsFresh();

  // Collect, praise and share.
  void collect(ui::Button& button);
  void praise();
  void changeSomepersonPraise();
  void share();
  void shareSucceeded(const std::string& platform);
  void setCount(long index, std::int64_t count);

  // Writing.
  void keyboardHide();
  void writeComment(const std::string& text);
  void plazaReadyRequestByArr(const std::string& text);
  void startUploadCommentPic();
  void finishPictureUpload();
  void commentPosted(const char* message);

  std::string _works_id;
  std::string _userid = "0";
  std::string _cdn;
  std::string _isMine;
  std::string _isCollection;
  std::string _cid;
  std::string _praised = "0";
  bool _isAddPraise = false;
  std::int64_t _praiseCount = 0;
  std::int64_t _shareCount = 0;
  std::int64_t _commentCount = 0;
  std::shared_ptr<WorksDetailModel> _worksDetailModel;
  std::shared_ptr<WorkDataModel> _workDataModel;
  std::vector<std::shared_ptr<WorkPicModel>> _worksPicArr;
  std::vector<std::string> _bigPicArray;
  foundation::Value _workPraiseArr = foundation::Value::array();

  std::shared_ptr<WorksInfoView> _infoView;
  std::shared_ptr<ui::View> _selectView;
  std::shared_ptr<ui::Button> _sortButton;
  std::shared_ptr<ui::Button> _ownerSwitch;
  std::shared_ptr<ui::Button> _moreButton;
  std::shared_ptr<ui::TapGestureRecognizer> _tapGes;
  std::shared_ptr<NVWorkCommentPlugInTabBarView> _commentBar;
  std::shared_ptr<ui::TableView> _workDetailTableView;

  std::vector<std::shared_ptr<WorkFloorFrameModel>> _headerDataArr;
  std::vector<std::shared_ptr<WorkFloorFrameModel>> _notHotCommentArr;
  std::string _endid = "0";
  MHXfrNewestRequest _floorPages;
  PageInFlight _nextFloorPage;
  bool _ifLoadMore = true;
  bool _commentSort = false;
  bool _isOnlySeeAuhor = false;

  std::vector<std::shared_ptr<const graphics::Image>> _compicArr;
  long _picIndex = 0;
  std::string _compicID;
  std::string _src_server_id;
  std::string _testStr;
  std::string _up_serverUrl;
  std::string _pictureCommentText;
};
