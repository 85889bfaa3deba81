/*
 * Describes relations between view attributes through chained calls, and puts the resulting
 * constraints on their first view or takes them off. The maker opens one shared item per chain;
 * the builder collects attributes in it, and a relation such as equalTo() turns them into one
 * constraint each. Modifiers such as offset() then edit those constraints, so they have to come
 * after the relation. Constraints are created inactive, and setActive() installs them on the first
 * view, whose list is the only record of being active.
 */
#include "platform/ui/Constraint.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace ui {

namespace {

// Sizes are told apart because they can stand alone as a number, and because edge insets don't
// apply to them.
bool isSize(LayoutAttribute attribute) {
  return attribute == LayoutAttribute::width || attribute == LayoutAttribute::height;
}

bool isCenter(LayoutAttribute attribute) {
  return attribute == LayoutAttribute::centerX || attribute == LayoutAttribute::centerY;
}

// Edges whose inset moves them towards smaller coordinates.
bool isTrailingEdge(LayoutAttribute attribute) {
  return attribute == LayoutAttribute::right || attribute == LayoutAttribute::bottom ||
         attribute == LayoutAttribute::trailing;
}

}  // namespace

// --- Constraint ---

std::shared_ptr<Constraint> Constraint::create(const std::shared_ptr<View>& first, LayoutAttribute attribute,
                                               LayoutRelation relation, const std::shared_ptr<View>& second,
                                               LayoutAttribute secondAttribute, double multiplier,
                                               double constant) {
  std::shared_ptr<Constraint> constraint(new Constraint());
  constraint->_first = first;
  constraint->_firstAttribute = attribute;
  constraint->_relation = relation;
  constraint->_second = second;
  // Recorded apart from the weak reference, so a second view that has since gone away can be told
  // from there never having been one.
  constraint->_hasSecond = second != nullptr;
  constraint->_secondAttribute = secondAttribute;
  constraint->_multiplier = multiplier;
  constraint->_constant = constant;
  return constraint;
}

// Both the superview and the first view are marked, as the constraint may affect the view's own
// frame or the layout inside it. Once the first view is gone this does nothing.
void Constraint::markNeedsLayout() const {
  auto first = _first.lock();
  if (!first) return;
  if (auto superview = first->superview()) superview->setNeedsLayout();
  first->setNeedsLayout();
}

void Constraint::setConstant(double constant) {
  if (constant == _constant) return;
  _constant = constant;
  // An inactive constraint only stores the value; the layout pass is asked for when setActive()
  // installs it.
  if (isActive()) markNeedsLayout();
}

void Constraint::setMultiplier(double multiplier) {
  if (multiplier == _multiplier) return;
  _multiplier = multiplier;
  if (isActive()) markNeedsLayout();
}

// Searches the first view's list by identity, so an equal but separate constraint doesn't count.
// The cost grows with the number of constraints on that view.
bool Constraint::isActive() const {
  auto first = _first.lock();
  if (!first) return false;
  const auto& installed = first->constraints();
  return std::any_of(installed.begin(), installed.end(), [&](const auto& c) { return c.get() == this; });
}

void Constraint::setActive(bool active) {
  auto first = _first.lock();
  if (!first || active == isActive()) return;
  // Holds a reference for the rest of the call: removing the constraint may drop the view's
  // reference to it, and markNeedsLayout() still uses this object. It requires the constraint to
  // be owned by a shared_ptr.
  auto self = shared_from_this();
  if (active) {
    first->addConstraint(self);
  } else {
    first->removeConstraint(self);
  }
  // Called without the isActive() test used by the setters, because a constraint just removed is
  // no longer active but its removal still changes the layout.
  markNeedsLayout();
}

// Compares everything but the multiplier, constant and priority, so two constraints that differ
// only in those match. Views that have gone away compare as null.
bool Constraint::sameTarget(const Constraint& other) const {
  return _first.lock() == other._first.lock() && _firstAttribute == other._firstAttribute &&
         _relation == other._relation && _hasSecond == other._hasSecond && _second.lock() == other._second.lock() &&
         _secondAttribute == other._secondAttribute;
}

