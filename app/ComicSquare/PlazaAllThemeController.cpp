/*
 * Lists the themes in a table that works in two modes, chosen by _fromeType before the view loads.
 * Loading fills _themes and, in pick mode, also _lastPick with the theme stored at the previous
 * pick. listOfSection maps a section to one of those two vectors, and the row counts, cells,
 * heights and taps all go through it so that they agree. In browse mode a tap pushes the theme's
 * page. In pick mode it writes the choice to the user defaults, which is how the choice leaves
 * this screen, and pops.
 */
#include "app/ComicSquare/PlazaAllThemeController.h"

#include "app/ComicSquare/PlazaScreen.h"
#include "app/ComicSquare/PlazaSearchBarView.h"
#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ComicSquare/View/PlazaListCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

namespace {

// Holds the ID of the last picked theme: written by a tap in pick mode and read by the next load
// to build the top section.
constexpr const char* kLastSelectKey = "key_LastSelectThemeId";


}  // namespace

std::shared_ptr<PlazaAllThemeController> PlazaAllThemeController::create() {
  return std::shared_ptr<PlazaAllThemeController>(new PlazaAllThemeController());
}

PlazaAllThemeController::PlazaAllThemeController() = default;

// Reads the mode once to lay out the screen, so a later setFromeType would change the headings and
// taps but not the search strip or the table's frame.
void PlazaAllThemeController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  const double width = view()->frame().width();
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  // The frame without a search strip; browse mode replaces it below.
  ui::Rect tableFrame{0, 0, width, view()->frame().height() - 64};
  if (_fromeType == browse) {
    auto search = PlazaSearchBarView::create(width, "圈子名称", foundation::guard(weak_from_this(), [this] {
                                               auto screen = PlazaSearchSubController::create();
                                               screen->setSearchType(PlazaSearchSubController::themes);
                                               screen->setPlaceholder("圈子名称");
                                               if (navigationController()) {
                                                 navigationController()->pushViewController(screen, false);
                                               }
                                             }));
    view()->addSubview(search);
    // Moves the table below the strip and shortens it to match: a screen 667 high gives a top of
    // 50 and a height of 553.
    tableFrame = {0, PlazaSearchBarView::kHeight + 5, width, screenHeight - 64 - PlazaSearchBarView::kHeight - 5};
  }
  _tableView = ui::TableView::create(tableFrame, ui::TableViewStyle::grouped);
  auto self = std::static_pointer_cast<PlazaAllThemeController>(sharedController());
  _tableView->setDataSource(self);
  _tableView->setDelegate(self);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::clear());
  // Only an estimate, 75 for a width of 360; the height used for a row comes from
  // heightForRowAtIndexPath.
  _tableView->setEstimatedRowHeight(width / 4.8);
  _tableView->registerClass<PlazaListCell>(PlazaListCell::kReuseIdentifier);
  view()->addSubview(_tableView);
  // This cell is never added to the table. It exists to measure rows, so it must be there before
  // the load brings in themes whose heights are asked for.
  _measuringCell = PlazaListCell::create(ui::TableViewCellStyle::defaultStyle, PlazaListCell::kReuseIdentifier);
  // Given the width of the view so that the texts are measured at about the width they are shown
  // at.
  _measuringCell->setFrame({0, 0, width, width / 4.8});
  loadThemeList();
  UIViewControllerKP_helper::isNetError(*this);
}

void PlazaAllThemeController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  setATitleView(_fromeType == pick ? "发布位置" : "全部圈子");
}

void PlazaAllThemeController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  loadThemeList();
}

// Empties both lists and reloads before the request goes out, because the section count depends on
// _lastPick and the row counts on both. A failed request or a reply with a nonzero code leaves the
// screen empty.
void PlazaAllThemeController::loadThemeList() {
  _themes.clear();
  _lastPick.clear();
  _tableView->reloadData();
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::getPlazaThemeHomeByUserid(
      Value(UserManager::userid()), Value("0"), Value("0"), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          UIViewControllerKP_helper::hideHUD(*this);
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          const Value& data = foundation::dictValue(reply, "data");
                          // The themes are in a "data" array nested inside the reply's "data"
                          // object; if it is missing or not an array, nothing is added.
                          const Value* list = foundation::find(data, "data");
                          if (!list || !list->is_array()) return;
                          for (const Value& entry : *list) {
                            auto theme = PlazaModelThemeList::create(entry);
                            // The "cdn" value stands once beside the array, not in the entries. It
                            // is copied into each theme because didSelectRowAtIndexPath joins it
                            // with the theme's thumb.
                            theme->setValueForKey(Value(foundation::stringValue(data, "cdn")), "cdn");
                            _themes.push_back(std::move(theme));
                          }
                          if (_fromeType == pick) {
                            const Value last = foundation::UserDefaults::standardUserDefaults().objectForKey(kLastSelectKey);
                            if (!isBlankString(last)) {
                              for (const auto& theme : _themes) {
                                // The match is shared, not moved, so the theme also keeps its row
                                // in the full list. If the stored ID is not in the reply,
                                // _lastPick stays empty and the top section is left out.
                                if (theme->ID == foundation::stringValue(last)) _lastPick.push_back(theme);
                              }
                            }
                          }
                          // Reloaded only after both lists are final, since filling _lastPick
                          // turns one section into two.
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*this); }),
      false);
}

