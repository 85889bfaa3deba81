// Loading, caches, counting the answers, the life cycle and the read and
// collect state of the paged comic detail page.
#include "app/BOOK/BookDetail/BookDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPNaigationBarBackView.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// Chapters of a chapter reply, newest first (by "page" read as an integer).
std::vector<Value> detailChaptersOf(const Value& reply) {
  std::vector<Value> chapters;
  // The list sits two levels down, at data.data. An entry that is not an object becomes an empty
  // object instead of being dropped, so judgeChapterIsDownLoadOrNo can later write its "downLoad"
  // key into it.
  for (const Value& chapter : foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
    chapters.push_back(chapter.is_object() ? chapter : Value::object());
  }
  // Pages compare as integers: "2", "10", "9" ends up as 10, 9, 2, where a text comparison would
  // put "9" first. The sort is stable, so chapters with equal page values keep the order of the
  // reply.
  std::stable_sort(chapters.begin(), chapters.end(), [](const Value& a, const Value& b) {
    return foundation::intValue(a, "page") > foundation::intValue(b, "page");
  });
  return chapters;
}

// Copies a JSON array into a vector. A null or a value of another shape gives an empty vector,
// which lets callers pass Value() for a list they did not find.
std::vector<Value> detailListOf(const Value& list) {
  std::vector<Value> items;
  if (list.is_array()) items.assign(list.begin(), list.end());
  return items;
}

bool detailIsSuccess(const Value& reply) { return MHXfrReply::isCodeZero(reply); }

}  // namespace

// The page must be owned by a shared_ptr from the start, because its request, timer and button
// callbacks are tied to it through weak_from_this().
std::shared_ptr<BookDetailViewController> BookDetailViewController::create() {
  return std::shared_ptr<BookDetailViewController>(new BookDetailViewController());
}

BookDetailViewController::~BookDetailViewController() {
  // The announcement timer is held by the shared manager under its name, not by this object, so it
  // has to be cancelled here or it would outlast the page.
  GCDTimeManager::sharedInstance()->cancelTimerWithName(kAnnounceTimerName);
  SelectFaceString::clearAllCache();
}

std::shared_ptr<BookDetailViewController> BookDetailViewController::self() {
  return std::static_pointer_cast<BookDetailViewController>(sharedController());
}

double BookDetailViewController::screenWidth() const { return ui::Screen::mainScreen().bounds().width(); }
double BookDetailViewController::screenHeight() const { return ui::Screen::mainScreen().bounds().height(); }
// The book id is part of the key, so two books do not overwrite each other's entry in the memory
// cache.
std::string BookDetailViewController::memoryKey() const { return kMemoryKeyPrefix + bookId(); }

// A blank user id is sent as "0". Requests that use this therefore carry a value in the user field
// even when nobody is signed in.
std::string BookDetailViewController::requestUserid() const {
  return FatherViewController::isBlankString(_userid) ? std::string("0") : _userid;
}

// Joins base and path as they are, adding no slash between them.
std::string BookDetailViewController::comicURL(const std::string& path) const {
  return MHXfrSettings::shared().comicBase() + path;
}

// --- Opening ---

void BookDetailViewController::viewDidLoad() {
  KPBaseBookDetailViewController::viewDidLoad();
  AnalyticsEvents::kp_eventWithEventID("event_ordinarycartoon_detailsview");
  AnalyticsEvents::kp_eventPV("event_cartoon_home_pv", "event_cartoon_home_uv",
                              Value{{"进入漫画主页", "进入漫画主页"}});

  _labelSpreadAction = false;
  _annoucePage = 0;
  // Placeholder text that stays until requestAwardList brings a contribution figure.
  _totalContribute = "未知";
  setAutomaticallyAdjustsScrollViewInsets(false);
  _commentContainerHeight = 0;
  _authorContainerHeight = 0;
  _flag = 0;

  layoutNavagationBar();

  // The version is passed along whenever a stored reply is looked up or saved, so it must be set
  // before cacheBookDetail and toRequest run below.
  _appVersion = foundation::Device::current().bundleShortVersion();
  _novelInfoPlistDic = Value::object();
  _userid = UserManager::userid();
  _memoryDict = std::make_shared<Value>(Value::object());

  const MemoryHandle::Data entry = MemoryHandle::defaultHandle().loadDataFromMemoryByKey(memoryKey());
  // Remembers whether the memory cache held something before _memoryDict is filled further,
  // because the choice of requests below depends on it.
  const bool hadEntry = entry && entry->is_object() && !entry->empty();
  // The content is copied into this page's own Value instead of taking over the cache's pointer,
  // so replies put into _memoryDict during loading do not write through to the loaded entry.
  if (entry && entry->is_object()) *_memoryDict = *entry;
  // The book record decides which source is used: an entry without it goes through
  // cacheBookDetail, which reads the stored replies instead.
  if (entry && foundation::hasKey(*entry, KPHomeParsing::kBookInfoCacheType)) {
    foundation::debugLog("内存中取");
    memoryBookDetailWithDict(*entry);
  } else {
    cacheBookDetail();
  }

  // With nothing cached the requests go out even when offline, since their failure is what brings
  // up the error page. With cached content they go out only when there is a network; offline, the
  // page stays on the cached data and just the advertisement is asked for.
  if (!hadEntry && _memoryDict->empty()) {
    toRequest();
  } else if (UIViewControllerKP_helper::getNetWorkStaus() != 0) {
    toRequest();
  } else {
    requestAdvertisementData();
  }
}

