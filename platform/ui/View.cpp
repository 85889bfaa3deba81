/*
 * Keeps a tree of views in step with a tree of layers: geometry and appearance go straight to the
 * layer, while hierarchy changes edit the subview list and the sublayers together. A change that
 * affects layout flags the view and queues it with a scheduler, whose posted pass lays out the
 * affected trees from their roots. Points are converted by climbing to the root and descending
 * again, and touches are matched from the frontmost subview back. Block animations are packed into
 * parameters for AnimationTransaction. Views must be made and destroyed on the main thread, and be
 * owned by a shared_ptr before they join a tree.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/RenderNode.h"
#include "platform/ui/AnimationTransaction.h"
#include "platform/ui/Constraint.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TransitionAnimation.h"

namespace ui {

namespace {

// Which view classes draw nothing of their own (their draw() is View's), by
// class: learned when a view of a class first draws, or is drawn once into a
// scrap picture, so a view need not wait for its first frame on screen.
class ClassesDrawingNothing {
 public:
  static ClassesDrawingNothing& shared() {
    static ClassesDrawingNothing* classes = new ClassesDrawingNothing;  // for the process: frames may draw on workers
    return *classes;
  }
  void note(std::type_index type, bool drawsNothing) {
    std::lock_guard lock(_mutex);
    _classes.insert_or_assign(type, drawsNothing);
  }
  std::optional<bool> drawsNothing(std::type_index type) const {
    std::lock_guard lock(_mutex);
    const auto found = _classes.find(type);
    // No entry means the class has not been tried yet, which differs from false: a class known to
    // draw. renderContent() makes its trial drawing only in the first case.
    if (found == _classes.end()) return std::nullopt;
    return found->second;
  }

 private:
  mutable std::mutex _mutex;
  std::unordered_map<std::type_index, bool> _classes;
};

}  // namespace

// Views waiting for the layout pass, which runs once per run-loop turn.
struct LayoutScheduler {
  // Weak, so waiting for layout does not keep a view alive; run() skips those that have died.
  std::vector<std::weak_ptr<View>> views;
  bool scheduled = false;
  unsigned generation = 0;

  static LayoutScheduler& shared() {
    static LayoutScheduler scheduler;
    return scheduler;
  }

  // Held by the posted pass: if the run loop is replaced before the pass
  // runs, dropping the task clears the flag so the next request posts again.
  struct PassToken {
    unsigned generation;
    ~PassToken() {
      if (shared().generation == generation) shared().scheduled = false;
    }
  };

  void enqueue(View& view) {
    // The mark on the view keeps it from being queued twice. run() clears it before laying
    // anything out, so a view that asks again during layout is queued for a later pass.
    if (!view._inLayoutQueue) {
      view._inLayoutQueue = true;
      views.push_back(std::static_pointer_cast<View>(view.shared_from_this()));
    }
    if (scheduled) return;
    scheduled = true;
    auto token = std::make_shared<PassToken>(PassToken{generation});
    foundation::RunLoop::main().post([token] { shared().run(); });
  }

  void run() {
    // Taking the whole list first lets requests made during layout collect in views, instead of
    // changing the list being walked.
    std::vector<std::weak_ptr<View>> pending = std::move(views);
    views.clear();
    scheduled = false;
    ++generation;
    std::vector<std::shared_ptr<View>> roots;
    for (const auto& weak : pending) {
      auto view = weak.lock();
      if (!view) continue;
      view->_inLayoutQueue = false;
      auto root = view->rootView();
      // Two waiting views of one tree share a root, and layout from the root reaches both, so each
      // root is kept once.
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (const auto& root : roots) root->layoutIfNeeded();
  }
};

namespace {

TransitionAnimation::Type transitionType(AnimationOptions options) {
  // The transition bits are compared as one value, not tested one by one. A value that matches
  // none of those below, such as no transition at all, gives a fade.
  AnimationOptions kind = options & kAnimationTransitionMask;
  using Type = TransitionAnimation::Type;
  if (kind == AnimationOptions::transitionFlipFromLeft) return Type::flipFromLeft;
  if (kind == AnimationOptions::transitionFlipFromRight) return Type::flipFromRight;
  if (kind == AnimationOptions::transitionFlipFromTop) return Type::flipFromTop;
  if (kind == AnimationOptions::transitionFlipFromBottom) return Type::flipFromBottom;
  if (kind == AnimationOptions::transitionCurlUp) return Type::curlUp;
  if (kind == AnimationOptions::transitionCurlDown) return Type::curlDown;
  if (kind == AnimationOptions::transitionCrossDissolve) return Type::crossDissolve;
  return Type::fade;
}

}  // namespace

std::shared_ptr<View> View::create(const Rect& frame) { return std::shared_ptr<View>(new View(frame)); }

View::View(const Rect& frame, std::shared_ptr<Layer> layer) : _layer(layer ? std::move(layer) : Layer::create()) {
  foundation::MainThread::require("View::View");
  // The frame is set before the layer points back to this view, so the layer does not reach a
  // half-built view through that pointer.
  _layer->setFrame(frame);
  _layer->_ownerView = this;
}

View::~View() {
  foundation::MainThread::require("View::~View");
  // Layer, subviews and recognizers are shared and may outlive the view. The layer's raw back
  // pointer would dangle, so it is cleared; the subviews lose their superview and their place in
  // the layer tree, and the recognizers are left without a view.
  _layer->_ownerView = nullptr;
  for (auto& subview : _subviews) {
    subview->_superview.reset();
    subview->_layer->detachFromSuperlayer();
  }
  for (auto& recognizer : _gestureRecognizers) recognizer->attachToView({});
}

// --- Geometry ---

Rect View::frame() const { return _layer->frame(); }

void View::setFrame(const Rect& frame) { _layer->setFrame(frame); }

const Rect& View::bounds() const { return _layer->bounds(); }

void View::setBounds(const Rect& bounds) { _layer->setBounds(bounds); }

Point View::center() const { return _layer->position(); }

void View::setCenter(Point center) { _layer->setPosition(center); }

const AffineTransform& View::transform() const { return _layer->affineTransform(); }

void View::setTransform(const AffineTransform& transform) { _layer->setAffineTransform(transform); }

void View::layerBoundsDidChange(const Rect& oldBounds) {
  // A change of origin alone, as in scrolling, moves no subview's frame and needs no layout.
  if (oldBounds.size == bounds().size) return;
  setNeedsLayout();
  if (_autoresizesSubviews) {
    for (auto& subview : _subviews) {
      if (subview->_autoresizingMask == AutoresizingMask::none) continue;
      // The new frame follows from the subview's present frame and the two sizes, so this must run
      // once for each size change. boundsSizeDidChange() comes after the loop and sees subviews
      // that are already resized.
      subview->setFrame(autoresizedFrame(subview->frame(), subview->_autoresizingMask, oldBounds.size, bounds().size));
    }
  }
  boundsSizeDidChange(oldBounds.size);
}

// --- Appearance ---

double View::alpha() const { return _layer->opacity(); }

void View::setAlpha(double alpha) { _layer->setOpacity(alpha); }

bool View::isHidden() const { return _layer->isHidden(); }

void View::setHidden(bool hidden) { _layer->setHidden(hidden); }

const graphics::Color& View::backgroundColor() const { return _layer->backgroundColor(); }

void View::setBackgroundColor(const graphics::Color& color) { _layer->setBackgroundColor(color); }

bool View::clipsToBounds() const { return _layer->masksToBounds(); }

void View::setClipsToBounds(bool clips) { _layer->setMasksToBounds(clips); }

void View::setContentMode(ContentMode mode) {
  _contentMode = mode;
  setNeedsDisplay();
}

graphics::Color View::tintColor() const {
  // The nearest view with a tint of its own wins, starting with this one; a tree without any gets
  // the default blue.
  for (const View* view = this; view != nullptr;) {
    if (view->_tintColor) return *view->_tintColor;
    auto superview = view->superview();
    view = superview.get();
  }
  return graphics::Color::rgb255(0, 122, 255);
}

void View::setTintColor(std::optional<graphics::Color> color) {
  if (color == _tintColor) return;
  _tintColor = color;
  notifyTintColorDidChange();
}

void View::notifyTintColorDidChange() {
  setNeedsDisplay();
  tintColorDidChange();
  for (auto& subview : _subviews) {
    // A subview with its own tint hides the change from its whole subtree, so the walk stops
    // there.
    if (!subview->_tintColor) subview->notifyTintColorDidChange();
  }
}

void View::setNeedsDisplay() { _layer->setNeedsDisplay(); }

void View::draw(graphics::DrawingContext& /*context*/, const Rect& /*rect*/) const {
  // Marked twice: on the view, where later frames can check it without a lock, and by class, where
  // other views of the same class find it.
  _drawsNothing.store(true, std::memory_order_relaxed);
  ClassesDrawingNothing::shared().note(typeid(*this), true);
}

