/*
 * Runs the detail page of one comic: stored replies build it at once where there are some, and
 * network replies then refresh it. Book information, chapters, ranking and rewards are requested
 * side by side, and a shared counter rebuilds the page when the fourth counted answer is in. The
 * table carries a header parked above its content, a tab bar at the content's top, and comment and
 * introduction blocks laid over the chapter rows. The page holds these views weakly and locks them
 * before use, since the view tree owns them. The book id must be set before the view loads,
 * because it keys caches and requests.
 */
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"

#include <algorithm>

#include "app/BOOK/BookDetail/VerticalComic/TMBookChapterCell.h"
#include "app/General/Categorys/UIButtonHelp.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/General/Views/ReplyStates.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

constexpr const char* kVerticalDetailCellIdentifier = "TMBookChapterCell";
constexpr const char* kVerticalDetailBookInfoPath = "app/?c=BookDetail&a=get_book_info";
constexpr const char* kVerticalDetailChapterListPath = "app/?c=BookDetail&a=get_chapter_list240";
constexpr const char* kVerticalDetailCoinRankPath = "app/?c=BookDetail&a=get_book_coin_rank";
constexpr const char* kVerticalDetailRewardListPath = "app/?c=Pay&a=get_pay_user_cartoon_give";
// Answers counted before the page is built from fresh data: book
// information, the first chapter list, the fans ranking, the reward list.
constexpr long kVerticalDetailCountedAnswers = 4;
constexpr double kSectionFailureHeight = 44;
// showCommentSummaryFailure finds the band it added earlier by this tag, so no other view inside
// the header may carry it.
constexpr long kCommentsFailureTag = 7401;
constexpr double kVerticalDetailRollerBackground = 800;
constexpr double kVerticalDetailRollerWatchLimit = 1100;
constexpr std::size_t kVerticalDetailMaxTags = 2;
constexpr std::size_t kVerticalDetailMaxComments = 3;

graphics::Color verticalDetailHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

std::string verticalDetailURL(const char* path) { return MHXfrSettings::shared().comicBase() + path; }

// A status of 0 is read as no network; other values count as online, whatever connection they
// stand for.
bool verticalDetailOffline() { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

// The reply's "data" -> "data" list.
std::vector<Value> verticalDetailList(const Value& reply) {
  // A reply without the list gives an empty vector, so callers can store or loop over the result
  // without a check. The items are copies and do not depend on the reply staying alive.
  std::vector<Value> items;
  const Value& list = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
  if (list.is_array()) items.assign(list.begin(), list.end());
  return items;
}

}  // namespace

// The page has to be owned by a shared_ptr, because its callbacks are built from weak_from_this().
std::shared_ptr<TMBookDetailViewController> TMBookDetailViewController::create() {
  return std::shared_ptr<TMBookDetailViewController>(new TMBookDetailViewController());
}

// The id is set before the page is handed out, since viewDidLoad goes straight to the caches with
// it.
std::shared_ptr<TMBookDetailViewController> TMBookDetailViewController::createWithBookId(const std::string& bookId) {
  auto page = create();
  page->setBookId(Value(bookId));
  return page;
}

TMBookDetailViewController::~TMBookDetailViewController() {
  // The recognizer knows the view it was put on, and that view may outlive the page, so it is
  // taken off here.
  if (_outsideAlertTap) {
    if (auto view = _outsideAlertTap->view()) view->removeGestureRecognizer(_outsideAlertTap);
  }
}

// The cast is unchecked: it relies on sharedController() returning this same object. Delegates and
// the data source take their weak pointers from it.
std::shared_ptr<TMBookDetailViewController> TMBookDetailViewController::sharedPage() {
  return std::static_pointer_cast<TMBookDetailViewController>(sharedController());
}

// Values up to 9999 keep their own text; larger ones are shown in units of ten thousand, with one
// decimal below 99999 and none from there on. So 12345 becomes "1.2万", 123456 becomes "12万" and
// 99999 rounds to "10万".
std::string TMBookDetailViewController::contributeText(const Value& contribute) {
  const float value = foundation::floatValue(contribute);
  if (value <= 9999) return foundation::stringValue(contribute);
  const char* format = value < 99999 ? "%.1f万" : "%.0f万";
  return foundation::StringFormat::format(format, {Value(value / 10000)});
}

// --- Opening ---

void TMBookDetailViewController::viewDidLoad() {
  KPBaseBookDetailViewController::viewDidLoad();
  // The table is laid out below the navigation bar (screen height - 64).
  setEdgesForExtendedLayout(ui::RectEdge::none);
  layoutNavigationBar();
  // These fields come before loadFromCaches: it writes into _memoryDict and looks up stored
  // replies by _appVersion, and the table it may build compares chapter ids with _hisPage.
  _hisPage = "0";
  _appVersion = foundation::Device::current().bundleShortVersion();
  _memoryDict = std::make_shared<Value>(Value::object());
  loadFromCaches();
}

void TMBookDetailViewController::layoutNavigationBar() {
  setATitleView(kTitle);
  auto download = ui::Button::create(ui::Rect{0, 0, 20, 20});
  download->setImage(graphics::Image::named("iconTM_detail_download"));
  // The opposite values shift the icon sideways by 3 points and leave its size alone.
  download->setImageEdgeInsets({0, 3, 0, -3});
  download->setAccessibilityIdentifier("verticalDetailDownload");
  download->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this](ui::Control&) { downloadButtonDidClick(); }));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(download));
}

