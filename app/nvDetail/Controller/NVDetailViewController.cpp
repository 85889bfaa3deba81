// Loading, caches, requests, counting the answers, the life cycle and the
// collect state of the novel detail page.
#include "app/nvDetail/Controller/NVDetailViewController.h"

#include <cmath>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPNaigationBarBackView.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/BookLists/NVHomeParsing.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/XFR/MHXfrPayRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// The looser test, for replies that are not kept in the store: a code of zero is enough and the
// shape of the data is not checked.
bool nvDetailIsSuccess(const Value& reply) { return MHXfrReply::isCodeZero(reply); }

// A list reply whose items are where the page reads them. Only such a reply
// is kept: a stored one is shown again on the next opening.
bool nvDetailHasList(const Value& reply) { return MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList); }

std::vector<Value> nvDetailListOf(const Value& list) {
  std::vector<Value> items;
  // Anything but an array gives an empty vector, so the take methods can pass on whatever the
  // lookup found.
  if (list.is_array()) items.assign(list.begin(), list.end());
  return items;
}

// Reading and storing both go by book, cache type and app version; the page passes the same
// _appVersion to both, which viewDidLoad must set before either runs.
Value nvDetailStoredReply(const std::string& bookid, const std::string& type, const std::string& version) {
  return NVHomeParsing::toRequestWithBookid(bookid, type, version);
}

void nvDetailStoreReply(const std::string& bookid, const std::string& type, const std::string& version,
                        const Value& reply) {
  NVHomeParsing::addResponseWithBookid(bookid, type, version, reply);
}

// The book record of a book-information reply: "data"."data", or "data"
// itself when it holds no record.
const Value& nvDetailBookRecord(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const Value& record = foundation::dictValue(data, "data");
  // The result refers to data reached through the reply rather than a copy, so the reply must
  // outlive it. {"data": {"data": {"title": "A"}}} gives the inner object, {"data": {"title":
  // "A"}} the outer one.
  return record.is_object() && !record.empty() ? record : data;
}

// A book-information reply that holds the book: its record names it.
bool nvDetailHasBook(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::object)) return false;
  const Value* title = foundation::find(nvDetailBookRecord(reply), "title");
  // With a title that is missing or null the reply counts as failed in getBookInfo and is neither
  // stored nor shown; an empty string still passes.
  return title && (title->is_string() || title->is_number());
}

}  // namespace

std::shared_ptr<NVDetailViewController> NVDetailViewController::create() {
  return std::shared_ptr<NVDetailViewController>(new NVDetailViewController());
}

NVDetailViewController::~NVDetailViewController() { SelectFaceString::clearAllCache(); }

std::shared_ptr<NVDetailViewController> NVDetailViewController::self() {
  return std::static_pointer_cast<NVDetailViewController>(sharedController());
}

double NVDetailViewController::screenWidth() const { return ui::Screen::mainScreen().bounds().width(); }
double NVDetailViewController::screenHeight() const { return ui::Screen::mainScreen().bounds().height(); }
// Each book has its own memory entry, told apart by the id alone, so _bookid must be set before
// viewDidLoad looks the entry up.
std::string NVDetailViewController::memoryKey() const { return kMemoryKeyPrefix + _bookid; }
// An id of "0" means logged out. This test decides both whether toRequest sends the two collection
// requests and which count judgeFlag waits for, so the two go together.
bool NVDetailViewController::isLoggedIn() const { return foundation::intValue(Value(_userid)) > 0; }
bool NVDetailViewController::networkIsDown() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

std::shared_ptr<NovelInfoModel> NVDetailViewController::novelInfo() const {
  return _novelInfoArr.empty() ? nullptr : _novelInfoArr.front();
}

bool NVDetailViewController::takesRewards() const { return !_get_coin.empty() && _get_coin != "0"; }

std::string NVDetailViewController::bookPageURL() const {
  return MHXfrSettings::shared().novelBase() + kBookPagePath + _bookid;
}

std::string NVDetailViewController::shortContribution(const std::string& contribute) {
  if (contribute.empty()) return contribute;
  const double value = foundation::doubleValue(Value(contribute));
  // Up to 9999 the text stays as it came. "12345" gives "1.2万", with one decimal, and "123456"
  // gives "12万"; 99999 already takes the last form and becomes "10万".
  if (value <= 9999) return contribute;
  if (value < 99999) return foundation::StringFormat::format("%.1f万", {value / 10000});
  return foundation::StringFormat::format("%.0f万", {value / 10000});
}