void BookDetailViewController::memoryBookDetailWithDict(const Value& entry) {
  // Looks up one cached reply and gives null when it is absent, which configDataWithBookInfoD
  // accepts for each of its three parts.
  auto part = [&](const char* type) {
    const Value* found = foundation::find(entry, type);
    return found ? *found : Value();
  };
  configDataWithBookInfoD(part(KPHomeParsing::kBookInfoCacheType), part(KPHomeParsing::kChapterInfoCacheType),
                          part(KPHomeParsing::kSameWorksCacheType));
}

void BookDetailViewController::cacheBookDetail() {
  Value stored[3];
  const char* const types[3] = {KPHomeParsing::kBookInfoCacheType, KPHomeParsing::kChapterInfoCacheType,
                                KPHomeParsing::kSameWorksCacheType};
  for (int i = 0; i < 3; ++i) {
    stored[i] = KPHomeParsing::toRequestWithBookid(bookId(), types[i], _appVersion);
    // A part that is not stored is erased rather than kept as null. The emptiness test after the
    // loop then tells whether there is anything at all to show.
    if (stored[i].is_null()) {
      _memoryDict->erase(types[i]);
    } else {
      (*_memoryDict)[types[i]] = stored[i];
    }
  }
  if (_memoryDict->empty()) {
    foundation::debugLog("第一次进书籍详情");
    // Nothing stored marks a first visit. From here on _isFirst decides whether a failed load
    // takes over the page or leaves stored content in place, and how judgeFlag builds the page.
    // The basic record handed in by the opener fills the header data until the reply comes.
    _isFirst = true;
    if (basicInfoDic().is_object()) _novelInfoPlistDic.update(basicInfoDic());
  } else {
    foundation::debugLog("数据库中取");
  }
  // On a first visit all three values are null: no book fields are taken, both lists are empty,
  // and createUI still lays out the page.
  configDataWithBookInfoD(stored[0], stored[1], stored[2]);
}

void BookDetailViewController::takeBookInformation(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  _headIVUrl = foundation::stringValue(data, "thumb");
  _get_coin = foundation::stringValue(data, "get_coin");
  // Merges instead of replacing, so keys already known, for example from basicInfoDic, survive
  // when the reply does not carry them.
  _novelInfoPlistDic.update(data);
  _remindType = foundation::stringValue(data, "gx_type");
  _theme_id = foundation::stringValue(data, "theme_id");
  _tagOneArray = detailListOf(foundation::arrayValue(data, "label"));
  _tagTwoArray = detailListOf(foundation::arrayValue(data, "labeltwo"));
}

void BookDetailViewController::configDataWithBookInfoD(const Value& bookInfo, const Value& chapterInfo,
                                                       const Value& sameWorks) {
  if (!bookInfo.is_null()) takeBookInformation(bookInfo);
  _bookChapterArray = detailChaptersOf(chapterInfo);
  const Value& works = foundation::dictValue(sameWorks, "data");
  // The key is tested before it is read with [], and a missing list becomes an empty vector
  // through detailListOf.
  _sameBooksArray = detailListOf(foundation::find(works, "data") ? works["data"] : Value());
  createUI();
}