// Looks in memory first, then in the stored replies, and treats the book as a first visit when
// both give nothing. _isFirst decides later whether a failed request replaces the page with an
// error or leaves the stored content standing.
void TMBookDetailViewController::loadFromCaches() {
  const std::string memoryKey = foundation::StringFormat::format(kMemoryKeyFormat, {Value(bookId())});
  MemoryHandle::Data entry = MemoryHandle::defaultHandle().loadDataFromMemoryByKey(memoryKey);
  if (entry && entry->is_object()) {
    // The entries are copied one by one into the page's own dictionary, so replies that arrive
    // later are not written into the entry that was loaded.
    for (const auto& [key, value] : entry->items()) (*_memoryDict)[key] = value;
  }
  if (entry && foundation::hasKey(*_memoryDict, KPHomeParsing::kBookInfoCacheType)) {
    foundation::DebugLog::write(__FILE__, __LINE__, "内存中取");
    assembleFromStoredReplies();
  } else {
    // The two kinds are looked up separately, so one of them is enough to build a page; the other
    // part then stays empty until its request is answered.
    for (const char* type : {KPHomeParsing::kBookInfoCacheType, KPHomeParsing::kChapterInfoCacheType}) {
      Value stored = KPHomeParsing::toRequestWithBookid(bookId(), type, _appVersion);
      if (!stored.is_null()) (*_memoryDict)[type] = std::move(stored);
    }
    if (!_memoryDict->empty()) {
      foundation::DebugLog::write(__FILE__, __LINE__, "数据库中取");
      assembleFromStoredReplies();
    } else {
      foundation::DebugLog::write(__FILE__, __LINE__, "第一次进书籍详情");
      _isFirst = true;
      // With nothing stored, the basic information handed to the page stands in until the book
      // reply comes. An empty object replaces anything that is not an object, so key lookups have
      // something to work on.
      _comicInfoDict = basicInfoDic().is_object() ? basicInfoDic() : Value::object();
    }
  }
  // Offline with stored content, the page stays as built and sends nothing. A first visit sends
  // its requests even when offline, because their failure is what brings up the error page through
  // bookPartFailed.
  const bool nothingCached = !entry && _memoryDict->empty();
  if (nothingCached || !verticalDetailOffline()) {
    toRequestData();
    getDataFromDataBase();
  }
}

// Builds the page without touching the answer counter, so the four network answers are still
// counted in full and rebuild it later.
void TMBookDetailViewController::assembleFromStoredReplies() {
  const Value& bookReply = foundation::dictValue(*_memoryDict, KPHomeParsing::kBookInfoCacheType);
  const Value& bookData = foundation::dictValue(bookReply, "data");
  // A stored reply without a data object leaves _comicInfoDict as it was, where a network reply
  // would reset it to an empty object.
  if (bookData.is_object()) _comicInfoDict = bookData;
  const Value& chapterReply = foundation::dictValue(*_memoryDict, KPHomeParsing::kChapterInfoCacheType);
  _chaptersArray = verticalDetailList(chapterReply);
  buildChapterModels(chapterReply);
  createTableViewHeaderView();
}

// --- Requests ---

void TMBookDetailViewController::toRequestData() {
  Value stored =
      KPHomeParsing::toRequestWithBookid(bookId(), KPHomeParsing::kBookInfoCacheType, _appVersion);
  // On a repeat visit, a stored book reply that still passes the freshness test saves one request.
  // The judgeFlag call below then counts it as an answer; without that the counter would stop at
  // three and the rebuild would not happen.
  if (_isFirst || !KPHomeParsing::isFreshResponse(stored, foundation::RunLoop::main().now())) {
    requestBookInfo();
  } else {
    (*_memoryDict)[KPHomeParsing::kBookInfoCacheType] = std::move(stored);
    if (auto table = _tableView.lock()) table->reloadData();
    judgeFlag();
    adjustTableViewContentSize();
  }
  // These three are requested on each load, however fresh the stored book reply is, so each adds
  // its own answer to the count.
  requestChapterList();
  requestFansRank();
  requestRewardList();
}

// The outcome reaches judgeFlag once per visit. On a first visit a failure is not counted, which
// leaves room for the answer that the retry from netErrorRefreshRequest brings.
void TMBookDetailViewController::requestBookInfo() {
  MHXfrNetworkAPI::getBookInfoByBookID(
      Value(bookId()), Value("0"), Value("0"), Value("0"), verticalDetailURL(kVerticalDetailBookInfoPath),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!isBookInformation(reply)) {
                            bookPartFailed(BookPart::information, MHXfrReply::message(reply));
                            // A stored book's page is completed by a failed answer too.
                            if (!_isFirst) judgeFlag();
                            return;
                          }
                          // The error state is cleared before the reply is used, because
                          // takeBookInfoReply may bring in the last counted answer and build the
                          // table at once.
                          bookPartArrived(BookPart::information);
                          takeBookInfoReply(reply);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          bookPartFailed(BookPart::information, {});
                          if (!_isFirst) judgeFlag();
                        }),
      false);
}

// Runs on load, on retry, and each time the page reappears after its first list was answered.
// _isNotFirstRequestChapterInfo keeps those later answers out of the count.
void TMBookDetailViewController::requestChapterList() {
  MHXfrNetworkAPI::getChapterInfoByBookID(
      Value(bookId()), Value("1"), Value(UserManager::userid()), Value("0"), Value("0"),
      verticalDetailURL(kVerticalDetailChapterListPath),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A reply can arrive and still hold no chapter list; it then goes the
                          // same way as a network error, but with the server's message to show.
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            chaptersFailed(MHXfrReply::message(reply));
                            return;
                          }
                          bookPartArrived(BookPart::chapters);
                          takeChapterListReply(reply);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { chaptersFailed({}); }), false);
}

void TMBookDetailViewController::chaptersFailed(const std::string& serverMessage) {
  bookPartFailed(BookPart::chapters, serverMessage);
  // A stored book keeps its chapters; the words say the list did not come.
  // A first visit shows the failure and counts the answer its retry brings.
  if (_isFirst) return;
  UIViewControllerKP_helper::showMessage(*this, ReplyStates::failureWords(serverMessage));
  if (!_isNotFirstRequestChapterInfo) judgeFlag();
  // Setting this after a failure too keeps a later answer from being counted a second time. The
  // next list that does arrive is then handled as a later one, in the order the user chose.
  _isNotFirstRequestChapterInfo = true;
}