std::string NVDetailViewController::getCurrentDate() {
  return foundation::StringFormat::format("%f", {foundation::RunLoop::main().now()});
}

// --- Opening ---

void NVDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _annoucePage = 0;
  _appVersion = foundation::Device::current().bundleShortVersion();
  _loginObserver = foundation::NotificationCenter::defaultCenter().addObserver(
      UserManager::kLoginFinishNotification,
      foundation::guard(weak_from_this(), [this](const foundation::NotificationCenter::Notification&) {
        loginFinish();
      }));
  setAutomaticallyAdjustsScrollViewInsets(false);
  _flag = 0;
  layoutNavagationBar();

  // These three lines come before any cached data is taken: takeBookInformation merges into
  // _novelInfoPlistDic, which must be an object, and looks the book up by user id, while the
  // cached replies go into _memoryDict.
  _userid = UserManager::userid();
  _novelInfoPlistDic = Value::object();
  _memoryDict = std::make_shared<Value>(Value::object());

  const MemoryHandle::Data entry = MemoryHandle::defaultHandle().loadDataFromMemoryByKey(memoryKey());
  const bool hadEntry = entry && entry->is_object() && !entry->empty();
  // The page works on its own copy; the cached entry stays as it was saved.
  if (entry && entry->is_object()) *_memoryDict = *entry;
  // An entry without the book information is not shown from memory; the stored replies are tried
  // instead and written over the parts already copied.
  if (entry && foundation::hasKey(*entry, kBookInfoCacheType)) {
    foundation::debugLog("内存中取");
    memoryBookDetailWithDict(*entry);
  } else {
    cacheBookDetail();
  }
  // Without a network nothing is requested as long as one of the two caches had something. With
  // both empty the requests go out even so.
  if (!networkIsDown() || (!hadEntry && _memoryDict->empty())) toRequest();
}

void NVDetailViewController::memoryBookDetailWithDict(const Value& entry) {
  auto part = [&](const char* type) {
    const Value* found = foundation::find(entry, type);
    // A type missing from the entry goes on as null, so each take method must cope with a value
    // that is no object.
    return found ? *found : Value();
  };
  configDataWithBookInfoD(part(kBookInfoCacheType), part(kChapterInfoCacheType), part(kSameWorksCacheType),
                          part(kBookPicCacheType));
}

void NVDetailViewController::cacheBookDetail() {
  const char* const types[4] = {kBookInfoCacheType, kChapterInfoCacheType, kSameWorksCacheType, kBookPicCacheType};
  Value stored[4];
  for (int i = 0; i < 4; ++i) {
    stored[i] = nvDetailStoredReply(_bookid, types[i], _appVersion);
    // Stored replies join the memory copy so that the next saveMemory keeps them and
    // bookInfoFailed can tell that the page has a book to show.
    if (!stored[i].is_null()) (*_memoryDict)[types[i]] = stored[i];
  }
  // One entry is enough to leave the first-opening path; the types not found are passed on as
  // null.
  if (!_memoryDict->empty()) {
    foundation::debugLog("数据库中取");
    configDataWithBookInfoD(stored[0], stored[1], stored[2], stored[3]);
    return;
  }
  foundation::debugLog("第一次进书籍详情");
  // Nothing is known of the book yet. From here toRequest shows the HUD and sends the four content
  // requests, single sections wait for the count, and a network failure shows a message.
  _isFirst = true;
  auto model = NovelInfoModel::create();
  Value listed = Value::object();
  // Until the server answers, the page shows what _basicInfoDic holds. Keys it lacks are left out,
  // so the model is not handed nulls for them.
  for (const char* key : {"thumb", "thumb_big", "title", "status_bz", "author", "views", "description",
                          "update_chapter_name", "updatetime", "gx_type", "inset_author_name"}) {
    if (const Value* value = foundation::find(_basicInfoDic, key)) listed[key] = *value;
  }
  model->setValuesForKeysWithDictionary(listed);
  _novelInfoArr = {model};
  createUI();
}

void NVDetailViewController::rewriteCollectedInfoFile() {
  const Value row = NVDataBase::dataBase().selectNVDataWithItemBid(_bookid, _userid);
  // Only a book with a collection row for this user has its file rewritten; for others the merged
  // dictionary stays in memory.
  if (row.is_null() || row.empty()) return;
  NVNovelDownloader::refreshNovelInfoPlist(_novelInfoPlistDic, _bookid);
}

