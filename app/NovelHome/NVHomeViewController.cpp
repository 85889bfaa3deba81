#include "app/NovelHome/NVHomeViewController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/NovelHome/ClassModel.h"
#include "app/NovelHome/ClassNameModel.h"
#include "app/NovelHome/DayUpdateWebView.h"
#include "app/NovelHome/NVRankHomeTableView.h"
#include "app/NovelHome/RecommendViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shared/BookLists/NVHomeParsing.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

constexpr double kTabBarHeight = 49;
constexpr unsigned kHomeCacheTypes = 11;
// Set while the stored home is being shown: still set at the next start, it
// means that showing it never finished, and the store is not tried again.
constexpr const char* kReplayingHomeCacheKey = "NVHomeCacheReplaying";
// More than any section of the recommend page shows: the rest of a longer
// list is never looked at, so it is not made into models.
constexpr std::size_t kHomeListHead = 100;

Value listHead(const Value& items) {
  Value head = Value::array();
  for (std::size_t i = 0; i < std::min(items.size(), kHomeListHead); ++i) head.push_back(items[i]);
  return head;
}

// The reply with its item list ("data", or "data"."data") cut to its head.
Value withListHead(const Value& reply) {
  if (!reply.is_object()) return reply;
  Value trimmed = Value::object();
  for (const auto& [key, value] : reply.items()) {
    if (key != "data") {
      trimmed[key] = value;
    } else if (value.is_array()) {
      trimmed[key] = listHead(value);
    } else if (value.is_object()) {
      Value inner = Value::object();
      for (const auto& [innerKey, innerValue] : value.items()) {
        inner[innerKey] = innerKey == "data" && innerValue.is_array() ? listHead(innerValue) : innerValue;
      }
      trimmed[key] = std::move(inner);
    } else {
      trimmed[key] = value;
    }
  }
  return trimmed;
}

// A counted request of the home by its cache type: which facade call, the
// type it sends and the model type its reply is parsed under.
enum class NVHomeCall { advertise, recommend, recommendTitle, labelRank };

struct NVHomeCountedRequest {
  NVHomeCall call;
  const char* type;
  std::int32_t parseType;
};

constexpr std::array<NVHomeCountedRequest, kHomeCacheTypes> kNVHomeCountedRequests{{
    {NVHomeCall::advertise, "0", NVHomeParsing::kLunBoType},
    {NVHomeCall::advertise, "3", NVHomeParsing::kLunBoType},
    {NVHomeCall::recommend, "1", NVHomeParsing::kJingPinType},
    {NVHomeCall::recommend, "18", NVHomeParsing::kZuiJinType},
    {NVHomeCall::recommend, "20", NVHomeParsing::kXinZuoType},
    {NVHomeCall::recommend, "21", NVHomeParsing::kZhuanQu1Type},
    {NVHomeCall::recommend, "22", NVHomeParsing::kZhuanQu2Type},
    {NVHomeCall::recommend, "23", NVHomeParsing::kZhuanQu3Type},
    {NVHomeCall::recommend, "27", NVHomeParsing::kZhuanQu4Type},
    {NVHomeCall::recommendTitle, "", NVHomeParsing::kHomeTitleType},
    {NVHomeCall::labelRank, "", NVHomeParsing::kZheBenType},
}};

// The order the counted requests go out in (by cache type); the uncounted
// ones go between and after as the table of the screen says.
constexpr std::array<unsigned, 9> kNVHomeFirstRequests{0, 1, 2, 3, 4, 5, 6, 7, 8};

// The recommend page's more tags: the zone title's position id and the list
// type the list page requests.
struct NVHomeMoreList {
  long tag;
  const char* posid;
  const char* requestType;
};

constexpr std::array<NVHomeMoreList, 6> kNVHomeMoreLists{{
    {501, "1", "19"},
    {503, "18", "18"},
    {504, "21", "24"},
    {505, "22", "25"},
    {506, "23", "26"},
    {507, "27", "29"},
}};
constexpr long kRankStripMoreTag = 500;

