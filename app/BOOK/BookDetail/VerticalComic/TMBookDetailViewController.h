// The detail page of a vertical comic: the book header (cover, counts, the
// action bar and the fans-and-rewards roller) above a tab bar ("简介",
// "内容", "评论") and, in one table, the chapter rows, with the introduction
// or comment block lying over them.
//
// Loading: a revisited book shows at once from the memory entry "TMBD<id>"
// or from the stored replies; then the book information (only when its
// stored copy is 181 s old or older), the chapter list, the fans ranking and
// the reward list are asked for, and the fourth counted answer builds the
// page anew and saves the memory entry. The comment summary is fetched
// outside the count. With cached data and no network nothing is asked.
//
// Opened by a vertical reader (delegate set) the page is that reader's
// chapter picker: a chosen chapter goes back to the reader and the page pops.
// Otherwise chapters open through the chapter-access gate. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BOOK/BookDetail/BookPartsLoad.h"
#include "app/BOOK/BookDetail/KPBaseBookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/RewardRollingView.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewControllerDelegate.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookHeaderView.h"
#include "app/BOOK/BookDetail/VerticalComic/TMContentHeaderView.h"
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/CommentKit/TMComments/TMBookCommentView.h"
#include "app/Shared/Props/PropsSheet.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class AwardListModel;
class TMBookChapterModel;
class TMCommentModel;

