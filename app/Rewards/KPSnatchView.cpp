/*
 * Shows the items as a table that slides up from the bottom over a dimmed background.
 * showWithDataSource copies the list, builds the table if needed, attaches the sheet to the window
 * and animates it. Taps on rows and on the header's button go to a weakly held delegate, which
 * does the actual work. The sheet's copy changes only through a new showing or deleteModel, so the
 * owner of the list must report removals.
 */
#include "app/Rewards/KPSnatchView.h"

#include <algorithm>

#include "app/Rewards/KPSnatchListDataModel.h"
#include "app/Rewards/KPSnatchTableViewCell.h"
#include "app/Rewards/KPSnatchViewDelegate.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kKPSVPortraitRow = 60;
constexpr double kKPSVLandscapeRow = 70;
constexpr double kKPSVMascotWidth = 230;
constexpr double kKPSVMascotHeight = 170;

// Places the view by its bottom edge and keeps its size and x: a height of 265 with bottom 800
// gives y 535.
void moveBottom(ui::View& view, double bottom) {
  const ui::Rect frame = view.frame();
  view.setFrame({frame.x(), bottom - frame.height(), frame.width(), frame.height()});
}

}  // namespace

// build() needs a shared pointer to the sheet for its tap handler, and that does not exist until
// the constructor has finished, hence the two steps.
std::shared_ptr<KPSnatchView> KPSnatchView::create(const ui::Rect& frame) {
  std::shared_ptr<KPSnatchView> sheet(new KPSnatchView(frame));
  sheet->build();
  return sheet;
}

// A square screen counts as portrait.
bool KPSnatchView::isNowPortrait() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  return screen.height() >= screen.width();
}

// Room for at most 4 rows in portrait or 3 in landscape, plus 25; further rows scroll. Two
// portrait rows give 145, ten give 4 * 60 + 25 = 265, and ten in landscape give 235.
double KPSnatchView::tableHeight(std::size_t rows, bool portrait) {
  return portrait ? kKPSVPortraitRow * static_cast<double>(std::min<std::size_t>(rows, 4)) + 25
                  : kKPSVLandscapeRow * static_cast<double>(std::min<std::size_t>(rows, 3)) + 25;
}

void KPSnatchView::build() {
  setBackgroundColor(graphics::Color::clear());
  setAccessibilityIdentifier("snatchSheet");
  auto dimming = ui::View::create(bounds());
  dimming->setBackgroundColor(graphics::Color::black());
  dimming->setAlpha(0.65);
  dimming->setAccessibilityIdentifier("snatchSheetBackground");
  std::weak_ptr<KPSnatchView> weak = std::static_pointer_cast<KPSnatchView>(sharedView());
  dimming->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak, [this](ui::GestureRecognizer&) { dismissByUser(); })));
  addSubview(dimming);
  _bgView = dimming;
}

// Built on the first call and returned unchanged afterwards. Its height comes from _dataSource,
// which must therefore be filled before the call.
const std::shared_ptr<ui::TableView>& KPSnatchView::ensureTable() {
  if (_tableHold) return _tableHold;
  const bool portrait = isNowPortrait();
  const double height = tableHeight(_dataSource.size(), portrait);
  _tableHold = ui::TableView::create({0, bounds().height() - height, bounds().width(), height});
  _tableHold->setSeparatorInset({0, 0, 0, 0});
  _tableHold->setShowsVerticalScrollIndicator(false);
  _tableHold->setBackgroundColor(graphics::Color::whiteColor());
  _tableHold->setAccessibilityIdentifier("snatchTable");
  auto self = std::static_pointer_cast<KPSnatchView>(sharedView());
  // The sheet owns the table, so the table gets weak links back; strong ones would form a cycle.
  _tableHold->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  _tableHold->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  addSubview(_tableHold);
  _tableView = _tableHold;
  // The mascot stands on the table's top edge, in portrait only. In landscape _zibbmeiView stays
  // empty, and the code that moves it checks for that.
  if (portrait) {
    auto mascot = ui::ImageView::create(graphics::Image::named("icon_snatch__zibbmei"));
    mascot->setFrame({bounds().width() - kKPSVMascotWidth, _tableHold->frame().y() - kKPSVMascotHeight, kKPSVMascotWidth,
                      kKPSVMascotHeight});
    addSubview(mascot);
    _zibbmeiView = mascot;
  }
  return _tableHold;
}