// The advertise types of the six topic pictures.
constexpr std::array<const char*, 6> kNVHomeTopicTypes{"3", "4", "6", "7", "2", "5"};

const std::array<std::string, 4> kNVHomePageTitles{"日 更", "推 荐", "分 类", "排 行"};

ui::Rect nvHomeScreen() { return ui::Screen::mainScreen().bounds(); }

}  // namespace

std::shared_ptr<NVHomeViewController> NVHomeViewController::create() {
  return std::shared_ptr<NVHomeViewController>(new NVHomeViewController());
}

// The root of its tab: the tab bar stays.
NVHomeViewController::NVHomeViewController() { setHidesBottomBarWhenPushed(false); }
NVHomeViewController::~NVHomeViewController() = default;

long NVHomeViewController::currentPage() const {
  if (!_horizontalScrollView) return 1;
  const double width = _horizontalScrollView->bounds().width();
  if (width <= 0) return 1;
  return static_cast<long>(std::floor((_horizontalScrollView->contentOffset().x - width / 2) / width)) + 1;
}

// Loading.

void NVHomeViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  const std::string userid = UserManager::userid();
  _userid = isBlankString(userid) ? "0" : userid;
  _appVersion = foundation::Device::current().bundleShortVersion();
  buildPages();

  NVDataBase& dataBase = NVDataBase::dataBase();
  if (dataBase.selectNVHomeVersion(0) == _appVersion) {
    noNetParsing();
  } else {
    ui::StatusHUD::show();
    dataBase.delectNVHomeCache();
  }
  toRequest();
}

