#include "app/My/UserSet/MyareaTabelViewController.h"

#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ScoreToast.h"
#include "app/My/MyScreenPush.h"
#include "app/My/UserSet/RegionList.h"
#include "app/My/UserSet/UserSetViewController.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/net/NetError.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Value;

namespace {

constexpr const char* kAreaCellIdentifier = "areaCellID";
constexpr double kAreaRowHeight = 50;
constexpr long kAreaLeftLabelTag = 1;

}  // namespace

std::shared_ptr<MyareaTabelViewController> MyareaTabelViewController::create() {
  return std::shared_ptr<MyareaTabelViewController>(new MyareaTabelViewController());
}

void MyareaTabelViewController::setLevel(Value regions, Value parentDic) {
  _dataSource = std::move(regions);
  _parentDic = std::move(parentDic);
}

void MyareaTabelViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _myuserid = UserManager::userid();
  setATitleView(isCityLevel() ? foundation::stringValue(_parentDic, "class_name") : "地区");
  if (isCityLevel()) {
    buildTable();
    return;
  }
  loadRegions();
}

void MyareaTabelViewController::buildTable() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setAccessibilityIdentifier(isCityLevel() ? "area.cities" : "area.provinces");
  auto self = std::static_pointer_cast<MyareaTabelViewController>(sharedController());
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
}

void MyareaTabelViewController::loadRegions() {
  if (auto cached = RegionList::readCache()) {
    _allRegions = *cached;
    _dataSource = RegionList(_allRegions).provinces();
    buildTable();
    return;
  }
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::getCityListByUserId(
      Value(_myuserid), Value("0"), Value("diquxuanze"), MHXfrSettings::shared().comicBase() + "get_city_list.php",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            const std::string message = foundation::stringValue(reply, "msg");
                            UIViewControllerKP_helper::showMessage(*this, message.empty() ? "网络连接失败" : message);
                            return;
                          }
                          _allRegions = foundation::arrayValue(reply, "data");
                          RegionList::writeCache(_allRegions);
                          _dataSource = RegionList(_allRegions).provinces();
                          buildTable();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*this); }),
      false);
}

long MyareaTabelViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataSource.size());
}

std::shared_ptr<ui::TableViewCell> MyareaTabelViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kAreaCellIdentifier);
  if (!cell) {
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, kAreaCellIdentifier);
    cell->setBackgroundColor(graphics::Color::clear());
    auto label = ui::Label::create({16, 0, 200, kAreaRowHeight});
    label->setFont(graphics::Font::systemFont(18));
    label->setTag(kAreaLeftLabelTag);
    cell->contentView()->addSubview(label);
  }
  cell->setAccessoryType(isCityLevel() ? ui::TableViewCellAccessoryType::none
                                       : ui::TableViewCellAccessoryType::disclosureIndicator);
  const Value& region = foundation::at(_dataSource, static_cast<std::size_t>(indexPath.row));
  if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kAreaLeftLabelTag))) {
    label->setText(foundation::stringValue(region, "class_name"));
  }
  return cell;
}

double MyareaTabelViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kAreaRowHeight; }

void MyareaTabelViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const Value region = foundation::at(_dataSource, static_cast<std::size_t>(indexPath.row));
  if (isCityLevel()) {
    saveCity(region);
    return;
  }
  auto cities = create();
  cities->setLevel(RegionList(_allRegions).citiesOf(foundation::stringValue(region, "class_id")), region);
  cities->setRefBlock(_refBlock);
  MyScreenPush::push(*this, cities);
}

void MyareaTabelViewController::saveCity(const Value& city) {
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::chooseSelfCityByUserid(
      Value(_myuserid), Value(foundation::stringValue(_parentDic, "class_id")),
      Value(foundation::stringValue(_parentDic, "class_name")), Value(foundation::stringValue(city, "class_id")),
      Value(foundation::stringValue(city, "class_name")), Value("0"), Value("0"), Value("0"), Value("diquxuanze"), "",
      foundation::guard(weak_from_this(), [this](Value& reply) { saveReply(reply); }),
      foundation::guard(weak_from_this(), [this](const net::NetError& error) {
        UIViewControllerKP_helper::hideHUD(*this);
        UIViewControllerKP_helper::showMessage(*this, error.description());
      }),
      false);
}

void MyareaTabelViewController::saveReply(const Value& reply) {
  auto protector = sharedController();
  if (foundation::hasKey(reply, "msg")) UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
  UIViewControllerKP_helper::hideHUD(*this);
  if (auto navigation = navigationController()) {
    for (const auto& screen : navigation->viewControllers()) {
      if (std::dynamic_pointer_cast<UserSetViewController>(screen)) {
        navigation->popToViewController(screen, true);
        break;
      }
    }
  }
  if (MHXfrReply::isCodeZero(reply)) {
    const Value& data = foundation::dictValue(reply, "data");
    if (auto user = UserManager::sharedManager().userModel()) {
      Value city = Value::array();
      city.push_back({{"class_id", foundation::stringValue(data, "area_id")},
                      {"class_name", foundation::stringValue(data, "area_id_name")}});
      city.push_back({{"class_id", foundation::stringValue(data, "area_id1")},
                      {"class_name", foundation::stringValue(data, "area_id1_name")}});
      user->setCity(std::move(city));
    }
    auto& defaults = foundation::UserDefaults::standardUserDefaults();
    defaults.setString("key_CityName", foundation::stringValue(data, "area_id_name") + " " +
                                           foundation::stringValue(data, "area_id1_name"));
    defaults.synchronize();
    const Value& score = foundation::dictValue(data, "get_score");
    if (!score.empty()) {
      if (auto toast = ScoreToast::getInstanceWithcontent(foundation::stringValue(score, "record"),
                                                          foundation::stringValue(score, "add_score"))) {
        toast->show();
      }
    }
  }
  if (_refBlock) _refBlock();
}