void NVDetailViewController::takeBookInformation(const Value& reply) {
  const Value& record = nvDetailBookRecord(reply);
  _get_coin = foundation::stringValue(record, "get_coin");
  // Merging needs an object. The file is rewritten after it, since it is written from the merged
  // dictionary.
  if (record.is_object()) _novelInfoPlistDic.update(record);
  rewriteCollectedInfoFile();
  auto model = NovelInfoModel::create();
  Value listed = Value::object();
  for (const char* key : {"thumb_big", "title", "status_bz", "author", "views", "description", "update_chapter_name",
                          "updatetime", "gx_type", "inset_author_name", "author_userid", "thumb_large"}) {
    if (const Value* value = foundation::find(record, key)) listed[key] = *value;
  }
  model->setValuesForKeysWithDictionary(listed);
  _novelInfoArr = {model};
  _tagOneArray = nvDetailListOf(foundation::arrayValue(record, "label"));
  _tagTwoArray = nvDetailListOf(foundation::arrayValue(record, "labeltwo"));
}

void NVDetailViewController::takeChapters(const Value& reply) {
  const Value* data = foundation::find(reply, "data");
  // Without an object under "data" the chapters and the dictionary stay as they were, so a missing
  // part does not wipe chapters taken before.
  if (!data || !data->is_object()) return;
  _chapterArr = nvDetailListOf(foundation::arrayValue(*data, "data"));
  _novelInfoPlistDic.update(*data);
  // The merge brings the chapter list in under "data"; it is moved to "chapters", copied before
  // the old key is erased because the pointer leads into that entry. {"data": [c1, c2], "n": 2}
  // ends up as {"chapters": [c1, c2], "n": 2}.
  if (const Value* chapters = foundation::find(_novelInfoPlistDic, "data")) {
    _novelInfoPlistDic["chapters"] = *chapters;
    _novelInfoPlistDic.erase("data");
  }
  rewriteCollectedInfoFile();
}

void NVDetailViewController::takeSameBooks(const Value& reply) {
  _sameBooksArray = nvDetailListOf(foundation::arrayValue(foundation::dictValue(reply, "data"), "data"));
}

void NVDetailViewController::takeIllustrations(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  _illustrationsArray = nvDetailListOf(foundation::arrayValue(data, "data"));
  _hostStr = foundation::stringValue(data, "src_host");
  // The two address lists are rebuilt together and keep the order of _illustrationsArray, so one
  // index serves all three.
  _bigPicArray.clear();
  _smallPicArray.clear();
  for (const Value& picture : _illustrationsArray) {
    const std::string url = foundation::stringValue(picture, "url");
    // Cutting four characters removes an ending such as ".jpg": "p/12.jpg" has the small picture
    // "p/12_s.jpg". For a shorter url the subtraction would wrap round, hence the empty stem.
    const std::string stem = url.size() >= 4 ? url.substr(0, url.size() - 4) : std::string();
    _bigPicArray.push_back(_hostStr + url);
    _smallPicArray.push_back(_hostStr + stem + "_s.jpg");
  }
}

void NVDetailViewController::configDataWithBookInfoD(const Value& bookInfo, const Value& chapterInfo,
                                                     const Value& sameWorks, const Value& chatu) {
  // Book information comes before the chapters, so for a key found in both the chapters' value
  // ends up in _novelInfoPlistDic. createUI runs last, once the fields are filled.
  takeBookInformation(bookInfo);
  takeChapters(chapterInfo);
  takeSameBooks(sameWorks);
  takeIllustrations(chatu);
  createUI();
}

// --- Requests ---