// Sets the node's draw function only if the view has something to draw. The view's own mark is
// asked first, then the class table, and only a class unknown to both is tried out with a trial
// drawing. When nothing is drawn, node.draw and node.drawReach are left as they were.
void View::renderContent(graphics::RenderNode& node) const {
  if (!_drawsNothing.load(std::memory_order_relaxed)) {
    auto& classes = ClassesDrawingNothing::shared();
    std::optional<bool> drawsNothing = classes.drawsNothing(typeid(*this));
    if (!drawsNothing) {
      // Only View's own draw() sets the mark; an override draws into a clip
      // that lets nothing through, which costs little however much it draws.
      if (auto scrap = graphics::BitmapContext::begin({1, 1})) {
        scrap->context().clipToRect(Rect());
        draw(scrap->context(), bounds());
      }
      // Without a scrap picture the mark is still false, so the class is noted as drawing: its
      // views then get a draw function, and no content is lost.
      drawsNothing = _drawsNothing.load(std::memory_order_relaxed);
      classes.note(typeid(*this), *drawsNothing);
    }
    if (*drawsNothing) _drawsNothing.store(true, std::memory_order_relaxed);
  }
  if (_drawsNothing.load(std::memory_order_relaxed)) return;
  // The draw function holds a strong reference, so the view lives at least as long as the node can
  // still draw it.
  std::shared_ptr<const View> self = sharedView();
  node.draw = [self](graphics::DrawingContext& context, const Rect& bounds) { self->draw(context, bounds); };
  node.drawReach = drawingReach();
}

