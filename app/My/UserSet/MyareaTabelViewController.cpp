/*
 * Shows the provinces of the region list in a table and opens the cities of a tapped one. Loading
 * ends in takeRegions whether the list came from the cache or from the server; it splits the flat
 * list into province rows and a map of cities by province id, then builds the table. The table is
 * thus created only after its rows exist. A tap looks up the map and hands cities, province and
 * completion block to the second screen before pushing it.
 */
#include "app/My/UserSet/MyareaTabelViewController.h"

#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/My/MyScreenPush.h"
#include "app/My/UserSet/MyareaSecondTableViewController.h"
#include "app/My/UserSet/MyareaTabelViewCell.h"
#include "app/My/UserSet/RegionList.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/net/NetError.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<MyareaTabelViewController> MyareaTabelViewController::create() {
  return std::shared_ptr<MyareaTabelViewController>(new MyareaTabelViewController());
}

void MyareaTabelViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  _myuserid = UserManager::userid();
  setATitleView("地区");
  loadRegions();
}

void MyareaTabelViewController::buildTable() {
  // The table is made at most once per controller, so a repeated call adds no second view.
  if (_tableView) return;
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setAccessibilityIdentifier("area.provinces");
  auto self = std::static_pointer_cast<MyareaTabelViewController>(sharedController());
  // The table gets weak references, because the controller owns the table and a strong one back
  // would form a cycle.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
}

void MyareaTabelViewController::takeRegions(Value regions) {
  _dataSource = std::move(regions);
  const RegionList list(_dataSource);
  _provinceArray = list.provinces();
  _townDic.clear();
  // A region with class_id 12 and class_parent_id 0 is a province here, and the entries whose
  // class_parent_id is 12 land under key 12. A province without cities still gets a key, with an
  // empty array.
  for (const Value& province : _provinceArray) {
    const std::string id = foundation::stringValue(province, "class_id");
    _townDic[id] = list.citiesOf(id);
  }
  buildTable();
}

void MyareaTabelViewController::loadRegions() {
  // A usable cache ends the load here without a request or a HUD; the server is asked only when
  // readCache gives nothing.
  if (auto cached = RegionList::readCache()) {
    takeRegions(*cached);
    return;
  }
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::getCityListByUserId(
      Value(_myuserid), Value("0"), Value("diquxuanze"), MHXfrSettings::shared().comicBase() + "get_city_list.php",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // Hidden before the code is checked, so that the early return on an
                          // error does not leave the HUD up.
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            const std::string message = foundation::stringValue(reply, "msg");
                            UIViewControllerKP_helper::showMessage(*this, message.empty() ? "网络连接失败" : message);
                            return;
                          }
                          const Value regions = foundation::arrayValue(reply, "data");
                          RegionList::writeCache(regions);
                          takeRegions(regions);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*this); }),
      false);
}

long MyareaTabelViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_provinceArray.size());
}

std::shared_ptr<ui::TableViewCell> MyareaTabelViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MyareaTabelViewCell>(tableView.dequeueReusableCell(MyareaTabelViewCell::kIdentifier));
  // A reused cell still carries the text of its former row, so accessory and text are set on both
  // paths.
  if (!cell) cell = MyareaTabelViewCell::create();
  cell->setAccessoryType(ui::TableViewCellAccessoryType::disclosureIndicator);
  const Value& province = foundation::at(_provinceArray, static_cast<std::size_t>(indexPath.row));
  cell->leftLabel()->setText(foundation::stringValue(province, "class_name"));
  return cell;
}

double MyareaTabelViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return MyareaTabelViewCell::kRowHeight;
}

void MyareaTabelViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const Value province = foundation::at(_provinceArray, static_cast<std::size_t>(indexPath.row));
  const auto cities = _townDic.find(foundation::stringValue(province, "class_id"));
  // takeRegions gives each province a key, so one without cities still opens, with an empty list.
  if (cities == _townDic.end()) return;
  auto second = MyareaSecondTableViewController::create();
  // The first level is gone once the save pops back; its block outlives it.
  second->setRefBlock([block = _refBlock] {
    if (block) block();
  });
  second->setDataSource(cities->second);
  second->setParentDic(province);
  MyScreenPush::push(*this, second);
}