// --- ConstraintMaker ---

ConstraintMaker::ConstraintMaker(std::shared_ptr<View> view) : _view(std::move(view)) {}

// The item is shared by the maker and the builder, so what the chain adds later shows up in
// constraints(). Relations read the view through the maker, which must therefore outlive the
// chain.
ConstraintBuilder ConstraintMaker::start(std::vector<LayoutAttribute> attributes) {
  auto item = std::make_shared<Item>();
  item->attributes = std::move(attributes);
  _items.push_back(item);
  return ConstraintBuilder(*this, item);
}

ConstraintBuilder ConstraintMaker::left() { return start({LayoutAttribute::left}); }
ConstraintBuilder ConstraintMaker::right() { return start({LayoutAttribute::right}); }
ConstraintBuilder ConstraintMaker::top() { return start({LayoutAttribute::top}); }
ConstraintBuilder ConstraintMaker::bottom() { return start({LayoutAttribute::bottom}); }
ConstraintBuilder ConstraintMaker::leading() { return start({LayoutAttribute::leading}); }
ConstraintBuilder ConstraintMaker::trailing() { return start({LayoutAttribute::trailing}); }
ConstraintBuilder ConstraintMaker::width() { return start({LayoutAttribute::width}); }
ConstraintBuilder ConstraintMaker::height() { return start({LayoutAttribute::height}); }
ConstraintBuilder ConstraintMaker::centerX() { return start({LayoutAttribute::centerX}); }
ConstraintBuilder ConstraintMaker::centerY() { return start({LayoutAttribute::centerY}); }

ConstraintBuilder ConstraintMaker::edges() {
  // This order carries through to the constraints, so constraint() on an edges() chain gives the
  // left one.
  return start({LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::right, LayoutAttribute::bottom});
}

ConstraintBuilder ConstraintMaker::size() { return start({LayoutAttribute::width, LayoutAttribute::height}); }

ConstraintBuilder ConstraintMaker::center() { return start({LayoutAttribute::centerX, LayoutAttribute::centerY}); }

// Lists constraints in the order their chains were started; a chain that never reached a relation
// adds nothing.
std::vector<std::shared_ptr<Constraint>> ConstraintMaker::constraints() const {
  std::vector<std::shared_ptr<Constraint>> all;
  for (const auto& item : _items) all.insert(all.end(), item->constraints.begin(), item->constraints.end());
  return all;
}

// --- ConstraintBuilder ---

ConstraintBuilder& ConstraintBuilder::add(LayoutAttribute attribute) {
  // Attributes count only until the relation is made. In left().equalTo(view).top() the top is
  // ignored.
  if (_item->constraints.empty()) _item->attributes.push_back(attribute);
  return *this;
}

ConstraintBuilder& ConstraintBuilder::left() { return add(LayoutAttribute::left); }
ConstraintBuilder& ConstraintBuilder::right() { return add(LayoutAttribute::right); }
ConstraintBuilder& ConstraintBuilder::top() { return add(LayoutAttribute::top); }
ConstraintBuilder& ConstraintBuilder::bottom() { return add(LayoutAttribute::bottom); }
ConstraintBuilder& ConstraintBuilder::leading() { return add(LayoutAttribute::leading); }
ConstraintBuilder& ConstraintBuilder::trailing() { return add(LayoutAttribute::trailing); }
ConstraintBuilder& ConstraintBuilder::width() { return add(LayoutAttribute::width); }
ConstraintBuilder& ConstraintBuilder::height() { return add(LayoutAttribute::height); }
ConstraintBuilder& ConstraintBuilder::centerX() { return add(LayoutAttribute::centerX); }
ConstraintBuilder& ConstraintBuilder::centerY() { return add(LayoutAttribute::centerY); }