double View::overflowOf(const Rect& drawn) const {
  // The result is the largest distance by which the drawing sticks out on one side, or 0 if it
  // stays inside. With bounds from 0 to 100 across and a drawing from -5 to 108 that fits
  // vertically, the left gives 5 and the right 8, so the answer is 8.
  const Rect own = bounds();
  return std::max({0.0, own.minX() - drawn.minX(), drawn.maxX() - own.maxX(), own.minY() - drawn.minY(),
                   drawn.maxY() - own.maxY()});
}

// --- Identity ---

std::shared_ptr<View> View::viewWithTag(long tag) {
  // The search is depth-first and begins with this view, so with duplicate tags an outer view wins
  // over its subviews, and an earlier subview's whole subtree wins over a later subview.
  if (_tag == tag) return sharedView();
  for (auto& subview : _subviews) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

std::shared_ptr<void> View::associatedObject(const std::string& key) const {
  auto found = _associatedObjects.find(key);
  return found == _associatedObjects.end() ? nullptr : found->second;
}

void View::setAssociatedObject(const std::string& key, std::shared_ptr<void> object) {
  // A null object removes the entry, so null from associatedObject() means that nothing is stored
  // under the key.
  if (object) {
    _associatedObjects[key] = std::move(object);
  } else {
    _associatedObjects.erase(key);
  }
}

// --- Hierarchy ---

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, _subviews.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  // A view cannot go into itself or into one of its own descendants, as that would close a loop
  // and the walks up the superviews would not end. Such calls, and null, are ignored.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  // The old superview's list may hold the last strong reference, or be where the argument itself
  // lives, so the view is held here until the move is done.
  auto protector = view;
  auto self = sharedView();
  auto oldSuperview = view->superview();
  if (oldSuperview.get() == this) {
    // Only the order changes.
    auto position = std::find(_subviews.begin(), _subviews.end(), view);
    std::size_t from = static_cast<std::size_t>(position - _subviews.begin());
    detachSubview(view.get());
    // The index counts positions before the view was taken out. Moving A in A, B, C to index 2
    // leaves B, C after the detach; the index becomes 1 and the result is B, A, C, with A still
    // just before C.
    if (index > from) --index;
    attachSubview(view, index);
    return;
  }
  // Window and tint are read before anything moves, because both are found by climbing the
  // superviews and the old ones cannot be reached after the detach.
  std::shared_ptr<View> oldWindow = view->window();
  std::shared_ptr<View> newWindow = window();
  const graphics::Color oldTint = view->tintColor();
  // The "will" messages go out while the view is still in its old place and the "did" messages
  // once it is in the new one. Window messages are left out when the window stays the same.
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow.get());
  // The old superview is handled here and not through removeFromSuperview(), so a view that moves
  // within one window gets no messages about leaving it and a first responder inside is not made
  // to resign.
  if (oldSuperview) {
    oldSuperview->willRemoveSubview(view.get());
    oldSuperview->detachSubview(view.get());
  }
  attachSubview(view, index);
  if (oldWindow != newWindow) view->notifyDidMoveToWindow();
  view->didMoveToSuperview();
  didAddSubview(view.get());
  // A view put back where the tint is the same (a list's cell shown again)
  // keeps its kept drawings.
  if (!view->_tintColor && view->tintColor() != oldTint) view->notifyTintColorDidChange();
  view->setNeedsLayout();
  setNeedsLayout();
}