// --- The eight requests ---

void BookDetailViewController::toRequest() {
  const foundation::TimeInterval now = foundation::RunLoop::main().now();
  const Value storedBook = KPHomeParsing::toRequestWithBookid(bookId(), KPHomeParsing::kBookInfoCacheType, _appVersion);
  const Value storedWorks =
      KPHomeParsing::toRequestWithBookid(bookId(), KPHomeParsing::kSameWorksCacheType, _appVersion);
  // A first visit has no stored replies to judge, so the three main parts are requested without a
  // freshness test and the loading indicator covers the empty page.
  if (_isFirst) {
    ui::StatusHUD::show();
    requesetBookInfo();
    requestChapterInfo();
    getSameWorks();
  } else {
    // A fresh stored reply stands in for the request. It must then report to judgeFlag and
    // showBookDetail just as an answer would, or their counts would fall short and the page would
    // not be completed.
    if (KPHomeParsing::isFreshResponse(storedBook, now)) {
      (*_memoryDict)[KPHomeParsing::kBookInfoCacheType] = storedBook;
      buildChangedSections([this] { createHeaderView(); });
      judgeFlag();
      showBookDetail();
    } else {
      requesetBookInfo();
    }
    // Chapters have no freshness test and are asked for on both paths.
    requestChapterInfo();
    if (KPHomeParsing::isFreshResponse(storedWorks, now)) {
      (*_memoryDict)[KPHomeParsing::kSameWorksCacheType] = storedWorks;
      buildChangedSections([this] { createSameAuthorWorksView(); });
      judgeFlag();
    } else {
      getSameWorks();
    }
  }
  // With false, these two answers do not force the comment area to be rebuilt on their own
  // account. A successful readers' comment answer only stores its data and adds nothing to
  // judgeFlag's count, while the author comment answer does count.
  refCommentSctionWithReloadCommentsView(false);
  refAuthorCommentSectionWithReloadCommentsView(false);
  requestAwardList();
  requsetFansContribution();
  requestAdvertisementData();
}

void BookDetailViewController::failedBookOrChapterRequest(BookPart part) {
  // A book met for the first time that does not load is not shown as one.
  if (_isFirst) {
    bookPartFailed(part, {});
    return;
  }
  // A stored book stays on screen after a failed request. Offline this passes silently; a message
  // appears only when there is a network and the request failed all the same.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) return;
  UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
}

void BookDetailViewController::bookPartFailed(BookPart part, const std::string& serverMessage) {
  // The failure is recorded before the early return, so netErrorRefreshRequest can tell which part
  // to ask for again.
  _bookParts.partFailed(part);
  if (!_isFirst) return;  // the stored book stays as it was
  // The timer goes first. If it fired later, stopAnimat would put its network message on top of
  // the error page shown here.
  cancelLoadingTimer();
  ui::StatusHUD::dismiss();
  _bookParts.failureShown();
  // Nothing on the page may act on a book that did not load.
  navigationItem()->setRightBarButtonItem(nullptr);
  if (_bigScrollView) _bigScrollView->setHidden(true);
  UIViewControllerKP_helper::isRequestError(*this, serverMessage);
}

void BookDetailViewController::bookPartArrived(BookPart part) {
  // Undoes what bookPartFailed did: the error image goes, the scroll view returns and
  // layoutNavagationBar puts the download button back. It does so only when partArrived says it is
  // due, so an ordinary answer leaves the page alone.
  if (!_bookParts.partArrived(part)) return;
  ui::StatusHUD::dismiss();
  UIViewControllerKP_helper::removeErrorImage(*this);
  if (_bigScrollView) _bigScrollView->setHidden(false);
  layoutNavagationBar();
}

void BookDetailViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  if (UIViewControllerKP_helper::showsErrorImage(*this)) return;  // still offline
  ui::StatusHUD::show();
  // Only the parts that failed are requested again. If the information arrived and the chapters
  // did not, one request goes out, and the part that arrived is not counted a second time.
  if (_bookParts.hasFailed(BookPart::information)) requesetBookInfo();
  if (_bookParts.hasFailed(BookPart::chapters)) requestChapterInfo();
}