void NVHomeViewController::buildPages() {
  const ui::Rect screen = nvHomeScreen();
  const double width = screen.width();
  auto self = std::static_pointer_cast<NVHomeViewController>(sharedController());

  _customNavBarView = NVCustomerNavBarView::create({0, 0, width, kTopBarHeight},
                                                   {kNVHomePageTitles.begin(), kNVHomePageTitles.end()});
  _customNavBarView->setAccessibilityIdentifier("nvHomeTopBar");
  _customNavBarView->setBackgroundColor(graphics::Color::whiteColor());
  _customNavBarView->setDelegate(std::weak_ptr<NVCustomerNavBarViewDelegate>(self));
  _customNavBarView->setSelectIndex(kPageButtonTag + 1);

  const double pagerHeight = screen.height() - kTopBarHeight;
  _horizontalScrollView = ui::ScrollView::create({0, kTopBarHeight, width, pagerHeight});
  _horizontalScrollView->setAccessibilityIdentifier("nvHomePager");
  _horizontalScrollView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  _horizontalScrollView->setTag(kPagerTag);
  _horizontalScrollView->setContentSize({4 * width, pagerHeight});
  _horizontalScrollView->setPagingEnabled(true);
  _horizontalScrollView->setScrollsToTop(false);
  _horizontalScrollView->setShowsHorizontalScrollIndicator(false);
  _horizontalScrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self));
  _horizontalScrollView->setContentOffset({width, 0});
  view()->addSubview(_horizontalScrollView);

  _dayUpdateWebView = DayUpdateWebView::create({0, 0, width, screen.height() - kTopBarHeight});
  _dayUpdateWebView->setHidden(true);
  std::weak_ptr<ui::ViewController> weakSelf = self;
  auto withSelf = [weakSelf](auto action) {
    return [weakSelf, action](auto&&... arguments) {
      if (auto screenSelf = std::static_pointer_cast<NVHomeViewController>(weakSelf.lock())) {
        action(*screenSelf, arguments...);
      }
    };
  };
  _dayUpdateWebView->infoDicBlock = withSelf([](NVHomeViewController& home, const Value& parameters) {
    const std::string bookid = foundation::stringValue(parameters, "bookid");
    home.pushNovelDetail(bookid, Value{{"bookid", bookid}});
  });
  _dayUpdateWebView->webDidFinishBlock = [] { ui::StatusHUD::dismiss(); };
  _dayUpdateWebView->scrollUpBlock = [] {};
  _dayUpdateWebView->scrollDownBlock = [] {};
  _dayUpdateWebView->scrollView()->setRefreshHeader(
      ui::RefreshHeader::create(withSelf([](NVHomeViewController& home) { home.getDayUpdateNewData(); })));
  _horizontalScrollView->addSubview(_dayUpdateWebView);
  getDayUpdateNewData();

  _recommendScrollView = RecommendScrollView::create({width, 0, width, pagerHeight});
  _recommendScrollView->setAccessibilityIdentifier("nvRecommendPage");
  _recommendScrollView->setTag(kRecommendPageTag);
  _recommendScrollView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  _recommendScrollView->setShowsVerticalScrollIndicator(true);
  _recommendScrollView->setScrollsToTop(true);
  _recommendScrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self));
  _recommendScrollView->setRecommendDelegate(std::weak_ptr<RecommendScrollViewDelegate>(self));
  _recommendScrollView->setRefreshHeader(
      ui::RefreshHeader::create(withSelf([](NVHomeViewController& home) { home.refreshHeader(); })));
  _horizontalScrollView->addSubview(_recommendScrollView);

  _classView = ClassCollectionView::create({2 * width, 0, width, pagerHeight - kTabBarHeight});
  _classView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  _classView->setDelegate(std::weak_ptr<ClassCollectionViewDelegate>(self));
  _horizontalScrollView->addSubview(_classView);

  _rankHomeTableView =
      NVRankHomeTableView::create({3 * width, 0, width, pagerHeight - kTabBarHeight}, ui::TableViewStyle::plain);
  _rankHomeTableView->setAccessibilityIdentifier("nvRankBoard");
  _rankHomeTableView->setBackgroundColor(graphics::Color::clear());
  _rankHomeTableView->setBounces(true);
  _rankHomeTableView->setShowsVerticalScrollIndicator(false);
  _rankHomeTableView->setScrollsToTop(false);
  _rankHomeTableView->setSeparatorInset({});
  _rankHomeTableView->didSelectBlock =
      withSelf([](NVHomeViewController& home, const std::shared_ptr<NVHomeRankModel>& board, long /*row*/) {
        home.didSelectRankBoard(board);
      });
  _horizontalScrollView->addSubview(_rankHomeTableView);

  // The bar goes last so its shadow lies over the pages.
  view()->addSubview(_customNavBarView);
  CALayerShadow::createShadow(*_customNavBarView->layer());
}

void NVHomeViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
  if (auto carousel = _recommendScrollView ? _recommendScrollView->cycleScrollView() : nullptr) {
    carousel->setAutoScroll(true);
  }
}

void NVHomeViewController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  if (auto carousel = _recommendScrollView ? _recommendScrollView->cycleScrollView() : nullptr) {
    carousel->setAutoScroll(false);
  }
  ui::BannerCarousel::clearImagesCache();
}

// Requests.

namespace {

// The recommend block a counted request fills; none for the carousel, the
// topics and the titles.
std::optional<long> nvHomeBlockTag(unsigned requestType) {
  switch (requestType) {
    case 10: return RecommendScrollView::kRankGridTag;
    case 2: return RecommendScrollView::kFineGridTag;
    case 3: return RecommendScrollView::kRecentBlockTag;
    case 4: return RecommendScrollView::kNewGridTag;
    case 5: return RecommendScrollView::kHaremGridTag;
    case 6: return RecommendScrollView::kOtomeGridTag;
    case 7: return RecommendScrollView::kCoterieGridTag;
    case 8: return RecommendScrollView::kCooperationGridTag;
    default: return std::nullopt;
  }
}

// Where a counted request's parser finds its items.
MHXfrReply::DataShape nvHomeReplyShape(unsigned requestType) {
  const std::int32_t type = kNVHomeCountedRequests[requestType].parseType;
  return type == NVHomeParsing::kLunBoType || type == NVHomeParsing::kHomeTitleType
             ? MHXfrReply::DataShape::list
             : MHXfrReply::DataShape::objectWithList;
}

}  // namespace

