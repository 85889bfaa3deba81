#include "app/NovelHome/NVCollectRecommendController.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/NovelHome/NVCollectRecommendCell.h"
#include "app/NovelHome/NVCollectRecommendModel.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/CollectRecommendHeaderView.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/Shared/BookLists/NVDetailOpening.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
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

constexpr const char* kCollectCellIdentifier = "NVCollectRecommended";
constexpr double kToastSeconds = 1.0;
constexpr double kBarsHeight = 64 + 49;
constexpr double kBannerHeight = 30;
constexpr int kShelfFullCode = 30;

graphics::Color collectRecommendHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }
std::string appVersion() { return foundation::Device::current().bundleShortVersion(); }

void nvCollectRecommendEvent(const std::string& event, const std::string& key, const std::string& value) {
  AnalyticsEvents::kp_eventPV(event + "_pv", event + "_uv", Value{{key, value}});
}

}  // namespace

std::shared_ptr<NVCollectRecommendController> NVCollectRecommendController::create() {
  return std::shared_ptr<NVCollectRecommendController>(new NVCollectRecommendController());
}

void NVCollectRecommendController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(collectRecommendHex("f6f6f6"));

  ui::Rect frame = view()->bounds();
  frame.size.height = std::max(0.0, frame.height() - kBarsHeight);
  _tableView = ui::TableView::create(frame, ui::TableViewStyle::plain);
  _tableView->setAccessibilityIdentifier("collectRecommendTable");
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(view()->backgroundColor());
  _tableView->setScrollsToTop(_scrollViewToTop);
  _tableView->registerClass<NVCollectRecommendCell>(kCollectCellIdentifier);
  auto self = std::static_pointer_cast<NVCollectRecommendController>(sharedController());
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

void NVCollectRecommendController::buildHeader() {
  // After a collect the hint hands over to the bookcase as the banner does.
  _headerView = CollectRecommendHeaderView::create(
      _tableView->bounds().width(), foundation::guard(weak_from_this(), [this] {
        if (!_collectArray.empty()) reloadBookCaseData();
      }));
  _headerView->setBackgroundColor(view()->backgroundColor());
  layoutHeader();
  _tableView->setTableHeaderView(_headerView);
}

void NVCollectRecommendController::layoutHeader() { _headerView->layoutForRows(!_dataArray.empty()); }

std::shared_ptr<ui::Label> NVCollectRecommendController::tipsLabel() const { return _headerView ? _headerView->tipsLabel() : nullptr; }

std::shared_ptr<ui::View> NVCollectRecommendController::spaceView() const { return _headerView ? _headerView->spaceView() : nullptr; }

void NVCollectRecommendController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (view()->isHidden()) return;
  downloadDataWithStart("0", false);
  MyCollectInfoMgr::shareInstance().isNVUpdate().set(false);
}

void NVCollectRecommendController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  if (!_tableView) return;
  ui::Rect frame = view()->bounds();
  frame.size.height = std::max(0.0, frame.height() - kBarsHeight);
  _tableView->setFrame(frame);
  _tipsLabelTwo->setFrame({0, 0, frame.width(), kBannerHeight});
}

void NVCollectRecommendController::setScrollViewToTop(bool scrollsToTop) {
  _scrollViewToTop = scrollsToTop;
  if (_tableView) _tableView->setScrollsToTop(scrollsToTop);
}

// Loading.

void NVCollectRecommendController::downloadDataWithStart(const std::string& start, bool isShowHUD) {
  // A state not yet known (-1) counts as online.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    loadCacheData();
    return;
  }
  NVXfrNetworkAPI::getCollectRecommendByUserid(
      Value(UserManager::userid()), Value(start), Value("0"), Value("0"),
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

void NVCollectRecommendController::loadCacheData() {
  endRefreshing();
  const Value row = DataBase::sharedDataBase().selectCollectRecommendCacheWithRequestType(kCacheType, appVersion());
  if (!foundation::hasKey(row, "response")) return;
  std::optional<Value> reply = foundation::parseJSON(foundation::stringValue(row, "response"));
  if (!reply || !MHXfrReply::isCodeZero(*reply)) return;
  _dataArray.clear();
  showReply(*reply);
}

void NVCollectRecommendController::showReply(const Value& reply) {
  for (const Value& item : KPHomeParsing::booksInReply(reply)) {
    auto model = NVCollectRecommendModel::initWithDic(item);
    model->infoDic = item;
    _dataArray.push_back(model);
  }
  checkIsCollect();
}

void NVCollectRecommendController::checkIsCollect() {
  _collectArray.clear();
  checkNeedRemindRefresh();
  for (const auto& model : _dataArray) model->isCollect = "0";
  if (_tableView) _tableView->reloadData();
}

void NVCollectRecommendController::checkNeedRemindRefresh() {
  if (!_headerView) return;
  _headerView->tipsLabel()->setText(_collectArray.empty() ? kEmptyHint : kCollectedHint);
  layoutHeader();
  updateBanner();
}

void NVCollectRecommendController::updateBanner() {
  if (!_tipsLabelTwo) return;
  if (_collectArray.empty()) {
    _tipsLabelTwo->setHidden(true);
    return;
  }
  const double offset = _tableView->contentOffset().y;
  _tipsLabelTwo->setHidden(offset <= _headerView->bounds().height() - 15);
}

void NVCollectRecommendController::scrollViewDidScroll(ui::ScrollView& /*scrollView*/) { updateBanner(); }

// Handing over to the bookcase.

void NVCollectRecommendController::reloadBookCaseData() {
  foundation::NotificationCenter::defaultCenter().post(kLoadFinishNotification);
  endRefreshing();
  _collectArray.clear();
  checkNeedRemindRefresh();
}

void NVCollectRecommendController::pulled() {
  if (!_collectArray.empty()) {
    reloadBookCaseData();
    return;
  }
  downloadDataWithStart("0", false);
}

void NVCollectRecommendController::endRefreshing() {
  if (!_tableView) return;
  if (auto header = _tableView->refreshHeader()) header->endRefreshing();
}

// Rows.

long NVCollectRecommendController::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::TableViewCell> NVCollectRecommendController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<NVCollectRecommendCell>(tableView.dequeueReusableCell(kCollectCellIdentifier));
  if (!cell) cell = NVCollectRecommendCell::create(ui::TableViewCellStyle::defaultStyle, kCollectCellIdentifier);
  auto self = std::static_pointer_cast<NVCollectRecommendController>(sharedController());
  cell->setDelegate(std::weak_ptr<KPCollectRecommendCellDelegate>(self));
  cell->lineView()->setHidden(indexPath.row == 0);
  cell->collectButton()->setAccessibilityIdentifier("collectButton" + std::to_string(indexPath.row));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataArray.size()) {
    _dataArray[row]->index = indexPath.row;
    cell->setNvModel(_dataArray[row]);
  }
  return cell;
}

