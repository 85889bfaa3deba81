/*
 * Lays out one table row with a fixed number of book slots, each a cover with a title below.
 * create calls instance, which builds every slot hidden; setValueWithArray then shows as many as
 * there are books. _books, _images and _labels share the slot index, and a tap uses it to find the
 * book for onSelectBook. All sizes are fractions of the screen width.
 */
#include "app/My/Personal/PersonalBookRowCell.h"

#include <algorithm>
#include <utility>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

double rowScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

std::shared_ptr<PersonalBookRowCell> PersonalBookRowCell::create(Kind kind, std::size_t slots,
                                                                 const std::string& reuseIdentifier) {
  std::shared_ptr<PersonalBookRowCell> cell(new PersonalBookRowCell(kind, slots, reuseIdentifier));
  cell->instance();
  return cell;
}

PersonalBookRowCell::PersonalBookRowCell(Kind kind, std::size_t slots, std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)), _kind(kind), _slots(slots) {}

// Shares what the margins and gaps leave among the slots. At a width of 360 the margin is 11 and
// the gap 10, so three slots get (360 - 22 - 20) / 3 = 106 each. _slots must be at least 1, as it
// is the divisor.
double PersonalBookRowCell::coverWidth() const {
  const double width = rowScreenWidth();
  const double margin = width / 32.72727272727273;
  const double gap = width / 36;
  return (width - 2 * margin - (static_cast<double>(_slots) - 1) * gap) / static_cast<double>(_slots);
}

double PersonalBookRowCell::coverHeight() const {
  // A comic cover 106 wide is about 141.3 high; a novel cover of the same width is 63.6.
  return _kind == Kind::comic ? coverWidth() * 4 / 3 : coverWidth() * 3 / 5;
}

// Runs once per cell, since each call would append another set of views.
void PersonalBookRowCell::instance() {
  setBackgroundColor(graphics::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const double width = rowScreenWidth();
  const double margin = width / 32.72727272727273;
  const double gap = width / 36;
  const double titleHeight = width / 10.285714285714286;
  _bgView = ui::View::create({0, 0, width, coverHeight() + titleHeight});
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  if (_kind == Kind::novel) CALayerShadow::createShadow(*_bgView->layer());
  contentView()->addSubview(_bgView);
  for (std::size_t slot = 0; slot < _slots; ++slot) {
    // With the numbers above, slots 0, 1 and 2 start at 11, 127 and 243.
    const double left = margin + static_cast<double>(slot) * (coverWidth() + gap);
    auto cover = ui::ImageView::create(ui::Rect{left, 0, coverWidth(), coverHeight()});
    cover->setContentMode(ui::ContentMode::scaleAspectFill);
    cover->setClipsToBounds(true);
    cover->setUserInteractionEnabled(true);
    cover->setHidden(true);
    cover->addGestureRecognizer(ui::TapGestureRecognizer::create([this, slot](ui::GestureRecognizer&) {
      // The book is looked up at the time of the tap, so a reused cell reports the book it shows
      // now.
      if (slot < _books.size() && onSelectBook) onSelectBook(_books[slot]);
    }));
    _bgView->addSubview(cover);
    _images.push_back(cover);
    auto title = ui::Label::create({left, coverHeight(), coverWidth(), titleHeight});
    title->setFont(graphics::Font::systemFont(11));
    title->setTextColor(graphics::Color::hex(0x686868));
    title->setHidden(true);
    _bgView->addSubview(title);
    _labels.push_back(title);
  }
}

void PersonalBookRowCell::setValueWithArray(const std::vector<foundation::Value>& books) {
  // Books beyond the slot count are dropped: five books in a three-slot row keep the first three.
  _books.assign(books.begin(), books.begin() + static_cast<long>(std::min(books.size(), _slots)));
  _bgView->setHidden(books.empty());
  const auto placeholder = graphics::Image::named("icon_cover");
  for (std::size_t slot = 0; slot < _slots; ++slot) {
    const bool shown = slot < _books.size();
    // Both states are set on each call, because a reused cell may have shown more or fewer books
    // before.
    _images[slot]->setHidden(!shown);
    _labels[slot]->setHidden(!shown);
    if (!shown) continue;
    const foundation::Value& book = _books[slot];
    UIImageViewWebImageClip::setImageWithURLStr(*_images[slot], foundation::stringValue(book, "thumb"), placeholder, 4,
                                                0.5, graphics::Color::hex(0xd5d4d7), {coverWidth(), coverHeight()});
    _labels[slot]->setText(foundation::stringValue(book, "title"));
    _images[slot]->setAccessibilityIdentifier(_accessibilityPrefix + "." + foundation::stringValue(book, "bookid"));
    _images[slot]->setAccessibilityLabel(foundation::stringValue(book, "title"));
  }
}

// Works from the list passed in, not from _books, so the height can be asked before the cell is
// filled. An empty list collapses the row to 0.
double PersonalBookRowCell::heightForRowWithArray(const std::vector<foundation::Value>& books) const {
  if (books.empty()) return 0;
  return coverHeight() + rowScreenWidth() / 10.285714285714286 + bottomInset();
}

// Reads the covers' own hidden flags, so it gives 0 before the first fill.
std::size_t PersonalBookRowCell::visibleCoverCount() const {
  return static_cast<std::size_t>(std::count_if(_images.begin(), _images.end(), [](const auto& cover) { return !cover->isHidden(); }));
}
