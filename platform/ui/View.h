// A rectangle on screen with its subviews: the base of every visible object.
//
// Views own their subviews and point weakly to their superview. Geometry
// lives in the backing layer (layer()): frame, bounds, centre and transform,
// alpha, hidden and background colour are the layer's, so block animations
// (View::animate) see every change. Layout is by frames: layoutSubviews runs
// in the layout pass that setNeedsLayout schedules on the main run loop, or
// at once with layoutIfNeeded; constraints made with makeConstraints are
// applied just before it, and autoresizing masks when a superview's size
// changes.
//
// Without a window the tree works the same (tests build bare views); the
// window is the root whose isWindow() is true. Make views with create().
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/AutoresizingMask.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Responder.h"

namespace ui {

class View : public Responder {
 public:
  static std::shared_ptr<View> create(const Rect& frame = {});
  ~View() override;

  std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }
  std::shared_ptr<const View> sharedView() const {
    return std::static_pointer_cast<const View>(shared_from_this());
  }

  // --- Geometry ---
  // In the superview's coordinates: the transformed bounds around the centre.
  Rect frame() const;
  // Sets the centre and the bounds' size (the bounds' origin is kept).
  void setFrame(const Rect& frame);
  const Rect& bounds() const;
  void setBounds(const Rect& bounds);
  Point center() const;
  void setCenter(Point center);
  const AffineTransform& transform() const;
  void setTransform(const AffineTransform& transform);
  const std::shared_ptr<Layer>& layer() const { return _layer; }

  // --- Appearance ---
  double alpha() const;
  void setAlpha(double alpha);
  bool isHidden() const;
  void setHidden(bool hidden);
  // Clear by default.
  const graphics::Color& backgroundColor() const;
  void setBackgroundColor(const graphics::Color& color);
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  ContentMode contentMode() const { return _contentMode; }
  void setContentMode(ContentMode mode);
  // The tint set on this view, or else its superview's; system blue at the top.
  graphics::Color tintColor() const;
  void setTintColor(std::optional<graphics::Color> color);
  bool isOpaque() const { return _opaque; }
  void setOpaque(bool opaque) { _opaque = opaque; }
  // Asks for the content to be drawn again: a kept drawing is dropped.
  void setNeedsDisplay();
  // Fills the render node of this view with what the view draws itself
  // (text, a picture); the default hands the node a callback to draw(),
  // unless this view's class is known to draw nothing (see draw below).
  // ViewRenderer has already set the layer's properties.
  virtual void renderContent(graphics::RenderNode& node) const;
  // Whether the renderer may keep what renderContent's callback draws
  // between frames: true only for views that call setNeedsDisplay whenever
  // that drawing would change (its size and the screen scale aside). False
  // by default, so a view drawing from other state is drawn every frame.
  virtual bool keepsDrawing() const { return false; }
  // How far beyond the bounds what draw() draws may reach, in points, when
  // known. A drawing that is not kept is drawn again every frame: a known
  // reach keeps that to its own place, an unknown one (the default) draws
  // the whole window again.
  virtual std::optional<double> drawingReach() const { return std::nullopt; }

  // How far a rect drawn in the bounds' coordinates sticks out of them (0
  // when it stays inside).
  double overflowOf(const Rect& drawn) const;

  // --- Identity ---
  long tag() const { return _tag; }
  void setTag(long tag) { _tag = tag; }
  // This view or the first descendant (depth first, in subview order) with the tag.
  std::shared_ptr<View> viewWithTag(long tag);
  const std::string& accessibilityIdentifier() const { return _accessibilityIdentifier; }
  void setAccessibilityIdentifier(std::string identifier) { _accessibilityIdentifier = std::move(identifier); }
  const std::string& accessibilityLabel() const { return _accessibilityLabel; }
  void setAccessibilityLabel(std::string label) { _accessibilityLabel = std::move(label); }
  // Free per-object storage for values the app attaches to a view.
  foundation::Value& userInfo() { return _userInfo; }
  const foundation::Value& userInfo() const { return _userInfo; }
  // Free per-object storage for objects; a null object removes the key.
  std::shared_ptr<void> associatedObject(const std::string& key) const;
  void setAssociatedObject(const std::string& key, std::shared_ptr<void> object);

  // The text this view itself shows to the user (a label's text, a field's
  // text); empty for views that show none. Tests read screens through it.
  virtual std::string visibleText() const { return {}; }