// Failure is kept in an optional: no value means nothing to report, an empty string means the
// network failed without words from the server, and other text is the server's message. It is
// recorded just when there is no earlier ranking to go on showing.
void TMBookDetailViewController::requestFansRank() {
  MHXfrNetworkAPI::getBookCoinRankByUserid(
      Value("0"), Value(bookId()), Value("0"), Value("0"), Value("0"), verticalDetailURL(kVerticalDetailCoinRankPath),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (const Value* rank = MHXfrReply::listIn(reply, "rank")) {
                            _fansRankFailure.reset();
                            _fansContributionArray.assign(rank->begin(), rank->end());
                          } else if (_fansContributionArray.empty()) {
                            _fansRankFailure = MHXfrReply::message(reply);
                          }
                          fansPartAnswered();
                        }),
      // The page does not wait for a ranking that did not come: its place says so.
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (_fansContributionArray.empty()) _fansRankFailure = std::string();
                          fansPartAnswered();
                        }),
      false);
}

// Follows the same pattern as requestFansRank: a good reply clears the failure, a bad one is
// recorded if the list is empty, and both outcomes are counted.
void TMBookDetailViewController::requestRewardList() {
  MHXfrNetworkAPI::getPayUserCartoonGiveByUserid(
      Value("0"), Value(bookId()), Value("0"), Value("0"), Value("1"), Value("0"), Value("0"),
      verticalDetailURL(kVerticalDetailRewardListPath),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            _awardsFailure.reset();
                            takeRewardListReply(reply);
                          } else if (_awardListArray.empty()) {
                            _awardsFailure = MHXfrReply::message(reply);
                          }
                          fansPartAnswered();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (_awardListArray.empty()) _awardsFailure = std::string();
                          fansPartAnswered();
                        }),
      false);
}

// The fourth answer builds the page inside judgeFlag, and the strict comparison below keeps it
// from being built twice. A retry after that takes the counter to 5 or more and rebuilds here.
void TMBookDetailViewController::fansPartAnswered() {
  judgeFlag();
  // An answer after the page was built (a retry) shows in its place.
  if (_flag > kVerticalDetailCountedAnswers) createTableViewHeaderView();
}

// Picks one message for the shared failure band, preferring one with words. With an empty ranking
// failure and a reward failure of "busy" the result is "busy"; with an empty ranking failure alone
// it is the empty string, which still counts as a failure.
std::optional<std::string> TMBookDetailViewController::fansFailure() const {
  if (_fansRankFailure && !_fansRankFailure->empty()) return _fansRankFailure;
  if (_awardsFailure) return _awardsFailure;
  return _fansRankFailure;
}

// Asks again just for the part that failed. If both did, two answers follow and each rebuilds the
// header, so the first may still show the band for the second.
void TMBookDetailViewController::retryFans() {
  if (_fansRankFailure) requestFansRank();
  if (_awardsFailure) requestRewardList();
}

// Works with or without a comment block: the reply also feeds the count on the tab bar, so
// createTableView asks for it before the block has been opened.
void TMBookDetailViewController::requestCommentSummary() {
  MHXfrNetworkAPI::getTMCommentSimpleByUserID(
      Value(UserManager::userid()), Value(bookId()), Value("0"), Value("0"),
      foundation::guard(weak_from_this(), [this](Value& reply) { takeCommentSummaryReply(reply); }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          if (auto block = _commentView.lock()) block->showFailueView();
                          commentSummaryFailed({});
                        }),
      false);
}

// The failure is remembered as well as shown, so that createTableView can put the band back on the
// header of a rebuilt table.
void TMBookDetailViewController::commentSummaryFailed(const std::string& serverMessage) {
  _commentSummaryFailure = serverMessage;
  showCommentSummaryFailure();
}

// Brings the band at the foot of the header in line with _commentSummaryFailure: an old band is
// removed first, then a new one added if a failure is set. Repeated calls therefore do not stack
// up. A header of 300 grows to 344; the next call goes back to 300 and then to 344 again, or stays
// at 300 once the failure is cleared.
void TMBookDetailViewController::showCommentSummaryFailure() {
  auto header = _bookHeaderView.lock();
  auto table = _tableView.lock();
  if (!header || !table) return;
  double height = header->bounds().height();
  if (auto old = header->viewWithTag(kCommentsFailureTag)) {
    old->removeFromSuperview();
    height -= kSectionFailureHeight;
  }
  if (_commentSummaryFailure) {
    auto band = ReplyStates::sectionFailureView(
        {0, height, header->bounds().width(), kSectionFailureHeight}, *_commentSummaryFailure,
        foundation::guard(weak_from_this(), [this] { requestCommentSummary(); }), "comments");
    band->setTag(kCommentsFailureTag);
    header->addSubview(band);
    height += kSectionFailureHeight;
  }
  // Header height, its negative origin and the table's inset have to change together. The header
  // lies above the content's zero line, so a height of 344 needs y = -344 and a top inset of 344;
  // otherwise it would overlap the tab bar or be cut off at the top.
  ui::Rect frame = header->frame();
  frame.size.height = height;
  frame.origin.y = -height;
  header->setFrame(frame);
  table->setContentInset({height, 0, 0, 0});
  table->setContentOffset({0, -height});
}

void TMBookDetailViewController::takeBookInfoReply(const Value& reply) {
  (*_memoryDict)[KPHomeParsing::kBookInfoCacheType] = reply;
  // The reply goes into _memoryDict and the store before judgeFlag runs, because the fourth answer
  // writes that dictionary to the memory cache.
  KPHomeParsing::addResponseWithBookid(bookId(), KPHomeParsing::kBookInfoCacheType, _appVersion, reply);
  const Value& data = foundation::dictValue(reply, "data");
  _comicInfoDict = data.is_object() ? data : Value::object();
  if (auto table = _tableView.lock()) table->reloadData();
  adjustTableViewContentSize();
  // The new book data reaches the header when the page is next rebuilt. If other answers are still
  // out, this call just counts and the old header stays for now.
  judgeFlag();
}

