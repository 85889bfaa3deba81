/*
 * Builds a column of row views per component, each in its own scroll view, and turns the offset a
 * wheel rests at into a selected row. Loading is lazy: setting a data source or delegate only
 * drops _loaded, and the next layout pass or query rebuilds through ensureLoaded(). Wheels must be
 * placed before their rows are built, because rows take their width and insets from the scroll
 * view's bounds. A finished spin travels from the Wheel to wheelDidSettle(), which stores the row
 * and tells the delegate.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

double PickerViewDelegate::rowHeightForComponent(PickerView& /*pickerView*/, long /*component*/) {
  return PickerView::kDefaultRowHeight;
}

// One component: a vertical scroll view of rows whose offsets snap so a
// row sits in the middle band.
class PickerView::Wheel : public ScrollViewDelegate {
 public:
  Wheel(std::weak_ptr<PickerView> picker, long component) : _picker(std::move(picker)), _component(component) {
    scrollView = ScrollView::create();
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setAlwaysBounceVertical(true);
    scrollView->setDecelerationRate(ScrollPhysics::kFastDecelerationRate);
    scrollView->setBackgroundColor(graphics::Color::clear());
  }

  // Space above row 0 that puts it in the middle: a wheel 216 high with rows of 32 gives 92, so
  // row 0 rests at offset -92 and row 3 at 4. It is 0 when the wheel is lower than one row.
  double insetTop() const { return std::max(0.0, (scrollView->bounds().height() - rowHeight) / 2); }
  double offsetForRow(long row) const { return static_cast<double>(row) * rowHeight - insetTop(); }
  // Inverse of offsetForRow(), rounded to the nearest row: with an inset of 92 and rows of 32,
  // offset 10 gives 102 / 32, which is row 3. Offsets past either end give the first or last row,
  // and -1 means there is no row to pick.
  long rowAtOffset(double offset) const {
    if (rows.empty() || rowHeight <= 0) return -1;
    long row = std::lround((offset + insetTop()) / rowHeight);
    return std::clamp(row, 0L, static_cast<long>(rows.size()) - 1);
  }

  // Moves the point where the scroll will come to rest onto a row, so the wheel slows down into
  // place instead of jumping afterwards. With rows of 32 and an inset of 92, a target of 10
  // becomes 4.
  void scrollViewWillEndDragging(ScrollView&, Point, Point* target) override {
    long row = rowAtOffset(target->y);
    if (row >= 0) target->y = offsetForRow(row);
  }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    // While the wheel still coasts its offset is not final, so settling then waits for
    // scrollViewDidEndDecelerating().
    if (!decelerate) settle();
  }
  void scrollViewDidEndDecelerating(ScrollView&) override { settle(); }

  void settle() {
    if (auto picker = _picker.lock()) picker->wheelDidSettle(_component);
  }

  std::shared_ptr<ScrollView> scrollView;
  std::vector<std::shared_ptr<View>> rows;
  double rowHeight = kDefaultRowHeight;
  // -1 until the component has rows; buildComponent() carries it over from one rebuild to the
  // next.
  long selected = -1;

 private:
  // Weak because the picker owns its wheels; a strong pointer back would keep both alive for good.
  std::weak_ptr<PickerView> _picker;
  long _component;
};

std::shared_ptr<PickerView> PickerView::create(const Rect& frame) {
  Rect sized = frame;
  if (sized.height() == 0) sized.size.height = kDefaultHeight;
  return std::shared_ptr<PickerView>(new PickerView(sized));
}

PickerView::PickerView(const Rect& frame) : View(frame) {
  setBackgroundColor(graphics::Color::whiteColor());
  setClipsToBounds(true);
}

PickerView::~PickerView() = default;

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
  _dataSource = std::move(dataSource);
  // Only marks the content as stale, so setting the data source and the delegate one after the
  // other costs a single reload.
  _loaded = false;
  setNeedsLayout();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
  _delegate = std::move(delegate);
  _loaded = false;
  setNeedsLayout();
}

double PickerView::rowHeight(long component) {
  auto d = delegate();
  double height = d ? d->rowHeightForComponent(*this, component) : kDefaultRowHeight;
  // A height of zero or less falls back to the default, since rowAtOffset() divides by it.
  return height > 0 ? height : kDefaultRowHeight;
}

