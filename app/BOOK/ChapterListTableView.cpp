/*
 * Shows a book's chapters in a table that acts as its own data source and delegate. Rows, taps and
 * the header's count all read _chapterListArray in its present order, so sorting reverses that
 * array and reloads instead of mapping indexes. _sortFlag holds the direction and sets the arrow's
 * angle. Each row-count request also copies download marks from the database into the entries,
 * before cells are filled from them.
 */
#include "app/BOOK/ChapterListTableView.h"

#include <algorithm>
#include <numbers>

#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/BOOK/KPRedingChapterListTableCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<ChapterListTableView> ChapterListTableView::create(const foundation::Rect& frame) {
  std::shared_ptr<ChapterListTableView> list(new ChapterListTableView(frame));
  // Done here because the table passes itself as a shared_ptr, which does not exist until
  // construction has finished.
  list->setDataSource(list);
  list->setDelegate(list);
  return list;
}

ChapterListTableView::ChapterListTableView(const foundation::Rect& frame)
    : ui::TableView(frame, ui::TableViewStyle::plain) {}

// Both the header builder and the sort animation take the angle from here, so a header rebuilt by
// reloadData shows the arrow where the animation left it.
double ChapterListTableView::arrowAngle() const { return _sortFlag == 1 ? 0 : std::numbers::pi; }

// Matches chapters to the stored rows by "cid" and writes "downLoad" into the list's own entries,
// hence the non-const reference in the loop. It only adds marks: a chapter with no matching "YES"
// row keeps what it had. If the query gives no array, the list stays untouched.
void ChapterListTableView::markDownloadedChapters() {
  const foundation::Value rows = DataBase::sharedDataBase().selectDownLoadStateWithBid(_bookID);
  if (!rows.is_array()) return;
  for (foundation::Value& chapter : _chapterListArray) {
    if (!foundation::hasKey(chapter, "cid")) continue;
    const std::string cid = foundation::stringValue(chapter, "cid");
    const bool downloaded = std::any_of(rows.begin(), rows.end(), [&cid](const foundation::Value& row) {
      return foundation::stringValue(row, "cid") == cid && foundation::stringValue(row, "state") == "YES";
    });
    if (downloaded) chapter["downLoad"] = "YES";
  }
}

long ChapterListTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long /*section*/) {
  // Changes the list's entries but not their number, so the count returned below is unaffected.
  // Every reload repeats the query and the matching.
  markDownloadedChapters();
  return static_cast<long>(_chapterListArray.size());
}

std::shared_ptr<ui::TableViewCell> ChapterListTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<KPRedingChapterListTableCell>(
      tableView.dequeueReusableCell(KPRedingChapterListTableCell::kReuseIdentifier));
  // Covers both an empty reuse queue and a dequeued cell of another type, since the cast yields
  // null for either.
  if (!cell) cell = KPRedingChapterListTableCell::create();
  cell->setBackgroundColor(graphics::Color::clear());
  cell->setSeparatorInset({0, -20, 0, -20});
  cell->setCurrentChapterDic(_chapterDic);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < _chapterListArray.size()) cell->setDataDic(_chapterListArray[row]);
  return cell;
}

double ChapterListTableView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }
double ChapterListTableView::heightForHeaderInSection(ui::TableView&, long) { return kHeaderHeight; }
double ChapterListTableView::heightForFooterInSection(ui::TableView&, long) { return kFooterHeight; }

std::shared_ptr<ui::View> ChapterListTableView::viewForHeaderInSection(ui::TableView& /*tableView*/, long /*section*/) {
  const double width = bounds().width();
  auto header = ui::View::create({0, 0, width, kHeaderHeight});
  header->setBackgroundColor(graphics::Color::black());
  auto count = ui::Label::create();
  count->setFrame({0, 20, 100, 40});
  count->setText(foundation::StringFormat::format("当前共有%d章", {static_cast<long>(_chapterListArray.size())}));
  count->setTextColor(graphics::Color::white(1.0 / 3));
  count->setFont(graphics::Font::systemFont(13));
  count->setAccessibilityIdentifier("chapterListCount");
  header->addSubview(count);

  auto sort = ui::Button::create({width - 60, 20, 60, 40}, ui::ButtonType::custom);
  sort->setTitle(std::string("排序"));
  sort->setTitleColor(graphics::Color::whiteColor());
  sort->titleLabel()->setFont(graphics::Font::systemFont(15));
  sort->setImage(graphics::Image::named("icon_down"));
  // Insets of 10 at top and bottom leave the arrow 20 of the button's 40 points in height.
  sort->setImageEdgeInsets({10, 0, 10, 0});
  sort->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  sort->imageView()->setTransform(foundation::AffineTransform::rotation(arrowAngle()));
  sort->setAccessibilityIdentifier("chapterListSort");
  std::weak_ptr<ChapterListTableView> weak = std::static_pointer_cast<ChapterListTableView>(sharedView());
  sort->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->handleSortButtonAction(static_cast<ui::Button&>(sender));
  });
  header->addSubview(sort);
  return header;
}

std::shared_ptr<ui::View> ChapterListTableView::viewForFooterInSection(ui::TableView& /*tableView*/, long /*section*/) {
  auto footer = ui::View::create({0, 0, bounds().width(), kFooterHeight});
  footer->setBackgroundColor(graphics::Color::black());
  return footer;
}

// Flips the direction at once but reverses the chapters only when the arrow has turned. Starting
// from flag 1 and chapters 1, 2, 3, the flag becomes 0, the arrow turns to pi, and the completion
// leaves 3, 2, 1.
void ChapterListTableView::handleSortButtonAction(ui::Button& button) {
  _sortFlag = _sortFlag == 1 ? 0 : 1;
  // Blocks a second tap while the flag has already changed and the array has not.
  button.setEnabled(false);
  auto arrow = button.imageView();
  const double angle = arrowAngle();
  std::weak_ptr<ChapterListTableView> weak = std::static_pointer_cast<ChapterListTableView>(sharedView());
  std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.sharedView());
  ui::View::animate(
      kSortDuration, [arrow, angle] { arrow->setTransform(foundation::AffineTransform::rotation(angle)); },
      [weak, weakButton](bool) {
        // The completion ignores its bool argument, so an interrupted animation still reverses the
        // list and keeps it in step with _sortFlag. The table is held weakly; if it is gone there
        // is nothing left to reorder.
        auto self = weak.lock();
        if (!self) return;
        std::reverse(self->_chapterListArray.begin(), self->_chapterListArray.end());
        self->reloadData();
        // reloadData may have replaced the header and freed this button, hence the weak lock.
        if (auto sort = weakButton.lock()) sort->setEnabled(true);
      });
}

void ChapterListTableView::willDisplayCell(ui::TableView& /*tableView*/, ui::TableViewCell& cell,
                                           const ui::IndexPath& /*indexPath*/) {
  // The current chapter's row stays highlighted whatever the list selected.
  if (auto* row = dynamic_cast<KPRedingChapterListTableCell*>(&cell)) row->setSelected(row->isCurrentChapter(), false);
}

void ChapterListTableView::didSelectRowAtIndexPath(ui::TableView& /*tableView*/, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The cast turns a negative row into a huge number, so this one comparison rejects both ends of
  // the range.
  if (row >= _chapterListArray.size() || !_selectHandler) return;
  // Calls a copy, so the handler may replace _selectHandler or release the table without
  // destroying the function that is running.
  auto handler = _selectHandler;
  handler(KPBookReadingBrowser::entryID(_chapterListArray[row]));
}