void NVHomeViewController::toRequest() {
  // A new batch: replies of an earlier one still on their way are dropped.
  ++_batch;
  for (unsigned requestType : kNVHomeFirstRequests) sendCounted(requestType);
  NVXfrNetworkAPI::getMainRecommendByUserid(Value(_userid), Value("0"), Value("0"), Value("28"), Value("0"),
                                            [](Value&) {}, [](const net::NetError&) {}, false);
  sendCounted(10);
  sendCounted(9);
  sendTagList();
  sendRankBoards();
}

void NVHomeViewController::sendCounted(unsigned requestType) {
  const NVHomeCountedRequest& request = kNVHomeCountedRequests[requestType];
  const std::int64_t batch = _batch;
  MHXfrSuccessBlock success = foundation::guard(weak_from_this(), [this, requestType, batch](Value& reply) {
    if (batch != _batch) return;
    if (!MHXfrReply::hasData(reply, nvHomeReplyShape(requestType))) {
      countedFailed(requestType, MHXfrReply::message(reply));
      return;
    }
    parseIntoList(requestType, reply);
    NVDataBase::dataBase().addNVHomeReplyCacheWithRequestType(requestType, reply, _appVersion);
    // A section asked again after it failed shows at once.
    if (_failedRequests.erase(requestType) > 0) {
      if (auto block = nvHomeBlockTag(requestType)) _recommendScrollView->setBlockFailure(*block, std::nullopt, {});
      ReplyStates::showContent(*this);
      setArrForUI();
      return;
    }
    judgeFlag();
  });
  MHXfrFailureBlock failure = foundation::guard(weak_from_this(), [this, requestType, batch](const net::NetError&) {
    if (batch == _batch) countedFailed(requestType, {});
  });
  const Value userid(_userid);
  const Value zero("0");
  switch (request.call) {
    case NVHomeCall::advertise:
      NVXfrNetworkAPI::getMainAdvertiseByUserid(userid, zero, zero, Value(request.type), success, failure, false);
      break;
    case NVHomeCall::recommend:
      NVXfrNetworkAPI::getMainRecommendByUserid(userid, zero, zero, Value(request.type), zero, success, failure,
                                                false);
      break;
    case NVHomeCall::recommendTitle:
      NVXfrNetworkAPI::getMainRecommendTitleByUserid(userid, zero, zero, success, failure, false);
      break;
    case NVHomeCall::labelRank:
      NVXfrNetworkAPI::getLabelRankByUserid(userid, zero, zero, zero, Value("1"), zero, zero, success, failure,
                                            false);
      break;
  }
}

void NVHomeViewController::countedFailed(unsigned requestType, const std::string& serverMessage) {
  endRecommendRefreshing();
  // A retry that failed again changes nothing shown.
  if (!_failedRequests.insert(requestType).second) return;
  if (auto block = nvHomeBlockTag(requestType)) {
    _recommendScrollView->setBlockFailure(*block, serverMessage,
                                          foundation::guard(weak_from_this(),
                                                            [this, requestType] { sendCounted(requestType); }));
  }
  // The page builds with what came; when nothing came its own failure shows.
  if (_failedRequests.size() == static_cast<std::size_t>(kCountedRequests)) {
    ui::StatusHUD::dismiss();
    ReplyStates::showFailure(*this, serverMessage, foundation::guard(weak_from_this(), [this] {
                               _failedRequests.clear();
                               _requestFlag = 0;
                               toRequest();
                             }));
    return;
  }
  judgeFlag();
}