void KPSnatchView::showWithDataSource(const std::vector<std::shared_ptr<KPSnatchListDataModel>>& list) {
  // Set before ensureTable, which takes the number of rows from it.
  _dataSource = list;
  const auto& table = ensureTable();
  table->reloadData();
  // Starting position: the table's top lies on the sheet's bottom edge. In a sheet 800 high, a
  // table of 265 starts at y 800 and slides to 535.
  moveBottom(*table, bounds().height() + table->frame().height());
  auto dimming = _bgView.lock();
  if (dimming) dimming->setAlpha(0.1);
  auto mascot = _zibbmeiView.lock();
  if (mascot) moveBottom(*mascot, table->frame().y());
  auto delegate = ui::Application::shared()->delegate();
  if (auto window = delegate ? delegate->window() : nullptr) window->addSubview(sharedView());
  if (auto listener = _delegate.lock()) listener->snatchListViewWillAppear();
  const double bottom = bounds().height();
  // The block keeps its own references to the views. The table moves first because the mascot's
  // end position is read from the table's new frame.
  ui::View::animate(kSlideDuration, [table, mascot, dimming, bottom] {
    moveBottom(*table, bottom);
    if (mascot) moveBottom(*mascot, table->frame().y());
    if (dimming) dimming->setAlpha(0.6);
  });
}

// Matches by numeric id, so another object for the same item is found too. A null or unknown item
// changes nothing; after a removal the rows reload while the table keeps its height.
void KPSnatchView::deleteModel(const std::shared_ptr<KPSnatchListDataModel>& model) {
  if (!model) return;
  const long long wanted = foundation::integerValue(foundation::Value(model->indexID));
  const auto found = std::find_if(_dataSource.begin(), _dataSource.end(), [wanted](const auto& item) {
    return foundation::integerValue(foundation::Value(item->indexID)) == wanted;
  });
  if (found == _dataSource.end()) return;
  _dataSource.erase(found);
  if (auto table = _tableView.lock()) table->reloadData();
}

void KPSnatchView::dismissByUser() {
  // Leaving the superview or the listener's reaction may release the last other reference to the
  // sheet; this one holds it until the method returns.
  auto protector = sharedView();
  removeFromSuperview();
  if (auto listener = _delegate.lock()) listener->snatchListViewWillDisappear();
}

long KPSnatchView::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(_dataSource.size()); }

double KPSnatchView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // These are the heights that tableHeight multiplies, so the two must change together.
  return isNowPortrait() ? kKPSVPortraitRow : kKPSVLandscapeRow;
}

double KPSnatchView::heightForHeaderInSection(ui::TableView&, long) { return kHeaderHeight; }

std::shared_ptr<ui::View> KPSnatchView::viewForHeaderInSection(ui::TableView& tableView, long) {
  auto header = ui::View::create({0, 0, tableView.bounds().width(), kHeaderHeight});
  header->setBackgroundColor(graphics::Color::whiteColor());
  auto ignore = ui::Button::create();
  ignore->setTitle(std::string("忽略全部"));
  ignore->titleLabel()->setFont(graphics::Font::systemFont(12));
  ignore->setTitleColor(graphics::Color::white(0.5));
  // The frame below is computed from the fitted size, so this has to come first. It puts the
  // button 12 from the right edge, on the header's bottom line.
  ignore->sizeToFit();
  ignore->setFrame({header->bounds().width() - 12 - ignore->frame().width(), kHeaderHeight - ignore->frame().height(),
                    ignore->frame().width(), ignore->frame().height()});
  ignore->setAccessibilityIdentifier("snatchIgnoreAll");
  std::weak_ptr<KPSnatchView> weak = std::static_pointer_cast<KPSnatchView>(sharedView());
  ignore->onClick = foundation::guard(weak, [this](ui::Control&) {
    // ignoreAll can lead the delegate to take the sheet down in the middle of this handler, so the
    // sheet is kept alive to its end. The listener hears of the disappearance last, once the sheet
    // is off.
    auto protector = sharedView();
    if (auto listener = _delegate.lock()) listener->ignoreAll();
    removeFromSuperview();
    if (auto listener = _delegate.lock()) listener->snatchListViewWillDisappear();
  });
  header->addSubview(ignore);
  return header;
}

std::shared_ptr<ui::TableViewCell> KPSnatchView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                      const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<KPSnatchTableViewCell>(
      tableView.dequeueReusableCell(KPSnatchTableViewCell::kIdentifier));
  // The reuse queue may have no row of this kind, in which case a new one is made.
  if (!cell) cell = KPSnatchTableViewCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _dataSource.size()) cell->setModel(_dataSource[row]);
  cell->setAccessibilityIdentifier("snatchRow" + std::to_string(indexPath.row));
  // A new row has no button until its first layout, so this applies only to rows that have been
  // laid out before.
  if (auto button = cell->snatchBtn()) button->setAccessibilityIdentifier("snatchButton" + std::to_string(indexPath.row));
  std::weak_ptr<KPSnatchTableViewCell> weakCell = cell;
  std::weak_ptr<KPSnatchView> weak = std::static_pointer_cast<KPSnatchView>(sharedView());
  // The row stores this block, so a strong reference to the row would keep it alive forever. The
  // item is read from the row at the time of the tap, which gives the one it shows then, even
  // after reuse.
  cell->setSnatchBtnBlock([weak, weakCell] {
    auto sheet = weak.lock();
    auto row = weakCell.lock();
    if (!sheet || !row) return;
    if (auto listener = sheet->_delegate.lock()) listener->goToSnacthWithModel(row->model());
  });
  return cell;
}
