/*
 * Draws the book rows of a result list, or a message row followed by recommendations when there
 * are no books. hasResults is asked afresh by the section, row, header, cell and tap callbacks, so
 * they agree only while the arrays stay unchanged between reloads. Found books are read through an
 * array shared with the list screen, while recommendations are the table's own copy. The refresh
 * button goes back to the list screen through a weak pointer, and a tapped book is pushed on the
 * navigation controller of the screen holding the table.
 */
#include "app/Ranking/Search/SearchResultTableView.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/LIstCell.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "app/Routes/AppScreens.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using foundation::Value;

namespace {

constexpr double kResultHeaderHeight = 30;

// A row outside the array, or books that are not an array, gives a reference to one static null
// value. Otherwise the reference points into the array itself, so it must not be kept across a
// change of that array.
const Value& resultBookAt(const Value& books, long row) {
  static const Value none;
  if (!books.is_array() || row < 0 || static_cast<std::size_t>(row) >= books.size()) return none;
  return books[static_cast<std::size_t>(row)];
}

}  // namespace

std::shared_ptr<SearchResultTableView> SearchResultTableView::create(const ui::Rect& frame,
                                                                     ui::TableViewStyle style) {
  std::shared_ptr<SearchResultTableView> table(new SearchResultTableView(frame, style));
  // The table is its own data source and delegate; this is done here because the constructor has
  // no shared pointer to itself yet.
  table->setDataSource(table);
  table->setDelegate(table);
  return table;
}

