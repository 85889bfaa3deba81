/*
 * Shows a search strip above a table of star users, fed by one network request. Loading empties
 * _stars, asks the network and refills the vector from the reply, and the table is reloaded after
 * each change. The row count, the cells and the taps all index that same vector, so it and the
 * table must stay in step. A tap on a row or on the strip pushes another screen, provided there is
 * a navigation controller.
 */
#include "app/ComicSquare/PlazaAllStarController.h"

#include "app/ComicSquare/PlazaSearchBarView.h"
#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/ComicSquare/View/PlazaStarListCell.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using foundation::Value;

// The constructor is protected, so std::make_shared can't reach it. The object needs a shared
// owner because its callbacks are built from weak_from_this().
std::shared_ptr<PlazaAllStarController> PlazaAllStarController::create() {
  return std::shared_ptr<PlazaAllStarController>(new PlazaAllStarController());
}

PlazaAllStarController::PlazaAllStarController() = default;

void PlazaAllStarController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  const double width = view()->frame().width();
  // The tap handler is given a weak reference, so the strip inside this screen's own view does not
  // keep the screen alive in a cycle.
  auto search = PlazaSearchBarView::create(width, "大神名称", foundation::guard(weak_from_this(), [this] {
                                             auto screen = PlazaSearchSubController::create();
                                             screen->setSearchType(PlazaSearchSubController::stars);
                                             screen->setPlaceholder("大神名称");
                                             if (navigationController()) {
                                               navigationController()->pushViewController(screen, false);
                                             }
                                           }));
  view()->addSubview(search);
  // The table starts 5 points below the strip and its height leaves out that offset and 64 more:
  // on a screen 667 high it starts at 50 and is 667 - 64 - 45 - 5 = 553 high.
  const double height = ui::Screen::mainScreen().bounds().height() - 64 - PlazaSearchBarView::kHeight - 5;
  _tableView = ui::TableView::create({0, PlazaSearchBarView::kHeight + 5, width, height});
  auto self = std::static_pointer_cast<PlazaAllStarController>(sharedController());
  _tableView->setDataSource(self);
  _tableView->setDelegate(self);
  _tableView->setShowsVerticalScrollIndicator(false);
  _tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
  _tableView->setBackgroundColor(graphics::Color::clear());
  // Registered before the first load, since cellForRowAtIndexPath dequeues by this identifier and
  // casts the result to PlazaStarListCell.
  _tableView->registerClass<PlazaStarListCell>(PlazaStarListCell::kReuseIdentifier);
  view()->addSubview(_tableView);
  // Has to follow the creation of the table, which loadStarList reloads at once.
  loadStarList();
  UIViewControllerKP_helper::isNetError(*this);
}

void PlazaAllStarController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  setATitleView("全部大神");
}

// Starts over with an empty list, so a retry does not add to rows loaded earlier.
void PlazaAllStarController::netErrorRefreshRequest() {
  UIViewControllerKP_helper::netErrorRefreshRequest(*this);
  loadStarList();
}

void PlazaAllStarController::loadStarList() {
  _stars.clear();
  // Reloading straight after the clear keeps the table from asking for rows that _stars no longer
  // holds.
  _tableView->reloadData();
  UIViewControllerKP_helper::showHUD(*this);
  MHXfrNetworkAPI::getPlazaStarHotUserListByUserid(
      Value(UserManager::userid()), Value("0"), Value(), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          // Hidden before the reply is examined, so the early return below can't
                          // leave the HUD up.
                          UIViewControllerKP_helper::hideHUD(*this);
                          auto stars = PlazaModelDashenList::listOfReply(reply);
                          // Without a list in the reply the table simply stays empty.
                          if (!stars) return;
                          _stars.insert(_stars.end(), stars->begin(), stars->end());
                          _tableView->reloadData();
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { UIViewControllerKP_helper::hideHUD(*this); }),
      false);
}

long PlazaAllStarController::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(_stars.size()); }

std::shared_ptr<ui::TableViewCell> PlazaAllStarController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<PlazaStarListCell>(
      tableView.dequeueReusableCell(PlazaStarListCell::kReuseIdentifier, indexPath));
  cell->setDashenListModel(_stars[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

// Rows scale with the view: a width of 360 gives 360 / 4.8 = 75.
double PlazaAllStarController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return view()->frame().width() / 4.8;
}

void PlazaAllStarController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& star = _stars[static_cast<std::size_t>(indexPath.row)];
  auto page = PlazaStarDetailController::create();
  // The id and name are set before the push, so the page has them by the time it is shown.
  page->setDashen_id(star->userid);
  page->setDashen_name(star->nickname);
  if (navigationController()) navigationController()->pushViewController(page, true);
}
