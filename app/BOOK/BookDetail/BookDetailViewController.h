// The detail page of a paged comic: one tall scroll view with the header
// (cover, title, score, author, state, counts; read, collect, share and
// reward buttons), the introduction with the newest chapters, the tags, the
// fans ranking with a rolling reward announcement, the comment block with
// its author tab, an advertisement picture and a grid of similar works.
//
// The opener creates it, sets bookId (and basicInfoDic when it has the
// book's fields) and pushes it. The page shows what it has at once: the
// memory entry "KPBD<book id>", else the stored replies of the comic
// database, else the opener's fields, and then sends its eight requests.
// A stored book-information or same-works reply younger than 181 seconds is
// used without a request. Once the eighth answer is counted the page keeps
// its replies in the memory entry.
//
// Its implementation is split by section: loading and caches here, then the
// header and chapters, the fans, the comments and lower sections, the
// actions, and the comment actions, each in its own source file.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BOOK/BookDetail/BookPartsLoad.h"
#include "app/BOOK/BookDetail/KPBaseBookDetailViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/BookDetail/BuiltSections.h"
#include "app/Shared/BookDetail/RowsWhenShown.h"
#include "app/Shared/BookDetail/CommentBlockTabs.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentView.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "app/Shared/Props/PropsSheet.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

namespace graphics {
class Image;
}
namespace ui {
class Button;
class GestureRecognizer;
class ImageView;
class Label;
class ScrollView;
class TapGestureRecognizer;
}  // namespace ui
class AuthorCommentModel;
class AwardListModel;
class CommentModel;