void NVHomeViewController::sendTagList() {
  NVXfrNetworkAPI::getTagListByUserid(Value(_userid), Value("0"), Value("0"), Value("0"),
                                      foundation::guard(weak_from_this(),
                                                        [this](Value& reply) {
                                                          if (!MHXfrReply::isCodeZero(reply)) {
                                                            endRecommendRefreshing();
                                                            return;
                                                          }
                                                          _classModel = ClassModel::initWithDataDic(
                                                              foundation::dictValue(reply, "data"));
                                                          _classView->setModel(_classModel);
                                                        }),
                                      [](const net::NetError&) {}, false);
}

void NVHomeViewController::sendRankBoards() {
  NVXfrNetworkAPI::getLabelRankPicByUserid(
      Value(_userid), Value("0"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            endRecommendRefreshing();
                            return;
                          }
                          _rankArray = NVHomeParsing::parsingDataWithResponseAs<NVHomeRankModel>(
                              reply, NVHomeParsing::kHomeRankType);
                          _rankHomeTableView->setRankTypeArray(_rankArray);
                          _rankHomeTableView->reloadData();
                        }),
      [](const net::NetError&) {}, false);
}

void NVHomeViewController::parseIntoList(unsigned requestType, const Value& wholeReply) {
  const Value reply = withListHead(wholeReply);
  const std::int32_t type = kNVHomeCountedRequests[requestType].parseType;
  auto books = [&] { return NVHomeParsing::parsingDataWithResponseAs<NVHomeModel>(reply, type); };
  switch (requestType) {
    case 0: _lunBoArr = NVHomeParsing::parsingDataWithResponseAs<NVHomeLunBoModel>(reply, type); break;
    case 1: _zhuantiArr = NVHomeParsing::parsingDataWithResponseAs<NVHomeLunBoModel>(reply, type); break;
    case 2: _jingPinArr = books(); break;
    case 3: _zuijinArr = books(); break;
    case 4: _xinzuoArr = books(); break;
    case 5: _zhuanqu1 = books(); break;
    case 6: _zhuanqu2 = books(); break;
    case 7: _zhuanqu3 = books(); break;
    case 8: _zhuanqu4 = books(); break;
    case 9: _topicTitleArr = NVHomeParsing::parsingDataWithResponseAs<NVHomeTitleModel>(reply, type); break;
    case 10: _homeRankArr = NVHomeParsing::parsingDataWithResponseAs<NVZheBenModel>(reply, type); break;
    default: break;
  }
}

void NVHomeViewController::judgeFlag() {
  const std::int64_t before = _requestFlag++;
  if (before != kCountedRequests - 1) return;
  ui::StatusHUD::dismiss();
  endRecommendRefreshing();
  setArrForUI();
}

void NVHomeViewController::setArrForUI() {
  _recommendScrollView->setLunBoArr(_lunBoArr);
  _recommendScrollView->setRankArr(_homeRankArr);
  _recommendScrollView->setJingPinArr(_jingPinArr);
  _recommendScrollView->setZuijinArr(_zuijinArr);
  _recommendScrollView->setRenqiArr(_xinzuoArr);
  _recommendScrollView->setHougongArr(_zhuanqu1);
  _recommendScrollView->setYinvArr(_zhuanqu2);
  _recommendScrollView->setTongrenArr(_zhuanqu3);
  _recommendScrollView->setHezuoArr(_zhuanqu4);
  _recommendScrollView->setZhuanquTitleArr(_topicTitleArr);
  _recommendScrollView->setZhuanTiArr(_zhuantiArr);
}