class TMBookDetailViewController : public KPBaseBookDetailViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public TMBookHeaderViewDelegate,
                                   public TMContentHeaderViewDelegate,
                                   public RewardRollingViewDelegate,
                                   public TMBookCommentViewDelegate,
                                   public PropsSheetDelegate,
                                   public ui::AlertViewDelegate,
                                   public VertComicReadingViewControllerDelegate,
                                   public KPNetErrorRefreshing {
 public:
  using Value = foundation::Value;
  using ChapterModels = std::vector<std::shared_ptr<TMBookChapterModel>>;

  static constexpr const char* kTitle = "漫画详情";
  static constexpr const char* kMemoryKeyFormat = "TMBD%@";
  static constexpr double kLoadTimeout = 15;
  static constexpr double kRowHeight = 90;
  static constexpr double kSectionHeaderHeight = 38;
  static constexpr double kTabBarHeight = 41;
  static constexpr long kReportAlertTag = 0;
  static constexpr long kDeleteAlertTag = 1;

  static std::shared_ptr<TMBookDetailViewController> create();
  // A page for the book, as the app's routes open it.
  static std::shared_ptr<TMBookDetailViewController> createWithBookId(const std::string& bookId);
  ~TMBookDetailViewController() override;

  // The vertical reader that opened the page as its chapter picker.
  std::shared_ptr<TMBookDetailViewControllerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMBookDetailViewControllerDelegate> delegate) { _delegate = std::move(delegate); }

  // --- What the page holds (read by tests and the reader) ---
  const Value& comicInfoDict() const { return _comicInfoDict; }
  const ChapterModels& chapterInfoArray() const { return _chapterInfoArray; }
  const std::vector<Value>& chaptersArray() const { return _chaptersArray; }
  bool isReverseBtnSelected() const { return _isReverseBtnSelected; }
  const std::string& hisPage() const { return _hisPage; }
  const std::string& totalContribute() const { return _totalContribute; }
  long commentCount() const { return _commentCount; }
  long authorCommentCount() const { return _authorCommentCount; }
  std::shared_ptr<ui::TableView> tableView() const { return _tableView.lock(); }
  std::shared_ptr<TMBookHeaderView> bookHeaderView() const { return _bookHeaderView.lock(); }
  std::shared_ptr<TMContentHeaderView> contentHeaderView() const { return _contentHeaderView.lock(); }
  std::shared_ptr<ui::View> infoView() const { return _infoView.lock(); }
  std::shared_ptr<TMBookCommentView> commentView() const { return _commentView.lock(); }
  std::shared_ptr<ui::AlertView> alertView() const { return _alertView.lock(); }
  std::shared_ptr<PropsSheet> propssheet() const { return _propssheet.lock(); }
  // The section header's order button of the last build, if any.
  std::shared_ptr<ui::Button> orderButton() const { return _orderButton.lock(); }

  // The total contribution as shown: up to 9999 unchanged, then "%.1f万"
  // below 99999 and "%.0f万" from there.
  static std::string contributeText(const Value& contribute);

  // --- Screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The tap on the failure picture: asks again for what did not come.
  void netErrorRefreshRequest() override;

  // --- Table ---
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, long section) override;
  double heightForFooterInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, long section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // --- Parts of the page ---
  void tMBookHeaderViewActionButtonDidClick(ui::Button& button) override;
  void didSelectButton(long index) override;
  void rewardRollingViewWithZhanliViewDidClick(ui::GestureRecognizer& recognizer) override;
  void rewardRollingViewWithDashangAnnouncementDidClick() override;
  void adjustHeight() override;
  void clickedReloadCommentBtn() override;
  void clickedCommentCell(const std::shared_ptr<TMCommentModel>& model) override;
  void clickedReportBtn(const std::string& commentid) override;
  void clickedDeleteCommentBtn(const std::string& commentid) override;
  void clickedMoreBtn() override;
  void clickedAuthorDivisionBtn() override;
  void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  void goToBroweChapterList() override;
  void didCollectedStateChanged(bool collected) override;

  // The navigation bar's download button.
  void downloadButtonDidClick();
  // The section header's order button: flips the chapter order.
  void reverseButtonDidClick();

 protected:
  TMBookDetailViewController() = default;

 private:
  // Loading (TMBookDetailViewController.cpp).
  void layoutNavigationBar();
  void loadFromCaches();
  void assembleFromStoredReplies();
  void toRequestData();
  void requestBookInfo();
  void requestChapterList();
  void requestFansRank();
  void requestRewardList();
  void requestCommentSummary();
  void takeBookInfoReply(const Value& reply);
  void takeChapterListReply(const Value& reply);
  void takeRewardListReply(const Value& reply);
  void takeCommentSummaryReply(const Value& reply);
  // A first visit whose book information or chapter list did not come shows
  // the failure picture (the server's message when it sent one) instead of
  // the book; the page is built once both have come.
  using BookPart = BookPartsLoad::Part;
  void bookPartFailed(BookPart part, const std::string& serverMessage);
  void chaptersFailed(const std::string& serverMessage);
  // The comment summary did not come: the header ends with the failure and
  // its retry, and the count says nothing.
  void commentSummaryFailed(const std::string& serverMessage);
  void showCommentSummaryFailure();
  // The ranking and the rewards: every answer counts once towards the built
  // page; one that failed, with nothing shown, says so in their place with
  // a retry (the server's words, empty for a plain reason).
  void fansPartAnswered();
  std::optional<std::string> fansFailure() const;
  void retryFans();
  void bookPartArrived(BookPart part);
  void judgeFlag();
  void buildChapterModels(const Value& chapterReply);
  void createTableViewHeaderView();
  void createTableView();
  void adjustTableViewContentSize();
  void getDataFromDataBase();
  void activityView();
  void stopAnimat();
  void stopTimeoutTimer();
  void showInfoView();
  void showCommentView();
  void makeInfoView();
  void makeCommentView();
  // The comment lists, on the given tab (0 all, 2 the author's).
  void openComments(long long selectIndex);
  void updateRollerForeground(double offsetY);
  double blockMinimumHeight();
  std::shared_ptr<TMBookDetailViewController> sharedPage();

  // Actions (TMBookDetailActions.cpp).
  void prepareReaderForChapter(const std::string& chapterID, const std::string& chapterTitle, bool fromHeader,
                               std::function<void(bool success)> completion);
  void readButtonTapped(ui::Button& button);
  void shareButtonTapped();
  void rewardButtonTapped();
  void showCommentAlert(std::shared_ptr<ui::AlertView> alert, const std::string& commentid);
  std::string bookTitle() const;
  bool isOffline() const;

  std::weak_ptr<TMBookDetailViewControllerDelegate> _delegate;
  std::weak_ptr<ui::TableView> _tableView;
  bool _isReverseBtnSelected = false;
  Value _comicInfoDict = Value::object();
  ChapterModels _chapterInfoArray;
  std::vector<Value> _chaptersArray;
  std::shared_ptr<ui::Button> _readBtn;
  std::string _hisPage = "0";
  std::string _appVersion;
  std::string _userid = "0";
  std::vector<Value> _fansContributionArray;
  std::vector<std::shared_ptr<AwardListModel>> _awardListArray;
  std::optional<std::string> _fansRankFailure;
  std::optional<std::string> _awardsFailure;
  std::optional<std::string> _commentSummaryFailure;
  std::string _totalContribute;
  std::weak_ptr<TMBookHeaderView> _bookHeaderView;
  std::weak_ptr<TMContentHeaderView> _contentHeaderView;
  std::shared_ptr<Value> _memoryDict = std::make_shared<Value>(Value::object());
  bool _isFirst = false;
  long _flag = 0;
  std::vector<std::string> _readedHistoryArray;
  foundation::Timer _timeoutTimer;
  std::weak_ptr<ui::View> _infoView;
  std::weak_ptr<TMBookCommentView> _commentView;
  long _commentCount = 0;
  long _authorCommentCount = 0;
  std::weak_ptr<ui::AlertView> _alertView;
  std::weak_ptr<PropsSheet> _propssheet;
  bool _isNotFirstRequestChapterInfo = false;
  BookPartsLoad _bookParts;
  std::weak_ptr<ui::Button> _orderButton;
  std::string _chapterCdn;
  std::shared_ptr<ui::GestureRecognizer> _outsideAlertTap;
};