void BookDetailViewController::requesetBookInfo() {
  MHXfrNetworkAPI::getBookInfoByBookID(
      Value(bookId()), Value("0"), Value("0"), Value("0"), comicURL("app/?c=BookDetail&a=get_book_info"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A reply that is not book information goes into neither cache, so it
                          // cannot replace a good record kept from earlier.
                          if (!isBookInformation(reply)) {
                            bookPartFailed(BookPart::information, MHXfrReply::message(reply));
                            if (!_isFirst) bookInformationAnswered();
                            return;
                          }
                          bookPartArrived(BookPart::information);
                          (*_memoryDict)[KPHomeParsing::kBookInfoCacheType] = reply;
                          // Goes to the persistent store under book id, type and version;
                          // toRequest reads it back and tests its freshness when the book is
                          // opened again.
                          KPHomeParsing::addResponseWithBookid(bookId(), KPHomeParsing::kBookInfoCacheType, _appVersion,
                                                               reply);
                          takeBookInformation(reply);
                          // The reply has to be in _memoryDict and in the fields by now, because
                          // this may be the count that saves _memoryDict and builds the page from
                          // those fields.
                          judgeFlag();
                          showBookDetail();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          failedBookOrChapterRequest(BookPart::information);
                          if (!_isFirst) bookInformationAnswered();
                        }),
      false);
}

// A stored book's page is completed by a failed answer too; a first visit
// shows the failure and counts the answer its retry brings.
void BookDetailViewController::bookInformationAnswered() {
  judgeFlag();
  showBookDetail();
}

void BookDetailViewController::takeChapters(const Value& reply) {
  // The "lock_type" of the reply as a whole, not of a single chapter, is read as text and then as
  // a boolean for the limit-free state.
  setIsLimitFree(
      foundation::boolValue(Value(foundation::stringValue(foundation::dictValue(reply, "data"), "lock_type"))));
  (*_memoryDict)[KPHomeParsing::kChapterInfoCacheType] = reply;
  KPHomeParsing::addResponseWithBookid(bookId(), KPHomeParsing::kChapterInfoCacheType, _appVersion, reply);
  _bookChapterArray = detailChaptersOf(reply);
  // Must follow the assignment above, since a new chapter array carries no download marks from the
  // old one. The marks go on the array only; the reply was cached without them.
  judgeChapterIsDownLoadOrNo();
}

void BookDetailViewController::requestChapterInfo() {
  MHXfrNetworkAPI::getChapterInfoByBookID(
      Value(bookId()), Value("0"), Value(requestUserid()), Value("0"), Value("0"),
      comicURL("app/?c=BookDetail&a=get_chapter_list240"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // The chapters are taken before the part is reported as arrived, so the
                          // data is in place when the page becomes visible again.
                          if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            takeChapters(reply);
                            bookPartArrived(BookPart::chapters);
                          } else {
                            bookPartFailed(BookPart::chapters, MHXfrReply::message(reply));
                          }
                          chaptersAnswered();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          failedBookOrChapterRequest(BookPart::chapters);
                          if (!_isFirst) chaptersAnswered();
                        }),
      false);
}

void BookDetailViewController::chaptersAnswered() {
  // Only the first answer takes part in the two counts. Later ones come from viewWillAppear asking
  // again; counting them would push _flag along without a new part having loaded, so they just
  // rebuild the section that shows the chapters.
  if (!_isNotFirstRequestChapterInfo) {
    _isNotFirstRequestChapterInfo = true;
    showBookDetail();
    judgeFlag();
  } else {
    buildChangedSections([this] { createNovelInfoView(); });
  }
}

void BookDetailViewController::getSameWorks() {
  MHXfrNetworkAPI::getSameWorksByUserid(
      Value(requestUserid()), Value(bookId()), Value("0"), Value("0"), comicURL("app/?c=BookDetail&a=get_same_books"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const int code = foundation::intValue(reply, "code");
                          if (MHXfrReply::isCodeZero(reply)) {
                            (*_memoryDict)[KPHomeParsing::kSameWorksCacheType] = reply;
                            KPHomeParsing::addResponseWithBookid(bookId(), KPHomeParsing::kSameWorksCacheType,
                                                                 _appVersion, reply);
                            const Value& data = foundation::dictValue(reply, "data");
                            const Value* works = foundation::find(data, "data");
                            _sameBooksArray = detailListOf(works ? *works : Value());
                          } else if (code == 4) {
                            _sameBooksArray.clear();
                          }
                          judgeFlag();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { judgeFlag(); }), false);
}