bool NVHomeViewController::noNetParsing() {
  NVDataBase& dataBase = NVDataBase::dataBase();
  foundation::UserDefaults& defaults = foundation::UserDefaults::standardUserDefaults();
  if (defaults.boolForKey(kReplayingHomeCacheKey)) {
    defaults.removeObjectForKey(kReplayingHomeCacheKey);
    defaults.synchronize();
    dataBase.delectNVHomeCache();
    ui::StatusHUD::show();
    return false;
  }
  defaults.setBool(kReplayingHomeCacheKey, true);
  defaults.synchronize();
  const bool shown = replayHomeCache(dataBase);
  defaults.removeObjectForKey(kReplayingHomeCacheKey);
  defaults.synchronize();
  return shown;
}

bool NVHomeViewController::replayHomeCache(NVDataBase& dataBase) {
  for (unsigned requestType = 0; requestType < kHomeCacheTypes; ++requestType) {
    const std::string text = dataBase.selectNVHomeCacheWithRequestType(requestType);
    const bool blank = isBlankString(text);
    std::optional<Value> reply = blank ? std::nullopt : foundation::parseJSON(text);
    if (!reply) {
      // A stored text that does not read never will: the batch writes it anew.
      if (!blank) dataBase.delectNVHomeCache();
      ui::StatusHUD::show();
      return false;
    }
    parseIntoList(requestType, *reply);
  }
  setArrForUI();
  return true;
}

void NVHomeViewController::refreshHeader() {
  if (isOffline()) {
    showOfflineToast();
    endRecommendRefreshing();
    return;
  }
  _requestFlag = 0;
  _failedRequests.clear();
  toRequest();
}

void NVHomeViewController::endRecommendRefreshing() {
  if (auto header = _recommendScrollView ? _recommendScrollView->refreshHeader() : nullptr) header->endRefreshing();
}

// The daily-update page.

void NVHomeViewController::getDayUpdateNewData() {
  if (isOffline()) {
    showOfflineToast();
    _dayUpdateWebView->endRefreshHeader();
    return;
  }
  net::Request request(DayUpdateWebView::novelDayUpdateURL());
  request.cachePolicy = net::CachePolicy::UseProtocolCachePolicy;
  request.timeoutInterval = 10;
  _dayUpdateWebView->webView()->loadRequest(request);
  _dayUpdateWebView->setIsFinish(false);
}

// Pages.

void NVHomeViewController::selectButtonItemClickedIndex(ui::Button& button) { selectPageByTag(button.tag()); }

void NVHomeViewController::selectPageByTag(long tag) {
  const long page = tag - kPageButtonTag;
  if (page < 0 || page > 3) return;
  _customNavBarView->setSelectIndex(static_cast<unsigned long>(tag));
  _horizontalScrollView->setContentOffset({nvHomeScreen().width() * static_cast<double>(page), 0}, false);
  if (page == 0) {
    _horizontalScrollView->setScrollsToTop(false);
    _dayUpdateWebView->scrollView()->setScrollsToTop(true);
    _rankHomeTableView->setScrollsToTop(false);
    _recommendScrollView->setScrollsToTop(false);
  } else if (page == 1) {
    _horizontalScrollView->setScrollsToTop(false);
    _dayUpdateWebView->scrollView()->setScrollsToTop(false);
    _rankHomeTableView->setScrollsToTop(false);
    _recommendScrollView->setScrollsToTop(true);
  } else if (page == 2) {
    sendTagList();
  }
}

void NVHomeViewController::scrollToRecommandView() {
  _horizontalScrollView->setContentOffset({nvHomeScreen().width(), 0}, false);
}

void NVHomeViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (scrollView.tag() != kPagerTag) return;
  _customNavBarView->setSelectIndex(static_cast<unsigned long>(kPageButtonTag + currentPage()));
  if (scrollView.contentOffset().x >= nvHomeScreen().width()) return;
  if (!_dayUpdateWebView->isFinish()) {
    ui::StatusHUD::show();
    getDayUpdateNewData();
  } else {
    ui::StatusHUD::dismiss();
  }
}

// Taps.

