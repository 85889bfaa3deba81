/*
 * Turns the constraints of a superview's direct subviews into frames, one view at a time. apply
 * orders the constrained siblings so that referenced ones come first; solve then works out x and
 * width, then y and height, and writes them with setFrame. For each axis the equalities are
 * settled first and the result is then bent to each inequality in turn. Later views read the
 * frames just set on earlier ones, so the order affects the outcome.
 */
#include "platform/ui/ConstraintLayout.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/ui/Constraint.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

enum class Axis { horizontal, vertical };

Axis axisOf(LayoutAttribute attribute) {
  switch (attribute) {
    case LayoutAttribute::top:
    case LayoutAttribute::bottom:
    case LayoutAttribute::height:
    case LayoutAttribute::centerY:
      return Axis::vertical;
    default:
      return Axis::horizontal;
  }
}

// 0: leading edge, 1: trailing edge, 2: centre, 3: length.
int slotOf(LayoutAttribute attribute) {
  switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
    case LayoutAttribute::top:
      return 0;
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
    case LayoutAttribute::bottom:
      return 1;
    case LayoutAttribute::centerX:
    case LayoutAttribute::centerY:
      return 2;
    default:
      return 3;
  }
}

double valueOf(const Rect& rect, LayoutAttribute attribute) {
  switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
      return rect.minX();
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
      return rect.maxX();
    case LayoutAttribute::top:
      return rect.minY();
    case LayoutAttribute::bottom:
      return rect.maxY();
    case LayoutAttribute::width:
      return rect.width();
    case LayoutAttribute::height:
      return rect.height();
    case LayoutAttribute::centerX:
      return rect.midX();
    case LayoutAttribute::centerY:
      return rect.midY();
  }
  return 0;
}

// A view's rectangle in the superview's content coordinates.
Rect rectIn(const View& view, const View& superview, const Rect& self, const View& solving) {
  // The superview's rectangle starts at 0, 0 whatever its bounds origin is, so a shifted origin
  // does not move the targets.
  if (&view == &superview) return Rect(0, 0, superview.bounds().width(), superview.bounds().height());
  // The view being solved is read from the rectangle worked out so far, because its own frame is
  // not written until solve ends.
  if (&view == &solving) return self;
  if (view.superview().get() == &superview) return view.frame();
  return view.convertRect(view.bounds(), &superview);
}

// The number the constraint asks for, or nullopt when its second view is gone.
std::optional<double> target(const Constraint& constraint, const View& superview, const Rect& self,
                             const View& solving) {
  // A size without a second view keeps base 0, so its constant stands alone and the multiplier has
  // no effect. An edge starts from the superview's same edge: right with constant -20 in a 320
  // wide superview gives 320 * 1 - 20 = 300.
  double base = 0;
  if (constraint.hasSecondView()) {
    auto second = constraint.second();
    if (!second) return std::nullopt;
    base = valueOf(rectIn(*second, superview, self, solving), constraint.secondAttribute());
  } else if (slotOf(constraint.firstAttribute()) != 3) {
    base = valueOf(rectIn(superview, superview, self, solving), constraint.firstAttribute());
  }
  return base * constraint.multiplier() + constraint.constant();
}

struct AxisSolution {
  double position;
  double length;
};