void BookDetailViewController::refCommentSctionWithReloadCommentsView(bool reload) {
  MHXfrNetworkAPI::getCommentByUserid(
      Value(UserManager::userid()), Value(bookId()), Value("0"), Value("0"), Value("0"), Value("0"), Value("0"),
      Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, reload](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            commentsFailed(MHXfrReply::message(reply), reload);
                            return;
                          }
                          _commentsFailure.reset();
                          const Value& data = foundation::dictValue(reply, "data");
                          _commentNum = foundation::stringValue(data, "comment_num");
                          _commentEnd = foundation::stringValue(data, "end");
                          // A new array is made instead of clearing the old one, so a holder of
                          // the earlier pointer keeps the list it was given.
                          _commentsArr = std::make_shared<Value>(Value::array());
                          _commentsArray.clear();
                          for (const Value& item : foundation::arrayValue(data, "data")) {
                            // The raw items and their models are filled in step, so an index means
                            // the same comment in both.
                            _commentsArr->push_back(item);
                            _commentsArray.push_back(CommentModel::modelWithDictionary(item));
                          }
                          if (reload) {
                            // Keeps the tab the reader has chosen while the section is rebuilt.
                            createAuthorAndCommentViewWithSelctedAuthorView(_tabs.isAuthorSelected());
                            judgeFlag();
                          }
                        }),
      foundation::guard(weak_from_this(), [this, reload](const net::NetError&) { commentsFailed({}, reload); }),
      false);
}

void BookDetailViewController::commentsFailed(const std::string& serverMessage, bool reload) {
  stopAnimat();
  // Comments shown stay; with none their place says they failed.
  if (_commentsArray.empty()) _commentsFailure = serverMessage;
  if (!reload) return;
  createAuthorAndCommentViewWithSelctedAuthorView(_tabs.isAuthorSelected());
  judgeFlag();
}

void BookDetailViewController::refAuthorCommentSectionWithReloadCommentsView(bool reload) {
  MHXfrNetworkAPI::getAuthorCommentByUserid(
      Value("0"), Value(bookId()), Value("0"), Value("authorComments"), Value("0"),
      comicURL("app/?c=Comment&a=get_author_comment"),
      foundation::guard(weak_from_this(),
                        [this, reload](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            authorCommentsFailed(MHXfrReply::message(reply), reload);
                            return;
                          }
                          _authorCommentsFailure.reset();
                          const Value& data = foundation::dictValue(reply, "data");
                          _authorEnd = foundation::stringValue(data, "end");
                          _authorCommentsArr.clear();
                          _authorCommentsArray.clear();
                          for (const Value& item : foundation::arrayValue(data, "data")) {
                            _authorCommentsArr.push_back(item);
                            _authorCommentsArray.push_back(AuthorCommentModel::modelWithDictionary(item));
                          }
                          authorCommentsAnswered(reload);
                        }),
      foundation::guard(weak_from_this(),
                        [this, reload](const net::NetError&) { authorCommentsFailed({}, reload); }),
      false);
}

void BookDetailViewController::authorCommentsFailed(const std::string& serverMessage, bool reload) {
  if (_authorCommentsArray.empty()) _authorCommentsFailure = serverMessage;
  authorCommentsAnswered(reload);
}

void BookDetailViewController::authorCommentsAnswered(bool reload) {
  if (reload) {
    createAuthorAndCommentViewWithSelctedAuthorView(true);
  } else {
    // On a first visit the section is left to createUI, which judgeFlag calls once the count is
    // complete. A stored book already has its page, so the section is rebuilt at once with the
    // readers' tab selected.
    if (!_isFirst) createAuthorAndCommentViewWithSelctedAuthorView(false);
    judgeFlag();
  }
}

void BookDetailViewController::requestAwardList() {
  MHXfrNetworkAPI::getPayUserCartoonGiveByUserid(
      Value("0"), Value(bookId()), Value("0"), Value("0"), Value("1"), Value("0"), Value("0"),
      comicURL("app/?c=Pay&a=get_pay_user_cartoon_give"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A good answer clears the failure and replaces total and list together.
                          // After a bad one, awards already loaded stay and no failure is
                          // recorded; the failure is set only when the list is empty.
                          if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            _awardsFailure.reset();
                            const Value& data = foundation::dictValue(reply, "data");
                            _totalContribute =
                                BookDetailLayout::shortCount(foundation::stringValue(data, "contribute"));
                            _awardListArray.clear();
                            for (const Value& item : foundation::arrayValue(data, "data")) {
                              _awardListArray.push_back(AwardListModel::modelWithDictionary(item));
                            }
                          } else if (_awardListArray.empty()) {
                            _awardsFailure = MHXfrReply::message(reply);
                          }
                          fansPartAnswered();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          // An empty string means failed without a server message. Leaving the
                          // optional unset would make retryFans skip this request.
                          if (_awardListArray.empty()) _awardsFailure = std::string();
                          fansPartAnswered();
                        }),
      false);
}