void NVDetailViewController::toRequest() {
  const long long now = static_cast<long long>(std::floor(foundation::RunLoop::main().now()));
  bool reload = false;
  // A first opening has nothing stored to compare, so all four kinds are requested under the HUD.
  if (_isFirst) {
    ui::StatusHUD::show();
    getBookInfo();
    getChapterList();
    getSameBooks();
    getBookPic();
  } else {
    struct Kind {
      const char* type;
      long freshSeconds;
      void (NVDetailViewController::*take)(const Value&);
      void (NVDetailViewController::*rebuild)();
      void (NVDetailViewController::*request)();
      bool shows;
    };
    // One row for each stored kind: how long a reply stays fresh, how to take it, which section to
    // rebuild and how to ask for it. The last field marks the two kinds that showBookDetail waits
    // for.
    const Kind kinds[4] = {
        {kBookInfoCacheType, kBookInfoFreshSeconds, &NVDetailViewController::takeBookInformation,
         &NVDetailViewController::createHeaderView, &NVDetailViewController::getBookInfo, true},
        {kChapterInfoCacheType, kChapterInfoFreshSeconds, &NVDetailViewController::takeChapters,
         &NVDetailViewController::createNovelInfoView, &NVDetailViewController::getChapterList, true},
        {kSameWorksCacheType, kBookInfoFreshSeconds, &NVDetailViewController::takeSameBooks,
         &NVDetailViewController::createSameAuthorWorksView, &NVDetailViewController::getSameBooks, false},
        {kBookPicCacheType, kBookInfoFreshSeconds, &NVDetailViewController::takeIllustrations,
         &NVDetailViewController::createIllustrationsView, &NVDetailViewController::getBookPic, false},
    };
    for (const Kind& kind : kinds) {
      const Value stored = nvDetailStoredReply(_bookid, kind.type, _appVersion);
      // With a limit of 100 and a store time of 1000, the reply is used at 1099 and asked for
      // again at 1100; a clock at 990 gives a negative age and also a request.
      const long long age = now - foundation::intValue(stored, "time");
      // A store time ahead of now (the clock went back) is not trusted.
      const bool fresh = !stored.is_null() && age >= 0 && age < kind.freshSeconds;
      if (fresh) {
        (*_memoryDict)[kind.type] = stored;
        // The page may have come from a memory entry saved before this reply.
        (this->*kind.take)(stored);
        (this->*kind.rebuild)();
        // A fresh stored reply counts like an answer from the server, since no request is sent
        // that would count for it.
        judgeFlag();
        if (kind.shows) showBookDetail();
      } else {
        (this->*kind.request)();
      }
    }
    reload = true;
  }
  getCommentsWithReloadCommentsView(reload);
  getAuthorCommentWithReloadCommentsView(false);
  requestAwardList();
  requsetFansContribution();
  if (isLoggedIn()) {
    getCollect();
    hitUserCollectionData();
  }
}

// The memory copy is changed first, because saveMemory below writes that copy out; the store then
// gets the same reply for later openings.
void NVDetailViewController::storeReply(const char* type, const Value& reply) {
  (*_memoryDict)[type] = reply;
  nvDetailStoreReply(_bookid, type, _appVersion, reply);
  // A reply after the page completed replaces the saved copy with one that holds it.
  if (_flag >= completionCount()) saveMemory();
}

void NVDetailViewController::failedBookOrChapterRequest() {
  // With the network down, activityView already gives the message when the page appears, so this
  // covers a request that failed while connected.
  if (!networkIsDown() && _isFirst) stopAnimat();
}

void NVDetailViewController::getBookInfo() {
  NVXfrNetworkAPI::getBookInfoByUserid(
      Value("0"), Value(_bookid), Value("NVDetailVC"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (nvDetailHasBook(reply)) {
                            // Storing comes first and also puts the book information into
                            // _memoryDict, after which a later bookInfoFailed leaves the page
                            // alone.
                            storeReply(kBookInfoCacheType, reply);
                            takeBookInformation(reply);
                            // Has to follow takeBookInformation, as it may rebuild the page from
                            // the record just taken.
                            bookInfoCame();
                          } else {
                            // A refused reply still counts below, in both counters, so the rest of
                            // the page is not held up; a network error counts in neither.
                            bookInfoFailed(MHXfrReply::message(reply));
                          }
                          judgeFlag();
                          showBookDetail();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          failedBookOrChapterRequest();
                          bookInfoFailed({});
                        }),
      false);
}

void NVDetailViewController::bookInfoFailed(const std::string& serverMessage) {
  // A page with the book's information from before keeps showing it.
  if (foundation::hasKey(*_memoryDict, kBookInfoCacheType)) return;
  // An empty message still marks a failure, because the optional then holds a value; a network
  // error is recorded this way.
  _bookInfoFailure = serverMessage;
  showBookInfoFailure();
}

void NVDetailViewController::showBookInfoFailure() {
  if (!_bookInfoFailure) return;
  ReplyStates::showFailure(*this, *_bookInfoFailure, foundation::guard(weak_from_this(), [this] { getBookInfo(); }));
}

void NVDetailViewController::bookInfoCame() {
  if (!_bookInfoFailure) return;
  _bookInfoFailure.reset();
  ReplyStates::showContent(*this);
  createUI();
}

void NVDetailViewController::getChapterList() {
  NVXfrNetworkAPI::getChapterListByUserid(
      Value("0"), Value(_bookid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A reply without a list is neither stored nor taken, but it still
                          // counts, so it does not hold back the first drawing.
                          if (nvDetailHasList(reply)) {
                            storeReply(kChapterInfoCacheType, reply);
                            takeChapters(reply);
                          }
                          judgeFlag();
                          showBookDetail();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { failedBookOrChapterRequest(); }), false);
}