void PickerView::ensureLoaded() {
  if (!_loaded) reloadAllComponents();
}

void PickerView::reloadAllComponents() {
  // Set before the callbacks below, so that a data source or delegate which queries the picker
  // does not start another reload through ensureLoaded().
  _loaded = true;
  auto ds = dataSource();
  long components = ds ? std::max(0L, ds->numberOfComponentsInPickerView(*this)) : 0;
  // Surplus wheels go from the back and new ones are added there, so the wheels that stay keep
  // their index and their selected row.
  while (static_cast<long>(_wheels.size()) > components) {
    _wheels.back()->scrollView->removeFromSuperview();
    _wheels.pop_back();
  }
  std::weak_ptr<PickerView> weak = std::static_pointer_cast<PickerView>(sharedView());
  while (static_cast<long>(_wheels.size()) < components) {
    auto wheel = std::make_shared<Wheel>(weak, static_cast<long>(_wheels.size()));
    wheel->scrollView->setDelegate(wheel);
    addSubview(wheel->scrollView);
    _wheels.push_back(wheel);
  }
  placeWheels();
  for (long c = 0; c < components; ++c) buildComponent(c);
}

void PickerView::reloadComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(_wheels.size())) return;
  buildComponent(component);
}

// Rebuilds the rows of one wheel, offering the view already shown at each index for reuse, then
// drops the views no longer used and brings the selection back into range. The index must be
// valid; callers check it.
void PickerView::buildComponent(long component) {
  auto& wheel = *_wheels[static_cast<std::size_t>(component)];
  auto ds = dataSource();
  auto d = delegate();
  long rows = ds ? std::max(0L, ds->numberOfRowsInComponent(*this, component)) : 0;
  wheel.rowHeight = rowHeight(component);
  double width = wheel.scrollView->bounds().width();
  std::vector<std::shared_ptr<View>> views;
  views.reserve(static_cast<std::size_t>(rows));
  for (long r = 0; r < rows; ++r) {
    std::shared_ptr<View> previous =
        r < static_cast<long>(wheel.rows.size()) ? wheel.rows[static_cast<std::size_t>(r)] : nullptr;
    std::shared_ptr<View> view = d ? d->viewForRow(*this, r, component, previous) : nullptr;
    if (!view) {
      // The cast yields null for a missing previous view or one that is no label, and a fresh
      // label is made then.
      auto label = std::dynamic_pointer_cast<Label>(previous);
      if (!label) label = Label::create(Rect());
      label->setFont(graphics::Font::systemFont(21));
      label->setTextAlignment(graphics::TextAlignment::center);
      label->setText(d ? d->titleForRow(*this, r, component) : std::string());
      view = label;
    }
    view->setFrame(Rect(0, static_cast<double>(r) * wheel.rowHeight, width, wheel.rowHeight));
    views.push_back(view);
  }
  // Compares by identity and not by index, because the delegate may hand back an old view for a
  // different row.
  for (const auto& old : wheel.rows) {
    if (std::find(views.begin(), views.end(), old) == views.end()) old->removeFromSuperview();
  }
  for (const auto& view : views) {
    if (view->superview() != wheel.scrollView) wheel.scrollView->addSubview(view);
  }
  wheel.rows = std::move(views);
  wheel.scrollView->setContentSize({width, static_cast<double>(rows) * wheel.rowHeight});
  // The same inset above and below lets the first and last rows reach the middle: five rows of 32
  // in a height of 216 rest at offsets from -92 to 36.
  double inset = wheel.insetTop();
  wheel.scrollView->setContentInset({inset, 0, inset, 0});
  // A new wheel goes from -1 to row 0, and a selection of 7 becomes 4 when only five rows are
  // left. The delegate is not told of either change.
  long selected = rows == 0 ? -1 : std::clamp(wheel.selected, 0L, rows - 1);
  wheel.selected = selected;
  if (selected >= 0) wheel.scrollView->setContentOffset({0, wheel.offsetForRow(selected)});
}

