/*
 * Shows the app settings as a grouped table whose sections and rows are read straight from the
 * nested array in APPSetManager, so a row's index path is also the address of its record there.
 * Switches and quality sheets write text values back under that same index path, and a row is
 * reloaded when its cell must show the new value. Taps in the last section open other screens or
 * clear the cache. Since row meanings are fixed by position, reordering the store's array means
 * changing the index checks here too. Logout resets the root screen before popping back to it.
 */
#include "app/My/Setting/AppSetViewController.h"

#include <utility>

#include "app/General/User/UserManager.h"
#include "app/My/ConnectUsTableViewcController.h"
#include "app/My/MineViewController.h"
#include "app/My/MyScreenPush.h"
#include "app/My/Opinion/OpinionBackViewController.h"
#include "app/My/Setting/AppCacheCleaner.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

// Indexed by section number, so the order has to match the sections of the store's array.
const char* const kAppSetSectionTitles[] = {"通知和提醒", "阅读和下载", "其他"};
// The position is also the value saved for a quality: "0" for 高清, "1" for 普通, "2" for 流畅.
const char* const kAppSetQualityTitles[] = {"高清", "普通", "流畅"};

// Outer index is the section, inner index the row. The array is fetched anew on each call, so the
// table callbacks see what the store holds at that moment.
const Value& appSetRecords() { return APPSetManager::sharedAPPSetManager().appSetArray(); }

// The page at the root of the comic API's host.
std::string appSetRightsStatementURL() {
  const std::string& base = MHXfrSettings::shared().comicBase();
  const std::size_t scheme = base.find("://");
  // The search has to start behind the scheme's own slashes: with "://" at index 5 it begins at 8
  // and finds the slash that ends the host. Without a scheme it begins at 0.
  const std::size_t hostEnd = base.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  // A base with no path has no slash after the host, so it is taken whole.
  return base.substr(0, hostEnd == std::string::npos ? base.size() : hostEnd) + "/work_agreement.html";
}

}  // namespace

// The constructor is protected, which rules out make_shared. The object must be owned by a
// shared_ptr before the view loads, because buildTable takes weak and shared handles to it.
std::shared_ptr<AppSetViewController> AppSetViewController::create() {
  return std::shared_ptr<AppSetViewController>(new AppSetViewController());
}

void AppSetViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("设置");
  buildTable();
}

// Runs once from viewDidLoad. The footer, and with it the choice whether to offer logout, is
// settled here.
void AppSetViewController::buildTable() {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  const double width = view()->bounds().size.width;
  _tableView = ui::TableView::create({0, 0, width, screen.height - 64}, ui::TableViewStyle::grouped);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setBackgroundColor(graphics::Color::clear());
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setAccessibilityIdentifier("appset.table");
  // The header is an empty strip that scales with the screen: 5 high at a width of 360.
  _tableView->setTableHeaderView(ui::View::create({0, 0, screen.width, screen.width / 72}));
  auto footer = ui::View::create({0, 0, width, 80});
  footer->setBackgroundColor(graphics::Color::clear());
  // The user id is compared as a number, so only an id above 0 gets the logout button; otherwise
  // the footer stays as empty space of the same height.
  if (foundation::integerValue(Value(UserManager::userid())) > 0) {
    auto logout = ui::Button::create(ui::ButtonType::system);
    // Centred in the footer: at a width of 375 the button starts at x = 75, y = 22.5. The 2.0
    // keeps that half, which integer division would drop.
    logout->setFrame({(width - 225) / 2, (80 - 35) / 2.0, 225, 35});
    logout->setTitle(std::string(kLogoutTitle));
    logout->setBackgroundColor(changeColorToRGB("ffc107"));
    logout->setTitleColor(changeColorToRGB("1e1e1e"));
    logout->setAccessibilityIdentifier("appset.logout");
    // The button is owned by this screen through table and footer, so the handler is given a weak
    // handle; a strong one would form a cycle and keep the screen alive.
    logout->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { handleExitButtonAction(); });
    footer->addSubview(logout);
  }
  _tableView->setTableFooterView(footer);
  auto self = std::static_pointer_cast<AppSetViewController>(sharedController());
  // Both roles are handed over weakly for the same reason: the controller owns the table.
  _tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(_tableView);
}