void NVDetailViewController::getSameBooks() {
  NVXfrNetworkAPI::getSameBooksByUserid(Value("0"), Value(_bookid), Value("NVDetailVC"), Value("0"),
                                        foundation::guard(weak_from_this(),
                                                          [this](Value& reply) {
                                                            if (nvDetailHasList(reply)) {
                                                              storeReply(kSameWorksCacheType, reply);
                                                              takeSameBooks(reply);
                                                            }
                                                            // Counting comes before the check: if this answer
                                                            // completes a first opening, judgeFlag draws the
                                                            // whole page and showsEachReply is still false, so
                                                            // the section is not drawn twice.
                                                            judgeFlag();
                                                            if (showsEachReply()) createSimilarWorksView();
                                                          }),
                                        foundation::guard(weak_from_this(),
                                                          [this](const net::NetError&) {
                                                            judgeFlag();
                                                            if (showsEachReply()) createSimilarWorksView();
                                                          }),
                                        false);
}

void NVDetailViewController::getBookPic() {
  NVXfrNetworkAPI::getBookPicByUserid(Value("0"), Value(_bookid), Value("0"), Value("NVDetailVC"), Value("0"),
                                      foundation::guard(weak_from_this(),
                                                        [this](Value& reply) {
                                                          if (nvDetailHasList(reply)) {
                                                            storeReply(kBookPicCacheType, reply);
                                                            takeIllustrations(reply);
                                                          }
                                                          judgeFlag();
                                                          if (showsEachReply()) createIllustrationsView();
                                                        }),
                                      foundation::guard(weak_from_this(),
                                                        [this](const net::NetError&) {
                                                          // A failed transfer counts as well; without this the
                                                          // count would lack one answer and the page would
                                                          // wait for it.
                                                          judgeFlag();
                                                          if (showsEachReply()) createIllustrationsView();
                                                        }),
                                      false);
}

void NVDetailViewController::requsetFansContribution() {
  NVXfrNetworkAPI::getBookCoinRankByUserid(
      Value("0"), Value(_bookid), Value("0"), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_book_coin_rank",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A refused reply leaves the earlier ranking in place; the counting goes
                          // on as usual.
                          if (nvDetailIsSuccess(reply)) {
                            _fansContributionArray =
                                nvDetailListOf(foundation::arrayValue(foundation::dictValue(reply, "data"), "rank"));
                          }
                          judgeFlag();
                          if (showsEachReply()) createFansView();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError& error) {
                          foundation::debugLog(
                              foundation::StringFormat::format("粉丝贡献列表---> %@", {error.description()}));
                          judgeFlag();
                          if (showsEachReply()) createFansView();
                        }),
      false);
}

void NVDetailViewController::requestAwardList() {
  // The award list and the fan ranking share one section, so both requests end in createFansView
  // and the later answer fills in what the earlier one lacked.
  MHXfrPayRequests::getPayUserCartoonGiveByUserid(
      Value("0"), Value(_bookid), Value("1"), Value("0"), Value("1"), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=Pay&a=get_pay_user_cartoon_give",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (nvDetailIsSuccess(reply)) {
                            const Value& data = foundation::dictValue(reply, "data");
                            // A reply without a total clears the earlier one, so an old figure
                            // does not stand beside new awards.
                            _totalContribute = foundation::hasKey(data, "contribute")
                                                   ? shortContribution(foundation::stringValue(data, "contribute"))
                                                   : std::string();
                            _awardListArray.clear();
                            for (const Value& item : foundation::arrayValue(data, "data")) {
                              _awardListArray.push_back(AwardListModel::modelWithDictionary(item));
                            }
                          }
                          judgeFlag();
                          if (showsEachReply()) createFansView();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          judgeFlag();
                          if (showsEachReply()) createFansView();
                        }),
      false);
}