class BookDetailViewController : public KPBaseBookDetailViewController,
                                 public ui::AlertViewDelegate,
                                 public AuthorCommentViewDelegate,
                                 public CommentViewDelegate,
                                 public PropsSheetDelegate,
                                 public KPNetErrorRefreshing {
 public:
  using Value = foundation::Value;

  static constexpr const char* kMemoryKeyPrefix = "KPBD";
  static constexpr const char* kSeeCommentKey = "key_KPseeComment";
  static constexpr const char* kAnnounceTimerName = "AnnounceTimer";
  static constexpr double kAnnounceInterval = 4;
  static constexpr double kLoadingTimeout = 15;
  static constexpr long kCountsToFinish = 8;
  static constexpr long kCoverTag = 950;
  static constexpr long kShareButtonTag = 901;
  static constexpr long kAvatarRowLineTag = 1234;
  static constexpr double kSectionFailureHeight = 44;
  static constexpr long kFansFailureTag = 1235;
  static constexpr const char* kNetworkFailureText = "网络连接失败，请检查网络设置";
  static constexpr const char* kActivityPagePath = "huodong/11cnzy/";
  static constexpr const char* kSharePagePath = "index.php?";
  static constexpr const char* kShareQuery = "m=web_app&c=index&a=show";

  // The prompts of the comment rows (alert tags).
  static constexpr long kReportAlertTag = 0;
  static constexpr long kDeleteCommentAlertTag = 1;
  static constexpr long kDeleteAuthorCommentAlertTag = 2;

  static std::shared_ptr<BookDetailViewController> create();
  ~BookDetailViewController() override;

  // --- Life cycle ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  // The tap on the failure picture: asks again for what did not come.
  void netErrorRefreshRequest() override;

  // --- Loading and caches ---
  void cacheBookDetail();
  void memoryBookDetailWithDict(const Value& entry);
  void configDataWithBookInfoD(const Value& bookInfo, const Value& chapterInfo, const Value& sameWorks);
  void toRequest();
  void requesetBookInfo();
  void requestChapterInfo();
  void getSameWorks();
  void refCommentSctionWithReloadCommentsView(bool reload);
  void refAuthorCommentSectionWithReloadCommentsView(bool reload);
  void requestAwardList();
  void requsetFansContribution();
  void requestAdvertisementData();
  void judgeFlag();
  void showBookDetail();
  void saveMemory();
  static std::string getCurrentDate();
  void activityView();
  void stopAnimat();
  void judgeButtonState();
  void collectedStateChanged(const Value& userInfo);
  void judgeChapterIsDownLoadOrNo();
  void layoutNavagationBar();
  void createCustomBackItem() override;
  void backVC();
  void postAddApi() {}

  // --- Sections ---
  void createUI();
  void createHeaderView();
  void createNovelInfoView();
  void loadChapterViewInView(const std::shared_ptr<ui::View>& container);
  void createTagView();
  void createFansView();
  void startAnnouceTimer();
  void startAnnouceAnimation();
  void suspendAnnounceTimer();
  void createAuthorAndCommentViewWithSelctedAuthorView(bool authorSelected);
  void authorOrCommentsAreaBtnClick();
  void commentsAreaBtnViewAction();
  // Clears the rows and "more" button of the tab shown before; a new, empty
  // row container under the tab bar.
  std::shared_ptr<ui::View> replaceCommentRows(ui::View& block, const std::string& identifier);
  void layoutAuthorCommentView();
  // The first comment rows, made once their place shows, in the frames given.
  void addCommentRows(ui::View& rows,
                      const std::vector<std::pair<std::shared_ptr<CommentModel>, ui::Rect>>& shown);
  struct AuthorRow {
    std::shared_ptr<AuthorCommentModel> model;
    Value entry;
    ui::Rect frame;
  };
  void addAuthorRows(ui::View& rows, const std::vector<AuthorRow>& shown);
  void layoutCommentView();
  void reloadFrameBelowComments();
  void createAdvertisementView();
  void createSimilarWorksView();
  void createSameAuthorWorksView();
  void layoutCellContentWithArray(const std::vector<Value>& works, const std::shared_ptr<ui::View>& container);
  void handleTapAction(const Value& work);
  static std::string changeUTF8ToString(const std::string& text);

  // --- Actions ---
  void continueReadButtonClick();
  void handlePageAction(long tag);
  void handleGoToMoreChapterButtonAction();
  void downloadButton();
  void collectBtnClick();
  void shareButtonClick();
  void dashangBtnDidClick();
  void tapImageView();
  void authorLabelClick();
  void tipButtonAction(const Value& tag);
  void zhanliViewDidClick(const Value& userInfo);
  void dashangAnnouncementDidClick();
  void adImageViewHandler();
  void seeMoreSameAuthorWorks();
  void handleSpreadTapAction();

  // --- Comment actions ---
  void goToMoreComments();
  void goToMoreAuthorComments();
  void goToCommentReplyVC(const Value& comment);
  void jumpToAuthorReply(const Value& entry);

  // CommentViewDelegate
  void commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) override;
  // AuthorCommentViewDelegate
  void authorCommentViewWithClickUserViewWithCommentid(const std::string& replyID) override;
  void authorCommentViewWithDeleteBtnWithCommentid(const std::string& commentid) override;
  void authorCommentViewWithReportBtnWithCommentid(const std::string& commentid) override;
  // AlertViewDelegate
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  // PropsSheetDelegate
  void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) override;
  void propsSheetWillDisappear(PropsSheet& sheet) override;

  // --- What the page holds ---
  const std::string& appVersion() const { return _appVersion; }
  const std::string& userid() const { return _userid; }
  const std::shared_ptr<Value>& memoryDict() const { return _memoryDict; }
  const Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  const std::string& get_coin() const { return _get_coin; }
  const std::vector<Value>& bookChapterArray() const { return _bookChapterArray; }
  const std::vector<Value>& SameBooksArray() const { return _sameBooksArray; }
  const std::vector<Value>& fansContributionArray() const { return _fansContributionArray; }
  const std::vector<std::shared_ptr<AwardListModel>>& awardListArray() const { return _awardListArray; }
  const std::string& totalContribute() const { return _totalContribute; }
  const std::string& commentNum() const { return _commentNum; }
  const std::string& commentEnd() const { return _commentEnd; }
  const std::shared_ptr<Value>& commentsArr() const { return _commentsArr; }
  const std::vector<std::shared_ptr<CommentModel>>& commentsArray() const { return _commentsArray; }
  const std::vector<Value>& authorCommentsArr() const { return _authorCommentsArr; }
  const std::optional<Value>& advertisementDict() const { return _advertisementDict; }
  const std::string& hisPage() const { return _hisPage; }
  long flag() const { return _flag; }
  long isShow() const { return _isShow; }
  bool isFirst() const { return _isFirst; }
  bool isForeground() const { return _isForeground; }
  bool isFromAuthorView() const { return _isFromAuthorView; }
  bool labelSpreadAction() const { return _labelSpreadAction; }
  long annoucePage() const { return _annoucePage; }
  double commentContainerHeight() const { return _commentContainerHeight; }
  double authorContainerHeight() const { return _authorContainerHeight; }
  bool isLoadingTimerArmed() const { return _timer.isValid(); }

  // --- Its views ---
  const std::shared_ptr<ui::ScrollView>& bigScrollView() const { return _bigScrollView; }
  std::shared_ptr<ui::View> bookHeadView() const { return _bookHeadView.lock(); }
  std::shared_ptr<ui::Button> readBtn() const { return _readBtn.lock(); }
  std::shared_ptr<ui::Button> collectBtn() const { return _collectBtn.lock(); }
  std::shared_ptr<ui::View> infoView() const { return _infoView.lock(); }
  const std::shared_ptr<ui::Label>& descriptionLabel() const { return _descriptionLabel; }
  std::shared_ptr<ui::View> chapterSubView() const { return _chapterSubView.lock(); }
  std::shared_ptr<ui::View> tipView() const { return _tipView.lock(); }
  std::shared_ptr<ui::View> fansView() const { return _fansView.lock(); }
  std::shared_ptr<ui::View> zhanliView() const { return _zhanliView.lock(); }
  std::shared_ptr<ui::ScrollView> announcementSV() const { return _announcementSV.lock(); }
  std::shared_ptr<ui::View> authorAndCommentView() const { return _authorAndCommentView.lock(); }
  std::shared_ptr<ui::Button> authorAreaBtn() const { return _tabs.authorButton.lock(); }
  std::shared_ptr<ui::View> commentsAreaBtnView() const { return _commentsAreaBtnView.lock(); }
  std::shared_ptr<ui::Label> commentCountLabel() const { return _tabs.badge.lock(); }
  std::shared_ptr<ui::View> containerView() const { return _containerView.lock(); }
  std::shared_ptr<ui::Button> goToMoreBtn() const { return _goToMoreBtn.lock(); }
  std::shared_ptr<ui::ImageView> advertisementImageView() const { return _advertisementImageView.lock(); }
  std::shared_ptr<ui::View> sameAuthorWorksView() const { return _sameAuthorWorksView.lock(); }
  std::shared_ptr<ui::View> similarWorksView() const { return _similarWorksView.lock(); }
  std::shared_ptr<ui::AlertView> alert() const { return _alert.lock(); }
  std::shared_ptr<PropsSheet> propssheet() const { return _propssheet.lock(); }

 protected:
  BookDetailViewController() = default;

 private:
  std::shared_ptr<BookDetailViewController> self();
  double screenWidth() const;
  double screenHeight() const;
  std::string memoryKey() const;
  std::string requestUserid() const;
  std::string comicURL(const std::string& path) const;
  // The fields of a book-information reply, as configuring takes them.
  void takeBookInformation(const Value& reply);
  void takeChapters(const Value& reply);
  using BookPart = BookPartsLoad::Part;
  void failedBookOrChapterRequest(BookPart part);
  // A first visit whose book information or chapter list did not come shows
  // the failure picture (the server's message when it sent one) instead of
  // the book; the page is shown once both have come.
  void bookPartFailed(BookPart part, const std::string& serverMessage);
  void bookPartArrived(BookPart part);
  // Every request counts once towards the built page, whatever its answer.
  void bookInformationAnswered();
  void chaptersAnswered();
  // A section whose request failed says so in its place with a retry (the
  // server's words, empty for a plain reason); rows shown before stay.
  void commentsFailed(const std::string& serverMessage, bool reload);
  void authorCommentsFailed(const std::string& serverMessage, bool reload);
  void authorCommentsAnswered(bool reload);
  void fansPartAnswered();
  void retryFans();
  std::optional<std::string> fansFailure() const;
  void addSectionFailure(ui::View& place, double top, const std::string& serverMessage, std::function<void()> retry);
  // The comment block's rows when its request failed: the failure and its retry.
  void showSectionFailureRows(ui::View& block, ui::View& rows, double& rowsHeight, const std::string& serverMessage,
                              std::function<void()> retry);
  void observeNotifications();
  void cancelLoadingTimer();
  // The tags, fans, comment block and what follows, placed under the
  // introduction as it is now.
  void placeSectionsBelowIntroduction();
  // The page's sections, in their order on the page.
  enum Section : std::size_t {
    headerSection,
    introductionSection,
    tagsSection,
    fansSection,
    commentsSection,
    sameAuthorSection,
    advertisementSection,
    similarWorksSection
  };
  // Runs the section builders of build as one whole-page pass: a section
  // whose content is as it was built keeps its views; then every section is
  // placed under the one above it.
  void buildChangedSections(const std::function<void()>& build);
  // A section's new view where its old one was among the page's sections.
  void putSection(const std::shared_ptr<ui::View>& section, const std::shared_ptr<ui::View>& old);
  // What the introduction, the fans section and the comment block show.
  Value introductionContent() const;
  Value fansContent() const;
  Value commentBlockContent(bool authorSelected) const;
  // The fans section under the tags (whose bottom is given), by what it holds.
  void placeFansSection(double aboveBottom);
  void showAnnouncementRows();
  void showPrompt(long tag, const std::string& commentid);
  void addAuthorTabRows();
  void openAuthorCommentReply(const Value& commentDic, const std::string& startID);
  void requestOneComment(const std::string& commentid, std::function<void(const Value& reply)> answer);
  void openChapter(const std::string& chapterID, const std::string& chapterTitle, std::vector<Value> readingList);
  void pushScreen(const std::shared_ptr<ui::ViewController>& screen);
  std::shared_ptr<const graphics::Image> coverImage();
  std::string bookTitleForReader() const;
  void reportEvent(const std::string& pv, const std::string& uv, const std::string& label);
  std::shared_ptr<ui::View> chapterBadge(long status) const;
  std::shared_ptr<ui::View> unlockRing(const std::string& unlockSchedule) const;

  // Reply data and derived values.
  std::string _appVersion;
  std::string _userid = "0";
  std::shared_ptr<Value> _memoryDict = std::make_shared<Value>(Value::object());
  Value _novelInfoPlistDic = Value::object();
  std::string _headIVUrl;
  std::string _get_coin;
  std::string _remindType;
  std::string _theme_id;
  std::string _status_bz;
  std::vector<Value> _tagOneArray;
  std::vector<Value> _tagTwoArray;
  std::vector<Value> _bookChapterArray;
  std::vector<Value> _sameBooksArray;
  std::vector<Value> _authorBooksArray;
  std::string _authorBooksEnd;
  std::vector<Value> _fansContributionArray;
  std::vector<std::shared_ptr<AwardListModel>> _awardListArray;
  std::string _totalContribute = "未知";
  std::string _commentNum;
  std::string _commentEnd;
  std::shared_ptr<Value> _commentsArr = std::make_shared<Value>(Value::array());
  std::vector<std::shared_ptr<CommentModel>> _commentsArray;
  std::string _authorEnd;
  std::vector<Value> _authorCommentsArr;
  std::vector<std::shared_ptr<AuthorCommentModel>> _authorCommentsArray;
  std::optional<Value> _advertisementDict;
  std::optional<std::string> _commentsFailure;
  std::optional<std::string> _authorCommentsFailure;
  std::optional<std::string> _fansRankFailure;
  std::optional<std::string> _awardsFailure;
  std::string _hisPage;
  std::string _authorName;
  std::vector<Value> _goodsModelArr;
  bool _labelSpreadAction = false;

  // Counters and flags.
  long _flag = 0;
  long _isShow = 0;
  bool _isFirst = false;
  bool _isNotFirstRequestChapterInfo = false;
  BookPartsLoad _bookParts;
  bool _isForeground = false;
  bool _isFromAuthorView = false;
  long _annoucePage = 0;
  BuiltSections _builtSections;
  // The comment block's rows wait below the fold until they show.
  RowsWhenShown _rowsWhenShown;
  double _commentContainerHeight = 0;
  double _authorContainerHeight = 0;
  foundation::Timer _timer;

  // Views.
  std::shared_ptr<ui::ScrollView> _bigScrollView;
  std::weak_ptr<ui::View> _bookHeadView;
  std::weak_ptr<ui::Button> _readBtn;
  std::weak_ptr<ui::Button> _collectBtn;
  std::weak_ptr<ui::View> _infoView;
  std::shared_ptr<ui::Label> _descriptionLabel;
  std::weak_ptr<ui::View> _chapterSubView;
  std::weak_ptr<ui::ImageView> _spreadImageView;
  std::weak_ptr<ui::View> _tipView;
  std::weak_ptr<ui::View> _fansView;
  std::weak_ptr<ui::View> _zhanliView;
  std::weak_ptr<ui::ScrollView> _announcementSV;
  std::weak_ptr<ui::View> _authorAndCommentView;
  std::weak_ptr<ui::View> _authorAndCommentTitleView;
  CommentBlockTabs _tabs;
  std::weak_ptr<ui::View> _commentsAreaBtnView;
  std::weak_ptr<ui::View> _separatorView;
  std::weak_ptr<ui::View> _containerView;
  std::weak_ptr<ui::Button> _goToMoreBtn;
  std::weak_ptr<ui::View> _sameAuthorWorksView;
  std::weak_ptr<ui::ImageView> _advertisementImageView;
  std::weak_ptr<ui::View> _similarWorksView;
  std::weak_ptr<PropsSheet> _propssheet;
  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;

  foundation::Subscription _loginObserver;
  foundation::Subscription _collectionObserver;
};