// Keeps one equality per slot, derives a length and then a position from them, and corrects both
// for the inequalities. A negative intrinsic means the view has no natural length on this axis.
AxisSolution solveAxis(View& view, const View& superview, Axis axis, const Rect& current, double intrinsic) {
  std::optional<double> equal[4];
  double equalPriority[4] = {-1, -1, -1, -1};
  std::vector<const Constraint*> inequalities;
  for (const auto& constraint : view.constraints()) {
    if (axisOf(constraint->firstAttribute()) != axis) continue;
    if (constraint->relation() != LayoutRelation::equal) {
      inequalities.push_back(constraint.get());
      continue;
    }
    auto value = target(*constraint, superview, current, view);
    if (!value) continue;
    int slot = slotOf(constraint->firstAttribute());
    // The highest priority wins a slot; on a tie the later constraint replaces the earlier one.
    if (constraint->priority() >= equalPriority[slot]) {
      equal[slot] = value;
      equalPriority[slot] = constraint->priority();
    }
  }
  double currentPosition = axis == Axis::horizontal ? current.x() : current.y();
  double currentLength = axis == Axis::horizontal ? current.width() : current.height();

  auto& lead = equal[0];
  auto& trail = equal[1];
  auto& middle = equal[2];
  auto& size = equal[3];
  double length = currentLength;
  // An explicit size beats any pair of positions. Lead 20 with trail 300 gives 280, and lead 20
  // with middle 160 gives 2 * 140 = 280. With neither, the intrinsic length is used, then the
  // current one.
  if (size) {
    length = *size;
  } else if (lead && trail) {
    length = *trail - *lead;
  } else if (lead && middle) {
    length = 2 * (*middle - *lead);
  } else if (trail && middle) {
    length = 2 * (*trail - *middle);
  } else if (intrinsic >= 0) {
    length = intrinsic;
  }
  // Reads length by reference, so calling it again after a length change keeps the same anchor
  // fixed. Lead comes first: when lead, trail and size are all set, trail has no say.
  auto place = [&] {
    if (lead) return *lead;
    if (trail) return *trail - length;
    if (middle) return *middle - length / 2;
    return currentPosition;
  };
  double position = place();

  // Inequalities run in stored order without regard to priority, and an earlier one is not checked
  // again after a later one moves the view.
  for (const Constraint* constraint : inequalities) {
    Rect now = axis == Axis::horizontal ? Rect(position, current.y(), length, current.height())
                                        : Rect(current.x(), position, current.width(), length);
    auto value = target(*constraint, superview, now, view);
    if (!value) continue;
    int slot = slotOf(constraint->firstAttribute());
    double actual = slot == 0 ? position : slot == 1 ? position + length : slot == 2 ? position + length / 2 : length;
    bool atLeast = constraint->relation() == LayoutRelation::greaterThanOrEqual;
    bool violated = atLeast ? actual < *value : actual > *value;
    if (!violated) continue;
    switch (slot) {
      case 3:
        length = *value;
        position = place();
        break;
      case 1:
        // A pinned leading edge stays put and the length changes; otherwise the view slides with
        // its length kept.
        if (lead) {
          length = *value - position;
        } else {
          position = *value - length;
        }
        break;
      case 0:
        // With a pinned trailing edge the length must change before position is overwritten:
        // position 10, length 100 and value 30 give length 80, so the end stays at 110.
        if (trail) length = position + length - *value;
        position = *value;
        break;
      case 2:
        position = *value - length / 2;
        break;
    }
  }
  // Crossed edges, such as lead 50 and trail 30, give a negative length, which becomes 0.
  return {position, std::max(0.0, length)};
}

bool refersToSelf(const View& view, Axis axis) {
  for (const auto& constraint : view.constraints()) {
    if (axisOf(constraint->firstAttribute()) == axis && constraint->second().get() == &view) return true;
  }
  return false;
}

void solve(View& view, const View& superview) {
  Rect frame(view.center().x - view.bounds().width() / 2, view.center().y - view.bounds().height() / 2,
             view.bounds().width(), view.bounds().height());
  Size intrinsic = view.intrinsicContentSize();
  AxisSolution horizontal = solveAxis(view, superview, Axis::horizontal, frame, intrinsic.width);
  // The vertical pass sees the new width, so a height of 0.5 times the view's own width follows in
  // the same pass.
  frame = Rect(horizontal.position, frame.y(), horizontal.length, frame.height());
  AxisSolution vertical = solveAxis(view, superview, Axis::vertical, frame, intrinsic.height);
  frame = Rect(frame.x(), vertical.position, frame.width(), vertical.length);
  // A width tied to the view's own height was first computed from the old height, so the
  // horizontal axis is solved again now that the height is known.
  if (refersToSelf(view, Axis::horizontal)) {
    horizontal = solveAxis(view, superview, Axis::horizontal, frame, intrinsic.width);
    frame = Rect(horizontal.position, frame.y(), horizontal.length, frame.height());
  }
  view.setFrame(frame);
}

}  // namespace

void ConstraintLayout::apply(View& superview) {
  std::vector<View*> constrained;
  for (const auto& subview : superview.subviews()) {
    if (!subview->constraints().empty()) constrained.push_back(subview.get());
  }
  if (constrained.empty()) return;

  // Depth-first order: the siblings a view refers to come first; a cycle is
  // cut where it closes.
  std::unordered_map<View*, int> state;  // 1 visiting, 2 done
  std::vector<View*> order;
  // If A refers to B and B to C, the order is C, B, A. If B refers back to A, A is already marked,
  // so B is solved first against A's current frame.
  std::function<void(View*)> visit = [&](View* view) {
    int& mark = state[view];
    if (mark != 0) return;
    mark = 1;
    for (const auto& constraint : view->constraints()) {
      auto second = constraint->second();
      // Only siblings affect the order. One without constraints is not solved here, so its present
      // frame serves as it is.
      if (!second || second.get() == view || second->superview().get() != &superview) continue;
      if (!second->constraints().empty()) visit(second.get());
    }
    state[view] = 2;
    order.push_back(view);
  };
  for (View* view : constrained) visit(view);
  for (View* view : order) solve(*view, superview);
}

}  // namespace ui
