/*
 * Lists the cities in _dataSource and, on a tap, sends the chosen one together with its province
 * from _parentDic. The table asks this controller for its rows; didSelectRowAtIndexPath passes the
 * tapped entry to saveCity, whose answer goes on to saveReply. There the navigation stack is
 * popped first, then a reply with code zero updates the user record and the stored city name, and
 * _refBlock runs last.
 */
#include "app/My/UserSet/MyareaSecondTableViewController.h"

#include <utility>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ScoreToast.h"
#include "app/My/UserSet/MyareaTabelViewCell.h"
#include "app/My/UserSet/UserSetViewController.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetError.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

std::shared_ptr<MyareaSecondTableViewController> MyareaSecondTableViewController::create() {
  return std::shared_ptr<MyareaSecondTableViewController>(new MyareaSecondTableViewController());
}

void MyareaSecondTableViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // The id is read once, so a save uses the user who was logged in when the view loaded, or "0" if
  // there was none.
  _myuserid = UserManager::userid();
  setATitleView(foundation::stringValue(_parentDic, "class_name"));
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  _tableView = ui::TableView::create({0, 0, screen.width, screen.height - 64}, ui::TableViewStyle::plain);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setAccessibilityIdentifier("area.cities");
  auto self = std::static_pointer_cast<MyareaSecondTableViewController>(sharedController());
  // The controller owns the table, so strong references back to it would form a cycle and keep
  // both alive.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
}

long MyareaSecondTableViewController::numberOfRowsInSection(ui::TableView&, long) {
  return static_cast<long>(_dataSource.size());
}

std::shared_ptr<ui::TableViewCell> MyareaSecondTableViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell is of another type;
  // a new one is made in either case.
  auto cell = std::dynamic_pointer_cast<MyareaTabelViewCell>(tableView.dequeueReusableCell(MyareaTabelViewCell::kIdentifier));
  if (!cell) cell = MyareaTabelViewCell::create();
  cell->setAccessoryType(ui::TableViewCellAccessoryType::none);
  const Value& city = foundation::at(_dataSource, static_cast<std::size_t>(indexPath.row));
  cell->leftLabel()->setText(foundation::stringValue(city, "class_name"));
  return cell;
}

double MyareaSecondTableViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return MyareaTabelViewCell::kRowHeight;
}

void MyareaSecondTableViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  saveCity(foundation::at(_dataSource, static_cast<std::size_t>(indexPath.row)));
}

void MyareaSecondTableViewController::saveCity(const Value& city) {
  UIViewControllerKP_helper::showHUD(*this);
  // The province's id and name go before the city's, and swapping the pairs would save the city as
  // the province. The strings are read out now, so the callbacks don't depend on the city
  // reference.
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

void MyareaSecondTableViewController::saveReply(const Value& reply) {
  // Popping may release the last other owner of this screen, while _refBlock is still read at the
  // end.
  auto protector = sharedController();
  if (foundation::hasKey(reply, "msg")) UIViewControllerKP_helper::showMessage(*this, foundation::stringValue(reply, "msg"));
  UIViewControllerKP_helper::hideHUD(*this);
  if (auto navigation = navigationController()) {
    // Looks for the screen by type, since its depth in the stack isn't fixed here. The pop happens
    // for a refused reply too, and the loop stops at the first match because the stack has just
    // changed.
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
      // The order matters to readers of the record: area_id is entry 0 and area_id1 is entry 1.
      // Both are stored under the class_id and class_name keys that the picker's own entries use.
      Value city = Value::array();
      city.push_back({{"class_id", foundation::stringValue(data, "area_id")},
                      {"class_name", foundation::stringValue(data, "area_id_name")}});
      city.push_back({{"class_id", foundation::stringValue(data, "area_id1")},
                      {"class_name", foundation::stringValue(data, "area_id1_name")}});
      user->setCity(std::move(city));
    }
    auto& defaults = foundation::UserDefaults::standardUserDefaults();
    // The names are joined with one space: "广东" and "深圳" are stored as "广东 深圳".
    defaults.setString("key_CityName", foundation::stringValue(data, "area_id_name") + " " +
                                           foundation::stringValue(data, "area_id1_name"));
    defaults.synchronize();
    const Value& score = foundation::dictValue(data, "get_score");
    // A reply without a score skips the toast, and the toast itself is tested because
    // getInstanceWithcontent may return null.
    if (!score.empty()) {
      if (auto toast = ScoreToast::getInstanceWithcontent(foundation::stringValue(score, "record"),
                                                          foundation::stringValue(score, "add_score"))) {
        toast->show();
      }
    }
  }
  // Stands outside the code check, so it also runs after a refusal; after a success it finds the
  // record already updated.
  if (_refBlock) _refBlock();
}