// With a last pick, section 0 is _lastPick and section 1 is _themes; without one, section 0 is
// _themes. The reference points at a member that the next load clears, so don't keep it.
const std::vector<std::shared_ptr<PlazaModelThemeList>>& PlazaAllThemeController::listOfSection(long section) const {
  if (!_lastPick.empty() && section == 0) return _lastPick;
  return _themes;
}

long PlazaAllThemeController::numberOfSectionsInTableView(ui::TableView&) { return _lastPick.empty() ? 1 : 2; }

long PlazaAllThemeController::numberOfRowsInSection(ui::TableView&, long section) {
  return static_cast<long>(listOfSection(section).size());
}

std::shared_ptr<ui::TableViewCell> PlazaAllThemeController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<PlazaListCell>(
      tableView.dequeueReusableCell(PlazaListCell::kReuseIdentifier, indexPath));
  const auto& list = listOfSection(indexPath.section);
  cell->setThemeListModel(list[static_cast<std::size_t>(indexPath.row)]);
  const bool lastPickSection = !_lastPick.empty() && indexPath.section == 0;
  // The line is hidden on the first row of a section and throughout the last-pick section, so it
  // shows only between rows of the full list.
  cell->lineView()->setHidden(lastPickSection || indexPath.row == 0);
  return cell;
}

// Passes the cache the theme's ID, its texts and the screen width, along with a function that
// measures the row. The \x1f between the texts keeps them apart: a count of "1" with "2x" would
// otherwise read the same as "12" with "x". A newly measured text in the cell must be added here
// too.
double PlazaAllThemeController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const auto& theme = listOfSection(indexPath.section)[static_cast<std::size_t>(indexPath.row)];
  // The count and the introduction are the measured texts.
  return _heights.height(theme->ID, theme->work_num + "\x1f" + theme->introduction, plazaScreenWidth(),
                         [&] { return _measuringCell->heightForCellWithModel(theme); });
}

// 0.1 makes the header practically invisible. In UIKit's grouped tables a height of 0 can bring
// back the default spacing.
double PlazaAllThemeController::heightForHeaderInSection(ui::TableView&, long) {
  return _fromeType == pick ? 25 : 0.1;
}

double PlazaAllThemeController::heightForFooterInSection(ui::TableView&, long) { return 0.1; }

std::shared_ptr<ui::View> PlazaAllThemeController::viewForHeaderInSection(ui::TableView&, long section) {
  // Browse mode has no headings, which matches the 0.1 header height.
  if (_fromeType != pick) return nullptr;
  const double width = plazaScreenWidth();
  auto header = ui::View::create(ui::Rect{0, 0, width, 25});
  header->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fef9d5"));
  // The side margin scales with the width: 360 gives 23 on each side and a label 314 wide.
  const double x = width * 23 / 360;
  auto label = ui::Label::create(ui::Rect{x, 0, width - 2 * x, 25});
  label->setFont(graphics::Font::systemFont(13));
  // Uses the same test as listOfSection; the two must change together or a heading would stand
  // over the wrong list.
  label->setText(!_lastPick.empty() && section == 0 ? "上次选择的圈子" : "全部圈子");
  header->addSubview(label);
  return header;
}

void PlazaAllThemeController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Copies the shared pointer, so the theme stays valid even if the lists are cleared.
  const auto theme = listOfSection(indexPath.section)[static_cast<std::size_t>(indexPath.row)];
  if (_fromeType == browse) {
    auto page = PlazaThemeDetailController::create();
    page->setTheme_id(theme->ID);
    page->setTheme_name(theme->title);
    if (navigationController()) navigationController()->pushViewController(page, true);
    return;
  }
  // The values are stored before the pop, so they are already in the defaults when the previous
  // screen comes back.
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setObject("key_ThemeId", Value(theme->ID));
  defaults.setObject("key_ThemeTitle", Value(theme->title));
  // Stored as the full picture address, so a reader needs no separate "cdn" value.
  defaults.setObject("key_ThemeThumb", Value(theme->cdn + theme->thumb));
  defaults.setObject(kLastSelectKey, Value(theme->ID));
  defaults.synchronize();
  if (navigationController()) navigationController()->popViewController(true);
}