void TMBookDetailViewController::takeChapterListReply(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  // This comes before buildChapterModels, which copies the flag into each chapter model.
  setIsLimitFree(foundation::boolValue(data, "lock_type"));
  (*_memoryDict)[KPHomeParsing::kChapterInfoCacheType] = reply;
  KPHomeParsing::addResponseWithBookid(bookId(), KPHomeParsing::kChapterInfoCacheType, _appVersion, reply);
  _chaptersArray = verticalDetailList(reply);
  // The models come out newest first, whatever order was on screen before, which is why a later
  // list may need turning round below.
  buildChapterModels(reply);
  if (_isNotFirstRequestChapterInfo) {
    // A later list keeps the order the user chose; the first is newest first.
    if (_isReverseBtnSelected) std::reverse(_chapterInfoArray.begin(), _chapterInfoArray.end());
  } else {
    judgeFlag();
  }
  _isNotFirstRequestChapterInfo = true;
  if (auto table = _tableView.lock()) table->reloadData();
  // A reload can size the table by its rows again, so the height for an open block is set once
  // more.
  adjustTableViewContentSize();
}

void TMBookDetailViewController::takeRewardListReply(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  _awardListArray.clear();
  for (const Value& record : foundation::arrayValue(data, "data")) {
    _awardListArray.push_back(AwardListModel::modelWithDictionary(record));
  }
  // A reply without this key leaves the total from an earlier one in place, while the list itself
  // is replaced.
  if (const Value* contribute = foundation::find(data, "contribute")) _totalContribute = contributeText(*contribute);
}

// Feeds three places from one reply: the comment block if it exists, the count on the tab bar, and
// the failure band in the header.
void TMBookDetailViewController::takeCommentSummaryReply(const Value& reply) {
  auto block = _commentView.lock();
  if (!MHXfrReply::listIn(reply, "comment_data")) {
    if (block) block->showFailueView();
    // The count is not known: the header says the comments did not come.
    commentSummaryFailed(MHXfrReply::message(reply));
    return;
  }
  // Called just when there is a band to take away, since showCommentSummaryFailure also scrolls
  // the table back to its top. Doing it on each good reply would make the page jump while it is
  // being read.
  if (_commentSummaryFailure) {
    _commentSummaryFailure.reset();
    showCommentSummaryFailure();
  }
  const Value& data = foundation::dictValue(reply, "data");
  std::vector<std::shared_ptr<TMCommentModel>> models;
  // Author comments go first and share the limit of three with the others: two author records and
  // five ordinary ones give two and one.
  for (const char* key : {"author_data", "comment_data"}) {
    for (const Value& record : foundation::arrayValue(data, key)) {
      if (models.size() < kVerticalDetailMaxComments) models.push_back(TMCommentModel::initWithDic(record));
    }
  }
  _commentCount = foundation::intValue(Value(foundation::stringValue(data, "comment_num")));
  _authorCommentCount = foundation::intValue(Value(foundation::stringValue(data, "author_comment_num")));
  if (block) {
    if (models.empty()) {
      block->showNoCommentView();
    } else {
      block->showCommentListViewsWithCommentModels(models, _commentCount, _authorCommentCount);
    }
  }
  // A count of 0 leaves the tab bar's number as it was.
  if (_commentCount != 0) {
    if (auto tabs = _contentHeaderView.lock()) tabs->refreshCommentCount(_commentCount);
  }
}

// Records the failure on every visit, but takes over the screen just on a first one. Removing the
// right bar item keeps downloads from starting for a book that did not load; bookPartArrived puts
// it back.
void TMBookDetailViewController::bookPartFailed(BookPart part, const std::string& serverMessage) {
  _bookParts.partFailed(part);
  if (!_isFirst) return;  // the stored book stays as it was
  // A book met for the first time that does not load is not shown as one,
  // and nothing on the page may act on it.
  stopTimeoutTimer();
  UIViewControllerKP_helper::hideHUD(*this);
  ui::StatusHUD::dismiss();
  _bookParts.failureShown();
  navigationItem()->setRightBarButtonItem(nullptr);
  UIViewControllerKP_helper::isRequestError(*this, serverMessage);
}

// Acts when partArrived returns true, and then undoes what bookPartFailed did: it dismisses the
// HUD, removes the error image and restores the download button.
void TMBookDetailViewController::bookPartArrived(BookPart part) {
  if (!_bookParts.partArrived(part)) return;
  ui::StatusHUD::dismiss();
  UIViewControllerKP_helper::removeErrorImage(*this);
  layoutNavigationBar();
}

// The retry asks again for the failed book parts alone. Ranking and reward answers were counted
// even when they failed, so they need no second request to complete the page.
void TMBookDetailViewController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  if (UIViewControllerKP_helper::showsErrorImage(*this)) return;  // still offline
  ui::StatusHUD::show();
  // Two separate tests, not an either-or, because information and chapters can both have failed.
  if (_bookParts.hasFailed(BookPart::information)) requestBookInfo();
  if (_bookParts.hasFailed(BookPart::chapters)) requestChapterList();
}

// Counts one answer and acts at the exact moment the counter reaches four, so the work below
// happens once per page. On a first visit where the book information fails, the other three
// answers bring it to 3 and the successful retry completes it.
void TMBookDetailViewController::judgeFlag() {
  if (++_flag != kVerticalDetailCountedAnswers) return;
  stopTimeoutTimer();
  UIViewControllerKP_helper::hideHUD(*this);
  (*_memoryDict)["time"] = foundation::StringFormat::format("%f", {Value(foundation::RunLoop::main().now())});
  // The memory entry is written here, after the count is complete, with the time of writing beside
  // the replies. A page left earlier has not written one.
  MemoryHandle::defaultHandle().writeDataToMemoryWithKey(
      foundation::StringFormat::format(kMemoryKeyFormat, {Value(bookId())}), _memoryDict);
  createTableViewHeaderView();
}