void View::attachSubview(const std::shared_ptr<View>& view, std::size_t index) {
  // An index past the end means the front.
  index = std::min(index, _subviews.size());
  if (index < _subviews.size()) {
    // The place is found through the neighbour's layer and not by index, since sublayers without a
    // view can make the two lists differ. This has to come before the insertion below, after which
    // the same index would name the new view.
    _layer->insertSublayerBelow(view->_layer, _subviews[index]->_layer);
  } else {
    _layer->addSublayer(view->_layer);
  }
  _subviews.insert(_subviews.begin() + static_cast<long>(index), view);
  view->_superview = std::static_pointer_cast<View>(shared_from_this());
}

void View::detachSubview(View* view) {
  auto found = std::find_if(_subviews.begin(), _subviews.end(), [&](const auto& s) { return s.get() == view; });
  if (found == _subviews.end()) return;
  // The erased entry may be the last reference, and the layer and superview link are still to be
  // cleared. Messages and layout requests are left to the callers.
  std::shared_ptr<View> keep = *found;
  _subviews.erase(found);
  keep->_layer->detachFromSuperlayer();
  keep->_superview.reset();
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
  auto found = std::find(_subviews.begin(), _subviews.end(), sibling);
  // A sibling that is not a subview here, or is the view itself, gives no place to aim at, so the
  // view goes to the front.
  if (found == _subviews.end() || view == sibling) {
    addSubview(view);
    return;
  }
  insertSubview(view, static_cast<std::size_t>(found - _subviews.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
  auto found = std::find(_subviews.begin(), _subviews.end(), sibling);
  if (found == _subviews.end() || view == sibling) {
    addSubview(view);
    return;
  }
  // The index is that of the sibling as the list stands now; insertSubview() corrects it if the
  // view is taken out from before the sibling.
  insertSubview(view, static_cast<std::size_t>(found - _subviews.begin()) + 1);
  // Directly above the sibling's layer, below any sublayer added after it.
  if (view->superview().get() == this) _layer->insertSublayerAbove(view->_layer, sibling->_layer);
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  auto found = std::find(_subviews.begin(), _subviews.end(), view);
  // A view that is not a subview is ignored, not added. Superview and window stay the same for one
  // that is, so there are no move messages and no layout request.
  if (found == _subviews.end()) return;
  _subviews.erase(found);
  _subviews.push_back(view);
  _layer->addSublayer(view->_layer);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  auto found = std::find(_subviews.begin(), _subviews.end(), view);
  if (found == _subviews.end()) return;
  _subviews.erase(found);
  _subviews.insert(_subviews.begin(), view);
  _layer->insertSublayer(view->_layer, 0);
}

void View::exchangeSubviews(std::size_t first, std::size_t second) {
  if (first >= _subviews.size() || second >= _subviews.size() || first == second) return;
  // The two layers trade places directly in the layer's list, so sublayers that belong to no view
  // keep their positions. An index out of range or two equal ones change nothing.
  auto& sublayers = _layer->_sublayers;
  auto a = std::find(sublayers.begin(), sublayers.end(), _subviews[first]->_layer);
  auto b = std::find(sublayers.begin(), sublayers.end(), _subviews[second]->_layer);
  if (a != sublayers.end() && b != sublayers.end()) std::iter_swap(a, b);
  std::swap(_subviews[first], _subviews[second]);
}

void View::removeFromSuperview() {
  auto superview = this->superview();
  if (!superview) return;
  // The superview may hold the last reference, and this view still has messages to send after the
  // detach.
  auto self = sharedView();
  std::shared_ptr<View> oldWindow = window();
  willMoveToSuperview(nullptr);
  if (oldWindow) notifyWillMoveToWindow(nullptr);
  superview->willRemoveSubview(this);
  superview->detachSubview(this);
  if (auto first = std::dynamic_pointer_cast<View>(currentFirstResponder())) {
    // The view has left its superview but its own subtree is whole, so a first responder inside is
    // still found by climbing. It resigns before the "did move" messages go out.
    if (first->isDescendantOf(this)) first->resignFirstResponder();
  }
  if (oldWindow) notifyDidMoveToWindow();
  didMoveToSuperview();
  superview->setNeedsLayout();
}

bool View::isDescendantOf(const View* view) const {
  if (view == nullptr) return false;
  for (const View* current = this; current != nullptr;) {
    // A view counts as a descendant of itself, which insertSubview() and endEditing() rely on.
    if (current == view) return true;
    auto superview = current->superview();
    current = superview.get();
  }
  return false;
}

std::shared_ptr<View> View::rootView() {
  std::shared_ptr<View> current = sharedView();
  while (auto superview = current->superview()) current = superview;
  return current;
}

std::shared_ptr<View> View::window() const {
  std::shared_ptr<View> root = superview();
  // Only a root that is a window counts, so a tree not yet placed in one has none. A window
  // without a superview is its own window.
  if (!root) return isWindow() ? std::const_pointer_cast<View>(sharedView()) : nullptr;
  while (auto superview = root->superview()) root = superview;
  return root->isWindow() ? root : nullptr;
}

void View::notifyWillMoveToWindow(View* newWindow) {
  willMoveToWindow(newWindow);
  // A copy is walked because willMoveToWindow() can be overridden to add or remove subviews. A
  // view hears the message before its subviews do.
  auto subviews = _subviews;
  for (auto& subview : subviews) subview->notifyWillMoveToWindow(newWindow);
}

void View::notifyDidMoveToWindow() {
  didMoveToWindow();
  auto subviews = _subviews;
  for (auto& subview : subviews) subview->notifyDidMoveToWindow();
}

// --- Layout ---

void View::setNeedsLayout() {
  // The flag stays set even when the view cannot be queued yet, so the first layout that reaches
  // the view still handles it.
  _needsLayout = true;
  if (weak_from_this().expired()) return;  // still being made
  LayoutScheduler::shared().enqueue(*this);
}

void View::layoutIfNeeded() {
  std::shared_ptr<View> top = sharedView();
  while (auto superview = top->superview()) {
    // A superview waiting for layout may give this view a new frame, so layout starts at the
    // topmost one in the unbroken run of waiting superviews.
    if (!superview->_needsLayout) break;
    top = superview;
  }
  top->layoutSubtree();
}

void View::layoutSubtree() {
  auto self = sharedView();
  if (_needsLayout) {
    // Cleared first, so that a request made while this view is being laid out stays set for a
    // later pass.
    _needsLayout = false;
    // Constraints come first, so an override of layoutSubviews() sees their result and has the
    // last word on frames.
    ConstraintLayout::apply(*this);
    layoutSubviews();
  }
  auto subviews = _subviews;
  for (auto& subview : subviews) {
    // Laying out one subview can remove another from the copied list, and one that has left is
    // skipped. Views without the flag are still entered, because something deeper may be waiting.
    if (subview->superview().get() == this) subview->layoutSubtree();
  }
}

Size View::sizeThatFits(Size /*size*/) const { return bounds().size; }

void View::sizeToFit() {
  Size size = sizeThatFits(bounds().size);
  Rect current = frame();
  setFrame(Rect(current.origin, size));
}

void View::invalidateIntrinsicContentSize() {
  // A new natural size can also move the siblings, so the superview has to lay out again too.
  if (auto superview = this->superview()) superview->setNeedsLayout();
  setNeedsLayout();
}

// --- Constraints ---

std::vector<std::shared_ptr<Constraint>> View::makeConstraints(const ConstraintBlock& block) {
  return installConstraints(block, 0);
}

std::vector<std::shared_ptr<Constraint>> View::updateConstraints(const ConstraintBlock& block) {
  return installConstraints(block, 1);
}

std::vector<std::shared_ptr<Constraint>> View::remakeConstraints(const ConstraintBlock& block) {
  return installConstraints(block, 2);
}

// Mode 0 adds, 1 updates and 2 drops all earlier constraints first. They differ when a constraint
// with the same target is installed: say its constant is 100 and the block asks for 120. Mode 1
// writes 120 into the installed object, so references held by callers stay current; mode 0 puts
// the new object in its place, and the old one keeps 100.
std::vector<std::shared_ptr<Constraint>> View::installConstraints(const ConstraintBlock& block, int mode) {
  ConstraintMaker maker(sharedView());
  if (block) block(maker);
  std::vector<std::shared_ptr<Constraint>> made = maker.constraints();
  _translatesAutoresizingMask = false;
  bool changed = false;
  if (mode == 2) {
    changed = !_constraints.empty();
    _constraints.clear();
  }
  std::vector<std::shared_ptr<Constraint>> result;
  for (auto& constraint : made) {
    auto existing = std::find_if(_constraints.begin(), _constraints.end(),
                                 [&](const auto& installed) { return installed->sameTarget(*constraint); });
    // Constraints added earlier in this loop are searched as well, so two in one block with the
    // same target leave a single entry.
    if (existing == _constraints.end()) {
      _constraints.push_back(constraint);
      result.push_back(constraint);
      changed = true;
      continue;
    }
    bool sameNumbers = (*existing)->multiplier() == constraint->multiplier() &&
                       (*existing)->constant() == constraint->constant() &&
                       (*existing)->priority() == constraint->priority();
    // Repeating the same numbers asks for no layout, which makes it cheap to run the same block
    // again. Mode 2 asks for it whenever there were constraints to drop.
    if (!sameNumbers) changed = true;
    if (mode == 1) {
      (*existing)->_multiplier = constraint->multiplier();
      (*existing)->_constant = constraint->constant();
      (*existing)->_priority = constraint->priority();
      result.push_back(*existing);
    } else {
      *existing = constraint;
      result.push_back(constraint);
    }
  }
  if (changed) {
    if (auto superview = this->superview()) superview->setNeedsLayout();
    setNeedsLayout();
  }
  return result;
}

void View::addConstraint(const std::shared_ptr<Constraint>& constraint) {
  // Only the very same object is turned away; unlike installConstraints(), this does not look for
  // another constraint with the same target.
  if (!constraint || std::find(_constraints.begin(), _constraints.end(), constraint) != _constraints.end()) return;
  _constraints.push_back(constraint);
  _translatesAutoresizingMask = false;
  if (auto superview = this->superview()) superview->setNeedsLayout();
}

void View::removeConstraint(const std::shared_ptr<Constraint>& constraint) {
  auto found = std::find(_constraints.begin(), _constraints.end(), constraint);
  if (found == _constraints.end()) return;
  // Removing constraints, even the last one, does not turn _translatesAutoresizingMask on again.
  _constraints.erase(found);
  if (auto superview = this->superview()) superview->setNeedsLayout();
}

void View::removeAllConstraints() {
  _constraints.clear();
  if (auto superview = this->superview()) superview->setNeedsLayout();
}

// --- Events ---

bool View::ignoresTouches() const { return isHidden() || !_userInteractionEnabled || alpha() < 0.01; }

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
  // The point is in this view's own coordinates. If it misses this view, the subviews are not
  // asked, so one that sticks out cannot be hit there.
  if (ignoresTouches() || !pointInside(point, event)) return nullptr;
  auto subviews = _subviews;
  // Later subviews lie in front, so the list is walked from its end and the first hit wins. The
  // view itself answers only when no subview does.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    Point local = (*it)->_layer->convertFromSuperlayer(point);
    if (auto hit = (*it)->hitTest(local, event)) return hit;
  }
  return sharedView();
}