void BookDetailViewController::requsetFansContribution() {
  MHXfrNetworkAPI::getBookCoinRankByUserid(
      Value("0"), Value(bookId()), Value("0"), Value("0"), Value("0"),
      comicURL("app/?c=BookDetail&a=get_book_coin_rank"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // listIn gives a pointer that is null when the reply holds no usable
                          // "rank" list, so an empty ranking is a success and a missing one is a
                          // failure.
                          if (const Value* ranked = MHXfrReply::listIn(reply, "rank")) {
                            _fansRankFailure.reset();
                            _fansContributionArray = detailListOf(*ranked);
                          } else if (_fansContributionArray.empty()) {
                            _fansRankFailure = MHXfrReply::message(reply);
                          }
                          fansPartAnswered();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (_fansContributionArray.empty()) _fansRankFailure = std::string();
                          fansPartAnswered();
                        }),
      false);
}

void BookDetailViewController::fansPartAnswered() {
  judgeFlag();
  // An answer after the page was built (a retry) shows in its place.
  if (_flag <= kCountsToFinish || !_bigScrollView) return;
  createFansView();
  createAuthorAndCommentViewWithSelctedAuthorView(_tabs.isAuthorSelected());
}

void BookDetailViewController::retryFans() {
  // Tests whether a failure is set, not whether it has text, so network errors are retried as
  // well. If just one of the two requests failed, the other is not repeated.
  if (_fansRankFailure) requsetFansContribution();
  if (_awardsFailure) requestAwardList();
}

std::optional<std::string> BookDetailViewController::fansFailure() const {
  // A failure with text wins over one without. If the ranking failed with "" and the awards with
  // "busy", "busy" is returned; if both are "", the result is "", which is still a failure. It is
  // unset only when neither failed.
  if (_fansRankFailure && !_fansRankFailure->empty()) return _fansRankFailure;
  if (_awardsFailure) return _awardsFailure;
  return _fansRankFailure;
}

void BookDetailViewController::requestAdvertisementData() {
  // Shared by success and failure, so the count moves on either way. The view is built here as
  // well as in judgeFlag, because this answer may arrive before or after the count is complete.
  auto answered = [this] {
    judgeFlag();
    createAdvertisementView();
    reloadFrameBelowComments();
  };
  MHXfrNetworkAPI::getMainAdvertisingPositionByUserid(
      Value(UserManager::userid()), Value(bookId()), Value("1"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, answered](Value& reply) {
                          foundation::debugLog("getMainAdvertisingPosition\n" + foundation::writeJSON(reply));
                          // A successful reply without a data object empties the advertisement,
                          // whereas an unsuccessful one keeps the one from before.
                          if (detailIsSuccess(reply)) {
                            const Value* data = foundation::find(reply, "data");
                            _advertisementDict = data && data->is_object() ? *data : Value::object();
                          }
                          answered();
                        }),
      foundation::guard(weak_from_this(), [answered](const net::NetError&) { answered(); }), false);
}

// --- Counting ---

void BookDetailViewController::judgeFlag() {
  ++_flag;
  // Tests for equality, so the closing step runs once, on the answer that completes the count.
  // Further answers still raise _flag, and fansPartAnswered uses that to recognise late ones.
  if (_flag != kCountsToFinish) return;
  cancelLoadingTimer();
  ui::StatusHUD::dismiss();
  // Saved before the views are built, with the replies gathered in _memoryDict so far, so
  // reopening this book can start from memory.
  saveMemory();
  if (_isFirst) {
    createUI();
  } else {
    // A stored book is already on screen, so only the sections fed by the side requests are
    // rebuilt instead of the whole page.
    buildChangedSections([this] {
      createFansView();
      createAuthorAndCommentViewWithSelctedAuthorView(false);
      createAdvertisementView();
    });
  }
}

