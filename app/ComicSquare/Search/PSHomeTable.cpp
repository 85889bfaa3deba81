/*
 * Lays out the search home list in four fixed sections: hot words, themes, stars and stored words.
 * Row heights and cell contents are both computed from the arrays the owner sets, so a reload
 * after setting them brings everything up to date. The hot-word buttons and the two strips are
 * built once, kept by the table and moved into whichever cell is handed out. Picked hot words and
 * stored words leave through the same callback.
 */
#include "app/ComicSquare/Search/PSHomeTable.h"

#include <algorithm>

#include "app/ComicSquare/PlazaScreen.h"
#include "app/ComicSquare/Search/PlazaSearchModel.h"
#include "app/ComicSquare/Search/SearchCell.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/ComicSquare/View/PlazaHorizontalView.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr const char* kHomeHotIdentifier = "HotSearch";
constexpr const char* kHomeThemeIdentifier = "theme";
constexpr const char* kHomeStarIdentifier = "dashen";
constexpr const char* kHomeHistoryIdentifier = "history";
// The position is the section number used in the switches below, and the array's size is the
// number of sections.
constexpr std::array<const char*, 4> kHomeSectionTitles{"  热门搜索:", "  推荐圈子:", "  推荐大神:", "  历史记录:"};
constexpr double kHotWordGap = 10;
// Used for measuring only. The button titles are set at 12, so each frame is roomier than its
// text.
constexpr double kHotWordFontSize = 14;

// In proportion to the screen: a width of 360 gives 98.
double homeStripRowHeight() { return plazaScreenWidth() * 49 / 180; }

}  // namespace

PSHomeTable::PSHomeTable(const ui::Rect& frame) : ui::TableView(frame, ui::TableViewStyle::plain) {}

// Call only once a shared_ptr owns the table, since shared_from_this depends on it. The first
// three sections get plain cells that are filled with subviews later; stored words use SearchCell.
void PSHomeTable::setup() {
  for (const char* identifier : {kHomeHotIdentifier, kHomeThemeIdentifier, kHomeStarIdentifier}) {
    registerCell(identifier, [](const std::string& id) -> std::shared_ptr<ui::TableViewCell> {
      auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, id);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
      return cell;
    });
  }
  registerClass<SearchCell>(kHomeHistoryIdentifier);
  auto self = std::static_pointer_cast<PSHomeTable>(shared_from_this());
  setDataSource(self);
  setDelegate(self);
}

// Places words left to right and wraps when one would cross the right margin. At width 320 the
// limit is 310: words 100 wide and 17 high start at x 10 and 120, and the third would end at 330,
// so it moves to x 10, y 10 + 17 + 10 = 37. A word wider than the line takes a line of its own and
// is not shortened.
std::vector<ui::Rect> PSHomeTable::hotWordFrames(const std::vector<std::string>& words, double screenWidth) {
  std::vector<ui::Rect> frames;
  const auto font = graphics::Font::systemFont(kHotWordFontSize);
  double x = kHotWordGap;
  double y = kHotWordGap;
  const std::size_t shown = std::min(words.size(), kHotButtonCount);
  for (std::size_t index = 0; index < shown; ++index) {
    const auto size = graphics::TextMeasure::boundingSize(
        words[index], font, {graphics::TextMeasure::kUnbounded, graphics::TextMeasure::kUnbounded});
    if (x + size.width > screenWidth - kHotWordGap) {
      y += size.height + kHotWordGap;
      x = kHotWordGap;
    }
    frames.push_back(ui::Rect{x, y, size.width, size.height});
    x += size.width + kHotWordGap;
  }
  return frames;
}

// Frames are in reading order, so the last one lies on the lowest line. If it starts at y 37 and
// is 17 high, the row is 64 high.
double PSHomeTable::hotRowHeight(const std::vector<ui::Rect>& frames) {
  if (frames.empty()) return kEmptyHotRowHeight;
  return frames.back().maxY() + kHotWordGap;
}

std::vector<std::string> PSHomeTable::hotWords() const {
  std::vector<std::string> words;
  // A null entry becomes an empty word instead of being skipped, so positions still match
  // _hotSearArray.
  for (const auto& hot : _hotSearArray) words.push_back(hot ? hot->name : std::string());
  return words;
}

// Takes the word stored in userInfo at the last refill, so the tag needs no mapping back to the
// array.
void PSHomeTable::hotButtonClick(const ui::Control& button) {
  if (_searchBlock) _searchBlock(foundation::stringValue(button.userInfo(), "text"));
}

long PSHomeTable::numberOfSectionsInTableView(ui::TableView&) { return static_cast<long>(kHomeSectionTitles.size()); }

long PSHomeTable::numberOfRowsInSection(ui::TableView&, long section) {
  // The first three sections keep their single row even when their lists are empty; only the
  // stored words vary in number.
  return section == 3 ? static_cast<long>(_historyArray.size()) : 1;
}