double NVCollectRecommendController::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                             const ui::IndexPath& /*indexPath*/) {
  return KPCollectRecommendCell::rowHeight(screenWidth());
}

void NVCollectRecommendController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= _dataArray.size()) return;
  const auto model = _dataArray[row];
  NVDetailOpening::pushDetail(model->bookid, model->infoDic, sharedController());
  nvCollectRecommendEvent("event_collection_recommend_novel_weizhi_production", "点击收藏推荐页作品_小说_位置",
                          "点击收藏推荐页作品_小说_位置_" + std::to_string(indexPath.row + 1));
  nvCollectRecommendEvent("event_collection_recommend_novel_id_production", "点击收藏推荐页作品_小说_小说id",
                          "点击收藏推荐页作品_小说_小说id_" + model->bookid + "_" + model->title);
}

// Collecting.

void NVCollectRecommendController::didCollectBtnClick(ui::Button& button, long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _dataArray.size()) return;
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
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

void NVCollectRecommendController::collect(const std::shared_ptr<NVCollectRecommendModel>& model) {
  const std::string userid = UserManager::userid();
  NVXfrNetworkAPI::addCollectByUserid(
      Value(userid), Value(model->bookid), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, model, userid](Value& reply) {
                          if (foundation::intValue(reply, "code") == kShelfFullCode) {
                            HudHelpers::show(kShelfFullToast, kToastSeconds);
                            return;
                          }
                          if (!MHXfrReply::isCodeZero(reply)) {
                            HudHelpers::show(kCollectFailedToast, kToastSeconds);
                            return;
                          }
                          auto record = NVCaseModel::modelWithDict(foundation::dictValue(reply, "data"));
                          record->updatetime = "0";
                          NVDataBase::dataBase().addNVDataWithBook(*record, userid);
                          NVNovelDownloader::addCollectionByBookID(model->bookid, model->infoDic);
                          record->setValuesForKeysWithDictionary(model->infoDic);
                          record->userid = userid;
                          MyCollectInfoMgr::shareInstance().addNVCollectArray(record, true);
                          setCollected(model, true);
                          nvCollectRecommendEvent("event_collection_recommend_novel_weizhi_button",
                                                  "点击收藏推荐页收藏按钮_小说_位置",
                                                  "点击收藏推荐页收藏按钮_小说_位置_" + std::to_string(model->index + 1));
                          nvCollectRecommendEvent("event_collection_recommend_novel_id_button",
                                                  "点击收藏推荐页收藏按钮_小说_小说id",
                                                  "点击收藏推荐页收藏按钮_小说_小说id_" + model->bookid + "_" + model->title);
                        }),
      [](const net::NetError&) {}, true);
}

void NVCollectRecommendController::uncollect(const std::shared_ptr<NVCollectRecommendModel>& model) {
  const std::string userid = UserManager::userid();
  NVXfrNetworkAPI::delCollectByUserid(
      Value(userid), Value("[" + model->bookid + "]"), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, model, userid](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          if (!NVDataBase::dataBase().deleteNVDataWithBookId(model->bookid, userid)) return;
                          MyCollectInfoMgr::shareInstance().delNVCollectArrayByBookid(model->bookid);
                          NVNovelDownloader::deleteCollectionByBookID(model->bookid);
                          setCollected(model, false);
                        }),
      [](const net::NetError&) {}, true);
}

void NVCollectRecommendController::setCollected(const std::shared_ptr<NVCollectRecommendModel>& model,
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
