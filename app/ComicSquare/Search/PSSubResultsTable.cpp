/*
 * Lists search results of one kind, fixed when the table is made. That kind selects the cell
 * class, the row height and what a tap opens, so the three must agree. Each item carries a pointer
 * for every kind, and only the one matching the table's kind is used. Most taps end in the push
 * callback, while works open directly.
 */
#include "app/ComicSquare/Search/PSSubResultsTable.h"

#include "app/ComicSquare/PlazaScreen.h"
#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ComicSquare/Search/PSThemeResultsTable.h"
#include "app/ComicSquare/Search/PSWorkResultsTable.h"
#include "app/ComicSquare/View/PlazaListCell.h"
#include "app/ComicSquare/View/PlazaStarListCell.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// One identifier is enough, because a table holds a single kind of cell.
constexpr const char* kResultsIdentifier = "resultscell";

}  // namespace

// Registration captures kind by value, so cells made later still get the right class. The data
// source and delegate are set after the shared_ptr exists, as shared_from_this requires.
std::shared_ptr<PSSubResultsTable> PSSubResultsTable::initWithFrame(const ui::Rect& frame, ui::TableViewStyle style,
                                                                    long kind) {
  std::shared_ptr<PSSubResultsTable> table(new PSSubResultsTable(frame, style, kind));
  table->registerCell(kResultsIdentifier, [kind](const std::string& identifier) -> std::shared_ptr<ui::TableViewCell> {
    std::shared_ptr<ui::TableViewCell> cell;
    switch (kind) {
      case 3:
        cell = PlazaListCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
        break;
      case 4:
        cell = PlazaStarListCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
        break;
      case 5:
        cell = PlazaTableCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
        break;
      default:
        // Material rows: the material's title.
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, identifier);
        break;
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
    return cell;
  });
  auto self = std::static_pointer_cast<PSSubResultsTable>(table->shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  return table;
}

PSSubResultsTable::PSSubResultsTable(const ui::Rect& frame, ui::TableViewStyle style, long kind)
    : ui::TableView(frame, style), _cellType(kind) {}

long PSSubResultsTable::numberOfRowsInSection(ui::TableView&, long) { return static_cast<long>(_dataArray.size()); }

std::shared_ptr<ui::TableViewCell> PSSubResultsTable::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kResultsIdentifier, indexPath);
  // There is one row per item, so the row indexes the array directly; reload after changing
  // dataArray.
  const Item& item = _dataArray[static_cast<std::size_t>(indexPath.row)];
  cell->setAccessibilityIdentifier("plazaResultRow" + std::to_string(indexPath.row));
  // The cell's own class tells the kind here, mirroring the choice made at registration. The three
  // special cells get their pointer even when it is null; a material row sets its title only if
  // there is one.
  if (auto row = std::dynamic_pointer_cast<PlazaListCell>(cell)) {
    row->setThemeListModel(item.theme);
  } else if (auto row = std::dynamic_pointer_cast<PlazaStarListCell>(cell)) {
    row->setDashenListModel(item.star);
  } else if (auto row = std::dynamic_pointer_cast<PlazaTableCell>(cell)) {
    row->setMyNewCellFrame(item.work);
  } else if (item.material) {
    cell->textLabel()->setText(item.material->title);
  }
  return cell;
}

double PSSubResultsTable::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  switch (_cellType) {
    case 3:
    case 4:
      // A width of 480 gives rows 100 high.
      return plazaScreenWidth() / 4.8;
    case 5: {
      const Item& item = _dataArray[static_cast<std::size_t>(indexPath.row)];
      // The height was worked out beforehand in the work's frame object; an item without one
      // collapses to zero.
      return item.work ? item.work->cellHeightF : 0;
    }
    case 6:
      // At width 375 this is 105 / 0.75 = 140, plus 40 of fixed space, so 180.
      return plazaScreenWidth() * 210 / 750 / 0.75 + 10 + 15 + 15;
    default:
      return 200;
  }
}

// Builds the screen only if the item holds the pointer for the table's kind; otherwise screen
// stays null and nothing is pushed.
void PSSubResultsTable::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  const Item& item = _dataArray[static_cast<std::size_t>(indexPath.row)];
  std::shared_ptr<ui::ViewController> screen;
  if (_cellType == 3 && item.theme) {
    screen = PSThemeResultsTable::themePage(*item.theme);
  } else if (_cellType == 4 && item.star) {
    auto page = PlazaStarDetailController::create();
    page->setDashen_id(item.star->userid);
    page->setDashen_name(item.star->nickname);
    screen = page;
  } else if (_cellType == 6 && item.material) {
    // The page picker is the image editor's: it opens through the route table.
    AppScreens::MaterialDetailOpening opening;
    opening.bookid = item.material->bookid;
    opening.cTitle = item.material->title;
    opening.thumb = item.material->thumb;
    opening.type = "1";
    // Handed over as it is at the time of the tap, so materialBlock has to be set before then.
    opening.picked = _materialBlock;
    screen = AppScreens::shared().materialDetail(opening);
  }
  // Works leave here without reaching _pushBlock: openWork gets the table itself and does the
  // opening.
  if (_cellType == 5 && item.work && item.work->workModel()) {
    PSWorkResultsTable::openWork(*this, *item.work);
    return;
  }
  if (_pushBlock && screen) _pushBlock(screen, _cellType);
}