void NVDetailViewController::getCommentsWithReloadCommentsView(bool reload) {
  // Both toRequest and viewWillAppear send this request, so one opening can bring two answers, and
  // each return to the page another; the arrays are therefore replaced, not extended.
  NVXfrNetworkAPI::getCommentByBid(
      Value(_bookid), Value(UserManager::userid()), Value("0"), Value("0"), Value("0"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, reload](Value& reply) {
                          if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::objectWithList)) {
                            // Returns without counting, as commentsFailed does that itself when it
                            // is due.
                            commentsFailed(MHXfrReply::message(reply), reload);
                            return;
                          }
                          _commentsFailure.reset();
                          const Value& data = foundation::dictValue(reply, "data");
                          _commentNum = foundation::stringValue(data, "comment_num");
                          _commentEnd = foundation::stringValue(data, "end");
                          _commentsArr.clear();
                          _commentsArray.clear();
                          for (const Value& item : foundation::arrayValue(data, "data")) {
                            // The raw item and its model go in together, so the same index in the
                            // two arrays means the same comment.
                            _commentsArr.push_back(item);
                            _commentsArray.push_back(CommentModel::modelWithDictionary(item));
                          }
                          judgeFlag();
                          if (reload || showsEachReply()) createAuthorAndCommentViewWithSelctedAuthorView(false);
                        }),
      foundation::guard(weak_from_this(), [this, reload](const net::NetError&) { commentsFailed({}, reload); }),
      false);
}

void NVDetailViewController::commentsFailed(const std::string& serverMessage, bool reload) {
  // Comments shown stay; with none the comments' place says they failed.
  if (!_commentsArray.empty()) return;
  // Set before judgeFlag, which may draw the comment section at once and needs the failure in
  // place by then.
  _commentsFailure = serverMessage;
  judgeFlag();
  if (reload || showsEachReply()) createAuthorAndCommentViewWithSelctedAuthorView(false);
}

void NVDetailViewController::getAuthorCommentWithReloadCommentsView(bool reload) {
  NVXfrNetworkAPI::getAuthorCommentByUserid(
      Value("0"), Value(_bookid), Value("0"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, reload](Value& reply) {
                          if (!nvDetailIsSuccess(reply)) {
                            // A refused reply keeps the author comments taken before and adds to
                            // the count without a redraw of its own.
                            judgeFlag();
                            return;
                          }
                          const Value& data = foundation::dictValue(reply, "data");
                          _authorEnd = foundation::stringValue(data, "end");
                          _authorCommentsArr.clear();
                          _authorCommentsArray.clear();
                          for (const Value& item : foundation::arrayValue(data, "data")) {
                            _authorCommentsArr.push_back(item);
                            _authorCommentsArray.push_back(AuthorCommentModel::modelWithDictionary(item));
                          }
                          // A reload draws the section with the author's side selected and leaves
                          // the count alone; the opening's own request passes false and is
                          // counted.
                          if (reload) {
                            createAuthorAndCommentViewWithSelctedAuthorView(true);
                            return;
                          }
                          judgeFlag();
                          if (showsEachReply()) createAuthorAndCommentViewWithSelctedAuthorView(false);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { judgeFlag(); }), false);
}

// --- Counting ---

long NVDetailViewController::completionCount() const { return isLoggedIn() ? kCountsLoggedIn : kCountsLoggedOut; }

// A page opened from a cache redraws a section with each answer. On a first opening the sections
// wait for the count; the answer that reaches it is drawn by judgeFlag, which is why the test is
// greater than, not equal to.
bool NVDetailViewController::showsEachReply() const { return !_isFirst || _flag > completionCount(); }

void NVDetailViewController::judgeFlag() {
  ++_flag;
  // Tested for equality so that the closing step runs once: with a count of 5, say, the fifth
  // answer runs it and the sixth returns here.
  if (_flag != completionCount()) return;
  ui::StatusHUD::dismiss();
  saveMemory();
  // A first opening is drawn whole. Otherwise the other sections were redrawn as their answers
  // came, and the fans and the comments, each fed by two requests, are drawn once more.
  if (_isFirst) {
    createUI();
  } else {
    createFansView();
    createAuthorAndCommentViewWithSelctedAuthorView(false);
  }
}

void NVDetailViewController::showBookDetail() {
  ++_isShow;
  // Book information and chapters are the two answers that add to this counter, so the page is
  // drawn as soon as both are in, without waiting for the rest. Later answers, such as a retry's,
  // go past 2 and change nothing here.
  if (_isShow != 2) return;
  ui::StatusHUD::dismiss();
  createUI();
}

void NVDetailViewController::saveMemory() {
  (*_memoryDict)["time"] = getCurrentDate();
  // A copy: later changes of the page's replies do not reach the cache.
  MemoryHandle::defaultHandle().writeDataToMemoryWithKey(memoryKey(), std::make_shared<Value>(*_memoryDict));
}

// --- Loading failure ---

void NVDetailViewController::activityView() {
  if (networkIsDown()) stopAnimat();
}

void NVDetailViewController::stopAnimat() {
  ui::StatusHUD::dismiss();
  // A page with cached content keeps showing it and just loses the HUD.
  if (_isFirst) UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
}

