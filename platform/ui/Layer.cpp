/*
 * Holds a layer's visual state, keeps the tree of sublayers and runs timed animations over both
 * without altering the stored values. A setter for an animatable property skips equal values,
 * reports old and new through willChange, then stores the new one. An added animation is cloned
 * into an entry with its own begin time and timers, and the timers come back to the layer to
 * announce start and end. What is on screen at a given moment is computed on demand:
 * presentationLayer copies the properties and applies the entries to the copy. Key paths give
 * animations access to properties by name, through the same setters.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/KeptGroup.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationTransaction.h"
#include "platform/ui/View.h"

namespace ui {

// One animation running on a layer. The begin time is on the main run loop's clock, as is the time
// given to applyAnimations. An entry whose animation is not removed on completion stays in the
// list with finished set, so its fill mode can still hold the end value and a later removal does
// not announce the stop twice.
struct Layer::AnimationEntry {
  std::string key;
  std::shared_ptr<Animation> animation;
  double begin = 0;
  bool finished = false;
  foundation::Timer startTimer;
  foundation::Timer endTimer;
};

namespace {

double now() { return foundation::RunLoop::main().now(); }

// Null when the variant holds another type; otherwise a pointer into the value itself, good only
// as long as that value lives.
template <class T>
const T* as(const AnimatableValue& value) {
  return std::get_if<T>(&value);
}

}  // namespace

std::shared_ptr<Layer> Layer::create() { return std::shared_ptr<Layer>(new Layer()); }

Layer::Layer() = default;

// Sublayers that someone else still holds live on without a superlayer.
Layer::~Layer() {
  for (auto& sublayer : _sublayers) sublayer->_superlayer.reset();
}

// Must run before the field is written, since from is usually a reference to that very field.
// Free-standing layers and presentation copies record nothing, so applying an animation to a copy
// cannot start another one.
void Layer::willChange(std::string_view keyPath, const AnimatableValue& from, const AnimatableValue& to) const {
  if (_ownerView == nullptr || _isPresentation) return;
  AnimationTransaction::record(const_cast<Layer&>(*this), keyPath, from, to);
}

// --- Geometry ---

void Layer::setBounds(const Rect& bounds) {
  if (bounds == _bounds) return;
  willChange("bounds", _bounds, bounds);
  Rect old = _bounds;
  _bounds = bounds;
  // Called after the new bounds are stored, so the view reads the new value from the layer and
  // gets the old one as the argument.
  if (_ownerView != nullptr && !_isPresentation) _ownerView->layerBoundsDidChange(old);
}

void Layer::setPosition(Point position) {
  if (position == _position) return;
  willChange("position", _position, position);
  _position = position;
}

// The rectangle is built around zero so that the transform turns and scales about the centre; the
// bounds' origin plays no part. Bounds of 100 by 50 at position (200, 100) with no transform give
// (-50, -25, 100, 50), then (150, 75, 100, 50).
Rect Layer::frame() const {
  Rect centered(-_bounds.width() / 2, -_bounds.height() / 2, _bounds.width(), _bounds.height());
  Rect transformed = _transform.isIdentity() ? centered : _transform.apply(centered);
  return transformed.offsetBy(_position.x, _position.y);
}

void Layer::setFrame(const Rect& frame) {
  Rect standard = frame.standardized();
  setPosition(standard.center());
  // The origin is kept, so a scrolled layer stays scrolled when its frame changes.
  setBounds(Rect(_bounds.origin, standard.size));
}

void Layer::setAffineTransform(const AffineTransform& transform) {
  // Cleared before the equality test: a 3-D transform may have the same affine part as the new
  // value, and the early return would otherwise leave it in place.
  _transform3D.reset();
  if (transform == _transform) return;
  willChange("transform", _transform, transform);
  _transform = transform;
}

// Keeps _transform equal to the affine part, which geometry and key paths read. The translation
// comes from the fourth row of the matrix. Only a change of the affine part is reported, so a
// change confined to the other elements is stored without being recorded.
void Layer::setTransform3D(const Transform3D& transform) {
  _transform3D = transform;
  AffineTransform affine;
  affine.a = transform.m[0][0];
  affine.b = transform.m[0][1];
  affine.c = transform.m[1][0];
  affine.d = transform.m[1][1];
  affine.tx = transform.m[3][0];
  affine.ty = transform.m[3][1];
  if (affine != _transform) {
    willChange("transform", _transform, affine);
    _transform = affine;
  }
}

// Measures the point from the bounds' centre, transforms that offset, then adds the position. With
// bounds (0, 20, 100, 50), position (200, 100) and no transform, the point (0, 20) becomes (-50,
// -25) and then (150, 75).
Point Layer::convertToSuperlayer(Point point) const {
  Point offset{point.x - (_bounds.x() + _bounds.width() / 2), point.y - (_bounds.y() + _bounds.height() / 2)};
  Point turned = _transform.isIdentity() ? offset : _transform.apply(offset);
  return {turned.x + _position.x, turned.y + _position.y};
}

// The steps of convertToSuperlayer in reverse order with the inverse transform; a change to one
// must be mirrored in the other.
Point Layer::convertFromSuperlayer(Point point) const {
  Point offset{point.x - _position.x, point.y - _position.y};
  Point turned = _transform.isIdentity() ? offset : _transform.inverted().apply(offset);
  return {turned.x + _bounds.x() + _bounds.width() / 2, turned.y + _bounds.y() + _bounds.height() / 2};
}

// The left and top edges count as inside, the right and bottom ones do not, so a point on the
// shared edge of two adjoining layers belongs to one of them. Empty bounds contain no point.
bool Layer::containsPoint(Point point) const {
  return point.x >= _bounds.minX() && point.x < _bounds.maxX() && point.y >= _bounds.minY() &&
         point.y < _bounds.maxY();
}

// --- Appearance ---

void Layer::setHidden(bool hidden) { _hidden = hidden; }

void Layer::setOpacity(double opacity) {
  // Clamped before the comparison, so setting 1.5 on a layer already at 1 changes and records
  // nothing.
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity == _opacity) return;
  willChange("opacity", _opacity, opacity);
  _opacity = opacity;
}

void Layer::setBackgroundColor(const graphics::Color& color) {
  if (color == _backgroundColor) return;
  willChange("backgroundColor", _backgroundColor, color);
  _backgroundColor = color;
}

void Layer::setCornerRadius(double radius) {
  if (radius == _cornerRadius) return;
  willChange("cornerRadius", _cornerRadius, radius);
  _cornerRadius = radius;
}

void Layer::setBorderWidth(double width) {
  if (width == _borderWidth) return;
  willChange("borderWidth", _borderWidth, width);
  _borderWidth = width;
}

void Layer::setBorderColor(const graphics::Color& color) {
  if (color == _borderColor) return;
  willChange("borderColor", _borderColor, color);
  _borderColor = color;
}

void Layer::setMasksToBounds(bool masks) { _masksToBounds = masks; }

void Layer::setShadowColor(const graphics::Color& color) {
  if (color == _shadowColor) return;
  willChange("shadowColor", _shadowColor, color);
  _shadowColor = color;
}

void Layer::setShadowOpacity(double opacity) {
  if (opacity == _shadowOpacity) return;
  willChange("shadowOpacity", _shadowOpacity, opacity);
  _shadowOpacity = opacity;
}

void Layer::setShadowOffset(Size offset) {
  if (offset == _shadowOffset) return;
  willChange("shadowOffset", _shadowOffset, offset);
  _shadowOffset = offset;
}

void Layer::setShadowRadius(double radius) {
  if (radius == _shadowRadius) return;
  willChange("shadowRadius", _shadowRadius, radius);
  _shadowRadius = radius;
}

// --- Sublayers ---

void Layer::attachSublayer(const std::shared_ptr<Layer>& layer) { layer->_superlayer = weak_from_this(); }

void Layer::detachFromSuperlayer() {
  auto superlayer = _superlayer.lock();
  if (!superlayer) return;
  // The superlayer's list may hold the last reference to this layer; without this one, the erase
  // could destroy it before _superlayer is reset.
  auto self = shared_from_this();
  std::erase(superlayer->_sublayers, self);
  _superlayer.reset();
}

// The index is taken before the layer is detached. Adding A again to [A, B, C] passes 3, which
// insertSublayer clamps to 2 once A is out, giving [B, C, A].
void Layer::addSublayer(const std::shared_ptr<Layer>& layer) { insertSublayer(layer, _sublayers.size()); }

// The index refers to the list after the layer has left its old place: moving A to index 1 in [A,
// B, C] gives [B, A, C]. That is why the clamp comes after the detach.
void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
  if (!layer || layer.get() == this) return;
  layer->detachFromSuperlayer();
  index = std::min(index, _sublayers.size());
  _sublayers.insert(_sublayers.begin() + static_cast<long>(index), layer);
  attachSublayer(layer);
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling) {
  if (!layer || layer == sibling) return;
  // Detached before the search, so that the sibling's index is right for the shortened list.
  // Putting A below C in [A, B, C] finds C at 1 in [B, C] and gives [B, A, C]. A sibling that is
  // not found yields the end index, which appends.
  layer->detachFromSuperlayer();
  auto found = std::find(_sublayers.begin(), _sublayers.end(), sibling);
  insertSublayer(layer, static_cast<std::size_t>(found - _sublayers.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling) {
  if (!layer || layer == sibling) return;
  layer->detachFromSuperlayer();
  auto found = std::find(_sublayers.begin(), _sublayers.end(), sibling);
  std::size_t index = found == _sublayers.end() ? _sublayers.size()
                                                : static_cast<std::size_t>(found - _sublayers.begin()) + 1;
  insertSublayer(layer, index);
}

void Layer::replaceSublayer(const std::shared_ptr<Layer>& old, const std::shared_ptr<Layer>& replacement) {
  auto found = std::find(_sublayers.begin(), _sublayers.end(), old);
  if (found == _sublayers.end() || !replacement) return;
  // Taken while old is still in the list, since its place cannot be found afterwards. Replacing B
  // with a new layer X in [A, B, C] removes index 1 and inserts X there, giving [A, X, C].
  std::size_t index = static_cast<std::size_t>(found - _sublayers.begin());
  old->detachFromSuperlayer();
  insertSublayer(replacement, index);
}

void Layer::removeFromSuperlayer() {
  // A view's layer leaves with its view, never on its own.
  if (_ownerView != nullptr) return;
  detachFromSuperlayer();
}

// --- Animations ---

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
  if (!animation || _isPresentation) return;
  std::string entryKey = key.empty() ? "animation-" + std::to_string(++_nextAnimationKey) : key;
  // The old animation's stop notice runs inside this call, before the new entry exists.
  removeAnimation(entryKey);

  auto entry = std::make_unique<AnimationEntry>();
  entry->key = entryKey;
  // The entry works on its own clone, which is prepared against this layer before its duration is
  // read and its timers are set.
  entry->animation = animation->clone();
  entry->animation->prepare(*this);
  double current = now();
  // A begin time of zero or less means now. A positive one is an absolute time on the run loop's
  // clock and may lie in the past or the future.
  entry->begin = animation->beginTime() > 0 ? animation->beginTime() : current;
  const Animation* raw = entry->animation.get();
  // The timers hold the layer weakly, so a pending animation does not keep it alive. The raw
  // pointer serves only to find the entry again and is compared, not dereferenced.
  std::weak_ptr<Layer> weak = weak_from_this();
  // The start timer exists only when there is a delegate or a start handler at this moment to
  // tell.
  if (entry->animation->delegate() || entry->animation->onStart) {
    entry->startTimer = foundation::Timer::once(
        std::max(0.0, entry->begin - current),
        [weak, raw] {
          if (auto layer = weak.lock()) layer->animationDidBegin(raw);
        },
        foundation::RunLoopMode::Common);
  }
  double active = entry->animation->activeDuration();
  // An endless animation gets no end timer and stays until it is removed. Otherwise the delay
  // counts from now: begin 8, active duration 3 and current time 10 give 1 second, and a negative
  // result is raised to 0.
  if (!std::isinf(active)) {
    entry->endTimer = foundation::Timer::once(
        std::max(0.0, entry->begin + active - current),
        [weak, raw] {
          if (auto layer = weak.lock()) layer->animationDidEnd(raw);
        },
        foundation::RunLoopMode::Common);
  }
  _animations.push_back(std::move(entry));
}

void Layer::animationDidBegin(const Animation* animation) {
  for (auto& entry : _animations) {
    if (entry->animation.get() == animation) {
      // The start handler may remove this animation and with it the entry, so the animation is
      // held separately and the loop is left right after the call.
      auto keep = entry->animation;
      keep->notifyStart();
      return;
    }
  }
}

void Layer::animationDidEnd(const Animation* animation) {
  auto found = std::find_if(_animations.begin(), _animations.end(),
                            [&](const auto& entry) { return entry->animation.get() == animation; });
  if (found == _animations.end()) return;
  // Keeps the layer alive through the stop handler, which may drop other references to it.
  auto protector = shared_from_this();
  std::shared_ptr<Animation> ended = (*found)->animation;
  (*found)->finished = true;
  // The list is settled before the handler runs, so the handler can add or remove animations, even
  // under the same key, without upsetting this method. The iterator must not be used after this
  // point.
  if (ended->isRemovedOnCompletion()) _animations.erase(found);
  ended->notifyStop(true);
}

std::shared_ptr<const Animation> Layer::animationForKey(std::string_view key) const {
  for (const auto& entry : _animations) {
    if (entry->key == key) return entry->animation;
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& entry : _animations) keys.push_back(entry->key);
  return keys;
}

void Layer::removeAnimation(std::string_view key) {
  auto found =
      std::find_if(_animations.begin(), _animations.end(), [&](const auto& entry) { return entry->key == key; });
  if (found == _animations.end()) return;
  // Taken out of the list before the stop notice, so a handler that changes the animations finds
  // the entry gone and cannot disturb the search result.
  std::unique_ptr<AnimationEntry> removed = std::move(*found);
  _animations.erase(found);
  if (!removed->finished) removed->animation->notifyStop(false);
}

void Layer::removeAllAnimations() {
  if (_animations.empty()) return;
  auto protector = shared_from_this();
  // The entries move to a local list, so animations that a stop handler adds go into the emptied
  // member list and survive this call.
  std::vector<std::unique_ptr<AnimationEntry>> removed = std::move(_animations);
  _animations.clear();
  // All timers are stopped before the first notice, so none of these animations can still report a
  // start or an end while a handler runs.
  for (auto& entry : removed) {
    entry->startTimer.invalidate();
    entry->endTimer.invalidate();
  }
  for (auto& entry : removed) {
    if (!entry->finished) entry->animation->notifyStop(false);
  }
}

// Entries apply in the order they were added, so a later one works on top of what earlier ones
// wrote to the copy. This layer is passed along as the unanimated model. With begin 10 and active
// duration 2, time 9 gives local -1, which is skipped or held at 0 by the fill mode; time 13 gives
// 3, which is skipped or held at 2.
void Layer::applyAnimations(Layer& presentation, double current) const {
  for (const auto& entry : _animations) {
    const Animation& animation = *entry->animation;
    double local = current - entry->begin;
    double active = animation.activeDuration();
    FillMode fill = animation.fillMode();
    if (local < 0) {
      if (fill != FillMode::backwards && fill != FillMode::both) continue;
      local = 0;
    } else if (entry->finished || local >= active) {
      if (fill != FillMode::forwards && fill != FillMode::both) continue;
      local = active;
    }
    animation.apply(presentation, *this, local);
  }
}

std::shared_ptr<Layer> Layer::presentationLayer() const {
  std::shared_ptr<Layer> copy = cloneProperties();
  // Set before the animations are applied, because they write to the copy and its setters must not
  // record.
  copy->_isPresentation = true;
  applyAnimations(*copy, now());
  return copy;
}

std::optional<AnimatableValue> Layer::presentationValue(std::string_view keyPath) const {
  // With no animations the stored value is the presented one, and the copy is spared.
  if (_animations.empty()) return valueForKeyPath(keyPath);
  return presentationLayer()->valueForKeyPath(keyPath);
}

// Invalidates a store that already exists but does not create one for the purpose.
void Layer::setNeedsDisplay() {
  _needsDisplay = true;
  if (_backingStore) _backingStore->invalidate();
}

const std::shared_ptr<graphics::BackingStore>& Layer::backingStore() const {
  if (!_backingStore) _backingStore = graphics::BackingStore::create();
  return _backingStore;
}

// Creates the group on demand; hasKeptGroup() asks without creating one.
const std::shared_ptr<graphics::KeptGroup>& Layer::keptGroup() const {
  if (!_keptGroup) _keptGroup = graphics::KeptGroup::create();
  return _keptGroup;
}

// A subclass with properties of its own must override this, or its presentation copy would be a
// plain Layer without them. The constructor is protected, which rules out std::make_shared.
std::shared_ptr<Layer> Layer::cloneProperties() const {
  std::shared_ptr<Layer> copy(new Layer());
  copyPropertiesTo(*copy);
  return copy;
}

// Writes the fields directly, so nothing is recorded and no view is notified. The mask and
// contents are shared, not duplicated. The owner view, sublayers, animations and drawing stores
// stay behind. A new property must be added here too, or presentation copies show its default.
void Layer::copyPropertiesTo(Layer& other) const {
  other._bounds = _bounds;
  other._position = _position;
  other._transform = _transform;
  other._transform3D = _transform3D;
  other._zPosition = _zPosition;
  other._hidden = _hidden;
  other._opacity = _opacity;
  other._backgroundColor = _backgroundColor;
  other._cornerRadius = _cornerRadius;
  other._borderWidth = _borderWidth;
  other._borderColor = _borderColor;
  other._masksToBounds = _masksToBounds;
  other._shadowColor = _shadowColor;
  other._shadowOpacity = _shadowOpacity;
  other._shadowOffset = _shadowOffset;
  other._shadowRadius = _shadowRadius;
  other._shadowPath = _shadowPath;
  other._mask = _mask;
  other._contents = _contents;
}

// --- Key paths ---

std::optional<AnimatableValue> Layer::valueForKeyPath(std::string_view keyPath) const {
  if (keyPath == "position") return _position;
  if (keyPath == "position.x") return _position.x;
  if (keyPath == "position.y") return _position.y;
  if (keyPath == "bounds") return _bounds;
  if (keyPath == "bounds.size") return _bounds.size;
  if (keyPath == "bounds.origin") return _bounds.origin;
  if (keyPath == "bounds.size.width") return _bounds.width();
  if (keyPath == "bounds.size.height") return _bounds.height();
  if (keyPath == "opacity") return _opacity;
  if (keyPath == "backgroundColor") return _backgroundColor;
  if (keyPath == "cornerRadius") return _cornerRadius;
  if (keyPath == "borderWidth") return _borderWidth;
  if (keyPath == "borderColor") return _borderColor;
  if (keyPath == "shadowColor") return _shadowColor;
  if (keyPath == "shadowOpacity") return _shadowOpacity;
  if (keyPath == "shadowOffset") return _shadowOffset;
  if (keyPath == "shadowRadius") return _shadowRadius;
  if (keyPath == "zPosition") return _zPosition;
  if (keyPath == "transform") return _transform;
  // The remaining paths read parts worked out from the affine transform, so the decomposition is
  // done only once the stored properties have been ruled out.
  TransformParts parts = TransformParts::of(_transform);
  // A single number for both axes is their mean: scales of 2 and 4 read as 3.
  if (keyPath == "transform.scale") return (parts.scaleX + parts.scaleY) / 2;
  if (keyPath == "transform.scale.x") return parts.scaleX;
  if (keyPath == "transform.scale.y") return parts.scaleY;
  if (keyPath == "transform.rotation" || keyPath == "transform.rotation.z") return parts.rotation;
  if (keyPath == "transform.translation") return Size{parts.translationX, parts.translationY};
  if (keyPath == "transform.translation.x") return parts.translationX;
  if (keyPath == "transform.translation.y") return parts.translationY;
  return std::nullopt;
}

// Goes through the setters, so equality checks, clamping and recording apply here as well. True
// means that the path and the value's type matched, even if the property already had that value.
bool Layer::setValueForKeyPath(std::string_view keyPath, const AnimatableValue& value) {
  const double* number = as<double>(value);
  const Point* point = as<Point>(value);
  const Size* size = as<Size>(value);
  const Rect* rect = as<Rect>(value);
  const graphics::Color* color = as<graphics::Color>(value);
  const AffineTransform* transform = as<AffineTransform>(value);

  if (keyPath == "position" && point) return setPosition(*point), true;
  if (keyPath == "position.x" && number) return setPosition({*number, _position.y}), true;
  if (keyPath == "position.y" && number) return setPosition({_position.x, *number}), true;
  if (keyPath == "bounds" && rect) return setBounds(*rect), true;
  if (keyPath == "bounds.size" && size) return setBounds(Rect(_bounds.origin, *size)), true;
  if (keyPath == "bounds.origin" && point) return setBounds(Rect(*point, _bounds.size)), true;
  if (keyPath == "bounds.size.width" && number) {
    return setBounds(Rect(_bounds.origin, {*number, _bounds.height()})), true;
  }
  if (keyPath == "bounds.size.height" && number) {
    return setBounds(Rect(_bounds.origin, {_bounds.width(), *number})), true;
  }
  if (keyPath == "opacity" && number) return setOpacity(*number), true;
  if (keyPath == "backgroundColor" && color) return setBackgroundColor(*color), true;
  if (keyPath == "cornerRadius" && number) return setCornerRadius(*number), true;
  if (keyPath == "borderWidth" && number) return setBorderWidth(*number), true;
  if (keyPath == "borderColor" && color) return setBorderColor(*color), true;
  if (keyPath == "shadowColor" && color) return setShadowColor(*color), true;
  if (keyPath == "shadowOpacity" && number) return setShadowOpacity(*number), true;
  if (keyPath == "shadowOffset" && size) return setShadowOffset(*size), true;
  if (keyPath == "shadowRadius" && number) return setShadowRadius(*number), true;
  if (keyPath == "zPosition" && number) return setZPosition(*number), true;
  if (keyPath == "transform" && transform) return setAffineTransform(*transform), true;
  if (keyPath.starts_with("transform.")) {
    // Replaces one part and keeps the others as decomposed from the current transform. Setting
    // "transform.scale" to 3 on scales of 1 and 2 makes both 3 and leaves rotation and translation
    // as they were.
    TransformParts parts = TransformParts::of(_transform);
    if (keyPath == "transform.scale" && number) {
      parts.scaleX = parts.scaleY = *number;
    } else if (keyPath == "transform.scale.x" && number) {
      parts.scaleX = *number;
    } else if (keyPath == "transform.scale.y" && number) {
      parts.scaleY = *number;
    } else if ((keyPath == "transform.rotation" || keyPath == "transform.rotation.z") && number) {
      parts.rotation = *number;
    } else if (keyPath == "transform.translation" && size) {
      parts.translationX = size->width;
      parts.translationY = size->height;
    } else if (keyPath == "transform.translation.x" && number) {
      parts.translationX = *number;
    } else if (keyPath == "transform.translation.y" && number) {
      parts.translationY = *number;
    } else {
      // Leaves before the setter, so an unknown path or wrong type does not touch the transform.
      return false;
    }
    // Also clears a 3-D transform, as any call to setAffineTransform does.
    setAffineTransform(parts.transform());
    return true;
  }
  return false;
}

}  // namespace ui