ConstraintBuilder& ConstraintBuilder::relate(LayoutRelation relation, const std::shared_ptr<View>& view,
                                             bool sameAttribute, LayoutAttribute attribute) {
  // A second relation on the same chain replaces the first, along with any offsets or priority
  // already applied to it.
  _item->constraints.clear();
  for (LayoutAttribute first : _item->attributes) {
    // With sameAttribute each attribute pairs with its own counterpart, left to left and top to
    // top; otherwise all of them relate to the one given.
    LayoutAttribute second = sameAttribute ? first : attribute;
    // A size against no view is a constant; against the superview it is
    // the superview's size.
    std::shared_ptr<View> target = view;
    // The superview is looked up at this moment, so the view should already have been added to it.
    // Without one the target stays null.
    if (!target && isSize(first)) target = _maker->view()->superview();
    _item->constraints.push_back(Constraint::create(_maker->view(), first, relation, target, second));
  }
  return *this;
}

ConstraintBuilder& ConstraintBuilder::relateConstant(LayoutRelation relation, double value) {
  _item->constraints.clear();
  for (LayoutAttribute first : _item->attributes) {
    // For sizes the multiplier 0 leaves the constant alone to give the value: width().equalTo(80)
    // is stored as multiplier 0, constant 80. Other attributes keep multiplier 1, so
    // left().equalTo(10) has multiplier 1, constant 10.
    _item->constraints.push_back(
        Constraint::create(_maker->view(), first, relation, nullptr, first, isSize(first) ? 0 : 1, value));
  }
  return *this;
}

ConstraintBuilder& ConstraintBuilder::equalTo(const std::shared_ptr<View>& view) {
  // The left passed here is only a filler, ignored because sameAttribute is true.
  return relate(LayoutRelation::equal, view, true, LayoutAttribute::left);
}

ConstraintBuilder& ConstraintBuilder::equalTo(const std::shared_ptr<View>& view, LayoutAttribute attribute) {
  return relate(LayoutRelation::equal, view, false, attribute);
}

ConstraintBuilder& ConstraintBuilder::equalTo(double value) { return relateConstant(LayoutRelation::equal, value); }

ConstraintBuilder& ConstraintBuilder::equalTo(Size size) {
  // Creates the constraints with constant 0, then fills in width and height; any other attribute
  // in the chain stays at 0.
  relateConstant(LayoutRelation::equal, 0);
  for (auto& constraint : _item->constraints) {
    if (constraint->firstAttribute() == LayoutAttribute::width) constraint->_constant = size.width;
    if (constraint->firstAttribute() == LayoutAttribute::height) constraint->_constant = size.height;
  }
  return *this;
}

ConstraintBuilder& ConstraintBuilder::greaterThanOrEqualTo(const std::shared_ptr<View>& view) {
  return relate(LayoutRelation::greaterThanOrEqual, view, true, LayoutAttribute::left);
}

ConstraintBuilder& ConstraintBuilder::greaterThanOrEqualTo(const std::shared_ptr<View>& view,
                                                           LayoutAttribute attribute) {
  return relate(LayoutRelation::greaterThanOrEqual, view, false, attribute);
}

ConstraintBuilder& ConstraintBuilder::greaterThanOrEqualTo(double value) {
  return relateConstant(LayoutRelation::greaterThanOrEqual, value);
}

ConstraintBuilder& ConstraintBuilder::lessThanOrEqualTo(const std::shared_ptr<View>& view) {
  return relate(LayoutRelation::lessThanOrEqual, view, true, LayoutAttribute::left);
}

ConstraintBuilder& ConstraintBuilder::lessThanOrEqualTo(const std::shared_ptr<View>& view,
                                                        LayoutAttribute attribute) {
  return relate(LayoutRelation::lessThanOrEqual, view, false, attribute);
}

ConstraintBuilder& ConstraintBuilder::lessThanOrEqualTo(double value) {
  return relateConstant(LayoutRelation::lessThanOrEqual, value);
}

