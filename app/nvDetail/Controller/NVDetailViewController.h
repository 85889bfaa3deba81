// The detail page of a novel: one tall scroll view of white blocks on grey,
// stacked by the layout pass: the header (cover; collect, share and reward
// buttons; the round read button), the info block (novel info block over the
// newest chapters), the illustrations strip, the tags, the fans ranking with
// the reward announcements, the author zone and comments, and the similar
// books.
//
// The opener creates it, sets bookid (and basicInfoDic, the tapped list
// item) and pushes it. The page shows what it has at once: the memory entry
// "NVBD<book id>", else the stored replies of the novel database, else the
// list item alone, and then asks for what is stale: book information,
// similar books and illustrations are stored for 181 seconds, the chapter
// list for 61. The page is complete when 8 answers are counted (10 for a
// logged-in user, who also gets the collection list and hit); it then keeps
// a copy of its replies in the memory entry.
//
// Its implementation is split by section: loading, caches and requests here,
// the layout of the blocks, and the actions, each in its own source file.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/BookDetail/BuiltSections.h"
#include "app/Shared/CommentKit/AlertTapBehindWatch.h"
#include "app/Shared/Props/PropsSheet.h"
#include "app/nvDetail/NVDetailAuthorCommentView.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

namespace graphics {
class Image;
}
namespace ui {
class Button;
class CollectionView;
class GestureRecognizer;
class ImageView;
class Label;
class ScrollView;
class TapGestureRecognizer;
}  // namespace ui
class AuthorCommentModel;
class AwardListModel;
class CommentModel;
class E_Mark;
class NVDetailFansView;
class NVDetailWorksView;
class NovelInfoModel;
class NovelInfoView;