SearchResultTableView::SearchResultTableView(const ui::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {
  setSeparatorStyle(ui::TableViewCellSeparatorStyle::none);
}

std::string SearchResultTableView::updateTimeText(const Value& book, std::int64_t now) {
  // A book without the field is passed on as a null time, leaving the wording for that case to
  // RankingRows.
  return RankingRows::updateAgeText(book.is_object() && book.contains("updatetime") ? book["updatetime"] : Value(),
                                    now);
}

bool SearchResultTableView::hasResults() const {
  // The pointer is tested first because the setter accepts a null one; a null, non-array or empty
  // value all lead to the no-result layout.
  return _searchResultArray && _searchResultArray->is_array() && !_searchResultArray->empty();
}

void SearchResultTableView::handleChangeButtonAction() {
  // The list owns this table, so the table holds it weakly to avoid a cycle; once the list is gone
  // the tap does nothing.
  if (auto list = _searchListVC.lock()) list->toRequestPrivateRecommend();
}

long SearchResultTableView::numberOfSectionsInTableView(ui::TableView& /*tableView*/) { return hasResults() ? 1 : 2; }

long SearchResultTableView::numberOfRowsInSection(ui::TableView& /*tableView*/, long section) {
  if (hasResults()) return static_cast<long>(_searchResultArray->size());
  // Section 0 is the single message row, present even while no recommendations have arrived.
  if (section == 0) return 1;
  return _privateRecommendArray.is_array() ? static_cast<long>(_privateRecommendArray.size()) : 0;
}

double SearchResultTableView::heightForRowAtIndexPath(ui::TableView& /*tableView*/,
                                                      const ui::IndexPath& /*indexPath*/) {
  return LIstCell::rowHeight();
}

double SearchResultTableView::heightForHeaderInSection(ui::TableView& /*tableView*/, long section) {
  return !hasResults() && section == 1 ? kResultHeaderHeight : 0;
}

std::shared_ptr<ui::View> SearchResultTableView::viewForHeaderInSection(ui::TableView& /*tableView*/, long section) {
  if (hasResults() || section != 1) return nullptr;
  const double width = RankingRows::screenWidth();
  auto header = ui::View::create({0, 0, width, kResultHeaderHeight});
  header->setBackgroundColor(graphics::Color::whiteColor());
  auto label = ui::Label::create({12, 0, width, kResultHeaderHeight});
  label->setText("您可能感兴趣的漫画");
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(graphics::Color::black());
  // The refresh button is a subview of this label, so the label has to accept touches for a tap to
  // reach the button.
  label->setUserInteractionEnabled(true);
  auto refresh = ui::Button::create({width - 40, 0, 30, 30});
  refresh->setImage(graphics::Image::named("icon_refresh"));
  refresh->setAccessibilityIdentifier("recommendRefresh");
  // The click handler holds the table weakly, so a button inside the table does not keep the table
  // alive.
  std::weak_ptr<SearchResultTableView> weakSelf = std::static_pointer_cast<SearchResultTableView>(sharedView());
  refresh->onClick = [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->handleChangeButtonAction();
  };
  label->addSubview(refresh);
  header->addSubview(label);
  return header;
}

std::string SearchResultTableView::noResultText() const {
  auto list = _searchListVC.lock();
  // Search mode names the typed word, the other modes the tag's name; if the list is gone the
  // quotes stay empty.
  const std::string word = !list ? "" : list->tagWayStr() == "1" ? list->searchStr() : list->nameStr();
  return "未找到与“" + word + "”相关的内容";
}

std::shared_ptr<ui::TableViewCell> SearchResultTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  // Message and book rows share one reuse identifier, so a cell may return from the other role.
  // Each branch therefore sets again what the other changes: hidden flags, title frame and title
  // line count.
  auto cell = std::dynamic_pointer_cast<LIstCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = LIstCell::create(kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->setBackgroundColor(graphics::Color::clear());
  if (!hasResults() && indexPath.section == 0) {
    for (const auto& view : {std::static_pointer_cast<ui::View>(cell->myImageView()),
                             std::static_pointer_cast<ui::View>(cell->rightTipView()),
                             std::static_pointer_cast<ui::View>(cell->myAuthorLabel()),
                             std::static_pointer_cast<ui::View>(cell->myChapterCountLabel()),
                             std::static_pointer_cast<ui::View>(cell->myUpdateTimeLabel()),
                             std::static_pointer_cast<ui::View>(cell->myDetailLabel())}) {
      view->setHidden(true);
    }
    cell->myTitleLabel()->setHidden(false);
    cell->myTitleLabel()->setFrame({20, 0, RankingRows::screenWidth() - 40, 120});
    cell->myTitleLabel()->setNumberOfLines(0);
    cell->myTitleLabel()->setText(noResultText());
    return cell;
  }
  const bool recommendation = !hasResults();
  fillBookRow(*cell, resultBookAt(recommendation ? _privateRecommendArray : *_searchResultArray, indexPath.row),
              recommendation);
  return cell;
}

void SearchResultTableView::fillBookRow(ui::TableViewCell& row, const Value& book, bool recommendation) {
  auto& cell = static_cast<LIstCell&>(row);
  for (const auto& view : {std::static_pointer_cast<ui::View>(cell.myImageView()),
                           std::static_pointer_cast<ui::View>(cell.rightTipView()),
                           std::static_pointer_cast<ui::View>(cell.myTitleLabel()),
                           std::static_pointer_cast<ui::View>(cell.myAuthorLabel()),
                           std::static_pointer_cast<ui::View>(cell.myChapterCountLabel()),
                           std::static_pointer_cast<ui::View>(cell.myUpdateTimeLabel()),
                           std::static_pointer_cast<ui::View>(cell.myDetailLabel())}) {
    view->setHidden(false);
  }
  const double width = RankingRows::screenWidth();
  const double cover = width * 210 / 750;
  // The text column is five lines high: title, author, chapter and two of description. At width
  // 375, cover is 105, 105 / 0.75 is 140, and a line is 140 / 7 = 20; the image is 66.15 by 88.2.
  // The rounding to one decimal comes before the division by 7.
  const double line = std::round(cover / 0.75 * 10) / 10 / 7;
  const double coverWidth = cover * 0.63;
  cell.myImageView()->setFrame({12, 8, coverWidth, cover / 0.75 * 0.63});
  UIImageViewWebImageClip::setImageWithURLStr(*cell.myImageView(), foundation::stringValue(book, "thumb"),
                                              graphics::Image::named("icon_cover"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              cell.myImageView()->frame().size);
  const double left = cell.myImageView()->frame().maxX() + 10;
  cell.myTitleLabel()->setNumberOfLines(1);
  cell.myTitleLabel()->setFrame({left, 8, 250, line});
  cell.myTitleLabel()->setText(foundation::stringValue(book, "title"));
  // Found books get 50 points less for the author than recommendations: at width 375, 198.85
  // against 248.85.
  cell.myAuthorLabel()->setFrame(
      {left, cell.myTitleLabel()->frame().maxY(), width - coverWidth - (recommendation ? 60 : 110), line});
  cell.myAuthorLabel()->setText(foundation::stringValue(book, "author"));
  cell.myChapterCountLabel()->setFrame({left, cell.myAuthorLabel()->frame().maxY(), (width - coverWidth) / 2, line});
  cell.myChapterCountLabel()->setText("已更新至 " + foundation::stringValue(book, "update_chapter_name"));
  const std::string time = updateTimeText(book, static_cast<std::int64_t>(foundation::RunLoop::main().now()));
  cell.myUpdateTimeLabel()->setText(time);
  // Measured after the text is set, since the width follows the wording. A 60 point text at width
  // 375 starts at 295 and ends 20 from the right edge, level with the chapter line.
  const double timeWidth = cell.myUpdateTimeLabel()->sizeThatFits({0, 0}).width;
  cell.myUpdateTimeLabel()->setFrame({width - 20 - timeWidth, cell.myChapterCountLabel()->frame().y(), timeWidth, line});
  cell.rightTipView()->setFrame({width - 10 - 69, cell.myAuthorLabel()->frame().y() + 3, 69, 17});
  // A missing status and an explicit null both become null, and the last argument tells badgeImage
  // whether a status was there at all.
  const Value status = book.is_object() && book.contains("status_bz") ? book["status_bz"] : Value();
  cell.rightTipView()->setImage(RankingRows::badgeImage(foundation::stringValue(status),
                                                        book.is_object() && book.contains("gx_type") ? book["gx_type"]
                                                                                                      : Value(),
                                                        !status.is_null()));
  cell.myDetailLabel()->setNumberOfLines(2);
  cell.myDetailLabel()->setFrame({left, cell.myChapterCountLabel()->frame().maxY(), width - 45 - coverWidth, line * 2});
  cell.myDetailLabel()->setText(foundation::stringValue(book, "description"));
}

void SearchResultTableView::openBook(const Value& book) {
  auto holder = UIViewViewController::getVC(*this);
  auto navigation = holder ? holder->navigationController() : nullptr;
  if (!navigation) return;
  // Only the text "0" counts as paged; a missing or different view_type opens the page with the
  // first argument true.
  const bool paged = foundation::stringValue(book, "view_type") == "0";
  auto screen =
      AppScreens::shared().comicDetailPage({!paged, foundation::stringValue(book, "bookid"), book});
  if (screen) navigation->pushViewController(screen, true);
}

void SearchResultTableView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (hasResults()) {
    openBook(resultBookAt(*_searchResultArray, indexPath.row));
    return;
  }
  if (indexPath.section == 0) return;
  // The first three recommendations report their position counted from 1, so row 0 sends
  // "搜索无结果兴趣点1"; later rows send the same events with no detail.
  if (indexPath.row < 3) {
    AnalyticsEvents::kp_eventPV(
        "event_notfind_view_interest_pv", "event_notfind_view_interest_uv",
        Value{{"点击搜索无结果页兴趣点", "搜索无结果兴趣点" + std::to_string(indexPath.row + 1)}});
  } else {
    AnalyticsEvents::kp_eventPV("event_notfind_view_interest_pv", "event_notfind_view_interest_uv", Value::object());
  }
  openBook(resultBookAt(_privateRecommendArray, indexPath.row));
}

void SearchResultTableView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  constexpr double kHeaderHeight = 40;
  const double offset = scrollView.contentOffset().y;
  // A pull below the top leaves the inset as it is.
  if (offset < 0) return;
  ui::EdgeInsets inset = scrollView.contentInset();
  // The inset cancels the offset up to 40, so offset 25 gives -25 and offset 300 gives -40;
  // scrolling back to 0 restores it. The other edges keep their values because the current inset
  // is read first.
  inset.top = -std::min(offset, kHeaderHeight);
  scrollView.setContentInset(inset);
}