// --- Life cycle ---

void NVDetailViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Read again on each appearance, because the user may have logged in or out on another page. A
  // blank id becomes "0" so that later lookups and isLoggedIn see a plain logged-out id.
  _userid = NVNovelDownloader::userID();
  if (FatherViewController::isBlankString(_userid)) _userid = "0";
  if (auto sheet = _propssheet.lock()) sheet->setHidden(false);
  _isForeground = true;
  _annoucePage = 0;
  activityView();
  // Needs the user id set above, since the collected state is looked up for that user.
  judgeButtonState();
  getCommentsWithReloadCommentsView(true);
}

void NVDetailViewController::viewDidAppear(bool animated) {
  FatherViewController::viewDidAppear(animated);
  // Paired with suspendAnnounceTimer in viewWillDisappear, so the timer runs while the page is on
  // screen.
  startAnnouceTimer();
}

void NVDetailViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  _isForeground = false;
  // The HUD is shared, and would otherwise stay over the next page while requests of this one are
  // still out.
  ui::StatusHUD::dismiss();
  suspendAnnounceTimer();
  if (auto sheet = _propssheet.lock()) sheet->setHidden(true);
}

void NVDetailViewController::didReceiveMemoryWarning() {
  FatherViewController::didReceiveMemoryWarning();
  // The call takes no key, so the drop is not limited to this book's entry; the page goes on with
  // its own _memoryDict.
  MemoryHandle::defaultHandle().deleteAllData();
}

void NVDetailViewController::layoutNavagationBar() {
  setATitleView("书籍详情");
  auto download = ui::Button::create(ui::Rect{0, 0, 20, 20});
  download->setImage(graphics::Image::named("nv_icon_download"));
  // The opposite insets move the icon 3 points to the right and leave its size as it is.
  download->setImageEdgeInsets({0, 3, 0, -3});
  download->setAccessibilityIdentifier("nvDetailDownloadButton");
  download->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { downloadNovel(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(download));
}

void NVDetailViewController::createCustomBackItem() {
  auto backView = KPNaigationBarBackView::create({0, 0, 22, 22});
  auto button = backView->backButton();
  button->setImage(graphics::Image::named("icon_navi_back"));
  button->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { backVC(); });
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(backView));
}

void NVDetailViewController::backVC() {
  auto navigation = navigationController();
  if (!navigation) return;
  // As the first page of its stack it cannot be popped, so the whole navigation controller is
  // dismissed; anywhere else in the stack a pop goes back one page.
  if (!navigation->viewControllers().empty() && navigation->viewControllers().front().get() == this) {
    navigation->dismissViewController(true, nullptr);
  } else {
    navigation->popViewController(true);
  }
}

// --- Collect state ---

void NVDetailViewController::judgeButtonState() {
  auto& dataBase = NVDataBase::dataBase();
  // The text depends on whether the device has a reading history for the book. Label and button
  // are held weakly, so either may be absent and is then skipped.
  if (auto label = _readLabel.lock()) {
    label->setText(dataBase.selectNVLocalBookHistoryByBid(_bookid) ? "继续阅读" : "开始阅读");
  }
  bool collected = false;
  // Logged out, the button shows not collected without asking the database.
  if (foundation::intValue(Value(UserManager::userid())) >= 1) {
    const Value row = dataBase.selectNVDataWithItemBid(_bookid, _userid);
    collected = !row.is_null() && !row.empty();
  }
  if (auto button = _collectBtn.lock()) button->setSelected(collected);
}

void NVDetailViewController::addCollect() {
  UIViewControllerKP_helper::showHUD(*this);
  NVXfrNetworkAPI::addCollectByUserid(
      Value(_userid), Value(_bookid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            // Code 30 has a message of its own, that the shelf is full; other
                            // codes share the general failure text.
                            const int code = foundation::intValue(reply, "code");
                            UIViewControllerKP_helper::showMessage(
                                *this, code == 30 ? "书架满啦，放不下了╮(╯▽╰)╭" : "添加收藏失败");
                            UIViewControllerKP_helper::hideHUD(*this);
                            return;
                          }
                          // This flips the button rather than setting it, so addCollect has to
                          // start from an unselected button. delCollect is the mirror case.
                          if (auto button = _collectBtn.lock()) button->setSelected(!button->isSelected());
                          const Value* data = foundation::find(reply, "data");
                          auto model = NVCaseModel::modelWithDict(data && data->is_object() ? *data : Value::object());
                          // The database row is saved with an update time of "0" and the fields of
                          // the reply. The page's dictionary fills the model only afterwards, so
                          // its values reach the collection list but not the row.
                          model->updatetime = "0";
                          NVDataBase::dataBase().addNVDataWithBook(*model, _userid);
                          UIViewControllerKP_helper::showMessage(*this, "添加收藏成功");
                          NVNovelDownloader::addCollectionByBookID(_bookid, _novelInfoPlistDic);
                          model->setValuesForKeysWithDictionary(_novelInfoPlistDic);
                          // Set after the dictionary's values, which could carry a user id of
                          // their own.
                          model->userid = UserManager::userid();
                          MyCollectInfoMgr::shareInstance().addNVCollectArray(model, true);
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          UIViewControllerKP_helper::showMessage(*this, "添加收藏失败");
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      false);
}

