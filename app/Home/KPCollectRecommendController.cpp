#include "app/Home/KPCollectRecommendController.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/General/User/UserManager.h"
#include "app/Home/HomeBookRoute.h"
#include "app/Home/HomeLists.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/CollectRecommendHeaderView.h"
#include "app/Shared/BookLists/KPCollectRecommendModel.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

constexpr const char* kCollectCellIdentifier = "KPCollectRecommended";
constexpr const char* kShelfFullToast = "书架满啦，放不下了╮(╯▽╰)╭";
constexpr const char* kCollectFailedToast = "添加收藏失败";
constexpr double kToastSeconds = 1.0;
constexpr double kBarsHeight = 64 + 49;
constexpr double kBannerHeight = 30;
constexpr int kShelfFullCode = 30;

graphics::Color collectRecommendHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }
std::string appVersion() { return foundation::Device::current().bundleShortVersion(); }

}  // namespace

std::shared_ptr<KPCollectRecommendController> KPCollectRecommendController::create() {
  return std::shared_ptr<KPCollectRecommendController>(new KPCollectRecommendController());
}

void KPCollectRecommendController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(collectRecommendHex("f6f6f6"));

  ui::Rect frame = view()->bounds();
  frame.size.height = std::max(0.0, frame.height() - kBarsHeight);
  _tableView = ui::TableView::create(frame, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("collectRecommendTable");
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(view()->backgroundColor());
  _tableView->setScrollsToTop(_scrollViewToTop);
  _tableView->registerClass<KPCollectRecommendCell>(kCollectCellIdentifier);
  auto self = std::static_pointer_cast<KPCollectRecommendController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  buildHeader();
  _tableView->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { pulled(); })));
  view()->addSubview(_tableView);

  _tipsLabelTwo = ui::Label::create({0, 0, frame.width(), kBannerHeight});
  _tipsLabelTwo->setText(kBannerText);
  _tipsLabelTwo->setTextColor(graphics::Color::whiteColor());
  _tipsLabelTwo->setFont(UIFontSize::customFontSize(12));
  _tipsLabelTwo->setTextAlignment(graphics::TextAlignment::center);
  _tipsLabelTwo->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107", 0.8));
  _tipsLabelTwo->setUserInteractionEnabled(true);
  _tipsLabelTwo->setHidden(true);
  _tipsLabelTwo->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { reloadBookCaseData(); })));
  view()->addSubview(_tipsLabelTwo);
  checkNeedRemindRefresh();
}

void KPCollectRecommendController::buildHeader() {
  // After a collect the hint hands over to the bookcase as the banner does.
  _headerView = CollectRecommendHeaderView::create(
      _tableView->bounds().width(), foundation::guard(weak_from_this(), [this] {
        if (!_collectArray.empty()) reloadBookCaseData();
      }));
  _headerView->setBackgroundColor(view()->backgroundColor());
  layoutHeader();
  _tableView->setTableHeaderView(_headerView);
}

void KPCollectRecommendController::layoutHeader() { _headerView->layoutForRows(!_dataArray.empty()); }

std::shared_ptr<ui::Label> KPCollectRecommendController::tipsLabel() const { return _headerView ? _headerView->tipsLabel() : nullptr; }

void KPCollectRecommendController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (view()->isHidden()) return;
  downloadDataWithStart("0", false);
  MyCollectInfoMgr::shareInstance().isMHUpdate().set(false);
}

void KPCollectRecommendController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  if (!_tableView) return;
  ui::Rect frame = view()->bounds();
  frame.size.height = std::max(0.0, frame.height() - kBarsHeight);
  _tableView->setFrame(frame);
  _tipsLabelTwo->setFrame({0, 0, frame.width(), kBannerHeight});
}

void KPCollectRecommendController::setScrollViewToTop(bool scrollsToTop) {
  _scrollViewToTop = scrollsToTop;
  if (_tableView) _tableView->setScrollsToTop(scrollsToTop);
}

// Loading.

void KPCollectRecommendController::downloadDataWithStart(const std::string& start, bool isShowHUD) {
  const auto status = net::Reachability::shared()->status();
  if (status == net::Reachability::NotReachable) {
    loadCacheData();
    return;
  }
  if (status == net::Reachability::Unknown) return;
  MHXfrNetworkAPI::getCollectRecommendListByUserid(
      Value(UserManager::userid()), Value(start), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, start](Value& reply) {
                          endRefreshing();
                          if (!MHXfrReply::isCodeZero(reply)) {
                            loadCacheData();
                            return;
                          }
                          if (start == "0") {
                            _dataArray.clear();
                            DataBase::sharedDataBase().addCollectRecommendCacheWithRequestType(
                                kCacheType, foundation::writeJSON(reply, foundation::JSONStyle::Pretty), appVersion());
                          }
                          showReply(reply);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) {
        endRefreshing();
        loadCacheData();
      }),
      isShowHUD);
}

void KPCollectRecommendController::loadCacheData() {
  endRefreshing();
  const Value row = DataBase::sharedDataBase().selectCollectRecommendCacheWithRequestType(kCacheType, appVersion());
  if (!foundation::hasKey(row, "response")) return;
  std::optional<Value> reply = foundation::parseJSON(foundation::stringValue(row, "response"));
  if (!reply || !MHXfrReply::isCodeZero(*reply)) return;
  _dataArray.clear();
  showReply(*reply);
}

void KPCollectRecommendController::showReply(const Value& reply) {
  for (const Value& item : KPHomeParsing::booksInReply(reply)) {
    _dataArray.push_back(KPCollectRecommendModel::initWithDic(item));
  }
  checkIsCollect();
}

