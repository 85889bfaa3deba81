// Layout constraints for the "left 20, top 30, 13 by 25, centred on X" tables
// of the app's screens:
//
//   view->makeConstraints([&](ui::ConstraintMaker& make) {
//     make.left().equalTo(superview).offset(20);
//     make.top().equalTo(title, ui::LayoutAttribute::bottom).offset(10);
//     make.size().equalTo(ui::Size{13, 25});
//   });
//
// A constraint reads "first.attribute relation second.attribute * multiplier
// + constant". Without a second view an edge or centre is measured against
// the first view's superview, and a width or height is the constant itself.
// The view's superview places it when it lays out (View::layoutIfNeeded);
// constraints are resolved in one pass over the siblings, in the order their
// references allow, using each referenced view's current frame. There is no
// general solver: a chain of views whose sizes depend on each other in a
// cycle gets the frames of that one pass.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

namespace ui {

enum class LayoutAttribute { left, right, top, bottom, leading, trailing, width, height, centerX, centerY };
enum class LayoutRelation { equal, lessThanOrEqual, greaterThanOrEqual };

class Constraint : public std::enable_shared_from_this<Constraint> {
 public:
  static constexpr double kPriorityRequired = 1000;
  static constexpr double kPriorityHigh = 750;
  static constexpr double kPriorityLow = 250;

  static std::shared_ptr<Constraint> create(const std::shared_ptr<View>& first, LayoutAttribute attribute,
                                            LayoutRelation relation, const std::shared_ptr<View>& second,
                                            LayoutAttribute secondAttribute, double multiplier = 1,
                                            double constant = 0);

  std::shared_ptr<View> first() const { return _first.lock(); }
  LayoutAttribute firstAttribute() const { return _firstAttribute; }
  LayoutRelation relation() const { return _relation; }
  // nullptr: the first view's superview for edges and centres, nothing for sizes.
  std::shared_ptr<View> second() const { return _second.lock(); }
  bool hasSecondView() const { return _hasSecond; }
  LayoutAttribute secondAttribute() const { return _secondAttribute; }
  double multiplier() const { return _multiplier; }
  void setMultiplier(double multiplier);
  double constant() const { return _constant; }
  // Marks the views it places for layout; the new frames come with the next
  // layout pass or layoutIfNeeded().
  void setConstant(double constant);
  double priority() const { return _priority; }
  void setPriority(double priority) { _priority = priority; }

  // Installed on the first view.
  bool isActive() const;
  void setActive(bool active);

  // Same views, attributes and relation: the same constraint up to its numbers.
  bool sameTarget(const Constraint& other) const;

 private:
  friend class ConstraintMaker;
  friend class ConstraintBuilder;
  friend class View;
  Constraint() = default;
  void markNeedsLayout() const;

  std::weak_ptr<View> _first;
  LayoutAttribute _firstAttribute = LayoutAttribute::left;
  LayoutRelation _relation = LayoutRelation::equal;
  std::weak_ptr<View> _second;
  bool _hasSecond = false;
  LayoutAttribute _secondAttribute = LayoutAttribute::left;
  double _multiplier = 1;
  double _constant = 0;
  double _priority = kPriorityRequired;
};

class ConstraintBuilder;

// Collects the constraints of one makeConstraints / updateConstraints /
// remakeConstraints block.
class ConstraintMaker {
 public:
  explicit ConstraintMaker(std::shared_ptr<View> view);

  ConstraintBuilder left();
  ConstraintBuilder right();
  ConstraintBuilder top();
  ConstraintBuilder bottom();
  ConstraintBuilder leading();
  ConstraintBuilder trailing();
  ConstraintBuilder width();
  ConstraintBuilder height();
  ConstraintBuilder centerX();
  ConstraintBuilder centerY();
  // left, top, right, bottom
  ConstraintBuilder edges();
  // width, height
  ConstraintBuilder size();
  // centerX, centerY
  ConstraintBuilder center();

  const std::shared_ptr<View>& view() const { return _view; }

 private:
  friend class ConstraintBuilder;
  friend class View;
  struct Item {
    std::vector<LayoutAttribute> attributes;
    std::vector<std::shared_ptr<Constraint>> constraints;
  };
  ConstraintBuilder start(std::vector<LayoutAttribute> attributes);
  std::vector<std::shared_ptr<Constraint>> constraints() const;

  std::shared_ptr<View> _view;
  std::vector<std::shared_ptr<Item>> _items;
};

// One line of a maker block. Attributes first, then the relation, then the
// numbers: make.left().right().equalTo(other).inset(10).
class ConstraintBuilder {
 public:
  ConstraintBuilder& left();
  ConstraintBuilder& right();
  ConstraintBuilder& top();
  ConstraintBuilder& bottom();
  ConstraintBuilder& leading();
  ConstraintBuilder& trailing();
  ConstraintBuilder& width();
  ConstraintBuilder& height();
  ConstraintBuilder& centerX();
  ConstraintBuilder& centerY();

  // The same attribute of another view (or of the superview when nullptr).
  ConstraintBuilder& equalTo(const std::shared_ptr<View>& view);
  ConstraintBuilder& equalTo(const std::shared_ptr<View>& view, LayoutAttribute attribute);
  // A size for width and height; an offset from the superview's same
  // attribute for edges and centres.
  ConstraintBuilder& equalTo(double value);
  // width and height of size().
  ConstraintBuilder& equalTo(Size size);
  ConstraintBuilder& greaterThanOrEqualTo(const std::shared_ptr<View>& view);
  ConstraintBuilder& greaterThanOrEqualTo(const std::shared_ptr<View>& view, LayoutAttribute attribute);
  ConstraintBuilder& greaterThanOrEqualTo(double value);
  ConstraintBuilder& lessThanOrEqualTo(const std::shared_ptr<View>& view);
  ConstraintBuilder& lessThanOrEqualTo(const std::shared_ptr<View>& view, LayoutAttribute attribute);
  ConstraintBuilder& lessThanOrEqualTo(double value);

  // Adds to every constant.
  ConstraintBuilder& offset(double amount);
  // Moves edges inwards: left and top by amount, right and bottom by -amount.
  ConstraintBuilder& inset(double amount);
  ConstraintBuilder& insets(const EdgeInsets& insets);
  ConstraintBuilder& sizeOffset(Size amount);
  ConstraintBuilder& centerOffset(Point amount);
  ConstraintBuilder& multipliedBy(double multiplier);
  ConstraintBuilder& dividedBy(double divisor);
  ConstraintBuilder& priority(double priority);

  // The constraint made by this line (its first one for compound lines).
  std::shared_ptr<Constraint> constraint() const;
  std::vector<std::shared_ptr<Constraint>> constraints() const;

 private:
  friend class ConstraintMaker;
  ConstraintBuilder(ConstraintMaker& maker, std::shared_ptr<ConstraintMaker::Item> item)
      : _maker(&maker), _item(std::move(item)) {}
  ConstraintBuilder& add(LayoutAttribute attribute);
  ConstraintBuilder& relate(LayoutRelation relation, const std::shared_ptr<View>& view, bool sameAttribute,
                            LayoutAttribute attribute);
  ConstraintBuilder& relateConstant(LayoutRelation relation, double value);

  ConstraintMaker* _maker;
  std::shared_ptr<ConstraintMaker::Item> _item;
};

}  // namespace ui