// Turns the raw records into the models the rows show, highest page number first. The sort is
// stable, so records with equal numbers keep the server's order: pages 1, 3, 2 come out as 3, 2,
// 1.
void TMBookDetailViewController::buildChapterModels(const Value& chapterReply) {
  std::vector<Value> records = verticalDetailList(chapterReply);
  std::stable_sort(records.begin(), records.end(), [](const Value& a, const Value& b) {
    return foundation::intValue(a, "page") > foundation::intValue(b, "page");
  });
  _chapterCdn = foundation::stringValue(foundation::dictValue(chapterReply, "data"), "cdn");
  _chapterInfoArray.clear();
  for (const Value& record : records) {
    auto model = TMBookChapterModel::create();
    model->cdn = _chapterCdn;
    model->setValuesForKeysWithDictionary(record);
    // Set after the record's own keys, so the value held by the page wins over one the record may
    // bring.
    model->isLimitFree = isLimitFree();
    _chapterInfoArray.push_back(std::move(model));
  }
}

// --- Building the page ---

void TMBookDetailViewController::createTableViewHeaderView() {
  // Makes a new header from the current data and then a new table to carry it. It serves the first
  // build from stored replies as well as later rebuilds.
  const double width = ui::Screen::mainScreen().bounds().width();
  auto header = TMBookHeaderView::create(width * 5 / 8, _comicInfoDict, bookId());
  header->setHandleVC(sharedController());
  header->setDelegate(std::weak_ptr<TMBookHeaderViewDelegate>(sharedPage()));
  header->setAccessibilityIdentifier("verticalBookHeader");
  header->addRewardRollingViewWithFansArray(_fansContributionArray, _awardListArray, _totalContribute);
  double height = header->bounds().height();
  const bool hasEntries = !_fansContributionArray.empty() || !_awardListArray.empty();
  const std::string getCoin = foundation::stringValue(_comicInfoDict, "get_coin");
  const auto failure = fansFailure();
  if (auto roller = header->fansView()) {
    roller->setDelegate(std::weak_ptr<RewardRollingViewDelegate>(sharedPage()));
    // The header ends where the roller ends, plus a gap of 9 when there are entries to show.
    height = roller->frame().maxY() + (hasEntries ? 9 : 0);
    // A ranking or reward list that did not come says so in its place,
    // below the part that came.
    if (failure && !getCoin.empty() && getCoin != "0") {
      // With entries the band goes under the roller; without them it takes the roller's place. For
      // a roller from 300 to 340 the band starts at 340 and the header ends at 393, or it starts
      // at 309 and the header ends at 362.
      const double top = hasEntries ? roller->frame().maxY() : roller->frame().minY() + 9;
      header->addSubview(ReplyStates::sectionFailureView({0, top, width, kSectionFailureHeight}, *failure,
                                                         foundation::guard(weak_from_this(), [this] { retryFans(); }),
                                                         "fans"));
      height = top + kSectionFailureHeight + 9;
    }
  }
  ui::Rect frame = header->frame();
  frame.size.height = height;
  header->setFrame(frame);
  // The page keeps just a weak pointer, so the local one has to keep the header alive until
  // createTableView has added it to the table.
  _bookHeaderView = header;
  createTableView();
}

// Replaces the table as a whole. The comment and introduction blocks were subviews of the old one
// and are held weakly here, so they can go with it and are made again when their tab is chosen.
void TMBookDetailViewController::createTableView() {
  if (auto old = _tableView.lock()) old->removeFromSuperview();
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  auto table = ui::TableView::create({0, 0, screen.width(), screen.height() - 64}, ui::TableViewStyle::grouped);
  table->setAccessibilityIdentifier("verticalDetailTable");
  auto self = sharedPage();
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setBounces(false);
  table->setBackgroundColor(graphics::Color::whiteColor());
  table->setShowsVerticalScrollIndicator(false);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  // Must match the identifier used in cellForRowAtIndexPath, which casts the dequeued cell to this
  // class without a check.
  table->registerClass<TMBookChapterCell>(kVerticalDetailCellIdentifier);

  auto tabs = TMContentHeaderView::create({0, 0, table->bounds().width(), kTabBarHeight});
  tabs->setDelegate(std::weak_ptr<TMContentHeaderViewDelegate>(self));
  tabs->setAccessibilityIdentifier("verticalDetailTabs");
  table->setTableHeaderView(tabs);
  _contentHeaderView = tabs;

  // Without a comment block nothing else would fetch the count for the new tab bar. An existing
  // block gets its data from makeCommentView and viewWillAppear.
  if (!_commentView.lock()) requestCommentSummary();

  view()->addSubview(table);
  _tableView = table;

  if (auto header = _bookHeaderView.lock()) {
    // The header is placed above the content's zero line and the inset makes room for it. A height
    // of 250 gives y = -250, an inset of 250 and a starting offset of -250, with the tab bar at 0
    // just below.
    const double height = header->bounds().height();
    table->setContentInset({height, 0, 0, 0});
    table->setContentOffset({0, -height});
    ui::Rect frame = header->frame();
    frame.origin.y = -height;
    header->setFrame(frame);
    table->addSubview(header);
  }
  // The new header has no band yet. This also has to come before the offset is set to 0 below,
  // because it moves the table back to the header's top.
  if (_commentSummaryFailure) showCommentSummaryFailure();
  // As the reader's chapter picker the page starts at the tab bar.
  if (_delegate.lock()) table->setContentOffset({0, 0});
}

// The height a block needs to fill the view below header and tab bar. With a view of 600, a header
// of 250 and a tab bar of 40, that is 310. A missing header counts as 0.
double TMBookDetailViewController::blockMinimumHeight() {
  auto header = _bookHeaderView.lock();
  const double headerHeight = header ? header->bounds().height() : 0;
  return view()->bounds().height() - headerHeight - kTabBarHeight;
}