void NVHomeViewController::searchButtonClicked() { pushScreen(AppScreens::shared().search(true), false); }

void NVHomeViewController::selectedImageByIndex(long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _lunBoArr.size()) return;
  const auto& banner = _lunBoArr[static_cast<std::size_t>(index)];
  if (banner->type == "1") {
    pushScreen(AppScreens::shared().webPage(banner->man_id), true);
    return;
  }
  pushNovelDetail(banner->man_id, Value{{"bookid", banner->man_id}});
}

void NVHomeViewController::selectedCollectionViewItem(Value& book) {
  pushNovelDetail(foundation::stringValue(book, "bookid"), book);
}

void NVHomeViewController::selectedTopicByIndex(long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kNVHomeTopicTypes.size()) return;
  const std::string advertiseType = kNVHomeTopicTypes[static_cast<std::size_t>(index)];
  const auto topics = _zhuantiArr;
  for (const auto& topic : topics) {
    if (topic->advertise_type != advertiseType) continue;
    const int type = foundation::intValue(Value(topic->type));
    if (type == 0) {
      auto list = RecommendViewController::create();
      list->setRequestType(advertiseType);
      list->setIsClass(false);
      list->setIsTopic(true);
      list->setTitleName(topic->title);
      pushScreen(list, true);
    } else if (type == 1) {
      pushScreen(AppScreens::shared().webPage(topic->man_id), true);
    }
  }
}

void NVHomeViewController::moreButtonClickByTagIndex(long tag) {
  if (isOffline()) {
    showOfflineToast();
    return;
  }
  if (tag == kRankStripMoreTag) {
    if (_rankArray.empty()) return;
    const auto& board = _rankArray.front();
    pushScreen(AppScreens::shared().novelRank(
                   {board->rank_id, board->rank_name, board->pic_url, board->src_host, true}),
               true);
    return;
  }
  for (const NVHomeMoreList& more : kNVHomeMoreLists) {
    if (more.tag != tag) continue;
    auto list = RecommendViewController::create();
    list->setTitleName(getTopicNameByType(more.posid));
    list->setRequestType(more.requestType);
    pushScreen(list, true);
    return;
  }
}

void NVHomeViewController::seleteCollectionItemByIndex(long index) {
  if (!_classModel || index < 0 || static_cast<std::size_t>(index) >= _classModel->modelArr.size()) return;
  const auto& tag = _classModel->modelArr[static_cast<std::size_t>(index)];
  AppScreens::ClassPageOpening opening;
  opening.title = tag->labelname;
  opening.tagID = tag->label_id;
  opening.novel = true;
  pushScreen(AppScreens::shared().classPage(opening), true);
}

void NVHomeViewController::didSelectRankBoard(const std::shared_ptr<NVHomeRankModel>& board) {
  if (isOffline()) {
    showOfflineToast();
    return;
  }
  if (!board) return;
  if (board->rank_id == NVHomeRankModel::kCoinRankId) {
    pushScreen(AppScreens::shared().coinRank(false), true);
    return;
  }
  pushScreen(AppScreens::shared().novelRank({board->rank_id, board->rank_name, board->pic_url, board->src_host, false}),
             true);
}

std::string NVHomeViewController::getTopicNameByType(const std::string& posid) const {
  for (const auto& title : _topicTitleArr) {
    if (title->posid == posid) return title->homeTitleName;
  }
  return "";
}

void NVHomeViewController::pushNovelDetail(const std::string& bookid, const Value& basicInfo) {
  NVDetailOpening::pushDetail(bookid, basicInfo, sharedController());
}

void NVHomeViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen, bool animated) {
  if (!screen) return;
  if (auto navigation = navigationController()) navigation->pushViewController(screen, animated);
}

bool NVHomeViewController::isOffline() const { return UIViewControllerKP_helper::getNetWorkStaus() == 0; }

void NVHomeViewController::showOfflineToast() {
  UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
}