class NVDetailViewController : public FatherViewController,
                               public ui::AlertViewDelegate,
                               public NVDetailAuthorCommentViewDelegate,
                               public PropsSheetDelegate,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
 public:
  using Value = foundation::Value;

  static constexpr const char* kMemoryKeyPrefix = "NVBD";
  static constexpr const char* kBookInfoCacheType = "bookInfoCacheType";
  static constexpr const char* kChapterInfoCacheType = "chapterInfoCacheType";
  static constexpr const char* kSameWorksCacheType = "sameWorksCacheType";
  static constexpr const char* kBookPicCacheType = "bookPicCacheType";
  static constexpr long kBookInfoFreshSeconds = 181;
  static constexpr long kChapterInfoFreshSeconds = 61;
  static constexpr long kCountsLoggedOut = 8;
  static constexpr long kCountsLoggedIn = 10;
  static constexpr const char* kNetworkFailureText = "网络连接失败，请检查网络设置";
  static constexpr const char* kBookPagePath = "/index.php?m=web_app&c=index&a=release&bid=";

  // The illustrations strip's collection view (the book strips have their own).
  static constexpr long kIllustrationsTag = 100;
  static constexpr long kMaxIllustrationsShown = 10;

  // The prompts of the comment rows (alert tags).
  static constexpr long kReportAlertTag = 0;
  static constexpr long kDeleteCommentAlertTag = 1;
  static constexpr long kDeleteAuthorCommentAlertTag = 2;

  static std::shared_ptr<NVDetailViewController> create();
  ~NVDetailViewController() override;

  // --- Opening ---
  const std::string& bookid() const { return _bookid; }
  void setBookid(std::string bookid) { _bookid = std::move(bookid); }
  const Value& basicInfoDic() const { return _basicInfoDic; }
  void setBasicInfoDic(Value info) { _basicInfoDic = std::move(info); }

  // --- Life cycle ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void createCustomBackItem() override;
  void backVC();
  void layoutNavagationBar();

  // --- Caches ---
  void memoryBookDetailWithDict(const Value& entry);
  void cacheBookDetail();
  // Four reply envelopes, each possibly null.
  void configDataWithBookInfoD(const Value& bookInfo, const Value& chapterInfo, const Value& sameWorks,
                               const Value& chatu);
  void saveMemory();
  // Now as seconds since 1970, "%f".
  static std::string getCurrentDate();

  // --- Completion ---
  void judgeFlag();
  void showBookDetail();
  long completionCount() const;
  // Once the page is built from stored replies or has counted itself
  // complete, a reply rebuilds the block that shows it.
  bool showsEachReply() const;
  void judgeButtonState();

  // --- Requests ---
  void toRequest();
  void getBookInfo();
  void getChapterList();
  void getSameBooks();
  void getBookPic();
  void getCommentsWithReloadCommentsView(bool reload);
  void getAuthorCommentWithReloadCommentsView(bool reload);
  void requestAwardList();
  void requsetFansContribution();
  void getCollect();
  void hitUserCollectionData();
  void addCollect();
  void delCollect();
  void bookShareSuccessWithPlatform(const std::string& platform);
  void activityView();
  void stopAnimat();

  // --- Layout ---
  void createUI();
  void layoutSubViews();
  void createHeaderView();
  void createNovelInfoView();
  void createIllustrationsView();
  void createTagView();
  void showNovelInfoDetail(bool isShowDetail);
  // The lower blocks, made of the detail views of the novel screens.
  void createFansView();
  void startAnnouceTimer();
  void suspendAnnounceTimer();
  void createAuthorAndCommentViewWithSelctedAuthorView(bool authorSelected);
  void layoutCommentView();
  void reloadFrameBelowComments();
  void createSimilarWorksView();
  void createSameAuthorWorksView();

  // --- Actions ---
  void tapBookHeadIV();
  void collectNovelBtnClick();
  void shareNovel();
  void startToRead();
  void downloadNovel();
  void seeMoreChapter();
  void chapterLabelDidClicked(const Value& chapter);
  void seeMoreIllustrations();
  void tipButtonAction(const Value& tag);
  void dashangBtnDidClick();
  void zhanliViewDidClick(const Value& userInfo);
  void dashangAnnouncementDidClick();
  void goToMoreAuthorComments() override;
  void goToMoreComments() override;
  void goToCommentReplyVC(const Value& comment) override;
  void jumpToAuthorReply(const Value& entry) override;
  void seeMoreSameAuthorWorks();
  void loginFinish();
  // What the comment list screen hands back after a comment was posted.
  void commentPosted(const Value& posted);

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
  // The illustrations strip.
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

  // The book's web page, shared and handed to the comment screens.
  std::string bookPageURL() const;

  // --- What the page holds ---
  const std::string& userid() const { return _userid; }
  const std::string& appVersion() const { return _appVersion; }
  const std::shared_ptr<Value>& memoryDict() const { return _memoryDict; }
  const Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  // The book's NovelInfoModel (never null once the page has loaded).
  std::shared_ptr<NovelInfoModel> novelInfo() const;
  const std::string& get_coin() const { return _get_coin; }
  // Whether the book takes rewards: get_coin present and not "0".
  bool takesRewards() const;
  const std::vector<Value>& tagOneArray() const { return _tagOneArray; }
  const std::vector<Value>& tagTwoArray() const { return _tagTwoArray; }
  const std::vector<Value>& chapterArr() const { return _chapterArr; }
  const std::vector<Value>& illustrationsArray() const { return _illustrationsArray; }
  const std::string& hostStr() const { return _hostStr; }
  const std::vector<std::string>& bigPicArray() const { return _bigPicArray; }
  const std::vector<std::string>& smallPicArray() const { return _smallPicArray; }
  const std::vector<Value>& SameBooksArray() const { return _sameBooksArray; }
  const std::vector<Value>& authorBooksArray() const { return _authorBooksArray; }
  const std::string& authorBooksEnd() const { return _authorBooksEnd; }
  const std::vector<Value>& fansContributionArray() const { return _fansContributionArray; }
  const std::vector<std::shared_ptr<AwardListModel>>& awardListArray() const { return _awardListArray; }
  const std::string& totalContribute() const { return _totalContribute; }
  const std::string& commentNum() const { return _commentNum; }
  const std::string& commentEnd() const { return _commentEnd; }
  const std::vector<Value>& commentsArr() const { return _commentsArr; }
  const std::vector<std::shared_ptr<CommentModel>>& commentsArray() const { return _commentsArray; }
  const std::string& authorEnd() const { return _authorEnd; }
  const std::vector<Value>& authorCommentsArr() const { return _authorCommentsArr; }
  const std::vector<std::shared_ptr<AuthorCommentModel>>& authorCommentsArray() const {
    return _authorCommentsArray;
  }
  long flag() const { return _flag; }
  long isShow() const { return _isShow; }
  bool isFirst() const { return _isFirst; }
  bool isForeground() const { return _isForeground; }
  long annoucePage() const { return _annoucePage; }
  long chapterC() const { return _chapterC; }

  // "%.1f万" / "%.0f万" from 10000 on; smaller totals as they stand.
  static std::string shortContribution(const std::string& contribute);

  // --- Its views ---
  const std::shared_ptr<ui::ScrollView>& bigScrollView() const { return _bigScrollView; }
  std::shared_ptr<ui::View> bookHeadView() const { return _bookHeadView.lock(); }
  std::shared_ptr<ui::ImageView> bookHeadIV() const { return _bookHeadIV.lock(); }
  std::shared_ptr<ui::Button> collectBtn() const { return _collectBtn.lock(); }
  std::shared_ptr<ui::Button> shareBtn() const { return _shareBtn.lock(); }
  std::shared_ptr<ui::Button> dashangBtn() const { return _dashangBtn.lock(); }
  std::shared_ptr<ui::View> readView() const { return _readView.lock(); }
  std::shared_ptr<ui::Label> readLabel() const { return _readLabel.lock(); }
  std::shared_ptr<ui::View> infoView() const { return _infoView.lock(); }
  std::shared_ptr<NovelInfoView> novelInfoView() const { return _novelInfoView.lock(); }
  std::shared_ptr<ui::View> muluView() const { return _muluView.lock(); }
  std::shared_ptr<ui::View> illustrationsView() const { return _illustrationsView.lock(); }
  std::shared_ptr<ui::View> tipView() const { return _tipView.lock(); }
  std::shared_ptr<NVDetailFansView> fansView() const { return _fansView.lock(); }
  std::shared_ptr<NVDetailAuthorCommentView> authorAndCommentView() const { return _authorAndCommentView.lock(); }
  std::shared_ptr<NVDetailWorksView> similarWorksView() const { return _similarWorksView.lock(); }
  std::shared_ptr<NVDetailWorksView> sameAuthorWorksView() const { return _sameAuthorWorksView.lock(); }
  std::shared_ptr<PropsSheet> propssheet() const { return _propssheet.lock(); }
  std::shared_ptr<ui::AlertView> alert() const { return _alert.lock(); }

 protected:
  NVDetailViewController() = default;

 private:
  std::shared_ptr<NVDetailViewController> self();
  double screenWidth() const;
  double screenHeight() const;
  std::string memoryKey() const;
  bool isLoggedIn() const;
  bool networkIsDown() const;
  // The network check of the actions: the toast and true when offline.
  bool stopsForNetwork();
  // Book information (steps 1-4 of filling) and chapters (step 5).
  void takeBookInformation(const Value& reply);
  void takeChapters(const Value& reply);
  void takeSameBooks(const Value& reply);
  void takeIllustrations(const Value& reply);
  void rewriteCollectedInfoFile();
  void storeReply(const char* type, const Value& reply);
  void failedBookOrChapterRequest();
  // The book's information did not come: with none from before, the page's
  // failure shows, and a tap on it asks again.
  void bookInfoFailed(const std::string& serverMessage);
  void showBookInfoFailure();
  void bookInfoCame();
  // The comments did not come: their place says so, with a retry.
  void commentsFailed(const std::string& serverMessage, bool reload);
  void pushScreen(const std::shared_ptr<ui::ViewController>& screen);
  std::shared_ptr<const graphics::Image> coverImage() const;
  std::string recordTitle() const;
  std::string recordAuthor() const;
  // The catalogue (hidden) with the reader at the mark over it.
  void openReaderAt(const std::shared_ptr<E_Mark>& mark);
  void showPrompt(long tag, const std::shared_ptr<ui::AlertView>& prompt);
  void requestOneComment(const std::string& commentid, std::function<void(const Value& comment)> answer);
  void openAuthorReply(const Value& commentDic, const std::string& startID);
  void placeBlock(const std::shared_ptr<ui::View>& block, const std::shared_ptr<ui::View>& above, double gap);
  // The page's blocks, in their order on the page.
  enum Section : std::size_t {
    headerSection,
    infoSection,
    illustrationsSection,
    tagsSection,
    fansSection,
    commentsSection,
    similarSection,
    sameAuthorSection
  };
  // What the header, the info block, the fans block and the comment block show.
  Value headerContent() const;
  Value infoContent() const;
  Value fansContent() const;
  Value commentBlockContent(bool authorSelected) const;
  // Puts a new block where the old one was in the scroll view, else on top.
  void replaceBlock(const std::shared_ptr<ui::View>& block, const std::shared_ptr<ui::View>& old);
  std::shared_ptr<class NVAllChaptersViewController> makeCatalogue(bool withInfo) const;

  std::string _bookid;
  Value _basicInfoDic = Value::object();

  // Reply data.
  std::string _userid = "0";
  std::string _appVersion;
  std::shared_ptr<Value> _memoryDict = std::make_shared<Value>(Value::object());
  Value _novelInfoPlistDic = Value::object();
  std::vector<std::shared_ptr<NovelInfoModel>> _novelInfoArr;
  std::string _get_coin;
  std::vector<Value> _tagOneArray;
  std::vector<Value> _tagTwoArray;
  std::vector<Value> _chapterArr;
  std::vector<Value> _illustrationsArray;
  std::string _hostStr;
  std::vector<std::string> _bigPicArray;
  std::vector<std::string> _smallPicArray;
  std::vector<Value> _sameBooksArray;
  std::vector<Value> _authorBooksArray;
  std::string _authorBooksEnd;
  std::vector<Value> _fansContributionArray;
  std::vector<std::shared_ptr<AwardListModel>> _awardListArray;
  std::string _totalContribute;
  std::string _commentNum;
  std::optional<std::string> _commentsFailure;
  std::optional<std::string> _bookInfoFailure;
  std::string _commentEnd;
  std::vector<Value> _commentsArr;
  std::vector<std::shared_ptr<CommentModel>> _commentsArray;
  std::string _authorEnd;
  std::vector<Value> _authorCommentsArr;
  std::vector<std::shared_ptr<AuthorCommentModel>> _authorCommentsArray;

  // Counters and flags.
  long _flag = 0;
  long _isShow = 0;
  bool _isFirst = false;
  bool _isForeground = false;
  long _annoucePage = 0;
  long _chapterC = 0;

  // Views.
  std::shared_ptr<ui::ScrollView> _bigScrollView;
  // What each block was last built from: a whole-page pass keeps the blocks
  // whose content is unchanged.
  BuiltSections _builtSections;
  std::weak_ptr<ui::View> _bookHeadView;
  std::weak_ptr<ui::ImageView> _bookHeadIV;
  std::weak_ptr<ui::Button> _collectBtn;
  std::weak_ptr<ui::Button> _shareBtn;
  std::weak_ptr<ui::Button> _dashangBtn;
  std::weak_ptr<ui::View> _readView;
  std::weak_ptr<ui::Label> _readLabel;
  std::weak_ptr<ui::View> _infoView;
  std::weak_ptr<NovelInfoView> _novelInfoView;
  std::weak_ptr<ui::View> _muluView;
  std::weak_ptr<ui::View> _illustrationsView;
  std::weak_ptr<ui::View> _tipView;
  std::weak_ptr<NVDetailFansView> _fansView;
  std::weak_ptr<NVDetailAuthorCommentView> _authorAndCommentView;
  // The newest block asked for: an older one whose texts land later is dropped.
  long _authorBlockGeneration = 0;
  std::weak_ptr<NVDetailWorksView> _similarWorksView;
  std::weak_ptr<NVDetailWorksView> _sameAuthorWorksView;
  std::weak_ptr<PropsSheet> _propssheet;
  std::weak_ptr<ui::AlertView> _alert;
  AlertTapBehindWatch _tapBehind;

  foundation::Subscription _loginObserver;
};