// While a block is open, the scrollable height must follow the block and not the chapter rows
// beneath it. With both blocks hidden the table keeps the size it worked out from its rows. The
// width of 0 leaves nothing to scroll sideways.
void TMBookDetailViewController::adjustTableViewContentSize() {
  auto table = _tableView.lock();
  if (!table) return;
  auto comments = _commentView.lock();
  auto info = _infoView.lock();
  if (comments && !comments->isHidden()) {
    table->setContentSize({0, comments->bounds().height() + kTabBarHeight});
  } else if (info && !info->isHidden()) {
    table->setContentSize({0, info->bounds().height() + kTabBarHeight});
  }
}

// Only ever makes the comment block taller: 200 becomes 310 when that is the minimum, while 900
// stays 900. The table's content follows if the block is visible.
void TMBookDetailViewController::adjustHeight() {
  auto comments = _commentView.lock();
  auto table = _tableView.lock();
  if (!comments) return;
  ui::Rect frame = comments->frame();
  frame.size.height = std::max(frame.height(), blockMinimumHeight());
  comments->setFrame(frame);
  if (table && !comments->isHidden()) table->setContentSize({0, frame.height() + kTabBarHeight});
}

// Reloads what the rows need to mark read chapters. It runs again each time the page appears, so
// the list is emptied first to keep entries from piling up.
void TMBookDetailViewController::getDataFromDataBase() {
  DataBase& database = DataBase::sharedDataBase();
  _readedHistoryArray.clear();
  for (const BookDetailItem& item : database.selectReadedHistoryDataWithBookid(bookId())) {
    _readedHistoryArray.push_back(item.page);
  }
  // The last record wins, and without one _hisPage keeps its earlier value. Despite the field
  // names, carid here and page above are compared with the chapters' cid.
  for (const BookDetailItem& item : database.selectDataWithHistoryBid(bookId(), UserManager::userid())) {
    _hisPage = item.carid;
  }
  if (auto table = _tableView.lock()) table->reloadData();
  adjustTableViewContentSize();
}

// Offline, the waiting state ends at once; otherwise a one-shot timer ends it after kLoadTimeout
// unless stopTimeoutTimer is called first.
void TMBookDetailViewController::activityView() {
  if (verticalDetailOffline()) {
    stopAnimat();
    return;
  }
  _timeoutTimer = foundation::Timer::once(kLoadTimeout, foundation::guard(weak_from_this(), [this] { stopAnimat(); }));
}

// The offline text is shown on a first visit; with stored content on screen the wait just ends
// quietly.
void TMBookDetailViewController::stopAnimat() {
  UIViewControllerKP_helper::hideHUD(*this);
  if (_isFirst) UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
  stopTimeoutTimer();
}

void TMBookDetailViewController::stopTimeoutTimer() { _timeoutTimer.invalidate(); }

// --- Table ---

long TMBookDetailViewController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_chapterInfoArray.size());
}

std::shared_ptr<ui::TableViewCell> TMBookDetailViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TMBookChapterCell>(
      tableView.dequeueReusableCell(kVerticalDetailCellIdentifier, indexPath));
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the end of the list gets its cell back without new content, which avoids reading
  // outside the array.
  if (row < _chapterInfoArray.size()) {
    const auto& model = _chapterInfoArray[row];
    cell->setModel(model);
    cell->setIsCurrentRead(model->cid == _hisPage);
    // The download state is looked up whenever a row is prepared, so a reload is enough to show a
    // change.
    cell->setIsDownloaded(DataBase::sharedDataBase().selectStateDownLoadStateChpater(model->cid, bookId()) == "YES");
    cell->setIsReaded(std::find(_readedHistoryArray.begin(), _readedHistoryArray.end(), model->cid) !=
                      _readedHistoryArray.end());
  }
  // The roller is checked here too, as rows come into view during scrolling; scrollViewDidScroll
  // does not do it.
  updateRollerForeground(tableView.contentOffset().y);
  return cell;
}

// Switches the roller off once the offset passes 800 and on again below it, and calls it just when
// the state changes. At 900 an active roller is turned off, at 700 it is turned on, and at exactly
// 800 it stays as it is. From 1100 on the offset is ignored.
void TMBookDetailViewController::updateRollerForeground(double offsetY) {
  auto header = _bookHeaderView.lock();
  auto roller = header ? header->fansView() : nullptr;
  if (!roller || offsetY >= kVerticalDetailRollerWatchLimit) return;
  if (roller->isForeground() && offsetY > kVerticalDetailRollerBackground) {
    roller->setIsForeground(false);
  } else if (!roller->isForeground() && offsetY < kVerticalDetailRollerBackground) {
    roller->setIsForeground(true);
  }
}

double TMBookDetailViewController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                           const ui::IndexPath& /*indexPath*/) {
  return kRowHeight;
}

double TMBookDetailViewController::heightForHeaderInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return kSectionHeaderHeight;
}

double TMBookDetailViewController::heightForFooterInSection(ui::TableView& /*tableView*/, long /*section*/) {
  // As in UIKit, a grouped table may read a footer height of 0 as a request for its default
  // spacing; a tiny value leaves practically no gap.
  return 0.1;
}