  // --- Hierarchy ---
  std::shared_ptr<View> superview() const { return _superview.lock(); }
  const std::vector<std::shared_ptr<View>>& subviews() const { return _subviews; }
  // Adding a view that is already a subview moves it to the front.
  void addSubview(const std::shared_ptr<View>& view);
  // An index past the end appends.
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  // Appends when sibling is not a subview.
  void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  void exchangeSubviews(std::size_t first, std::size_t second);
  void removeFromSuperview();
  // True for the view itself too.
  bool isDescendantOf(const View* view) const;
  // The root of this view's tree when it is a window; nullptr otherwise.
  std::shared_ptr<View> window() const;
  // The topmost superview (this view when it has none).
  std::shared_ptr<View> rootView();
  virtual bool isWindow() const { return false; }

  // Hooks, called around changes of the hierarchy.
  virtual void willMoveToSuperview(View* /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  // Called on every view of a subtree whose window changes.
  virtual void willMoveToWindow(View* /*newWindow*/) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}

  // --- Layout ---
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  bool needsLayout() const { return _needsLayout; }
  // Lays out now whatever is pending: from the topmost superview that needs
  // layout down through this view's subtree.
  void layoutIfNeeded();
  // The size the view would like within size; by default its current size.
  virtual Size sizeThatFits(Size size) const;
  // Resizes the view to sizeThatFits(its current size), keeping its origin.
  void sizeToFit();
  // The natural size of the content, used by constraints that leave a size
  // open; kNoIntrinsicMetric on an axis that has none.
  static constexpr double kNoIntrinsicMetric = -1;
  virtual Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
  void invalidateIntrinsicContentSize();

  AutoresizingMask autoresizingMask() const { return _autoresizingMask; }
  void setAutoresizingMask(AutoresizingMask mask) { _autoresizingMask = mask; }
  bool autoresizesSubviews() const { return _autoresizesSubviews; }
  void setAutoresizesSubviews(bool autoresizes) { _autoresizesSubviews = autoresizes; }
  bool translatesAutoresizingMaskIntoConstraints() const { return _translatesAutoresizingMask; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates) { _translatesAutoresizingMask = translates; }

  // --- Constraints (see Constraint.h) ---
  using ConstraintBlock = std::function<void(ConstraintMaker&)>;
  // Adds the block's constraints; one that matches an installed constraint
  // (same views, attributes and relation) replaces it, so making the same
  // constraints again changes nothing.
  std::vector<std::shared_ptr<Constraint>> makeConstraints(const ConstraintBlock& block);
  // Changes the numbers of matching installed constraints, adds the others.
  std::vector<std::shared_ptr<Constraint>> updateConstraints(const ConstraintBlock& block);
  // Removes every installed constraint first.
  std::vector<std::shared_ptr<Constraint>> remakeConstraints(const ConstraintBlock& block);
  // Constraints whose first view is this view.
  const std::vector<std::shared_ptr<Constraint>>& constraints() const { return _constraints; }
  void addConstraint(const std::shared_ptr<Constraint>& constraint);
  void removeConstraint(const std::shared_ptr<Constraint>& constraint);
  void removeAllConstraints();

  // --- Events ---
  bool isUserInteractionEnabled() const { return _userInteractionEnabled; }
  void setUserInteractionEnabled(bool enabled) { _userInteractionEnabled = enabled; }
  bool isMultipleTouchEnabled() const { return _multipleTouchEnabled; }
  void setMultipleTouchEnabled(bool enabled) { _multipleTouchEnabled = enabled; }
  // While this view tracks a touch no other view gets one, and it gets none
  // while others are touched.
  bool isExclusiveTouch() const { return _exclusiveTouch; }
  void setExclusiveTouch(bool exclusive) { _exclusiveTouch = exclusive; }

  // The deepest visible, interactive view containing point (in this view's
  // coordinates): nullptr when this view is hidden, has alpha below 0.01,
  // does not take touches, or pointInside says no.
  virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
  // By default whether the bounds, moved in by hitTestInsets, hold the point.
  virtual bool pointInside(Point point, const Event* event) const;
  // Negative insets grow the touch area past the bounds (small buttons).
  const EdgeInsets& hitTestInsets() const { return _hitTestInsets; }
  void setHitTestInsets(const EdgeInsets& insets) { _hitTestInsets = insets; }
  // Whether hitTest skips this view (and its subtree) for its own state.
  bool ignoresTouches() const;