void KPCollectRecommendController::checkIsCollect() {
  _collectArray.clear();
  checkNeedRemindRefresh();
  for (const auto& model : _dataArray) model->isCollect = "0";
  if (_tableView) _tableView->reloadData();
}

void KPCollectRecommendController::checkNeedRemindRefresh() {
  if (!_headerView) return;
  _headerView->tipsLabel()->setText(_collectArray.empty() ? kEmptyHint : kCollectedHint);
  layoutHeader();
  updateBanner();
}

void KPCollectRecommendController::updateBanner() {
  if (!_tipsLabelTwo) return;
  if (_collectArray.empty()) {
    _tipsLabelTwo->setHidden(true);
    return;
  }
  const double offset = _tableView->contentOffset().y;
  _tipsLabelTwo->setHidden(offset <= _headerView->bounds().height() - 15);
}

void KPCollectRecommendController::scrollViewDidScroll(ui::ScrollView& /*scrollView*/) { updateBanner(); }

// Handing over to the bookcase.

void KPCollectRecommendController::reloadBookCaseData() {
  foundation::NotificationCenter::defaultCenter().post(kLoadFinishNotification);
  endRefreshing();
  _collectArray.clear();
  checkNeedRemindRefresh();
}

void KPCollectRecommendController::pulled() {
  if (!_collectArray.empty()) {
    reloadBookCaseData();
    return;
  }
  downloadDataWithStart("0", false);
}

void KPCollectRecommendController::endRefreshing() {
  if (!_tableView) return;
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
}

// Rows.

long KPCollectRecommendController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> KPCollectRecommendController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell =
      std::static_pointer_cast<KPCollectRecommendCell>(tableView.dequeueReusableCell(kCollectCellIdentifier, indexPath));
  auto self = std::static_pointer_cast<KPCollectRecommendController>(sharedController());
  cell->setDelegate(std::weak_ptr<KPCollectRecommendCellDelegate>(self));
  cell->lineView()->setHidden(indexPath.row == 0);
  cell->collectButton()->setAccessibilityIdentifier("collectButton" + std::to_string(indexPath.row));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) {
    _dataArray[row]->index = indexPath.row;
    cell->setModel(_dataArray[row]);
  }
  return cell;
}

double KPCollectRecommendController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                             const ui::IndexPath& /*indexPath*/) {
  return KPCollectRecommendCell::rowHeight(screenWidth());
}

void KPCollectRecommendController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) HomeBookRoute::openBook(_dataArray[row]->bookDictionary(), sharedController());
}

// Collecting.

void KPCollectRecommendController::didCollectBtnClick(ui::Button& button, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _dataArray.size()) return;
  if (HomeLists::isOffline()) {
    HomeLists::showNetworkToast();
    return;
  }
  if (foundation::integerValue(Value(UserManager::userid())) <= 0) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(AppScreens::shared().login(), true);
    }
    return;
  }
  const auto model = _dataArray[static_cast<std::size_t>(index)];
  if (button.isSelected()) {
    uncollect(model);
  } else {
    collect(model);
  }
}

void KPCollectRecommendController::collect(const std::shared_ptr<KPCollectRecommendModel>& model) {
  const std::string userid = UserManager::userid();
  MHXfrNetworkAPI::addComicCollectByUserid(
      Value(userid), Value(model->bookid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, model, userid](Value& reply) {
                          const int code = foundation::intValue(reply, "code");
                          if (code == kShelfFullCode) {
                            HudHelpers::show(kShelfFullToast, kToastSeconds);
                            return;
                          }
                          if (!MHXfrReply::isCodeZero(reply)) {
                            HudHelpers::show(kCollectFailedToast, kToastSeconds);
                            return;
                          }
                          auto item = std::make_shared<BookCaseItem>();
                          item->bid = model->bookid;
                          item->userid = userid;
                          item->thumb = model->thumb;
                          item->title = model->title;
                          item->view_type = model->view_type;
                          item->bpush = "1";
                          DataBase& dataBase = DataBase::sharedDataBase();
                          dataBase.deleteCollectUserDataWithBid(item->bid, userid);
                          dataBase.addCollectUserDataWithItem(*item);
                          MyCollectInfoMgr::shareInstance().addMhCollectArray(item, true);
                          setCollected(model, true);
                        }),
      [](const net::NetError&) {}, true);
}

void KPCollectRecommendController::uncollect(const std::shared_ptr<KPCollectRecommendModel>& model) {
  const std::string userid = UserManager::userid();
  MHXfrNetworkAPI::delComicCollectByUserid(
      Value(userid), Value(model->bookid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, model, userid](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          DataBase::sharedDataBase().deleteCollectUserDataWithBid(model->bookid, userid);
                          MyCollectInfoMgr::shareInstance().delMhCollectArrayByBookid(model->bookid);
                          setCollected(model, false);
                        }),
      [](const net::NetError&) {}, true);
}

void KPCollectRecommendController::setCollected(const std::shared_ptr<KPCollectRecommendModel>& model,
                                                bool collected) {
  model->isCollect = collected ? "1" : "0";
  auto found = std::find(_collectArray.begin(), _collectArray.end(), model->bookid);
  if (collected && found == _collectArray.end()) _collectArray.push_back(model->bookid);
  if (!collected && found != _collectArray.end()) _collectArray.erase(found);
  checkNeedRemindRefresh();
  auto position = std::find(_dataArray.begin(), _dataArray.end(), model);
  if (position != _dataArray.end() && _tableView) {
    _tableView->reloadRowsAtIndexPaths({ui::IndexPath::forRow(position - _dataArray.begin(), 0)},
                                       ui::TableViewRowAnimation::none);
  }
}