// Lays the wheels side by side at full height. Components without a positive width share what the
// fixed ones leave: 320 points with widths 100, 0 and 0 give 110 to each of the last two. The
// share is 0 when the fixed widths already fill the picker.
void PickerView::placeWheels() {
  if (_wheels.empty()) return;
  auto d = delegate();
  Rect bounds = this->bounds();
  std::vector<double> widths;
  double fixed = 0;
  long flexible = 0;
  for (long c = 0; c < static_cast<long>(_wheels.size()); ++c) {
    double width = d ? d->widthForComponent(*this, c) : 0;
    widths.push_back(width);
    if (width > 0) {
      fixed += width;
    } else {
      ++flexible;
    }
  }
  double share = flexible > 0 ? std::max(0.0, bounds.width() - fixed) / static_cast<double>(flexible) : 0;
  double x = 0;
  for (std::size_t c = 0; c < _wheels.size(); ++c) {
    double width = widths[c] > 0 ? widths[c] : share;
    _wheels[c]->scrollView->setFrame(Rect(x, 0, width, bounds.height()));
    x += width;
  }
}

void PickerView::layoutSubviews() {
  View::layoutSubviews();
  ensureLoaded();
  Size before = _wheels.empty() ? Size{} : _wheels.front()->scrollView->bounds().size;
  placeWheels();
  Size after = _wheels.empty() ? Size{} : _wheels.front()->scrollView->bounds().size;
  // Rebuilding asks the delegate for every row again, so it runs only when the first wheel's size
  // has changed.
  if (before != after) {
    for (long c = 0; c < static_cast<long>(_wheels.size()); ++c) buildComponent(c);
  }
}

long PickerView::numberOfComponents() {
  ensureLoaded();
  return static_cast<long>(_wheels.size());
}

long PickerView::numberOfRowsInComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(_wheels.size())) return 0;
  return static_cast<long>(_wheels[static_cast<std::size_t>(component)]->rows.size());
}

long PickerView::selectedRowInComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(_wheels.size())) return -1;
  return _wheels[static_cast<std::size_t>(component)]->selected;
}

void PickerView::selectRow(long row, long component, bool animated) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(_wheels.size())) return;
  auto& wheel = *_wheels[static_cast<std::size_t>(component)];
  if (row < 0 || row >= static_cast<long>(wheel.rows.size())) return;
  // Stored before the scroll starts, so a wheel that settles on this row finds nothing changed and
  // the delegate stays silent.
  wheel.selected = row;
  wheel.scrollView->setContentOffset({0, wheel.offsetForRow(row)}, animated);
}

std::shared_ptr<View> PickerView::viewForRow(long row, long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(_wheels.size())) return nullptr;
  auto& rows = _wheels[static_cast<std::size_t>(component)]->rows;
  if (row < 0 || row >= static_cast<long>(rows.size())) return nullptr;
  return rows[static_cast<std::size_t>(row)];
}

std::shared_ptr<ScrollView> PickerView::wheelForComponent(long component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<long>(_wheels.size())) return nullptr;
  return _wheels[static_cast<std::size_t>(component)]->scrollView;
}

void PickerView::wheelDidSettle(long component) {
  if (component < 0 || component >= static_cast<long>(_wheels.size())) return;
  auto& wheel = *_wheels[static_cast<std::size_t>(component)];
  long row = wheel.rowAtOffset(wheel.scrollView->contentOffset().y);
  // Coming back to the row already selected is no change, and an empty wheel gives -1.
  if (row < 0 || row == wheel.selected) return;
  wheel.selected = row;
  // Keeps the picker alive through the callback, in which the delegate may let go of it.
  auto protector = sharedView();
  if (auto d = delegate()) d->didSelectRow(*this, row, component);
}

Size PickerView::sizeThatFits(Size size) const { return {size.width, kDefaultHeight}; }

void PickerView::draw(graphics::DrawingContext& context, const Rect& /*rect*/) const {
  if (!_showsSelectionIndicator || _wheels.empty()) return;
  // The first wheel's row height sets the band for the whole picker: 32 in a height of 216 puts
  // the lines at 92 and 123.5.
  double height = _wheels.front()->rowHeight;
  double top = (bounds().height() - height) / 2;
  graphics::Color line = graphics::Color::hex(0xd6d6d6);
  context.fillRect(Rect(0, top, bounds().width(), 0.5), line);
  context.fillRect(Rect(0, top + height - 0.5, bounds().width(), 0.5), line);
}

}  // namespace ui
