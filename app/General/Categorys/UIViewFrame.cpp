/*
 * Reads and changes single parts of a view's frame. Most setters go through changeFrame, which
 * copies the frame, edits the copy and sets it back whole; the centre setters use the view's
 * center instead. No state is kept between calls.
 */
#include "app/General/Categorys/UIViewFrame.h"

#include "platform/ui/View.h"

using foundation::Point;
using foundation::Rect;
using foundation::Size;

namespace {

// The change gets the frame by reference and edits it in place. The view sees one setFrame call,
// however many fields were edited.
template <class Change>
void changeFrame(ui::View& view, Change change) {
  Rect frame = view.frame();
  change(frame);
  view.setFrame(frame);
}

}  // namespace

double UIViewFrame::x(const ui::View& view) { return view.frame().origin.x; }

void UIViewFrame::setX(ui::View& view, double value) {
  changeFrame(view, [&](Rect& frame) { frame.origin.x = value; });
}

double UIViewFrame::y(const ui::View& view) { return view.frame().origin.y; }

void UIViewFrame::setY(ui::View& view, double value) {
  changeFrame(view, [&](Rect& frame) { frame.origin.y = value; });
}

double UIViewFrame::right(const ui::View& view) { return view.frame().origin.x + view.frame().size.width; }

void UIViewFrame::setRight(ui::View& view, double value) {
  // Right edge 200 with width 50 gives x = 150. Set the width first when both change, since a
  // later setWidth moves the right edge.
  changeFrame(view, [&](Rect& frame) { frame.origin.x = value - frame.size.width; });
}

double UIViewFrame::bottom(const ui::View& view) { return view.frame().origin.y + view.frame().size.height; }

void UIViewFrame::setBottom(ui::View& view, double value) {
  // Bottom 300 with height 40 gives y = 260.
  changeFrame(view, [&](Rect& frame) { frame.origin.y = value - frame.size.height; });
}

double UIViewFrame::width(const ui::View& view) { return view.frame().size.width; }

void UIViewFrame::setWidth(ui::View& view, double value) {
  changeFrame(view, [&](Rect& frame) { frame.size.width = value; });
}

double UIViewFrame::height(const ui::View& view) { return view.frame().size.height; }

void UIViewFrame::setHeight(ui::View& view, double value) {
  // The top stays, so the bottom edge and the centre move.
  changeFrame(view, [&](Rect& frame) { frame.size.height = value; });
}

double UIViewFrame::centerX(const ui::View& view) { return view.center().x; }

// The other coordinate is read back and passed along unchanged.
void UIViewFrame::setCenterX(ui::View& view, double value) { view.setCenter({value, view.center().y}); }

double UIViewFrame::centerY(const ui::View& view) { return view.center().y; }

void UIViewFrame::setCenterY(ui::View& view, double value) { view.setCenter({view.center().x, value}); }

Point UIViewFrame::origin(const ui::View& view) { return view.frame().origin; }

void UIViewFrame::setOrigin(ui::View& view, Point value) {
  changeFrame(view, [&](Rect& frame) { frame.origin = value; });
}

Size UIViewFrame::size(const ui::View& view) { return view.frame().size; }

// Sets the frame twice, width first, and the origin stays in place.
void UIViewFrame::setSize(ui::View& view, Size value) {
  setWidth(view, value.width);
  setHeight(view, value.height);
}