void BookDetailViewController::showBookDetail() {
  ++_isShow;
  // The two calls awaited are the book information and the first chapter answer, in either order.
  // Fresh stored information counts as 1, the chapter answer makes it 2 and the page is built; a
  // third call changes nothing.
  if (_isShow != 2) return;
  cancelLoadingTimer();
  ui::StatusHUD::dismiss();
  createUI();
}

void BookDetailViewController::saveMemory() {
  (*_memoryDict)["time"] = getCurrentDate();
  MemoryHandle::defaultHandle().writeDataToMemoryWithKey(memoryKey(), _memoryDict);
}

std::string BookDetailViewController::getCurrentDate() {
  // The result is the run loop's time as a decimal number in text form, not a calendar date.
  // toRequest uses the same clock for its freshness tests.
  return foundation::StringFormat::format("%f", {foundation::RunLoop::main().now()});
}

// --- Loading time-out ---

void BookDetailViewController::activityView() {
  // Without a network there is nothing to wait for, so the waiting ends at once. Otherwise a
  // single-shot timer ends it after kLoadingTimeout unless it is cancelled earlier.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    stopAnimat();
    return;
  }
  _timer = foundation::Timer::once(kLoadingTimeout, foundation::guard(weak_from_this(), [this] { stopAnimat(); }));
}

void BookDetailViewController::stopAnimat() {
  ui::StatusHUD::dismiss();
  // The message is for a first visit only; a stored book has content to show, so there the
  // indicator just disappears.
  if (_isFirst) UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
  cancelLoadingTimer();
}

void BookDetailViewController::cancelLoadingTimer() { _timer.invalidate(); }

// --- Life cycle ---

void BookDetailViewController::viewWillAppear(bool animated) {
  KPBaseBookDetailViewController::viewWillAppear(animated);
  // The account may have changed while the page was away. This comes before judgeButtonState,
  // which looks up a signed-in user's collected row by _userid.
  _userid = UserManager::userid();
  _isForeground = true;
  _annoucePage = 0;
  judgeButtonState();
  activityView();
  // False on the first appearance as long as the request from viewDidLoad is unanswered, which
  // avoids sending it twice. On later returns the chapters are fetched again.
  if (_isNotFirstRequestChapterInfo) requestChapterInfo();
  // Read marks that changed while away show.
  buildChangedSections([this] { createNovelInfoView(); });
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(kSeeCommentKey);
  defaults.synchronize();
  // Reloads the comment list that belongs to where the reader comes from, and passes true so that
  // the answer rebuilds the section.
  if (_isFromAuthorView) {
    refAuthorCommentSectionWithReloadCommentsView(true);
  } else {
    refCommentSctionWithReloadCommentsView(true);
  }
  if (auto sheet = _propssheet.lock()) sheet->setHidden(false);
  observeNotifications();
}

void BookDetailViewController::viewDidAppear(bool animated) {
  KPBaseBookDetailViewController::viewDidAppear(animated);
  cancelLoadingTimer();
  startAnnouceTimer();
}

void BookDetailViewController::viewWillDisappear(bool animated) {
  KPBaseBookDetailViewController::viewWillDisappear(animated);
  _isForeground = false;
  ui::StatusHUD::dismiss();
  // Counterpart of the timer start in viewDidAppear: the announcements pause while the page is not
  // in view.
  suspendAnnounceTimer();
  cancelLoadingTimer();
  if (auto sheet = _propssheet.lock()) sheet->setHidden(true);
}

void BookDetailViewController::didReceiveMemoryWarning() {
  KPBaseBookDetailViewController::didReceiveMemoryWarning();
  // Drops the shared memory cache, not just this book's entry. The open page keeps working because
  // it holds its own _memoryDict, and a book opened afterwards falls back to the stored replies
  // through cacheBookDetail.
  MemoryHandle::defaultHandle().deleteAllData();
}

void BookDetailViewController::observeNotifications() {
  // viewWillAppear calls this on every appearance; without the check the observers would be
  // registered again each time.
  if (_loginObserver.isActive()) return;
  auto& center = foundation::NotificationCenter::defaultCenter();
  // Both callbacks capture a raw this, so the observer tokens must stay members of the page and
  // not be handed to anything that outlives it.
  _loginObserver =
      center.addObserver(UserManager::kLoginFinishNotification,
                         [this](const foundation::NotificationCenter::Notification&) { judgeButtonState(); });
  _collectionObserver = center.addObserver(KPCollectManager::kCollectionStatusChangedNotification,
                                           [this](const foundation::NotificationCenter::Notification& notification) {
                                             collectedStateChanged(notification.userInfo);
                                           });
}