ConstraintBuilder& ConstraintBuilder::offset(double amount) {
  // Adds to the constant, so repeated calls accumulate, and before a relation there is nothing to
  // change. The sign is the same for every attribute: a positive amount moves a right edge further
  // right.
  for (auto& constraint : _item->constraints) constraint->_constant += amount;
  return *this;
}

ConstraintBuilder& ConstraintBuilder::inset(double amount) {
  for (auto& constraint : _item->constraints) {
    LayoutAttribute attribute = constraint->firstAttribute();
    if (isSize(attribute) || isCenter(attribute)) continue;
    // Positive amounts move edges inwards. After edges().equalTo(view).inset(8), left and top gain
    // 8 while right and bottom lose 8.
    constraint->_constant += isTrailingEdge(attribute) ? -amount : amount;
  }
  return *this;
}

// Like inset() with a separate amount for each side. Leading always takes the left inset and
// trailing the right one, whatever the text direction; sizes and centres are left alone.
ConstraintBuilder& ConstraintBuilder::insets(const EdgeInsets& insets) {
  for (auto& constraint : _item->constraints) {
    switch (constraint->firstAttribute()) {
      case LayoutAttribute::left:
      case LayoutAttribute::leading:
        constraint->_constant += insets.left;
        break;
      case LayoutAttribute::top:
        constraint->_constant += insets.top;
        break;
      case LayoutAttribute::right:
      case LayoutAttribute::trailing:
        constraint->_constant -= insets.right;
        break;
      case LayoutAttribute::bottom:
        constraint->_constant -= insets.bottom;
        break;
      default:
        break;
    }
  }
  return *this;
}

// Adjusts only width and height: after size().equalTo(view), an amount of (-20, -10) makes the
// constants 20 and 10 smaller.
ConstraintBuilder& ConstraintBuilder::sizeOffset(Size amount) {
  for (auto& constraint : _item->constraints) {
    if (constraint->firstAttribute() == LayoutAttribute::width) constraint->_constant += amount.width;
    if (constraint->firstAttribute() == LayoutAttribute::height) constraint->_constant += amount.height;
  }
  return *this;
}

ConstraintBuilder& ConstraintBuilder::centerOffset(Point amount) {
  for (auto& constraint : _item->constraints) {
    if (constraint->firstAttribute() == LayoutAttribute::centerX) constraint->_constant += amount.x;
    if (constraint->firstAttribute() == LayoutAttribute::centerY) constraint->_constant += amount.y;
  }
  return *this;
}

ConstraintBuilder& ConstraintBuilder::multipliedBy(double multiplier) {
  for (auto& constraint : _item->constraints) {
    // A plain number has no second attribute to scale, so its multiplier is kept. Elsewhere the
    // multiplier is replaced, not compounded: multipliedBy(2) then multipliedBy(3) leaves 3.
    if (constraint->hasSecondView()) constraint->_multiplier = multiplier;
  }
  return *this;
}

ConstraintBuilder& ConstraintBuilder::dividedBy(double divisor) {
  // Dividing by 4 sets the multiplier to 0.25; a divisor of 0 leaves the constraints as they are.
  return divisor == 0 ? *this : multipliedBy(1 / divisor);
}

ConstraintBuilder& ConstraintBuilder::priority(double priority) {
  for (auto& constraint : _item->constraints) constraint->_priority = priority;
  return *this;
}

// Gives the constraint of the chain's first attribute, or null before any relation, for callers
// that want to change its constant later.
std::shared_ptr<Constraint> ConstraintBuilder::constraint() const {
  return _item->constraints.empty() ? nullptr : _item->constraints.front();
}

// The list is a copy but the constraints in it are shared, so a later relation on the chain
// doesn't alter a list already taken, while a later offset() does change its constraints.
std::vector<std::shared_ptr<Constraint>> ConstraintBuilder::constraints() const { return _item->constraints; }

}  // namespace ui