// A store value that is not an array gives an empty table.
long AppSetViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<long>(appSetRecords().is_array() ? appSetRecords().size() : 0);
}

long AppSetViewController::numberOfRowsInSection(ui::TableView&, long section) {
  const Value& rows = foundation::at(appSetRecords(), static_cast<std::size_t>(section));
  return rows.is_array() ? static_cast<long>(rows.size()) : 0;
}

// Cells may be reused, so the delegate is set each time. Row 0 of section 1 gets a cell but no
// record, as heightForRowAtIndexPath gives it no height.
std::shared_ptr<ui::TableViewCell> AppSetViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = AppSetCell::cellWithTable(tableView, indexPath, ui::TableViewCellStyle::defaultStyle,
                                        AppSetCell::kReuseIdentifier);
  cell->setDelegate(std::weak_ptr<AppSetDelegate>(std::static_pointer_cast<AppSetViewController>(sharedController())));
  const bool hiddenRow = indexPath.section == 1 && indexPath.row == 0;
  if (!hiddenRow) {
    const Value& section = foundation::at(appSetRecords(), static_cast<std::size_t>(indexPath.section));
    cell->setDict(foundation::at(section, static_cast<std::size_t>(indexPath.row)));
  }
  if (indexPath.section == 2 && indexPath.row == 2) {
    // Written after setDict, so the measured size is the last text put in the label here. The
    // cache is measured again whenever this row is built.
    cell->detailLabel()->setText(AppCacheCleaner::sizeText(AppCacheCleaner::cacheBytes()));
    // Remembered so that clearCaches can update the text without reloading the row.
    _cacheLabel = cell->detailLabel();
  }
  return cell;
}

// The row is collapsed rather than left out, which keeps the rows below it at their store indexes.
// Leaving it out would shift the row numbers that didSelectRowAtIndexPath tests and that are
// written back to the store.
double AppSetViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.section == 1 && indexPath.row == 0 ? 0 : kRowHeight;
}

double AppSetViewController::heightForHeaderInSection(ui::TableView&, long) { return kHeaderHeight; }

double AppSetViewController::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

std::shared_ptr<ui::View> AppSetViewController::viewForHeaderInSection(ui::TableView&, long section) {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto header = ui::View::create({0, 0, width, kHeaderHeight});
  header->setBackgroundColor(changeColorToRGB("ffe595"));
  // The indent is taken off the width again, so the label ends at the screen's right edge: at 360
  // it starts at 20 and is 340 wide.
  auto label = ui::Label::create({width / 18, 0, width - width / 18, kHeaderHeight});
  label->setTextColor(changeColorToRGB("3e3e3e"));
  label->setFont(graphics::Font::systemFont(15));
  // The section count comes from the store but the titles are a fixed array of three; a further
  // section gets a header without text.
  if (section >= 0 && section < 3) label->setText(kAppSetSectionTitles[section]);
  header->addSubview(label);
  return header;
}

// Section 0 has no tap action. In section 1 only rows 2 to 4 react, and in section 2 rows 0 to 3.
void AppSetViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto& screens = AppScreens::shared();
  if (indexPath.section == 1) {
    if (indexPath.row == 2) popingTheAlertControllerWithName("WIFI下漫画默认品质", indexPath);
    if (indexPath.row == 3) popingTheAlertControllerWithName("移动网络下漫画默认品质", indexPath);
    if (indexPath.row == 4) MyScreenPush::push(*this, screens.autoUnlock());
    return;
  }
  if (indexPath.section != 2) return;
  switch (indexPath.row) {
    case 0: {
      auto statement = screens.webPage(appSetRightsStatementURL());
      if (statement) statement->setTitle(kRightsStatementTitle);
      MyScreenPush::push(*this, statement);
      break;
    }
    case 1:
      MyScreenPush::push(*this, OpinionBackViewController::create());
      break;
    case 2:
      clearCaches();
      break;
    case 3:
      MyScreenPush::push(*this, ConnectUsTableViewcController::create());
      break;
    default:
      break;
  }
}