std::shared_ptr<ui::View> TMBookDetailViewController::viewForHeaderInSection(ui::TableView& /*tableView*/,
                                                                             long /*section*/) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto header = ui::View::create({0, 0, width, kSectionHeaderHeight});
  header->setBackgroundColor(graphics::Color::whiteColor());
  auto comments = _commentView.lock();
  auto info = _infoView.lock();
  // The header is made anew on reload, so it has to work out for itself whether a block is
  // covering the rows.
  header->setHidden((comments && !comments->isHidden()) || (info && !info->isHidden()));
  header->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        // Offset 0 is the top of the tab bar, so a tap scrolls the book header out of view.
        if (auto table = _tableView.lock()) table->setContentOffset({0, 0});
      })));

  auto title = ui::Label::create({13, 0, 80, kSectionHeaderHeight});
  title->setText("章节列表");
  title->setFont(graphics::Font::systemFont(15));
  title->setTextColor(verticalDetailHex("333333"));
  header->addSubview(title);

  auto order = ui::Button::create(ui::Rect{width - 80, 0, 70, kSectionHeaderHeight});
  order->setContentEdgeInsets({0, 0, 0, 30});
  order->setTitle("正序", ui::ControlState::normal);
  order->setImage(graphics::Image::named("iconTM_detail_daoxu"), ui::ControlState::normal);
  order->setTitle("倒序", ui::ControlState::selected);
  order->setImage(graphics::Image::named("iconTM_detail_zhengxu"), ui::ControlState::selected);
  order->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  const graphics::Color grey = graphics::Color::rgb255(87, 87, 87);
  order->setTitleColor(grey, ui::ControlState::normal);
  order->setTitleColor(grey, ui::ControlState::selected);
  order->titleLabel()->setFont(graphics::Font::systemFont(11));
  UIButtonHelp::placeImageAfterTitle(*order);
  // Selected while the newest chapter comes first: the title names the order shown.
  order->setSelected(!_isReverseBtnSelected);
  order->setAccessibilityIdentifier("chapterOrderButton");
  order->addTarget(ui::ControlEvents::touchUpInside,
                   foundation::guard(weak_from_this(), [this](ui::Control&) { reverseButtonDidClick(); }));
  header->addSubview(order);
  _orderButton = order;
  return header;
}

// Turns the list round in place and flips the flag. The reload is needed for the rows and also for
// the section header, whose button takes its title from the flag: 3, 2, 1 under "倒序" becomes 1, 2,
// 3 under "正序".
void TMBookDetailViewController::reverseButtonDidClick() {
  std::reverse(_chapterInfoArray.begin(), _chapterInfoArray.end());
  _isReverseBtnSelected = !_isReverseBtnSelected;
  if (auto table = _tableView.lock()) table->reloadData();
}

// Limits scrolling just while a block covers the rows; the chapter list scrolls freely.
void TMBookDetailViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto comments = _commentView.lock();
  auto info = _infoView.lock();
  const bool blockShown = (comments && !comments->isHidden()) || (info && !info->isHidden());
  if (!blockShown) return;
  // The rows under a block stay out of reach.
  const double limit = scrollView.contentSize().height - view()->bounds().height();
  // With a view of 600, a header of 250 and a block at its minimum of 310, the content is 350 and
  // the limit -250, exactly the resting offset, so a short block does not scroll. Setting the
  // offset may call this method again, but it then equals the limit and the test fails.
  if (scrollView.contentOffset().y > limit) scrollView.setContentOffset({scrollView.contentOffset().x, limit});
}

// --- Tabs and blocks ---

void TMBookDetailViewController::didSelectButton(long index) {
  auto table = _tableView.lock();
  if (index == TMContentHeaderView::kCommentTag) {
    AnalyticsEvents::kp_eventPV("event_verticalcomic_home_comment_pv", "event_verticalcomic_home_comment_uv",
                                {{"条漫主页_评论按钮", "条漫主页_评论按钮"}});
    showCommentView();
  } else if (index == TMContentHeaderView::kDescripTag) {
    AnalyticsEvents::kp_eventPV("event_verticalcomic_home_introduce_pv", "event_verticalcomic_home_introduce_uv",
                                {{"条漫主页_介绍按钮", "条漫主页_介绍按钮"}});
    showInfoView();
  } else {
    // Both blocks are hidden before the reload, because viewForHeaderInSection reads their state
    // to decide whether the section header is visible.
    if (auto comments = _commentView.lock()) comments->setHidden(true);
    if (auto info = _infoView.lock()) info->setHidden(true);
    if (auto header = table ? table->headerViewForSection(0) : nullptr) header->setHidden(false);
    if (table) table->reloadData();
    adjustTableViewContentSize();
  }
}

// Opens the comment block and makes it on first use. An open block is left at its size, so
// choosing the tab again does no more than bring it to the front.
void TMBookDetailViewController::showCommentView() {
  auto table = _tableView.lock();
  if (!table) return;
  // The table keeps its section header above its other views: hidden, it
  // stays off the block's first row.
  if (auto header = table->headerViewForSection(0)) header->setHidden(true);
  if (auto comments = _commentView.lock()) table->bringSubviewToFront(comments);
  if (auto info = _infoView.lock()) info->setHidden(true);
  // makeCommentView adds the block to the table, which then owns it; that is why the pointer
  // locked next can be used without a check. The block starts out hidden, so the branch below
  // shows it and sizes the table.
  if (!_commentView.lock()) makeCommentView();
  auto comments = _commentView.lock();
  if (comments->isHidden()) {
    comments->setHidden(false);
    table->setContentSize({0, comments->bounds().height() + kTabBarHeight});
  }
}

// Works like showCommentView. The table has to exist before makeInfoView is called, since that
// method uses it unchecked.
void TMBookDetailViewController::showInfoView() {
  auto table = _tableView.lock();
  if (!table) return;
  if (auto header = table->headerViewForSection(0)) header->setHidden(true);
  if (auto comments = _commentView.lock()) comments->setHidden(true);
  if (!_infoView.lock()) makeInfoView();
  auto info = _infoView.lock();
  if (info->isHidden()) {
    info->setHidden(false);
    table->setContentSize({0, info->bounds().height() + kTabBarHeight});
  }
}