bool View::pointInside(Point point, const Event* /*event*/) const {
  if (_hitTestInsets == EdgeInsets()) return _layer->containsPoint(point);
  Rect area = bounds().insetBy(_hitTestInsets).standardized();
  // The left and top edges belong to the area, the right and bottom ones do not: in an area from 0
  // to 44, x = 0 hits and x = 44 misses. Two areas that meet at 44 therefore never both take the
  // point.
  return point.x >= area.minX() && point.x < area.maxX() && point.y >= area.minY() && point.y < area.maxY();
}

std::vector<const View*> View::ancestry() const {
  std::vector<const View*> chain{this};
  for (auto superview = this->superview(); superview; superview = superview->superview()) {
    chain.push_back(superview.get());
  }
  // Collected upwards and then turned round, so the root comes first and this view last.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

Point View::convertToRoot(Point point) const {
  const View* current = this;
  // Stops at the root without applying the root's own layer, so the result is in the root's
  // coordinates and not in those around it.
  while (auto superview = current->superview()) {
    point = current->_layer->convertToSuperlayer(point);
    current = superview.get();
  }
  return point;
}

Point View::convertFromRoot(Point point) const {
  std::vector<const View*> chain = ancestry();
  // Starts at 1 because the point is already in the coordinates of chain[0], the root. A view that
  // is its own root returns it unchanged.
  for (std::size_t i = 1; i < chain.size(); ++i) point = chain[i]->_layer->convertFromSuperlayer(point);
  return point;
}

Point View::convertPoint(Point point, const View* toView) const {
  Point inRoot = convertToRoot(point);
  if (toView == nullptr) return inRoot;
  // Views in separate trees have different roots, and the root coordinates of one mean nothing in
  // the other.
  const View* myRoot = ancestry().front();
  const View* theirRoot = toView->ancestry().front();
  if (myRoot != theirRoot) {
    // Through screen coordinates, where each root sits at its frame.
    inRoot = theirRoot->_layer->convertFromSuperlayer(myRoot->_layer->convertToSuperlayer(inRoot));
  }
  return toView->convertFromRoot(inRoot);
}

Point View::convertPointFrom(Point point, const View* fromView) const {
  if (fromView == nullptr) return convertFromRoot(point);
  return fromView->convertPoint(point, this);
}

Rect View::convertRect(const Rect& rect, const View* toView) const {
  Rect r = rect.standardized();
  // All four corners are converted because a transform may turn the rectangle, and the result is
  // the upright box around them. A 10 by 20 rectangle turned by 90 degrees comes back as 20 by 10.
  Point corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    Point p = convertPoint(corners[i], toView);
    // The first corner sets the limits; starting from the zeros would stretch the box to the
    // origin.
    if (i == 0) {
      minX = maxX = p.x;
      minY = maxY = p.y;
    } else {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect View::convertRectFrom(const Rect& rect, const View* fromView) const {
  if (fromView == nullptr) {
    // Null stands for root coordinates, so the conversion is asked of this view's actual root.
    auto root = std::const_pointer_cast<View>(sharedView())->rootView();
    return root->convertRect(rect, this);
  }
  return fromView->convertRect(rect, this);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // A recognizer serves one view at a time. The old owner lets go of it first, so the detach from
  // there comes before the attach here.
  if (auto owner = recognizer->view()) {
    if (owner.get() == this) return;
    owner->removeGestureRecognizer(recognizer);
  }
  _gestureRecognizers.push_back(recognizer);
  recognizer->attachToView(std::static_pointer_cast<View>(shared_from_this()));
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  // Held here: the argument may be an element of the list erased below.
  const std::shared_ptr<GestureRecognizer> removed = recognizer;
  auto found = std::find(_gestureRecognizers.begin(), _gestureRecognizers.end(), removed);
  if (found == _gestureRecognizers.end()) return;
  _gestureRecognizers.erase(found);
  removed->attachToView({});
}

bool View::gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }

std::shared_ptr<Responder> View::nextResponder() const {
  // The override is held weakly, so once its object is gone the chain falls back to the superview.
  if (auto controller = _nextResponderOverride.lock()) return controller;
  return superview();
}

bool View::endEditing(bool force) {
  auto first = std::dynamic_pointer_cast<View>(currentFirstResponder());
  // Nothing to end counts as success: there is no first responder that is a view, or it lies
  // outside this subtree.
  if (!first || !first->isDescendantOf(this)) return true;
  bool resigned = first->resignFirstResponder();
  return resigned || !force ? resigned : !first->isFirstResponder();
}

// --- Block animations ---

void View::animate(double duration, const Animations& animations, Completion completion) {
  animate(duration, 0, AnimationOptions::none, animations, std::move(completion));
}

void View::animate(double duration, double delay, AnimationOptions options, const Animations& animations,
                   Completion completion) {
  AnimationTransaction::Parameters parameters;
  parameters.duration = duration;
  parameters.delay = delay;
  parameters.options = options;
  AnimationTransaction::run(parameters, animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                             AnimationOptions options, const Animations& animations, Completion completion) {
  AnimationTransaction::Parameters parameters;
  parameters.kind = AnimationTransaction::Kind::spring;
  parameters.duration = duration;
  parameters.delay = delay;
  parameters.options = options;
  parameters.dampingRatio = dampingRatio;
  parameters.initialVelocity = initialVelocity;
  AnimationTransaction::run(parameters, animations, std::move(completion));
}

void View::animateKeyframes(double duration, double delay, AnimationOptions options, const Animations& animations,
                            Completion completion) {
  AnimationTransaction::Parameters parameters;
  parameters.kind = AnimationTransaction::Kind::keyframes;
  parameters.duration = duration;
  parameters.delay = delay;
  parameters.options = options;
  AnimationTransaction::run(parameters, animations, std::move(completion));
}

void View::addKeyframe(double relativeStartTime, double relativeDuration, const Animations& animations) {
  AnimationTransaction::addKeyframe(relativeStartTime, relativeDuration, animations);
}

void View::transition(const std::shared_ptr<View>& view, double duration, AnimationOptions options,
                      const Animations& animations, Completion completion) {
  // With nothing to animate the changes are still made, and the completion is still passed on, as
  // finished, through completeLater() and not called from here.
  if (!view || duration <= 0 || !areAnimationsEnabled()) {
    if (animations) animations();
    AnimationTransaction::completeLater(std::move(completion), true);
    return;
  }
  if (contains(options, AnimationOptions::allowAnimatedContent)) {
    AnimationTransaction::Parameters parameters;
    parameters.duration = duration;
    parameters.options = options;
    // No completion goes along here; it belongs to the transition below, so it is not handed over
    // twice.
    AnimationTransaction::run(parameters, animations, nullptr);
  } else {
    AnimationTransaction::runWithoutAnimation(animations);
  }
  auto animation = TransitionAnimation::create(transitionType(options));
  animation->setDuration(duration);
  if (completion) animation->onStop = std::move(completion);
  view->layer()->addAnimation(animation, "transition");
}

void View::transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
                      AnimationOptions options, Completion completion) {
  std::shared_ptr<View> container = from ? from->superview() : nullptr;
  Animations change = [&] {
    // Both views stay in the tree here and only trade visibility. Otherwise, from is replaced by
    // to in its superview.
    if (contains(options, AnimationOptions::showHideTransitionViews)) {
      if (from) from->setHidden(true);
      if (to) to->setHidden(false);
    } else if (container) {
      // A container exists only if from does, so from needs no check here. The new view goes in
      // while from still marks the place; with from gone first, insertSubviewBelow() would put it
      // at the front.
      if (to) container->insertSubviewBelow(to, from);
      from->removeFromSuperview();
    }
  };
  // The container is animated because its content is what changes; without one the transition runs
  // on to. Dropping allowAnimatedContent makes the swap happen in one step, with only the
  // transition taking time.
  transition(container ? container : to, duration, options & ~AnimationOptions::allowAnimatedContent, change,
             std::move(completion));
}

void View::performWithoutAnimation(const Animations& animations) {
  AnimationTransaction::runWithoutAnimation(animations);
}

void View::setAnimationsEnabled(bool enabled) { AnimationTransaction::setAnimationsEnabled(enabled); }

bool View::areAnimationsEnabled() { return AnimationTransaction::areAnimationsEnabled(); }

double View::inheritedAnimationDuration() { return AnimationTransaction::inheritedDuration(); }

}  // namespace ui