// Called by the cells through AppSetDelegate. The state is stored as text, and the row is not
// reloaded, since the switch already shows its new position.
void AppSetViewController::switchButtonClick(ui::Switch& sender, const ui::IndexPath& indexPath) {
  APPSetManager::sharedAPPSetManager().updateAppSetWithIndexPath(static_cast<std::size_t>(indexPath.section),
                                                                  static_cast<std::size_t>(indexPath.row),
                                                                  sender.isOn() ? "1" : "0");
}

// The index path names both the record to change and the row to refresh, so one method serves the
// Wi-Fi row and the mobile network row.
void AppSetViewController::popingTheAlertControllerWithName(const std::string& title, const ui::IndexPath& indexPath) {
  auto sheet = ui::AlertController::create(title, "", ui::AlertControllerStyle::actionSheet);
  for (int quality = 0; quality < 3; ++quality) {
    sheet->addAction(ui::AlertAction::create(
        kAppSetQualityTitles[quality], ui::AlertActionStyle::defaultStyle,
        foundation::guard(weak_from_this(), [this, quality, indexPath](ui::AlertAction&) {
          APPSetManager::sharedAPPSetManager().updateAppSetWithIndexPath(static_cast<std::size_t>(indexPath.section),
                                                                          static_cast<std::size_t>(indexPath.row),
                                                                          std::to_string(quality));
          // Must follow the store update: reloading asks cellForRowAtIndexPath for the row, which
          // reads the record again.
          _tableView->reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::none);
        })));
  }
  sheet->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::cancel, nullptr));
  presentViewController(sheet, true);
}

void AppSetViewController::clearCaches() {
  // The size shows once the folders are empty: a label saying "0.0M" while
  // files are still being deleted would not be true yet.
  AppCacheCleaner::clear(foundation::guard(weak_from_this(), [this] {
    // The label belongs to its cell, so it may be gone by now, or never have been built if the row
    // was not shown; then there is nothing to update. The size is measured again, not assumed to
    // be zero.
    if (auto label = _cacheLabel.lock()) label->setText(AppCacheCleaner::sizeText(AppCacheCleaner::cacheBytes()));
  }));
}

void AppSetViewController::handleExitButtonAction() {
  // Popping can drop the navigation stack's reference to this screen while the method is still
  // running; the local one keeps it alive to the end.
  auto protector = sharedController();
  UserManager::sharedManager().exitLogin();
  auto navigation = navigationController();
  // The logout itself is already done here; without a navigation controller only the screen
  // changes are left out.
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  if (!stack.empty()) {
    // The root screen is reset before the pop, so it is already in its logged-out state when it
    // comes into view. A root of another type is left alone.
    if (auto mine = std::dynamic_pointer_cast<MineViewController>(stack.front())) {
      mine->setUserInfoDic(Value());
      mine->setIsLogin(false);
    }
  }
  navigation->popToRootViewController(true);
}

void AppSetViewController::scrollToLogout() {
  if (!_tableView) return;
  // The content height is only current after pending layout has run.
  _tableView->layoutIfNeeded();
  const double bottom = _tableView->contentSize().height - _tableView->bounds().height();
  // With content 700 high in a table of 603 the offset becomes 97, which puts the footer at the
  // bottom edge. Content that fits is not moved.
  if (bottom > 0) _tableView->setContentOffset({0, bottom});
}