// Builds the introduction from _comicInfoDict as it is now. Book data that arrives later does not
// change this block; it shows up after a table rebuild, when the block is made again.
void TMBookDetailViewController::makeInfoView() {
  auto table = _tableView.lock();
  const ui::Rect bounds = table->bounds();
  auto info = ui::View::create({0, kTabBarHeight, bounds.width(), bounds.height()});
  info->setBackgroundColor(graphics::Color::whiteColor());
  info->setAccessibilityIdentifier("verticalDetailIntroduction");

  double top = 14;
  const Value& labels = foundation::arrayValue(_comicInfoDict, "label");
  for (std::size_t i = 0; i < labels.size() && i < kVerticalDetailMaxTags; ++i) {
    // A copy, because the tap handler keeps the tag after the loop ends and _comicInfoDict may be
    // replaced in the meantime.
    const Value tag = labels[i];
    // Two tags at most, at x = 12 and x = 68, each 49 wide with 7 between them.
    auto label = ui::Label::create({12 + 56.0 * static_cast<double>(i), 13, 49, 21});
    label->setText(foundation::stringValue(tag, "labelname"));
    label->setBackgroundColor(verticalDetailHex("ff9d47"));
    label->layer()->setCornerRadius(10.5);
    // The radius is half the height of 21, which gives round ends; clipping makes the background
    // follow them.
    label->setClipsToBounds(true);
    label->setTextAlignment(graphics::TextAlignment::center);
    label->setTextColor(graphics::Color::whiteColor());
    label->setFont(graphics::Font::systemFont(13));
    label->setUserInteractionEnabled(true);
    label->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, tag](ui::GestureRecognizer&) {
          AnalyticsEvents::kp_eventPV("event_verticalcomic_home_label_pv", "event_verticalcomic_home_label_uv",
                                      {{"条漫主页_作品标签按钮", "条漫主页_作品标签按钮"}});
          auto classPage = AppScreens::shared().classPage(
              {foundation::stringValue(tag, "labelname"), foundation::stringValue(tag, "label_id"), false});
          if (auto navigation = navigationController()) navigation->pushViewController(classPage, true);
        })));
    info->addSubview(label);
    // With tags the text starts at 13 + 21 + 14 = 48, without them at 14.
    top = label->frame().maxY() + 14;
  }

  auto description = ui::Label::create();
  description->setText(foundation::stringValue(_comicInfoDict, "description"));
  description->setNumberOfLines(0);
  description->setFont(graphics::Font::systemFont(13));
  description->setTextColor(verticalDetailHex("333333"));
  const double textWidth = info->bounds().width() - 24;
  const ui::Size size = description->sizeThatFits({textWidth, 0});
  description->setFrame({12, top, textWidth, size.height});
  info->addSubview(description);

  ui::Rect frame = info->frame();
  // Leaves 120 below the text, but is at least as tall as the space under the tab bar, so the
  // chapter rows do not show through. Text ending at 248 gives 368 against a minimum of 310.
  frame.size.height = std::max(description->frame().maxY() + 120, blockMinimumHeight());
  info->setFrame(frame);
  // Taps on the block stay off the rows underneath.
  info->addGestureRecognizer(ui::TapGestureRecognizer::create());
  // Starts hidden, because showInfoView sets the table's content height just when it turns a
  // hidden block visible.
  info->setHidden(true);
  table->addSubview(info);
  _infoView = info;
}

// Needs an existing table, which takes ownership of the block.
void TMBookDetailViewController::makeCommentView() {
  auto table = _tableView.lock();
  const ui::Rect bounds = table->bounds();
  auto comments = TMBookCommentView::initWithFrame({0, kTabBarHeight, bounds.width(), bounds.height()});
  comments->addGestureRecognizer(ui::TapGestureRecognizer::create());
  comments->setDelegate(std::weak_ptr<TMBookCommentViewDelegate>(sharedPage()));
  comments->setAccessibilityIdentifier("verticalDetailComments");
  comments->setHidden(true);
  table->addSubview(comments);
  _commentView = comments;
  // Asked for after _commentView is set, so that the reply finds the block to fill.
  requestCommentSummary();
}

// The block shows it is busy until the reply handler or the error handler replaces that state with
// comments, the empty view or the failure view.
void TMBookDetailViewController::clickedReloadCommentBtn() {
  if (auto comments = _commentView.lock()) comments->startHud();
  requestCommentSummary();
}

// --- Appearing ---

void TMBookDetailViewController::viewWillAppear(bool animated) {
  KPBaseBookDetailViewController::viewWillAppear(animated);
  _userid = UserManager::userid();
  // Reading in between may have changed the history, so the marks on the rows are refreshed on
  // each return.
  getDataFromDataBase();
  activityView();
  // Lock states may have changed while the user was away.
  if (_isNotFirstRequestChapterInfo) requestChapterList();
  auto header = _bookHeaderView.lock();
  if (header) {
    if (auto roller = header->fansView()) {
      // The roller starts again from its first page. Its timer is started later, in viewDidAppear,
      // and suspended in viewWillDisappear.
      roller->setAnnoucePage(0);
      roller->setIsForeground(true);
    }
  }
  // Pairs with viewWillDisappear, which hides an open sheet without closing it, so it comes back
  // as the user left it.
  if (auto sheet = _propssheet.lock()) sheet->setHidden(false);
  adjustTableViewContentSize();
  // Refreshes a block that was opened earlier; without one, the request made while building the
  // table is enough.
  if (_commentView.lock()) requestCommentSummary();
  if (header) header->judgeActionButtonsState();
  AnalyticsEvents::kp_eventPV("event_verticalcomic_home_pv", "event_verticalcomic_home_uv",
                              {{"进入条漫主页", "进入条漫主页"}});
}

void TMBookDetailViewController::viewDidAppear(bool animated) {
  KPBaseBookDetailViewController::viewDidAppear(animated);
  if (auto header = _bookHeaderView.lock()) {
    if (auto roller = header->fansView()) roller->startAnnouceTimer();
  }
  stopTimeoutTimer();
}

// Undoes what appearing set up: the roller goes to the background and its timer is suspended, the
// HUD is hidden, and the load timer is stopped so that it does not end the wait on a page that has
// gone.
void TMBookDetailViewController::viewWillDisappear(bool animated) {
  KPBaseBookDetailViewController::viewWillDisappear(animated);
  auto header = _bookHeaderView.lock();
  auto roller = header ? header->fansView() : nullptr;
  if (roller) roller->setIsForeground(false);
  UIViewControllerKP_helper::hideHUD(*this);
  if (roller) roller->suspendAnnounceTimer();
  stopTimeoutTimer();
  if (auto sheet = _propssheet.lock()) sheet->setHidden(true);
}