std::shared_ptr<ui::TableViewCell> PSHomeTable::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                      const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case 0: {
      auto cell = tableView.dequeueReusableCell(kHomeHotIdentifier, indexPath);
      reloadHotSearchWithFrameArray(*cell);
      return cell;
    }
    case 1: {
      auto cell = tableView.dequeueReusableCell(kHomeThemeIdentifier, indexPath);
      showStrip(*cell, 0);
      return cell;
    }
    case 2: {
      auto cell = tableView.dequeueReusableCell(kHomeStarIdentifier, indexPath);
      showStrip(*cell, 1);
      return cell;
    }
    default: {
      auto cell = std::static_pointer_cast<SearchCell>(tableView.dequeueReusableCell(kHomeHistoryIdentifier, indexPath));
      const auto row = static_cast<std::size_t>(indexPath.row);
      cell->contentLabel()->setText(row < _historyArray.size() ? _historyArray[row]->content : std::string());
      cell->setCellType(false);
      cell->setAccessibilityIdentifier("plazaHistoryRow" + std::to_string(indexPath.row));
      return cell;
    }
  }
}

// Creates the twelve buttons on the first call and afterwards only moves and refills them. The
// first slot stands for all, because the loop fills the whole array at once.
void PSHomeTable::reloadHotSearchWithFrameArray(ui::TableViewCell& cell) {
  if (!_hotSearButtons[0]) {
    for (std::size_t index = 0; index < kHotButtonCount; ++index) {
      auto button = ui::Button::create(ui::Rect{});
      button->setTag(kFirstHotButtonTag + static_cast<long>(index));
      button->titleLabel()->setFont(graphics::Font::systemFont(12));
      button->setTitleColor(UIColorUtilitys::changeColorToRGB("b9b8b8"));
      button->setAccessibilityIdentifier("plazaHotWord" + std::to_string(index));
      // The table owns the buttons, so a strong reference to the table in this handler would form
      // a cycle; hence the weak one.
      button->addTarget(ui::ControlEvents::touchUpInside,
                        foundation::guard(weak_from_this(), [this](ui::Control& sender) { hotButtonClick(sender); }));
      _hotSearButtons[index] = button;
    }
  }
  const auto words = hotWords();
  const auto frames = hotWordFrames(words, plazaScreenWidth());
  for (std::size_t index = 0; index < kHotButtonCount; ++index) {
    const auto& button = _hotSearButtons[index];
    // The buttons follow the row's cell when the table hands out another one.
    cell.contentView()->addSubview(button);
    // Buttons left over from a longer list must be hidden: with five words, buttons 5 to 11 still
    // carry earlier state.
    if (index >= frames.size()) {
      button->setHidden(true);
      continue;
    }
    button->setFrame(frames[index]);
    button->setTitle(words[index]);
    button->userInfo() = foundation::Value{{"text", words[index]}};
    button->setHidden(false);
  }
}

// stripSection is 0 for themes and 1 for stars, one less than the table section. The slot is a
// reference, so the strip created on first use is stored in its member and reused after that.
void PSHomeTable::showStrip(ui::TableViewCell& cell, long stripSection) {
  auto& slot = stripSection == 0 ? _themeView : _workView;
  if (!slot) {
    slot = PlazaHorizontalView::create();
    slot->setSection(stripSection);
    slot->titleView()->setHidden(true);
  }
  cell.contentView()->addSubview(slot);
  slot->setContentoffSet(10);
  slot->setFrame(ui::Rect{0, 0, cell.bounds().width(), cell.bounds().height()});
  // Each entry fills one of its two pointers and leaves the other null. The list is rebuilt on
  // each call, so new arrays appear with the next reload.
  std::vector<PlazaHorizontalView::Entry> entries;
  if (stripSection == 0) {
    for (const auto& theme : _themeArray) entries.push_back({theme, nullptr});
  } else {
    for (const auto& star : _workArray) entries.push_back({nullptr, star});
  }
  slot->setDataArray(entries);
}

double PSHomeTable::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case 0:
      // Measured with the same words and width as the buttons' frames, so the row encloses them.
      // Change both calls together.
      return hotRowHeight(hotWordFrames(hotWords(), plazaScreenWidth()));
    case 1:
    case 2:
      return homeStripRowHeight();
    default:
      return SearchCell::kRowHeight;
  }
}

double PSHomeTable::heightForHeaderInSection(ui::TableView&, long) { return kHeaderHeight; }

std::shared_ptr<ui::View> PSHomeTable::viewForHeaderInSection(ui::TableView&, long section) {
  auto label = ui::Label::create(ui::Rect{0, 0, bounds().width(), 21});
  label->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffe599"));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("6c6b6b"));
  label->setFont(graphics::Font::systemFont(12));
  label->setTextAlignment(graphics::TextAlignment::left);
  if (section >= 0 && section < static_cast<long>(kHomeSectionTitles.size())) {
    label->setText(kHomeSectionTitles[static_cast<std::size_t>(section)]);
  }
  return label;
}

void PSHomeTable::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Only stored words are picked by row; hot words report through their buttons.
  if (indexPath.section != 3) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (_searchBlock && row < _historyArray.size()) _searchBlock(_historyArray[row]->content);
}

void PSHomeTable::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The section titles scroll away with the content instead of sticking.
  const double y = scrollView.contentOffset().y;
  // While the list is pulled down past its top the inset stays as it is. Otherwise the negative
  // inset follows the offset up to the header's height: y 12 gives -12, y 50 gives -20.
  if (y < 0) return;
  scrollView.setContentInset(ui::EdgeInsets{-std::min(y, kScrollAwayLimit), 0, 0, 0});
}