// --- Read and collect state ---

void BookDetailViewController::judgeButtonState() {
  auto& dataBase = DataBase::sharedDataBase();
  const std::string current = UserManager::userid();
  bool collected = false;
  // An id that reads as less than 1, such as "0", means nobody is signed in, and the row is looked
  // up by book alone. With a user, both book and user must match.
  if (foundation::intValue(Value(current)) < 1) {
    const Value row = dataBase.selectDataWithItemBid(bookId());
    // Key and null are checked before the text comparison, so an empty result or an unset column
    // counts as not collected.
    collected = foundation::hasKey(row, "bookid") && !foundation::isNull(row, "bookid") &&
                foundation::stringValue(row, "bookid") == bookId();
  } else {
    const Value row = dataBase.selectDataWithItemBid(bookId(), _userid);
    collected = foundation::hasKey(row, "userid") && !foundation::isNull(row, "userid") &&
                foundation::hasKey(row, "bookid") && !foundation::isNull(row, "bookid") &&
                foundation::stringValue(row, "bookid") == bookId() && foundation::stringValue(row, "userid") == _userid;
  }
  if (auto button = _collectBtn.lock()) button->setSelected(collected);

  const std::vector<BookDetailItem> history = dataBase.selectDataWithHistoryBid(bookId(), current);
  if (auto button = _readBtn.lock()) button->setSelected(!history.empty());
  // Runs from the last row backwards and takes the first one with a chapter id: for carid values
  // "11", "12", "" the result is "12". If no row has one, _hisPage keeps its previous value.
  for (auto row = history.rbegin(); row != history.rend(); ++row) {
    if (!row->carid.empty()) {
      _hisPage = row->carid;
      break;
    }
  }
}

void BookDetailViewController::collectedStateChanged(const Value& userInfo) {
  const bool collected = foundation::boolValue(Value(foundation::stringValue(userInfo, "collected")));
  // The notification is sent for whichever book changed, so news about another book must not touch
  // this page's button.
  if (foundation::stringValue(userInfo, "bookID") != bookId()) return;
  if (auto button = _collectBtn.lock()) button->setSelected(collected);
}

void BookDetailViewController::judgeChapterIsDownLoadOrNo() {
  const Value rows = DataBase::sharedDataBase().selectDownLoadStateWithBid(bookId());
  for (Value& chapter : _bookChapterArray) {
    // Set before the rows are looked at, so a chapter gets a mark even when the database returns
    // no array. "YES" needs a row with the same cid whose state is exactly "YES"; a row for the
    // same chapter in another state leaves "NO".
    chapter["downLoad"] = "NO";
    const std::string cid = foundation::stringValue(chapter, "cid");
    if (!rows.is_array()) continue;
    for (const Value& row : rows) {
      if (foundation::stringValue(row, "cid") == cid && foundation::stringValue(row, "state") == "YES") {
        chapter["downLoad"] = "YES";
        break;
      }
    }
  }
}

// --- Navigation bar ---

void BookDetailViewController::layoutNavagationBar() {
  setATitleView("漫画详情");
  auto download = ui::Button::create(ui::Rect{0, 0, 20, 20});
  download->setImage(graphics::Image::named("nv_icon_download"));
  // The opposite values 3 and -3 move the icon sideways without changing its size.
  download->setImageEdgeInsets({0, 3, 0, -3});
  download->setAccessibilityIdentifier("detailDownloadButton");
  // The page owns its navigation item and through it this button, so a strong pointer to the page
  // in the handler would form a cycle and keep both alive.
  download->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { downloadButton(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(download));
}

void BookDetailViewController::createCustomBackItem() {
  auto backView = KPNaigationBarBackView::create({0, 0, 22, 22});
  auto button = backView->backButton();
  button->setImage(graphics::Image::named("icon_navi_back"));
  button->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { backVC(); });
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(backView));
}

void BookDetailViewController::backVC() {
  // Does nothing when the page is not inside a navigation controller.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