void NVDetailViewController::delCollect() {
  UIViewControllerKP_helper::showHUD(*this);
  // The book id goes out as a list of one: "123" is sent as "[123]".
  NVXfrNetworkAPI::delCollectByUserid(
      Value(_userid), Value("[" + _bookid + "]"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!nvDetailIsSuccess(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "取消收藏失败");
                            UIViewControllerKP_helper::hideHUD(*this);
                            return;
                          }
                          if (auto button = _collectBtn.lock()) button->setSelected(!button->isSelected());
                          // The collection list and the downloader's record change only after the
                          // row is gone, so they do not lose a book that the database still holds.
                          if (NVDataBase::dataBase().deleteNVDataWithBookId(_bookid, _userid)) {
                            UIViewControllerKP_helper::showMessage(*this, "取消收藏成功");
                            MyCollectInfoMgr::shareInstance().delNVCollectArrayByBookid(_bookid);
                            NVNovelDownloader::deleteCollectionByBookID(_bookid);
                          }
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          UIViewControllerKP_helper::showMessage(*this, "取消收藏失败");
                          UIViewControllerKP_helper::hideHUD(*this);
                        }),
      false);
}

void NVDetailViewController::getCollect() {
  NVXfrNetworkAPI::getCollectByUserid(
      Value(_userid), Value("0"), Value(_userid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // A failed answer counts too; the collection kept on the device stays.
                          if (nvDetailHasList(reply)) {
                            auto& dataBase = NVDataBase::dataBase();
                            // The server's list replaces the user's rows as a whole, so books
                            // missing from it disappear. That is why a reply must hold a list
                            // before anything is deleted.
                            dataBase.deleteAllNVCollectDataWithuserid(_userid);
                            for (const Value& book :
                                 foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
                              dataBase.addNVDataWithBook(*NVCaseModel::modelWithDict(book), _userid);
                            }
                            // This book's row may have appeared or gone, so the button is set
                            // again.
                            judgeButtonState();
                          }
                          judgeFlag();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { judgeFlag(); }), false);
}

void NVDetailViewController::hitUserCollectionData() {
  NVXfrNetworkAPI::hitCollectByUserid(
      Value(_userid), Value(_bookid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!nvDetailIsSuccess(reply)) {
                            judgeFlag();
                            return;
                          }
                          const std::string time = foundation::stringValue(foundation::dictValue(reply, "data"), "time");
                          // The time goes to the database row and to the model in the collection
                          // list, so that the two agree.
                          NVDataBase::dataBase().updataWithCollectWithBidAndHitTime(_bookid, _userid, time);
                          for (const auto& model : MyCollectInfoMgr::shareInstance().NvCollectInfoArray()) {
                            // Null models are passed over, and the loop stops at the first entry
                            // for this book.
                            if (model && foundation::stringValue(model->bid) == _bookid) {
                              model->hit_time = time;
                              break;
                            }
                          }
                          judgeFlag();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { judgeFlag(); }), false);
}

void NVDetailViewController::bookShareSuccessWithPlatform(const std::string& platform) {
  NVXfrNetworkAPI::bookShareSuccessByUserid(
      Value(_userid), Value(_bookid), Value(platform), Value("NVBookDetail"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!nvDetailIsSuccess(reply)) return;
                          const Value& score = foundation::dictValue(foundation::dictValue(reply, "data"), "get_score");
                          // A message appears only if announceTaskScore returns a level; a refused
                          // reply or a failed transfer ends without one.
                          if (const auto level = KPTaskSucessView::announceTaskScore(score)) {
                            UIViewControllerKP_helper::showMessage(*this, KPTaskSucessView::levelUpText(*level));
                          }
                        }),
      MHXfrFailureBlock::nothingWaits(), false);
}