  // nullptr means the root of this view's tree (the window's coordinates).
  Point convertPoint(Point point, const View* toView) const;
  Point convertPointFrom(Point point, const View* fromView) const;
  Rect convertRect(const Rect& rect, const View* toView) const;
  Rect convertRectFrom(const Rect& rect, const View* fromView) const;

  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return _gestureRecognizers; }
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  // Asked before a recogniser of this view or of a superview begins with a
  // touch in this view; false makes it fail.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);

  // The controller whose root view this is joins the responder chain here.
  void setNextResponderOverride(std::weak_ptr<Responder> responder) { _nextResponderOverride = std::move(responder); }
  std::shared_ptr<Responder> nextResponderOverride() const { return _nextResponderOverride.lock(); }
  std::shared_ptr<Responder> nextResponder() const override;
  // Makes the first responder resign when it is this view or inside it.
  // Without force a responder may refuse. Returns whether none is left here.
  bool endEditing(bool force);

  // --- Block animations (see AnimationTransaction.h) ---
  using Animations = std::function<void()>;
  using Completion = std::function<void(bool finished)>;
  static void animate(double duration, const Animations& animations, Completion completion = nullptr);
  static void animate(double duration, double delay, AnimationOptions options, const Animations& animations,
                      Completion completion = nullptr);
  static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                                AnimationOptions options, const Animations& animations,
                                Completion completion = nullptr);
  // Inside, addKeyframe() gives each change its own part of the duration.
  static void animateKeyframes(double duration, double delay, AnimationOptions options,
                               const Animations& animations, Completion completion = nullptr);
  static void addKeyframe(double relativeStartTime, double relativeDuration, const Animations& animations);
  // Runs animations at once (without animating them unless the options allow
  // animated content) and shows the change as a transition of the view.
  static void transition(const std::shared_ptr<View>& view, double duration, AnimationOptions options,
                         const Animations& animations, Completion completion = nullptr);
  // Replaces from with to in from's superview (or, with
  // showHideTransitionViews, hides from and shows to) as a transition.
  static void transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
                         AnimationOptions options, Completion completion = nullptr);
  static void performWithoutAnimation(const Animations& animations);
  static void setAnimationsEnabled(bool enabled);
  static bool areAnimationsEnabled();
  static double inheritedAnimationDuration();

 protected:
  explicit View(const Rect& frame = {}, std::shared_ptr<Layer> layer = nullptr);
  // The tint it shows changed: its own, a superview's, or it moved under
  // another tint.
  virtual void tintColorDidChange() {}
  // The bounds' size changed.
  virtual void boundsSizeDidChange(Size /*oldSize*/) {}
  // Runs draw(), for subclasses that draw more around it.
  void drawCustomContent(graphics::DrawingContext& context, const Rect& rect) const { draw(context, rect); }

 private:
  // Custom drawing in the view's bounds coordinates, above the background
  // and below the subviews; nothing by default. Overrides never run this one
  // (it is private), so when it runs the view is known to draw nothing, and
  // later render nodes carry no drawing for it.
  virtual void draw(graphics::DrawingContext& context, const Rect& rect) const;

  friend class Layer;
  friend struct LayoutScheduler;
  void layerBoundsDidChange(const Rect& oldBounds);
  void attachSubview(const std::shared_ptr<View>& view, std::size_t index);
  void detachSubview(View* view);
  void notifyWillMoveToWindow(View* newWindow);
  void notifyDidMoveToWindow();
  void notifyTintColorDidChange();
  void layoutSubtree();
  std::vector<std::shared_ptr<Constraint>> installConstraints(const ConstraintBlock& block, int mode);
  // The path from the root down to this view, root first.
  std::vector<const View*> ancestry() const;
  Point convertToRoot(Point point) const;
  Point convertFromRoot(Point point) const;

  std::shared_ptr<Layer> _layer;
  std::weak_ptr<View> _superview;
  std::vector<std::shared_ptr<View>> _subviews;
  std::vector<std::shared_ptr<GestureRecognizer>> _gestureRecognizers;
  std::vector<std::shared_ptr<Constraint>> _constraints;
  std::weak_ptr<Responder> _nextResponderOverride;

  ContentMode _contentMode = ContentMode::scaleToFill;
  std::optional<graphics::Color> _tintColor;
  bool _opaque = true;
  mutable std::atomic<bool> _drawsNothing = false;
  long _tag = 0;
  std::string _accessibilityIdentifier;
  std::string _accessibilityLabel;
  foundation::Value _userInfo;
  std::map<std::string, std::shared_ptr<void>> _associatedObjects;

  bool _needsLayout = true;
  bool _inLayoutQueue = false;
  AutoresizingMask _autoresizingMask = AutoresizingMask::none;
  bool _autoresizesSubviews = true;
  bool _translatesAutoresizingMask = true;

  bool _userInteractionEnabled = true;
  bool _multipleTouchEnabled = false;
  bool _exclusiveTouch = false;
  EdgeInsets _hitTestInsets;
};

}  // namespace ui
