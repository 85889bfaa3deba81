// What a view looks like: geometry, colour, corners, border, shadow, mask,
// sublayers and the animations running on it.
//
// Every view has a backing layer that holds its frame, alpha, hidden flag and
// background colour; free-standing layers (shape and gradient layers, plain
// layers with a picture) can be added as sublayers of any layer. A view's
// sublayers list holds its subviews' layers too, in their order, so a layer
// added after the subviews draws above them.
//
// Geometry: bounds is the layer's own coordinate space (its origin moves the
// content, for scrolling); position is where the bounds' centre sits in the
// superlayer; transform turns and scales about that centre. Changes to a
// view's backing layer inside a block animation (View::animate) become
// animations of that property.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/ui/AnimatableValue.h"
#include "platform/ui/Forward.h"

namespace ui {

class Layer : public std::enable_shared_from_this<Layer> {
 public:
  static std::shared_ptr<Layer> create();
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // The view this layer backs; nullptr for a free-standing layer.
  View* ownerView() const { return _ownerView; }
  // A copy made by presentationLayer().
  bool isPresentation() const { return _isPresentation; }

  // --- Geometry (in the superlayer's coordinates) ---
  const Rect& bounds() const { return _bounds; }
  void setBounds(const Rect& bounds);
  Point position() const { return _position; }
  void setPosition(Point position);
  // The transformed bounds around the position.
  Rect frame() const;
  // Sets the position to the rectangle's centre and the bounds' size to its size.
  void setFrame(const Rect& frame);
  const AffineTransform& affineTransform() const { return _transform; }
  void setAffineTransform(const AffineTransform& transform);
  // A 3-D transform for perspective effects; the renderer and hit-testing use
  // its affine part. Setting an affine transform clears it.
  const std::optional<Transform3D>& transform3D() const { return _transform3D; }
  void setTransform3D(const Transform3D& transform);
  double zPosition() const { return _zPosition; }
  void setZPosition(double z) { _zPosition = z; }

  // A point in this layer's bounds from the superlayer's space and back.
  Point convertFromSuperlayer(Point point) const;
  Point convertToSuperlayer(Point point) const;
  // Whether a point in this layer's own space lies in its bounds.
  bool containsPoint(Point point) const;

  // --- Appearance ---
  bool isHidden() const { return _hidden; }
  void setHidden(bool hidden);
  double opacity() const { return _opacity; }
  void setOpacity(double opacity);
  const graphics::Color& backgroundColor() const { return _backgroundColor; }
  void setBackgroundColor(const graphics::Color& color);
  double cornerRadius() const { return _cornerRadius; }
  void setCornerRadius(double radius);
  double borderWidth() const { return _borderWidth; }
  void setBorderWidth(double width);
  const graphics::Color& borderColor() const { return _borderColor; }
  void setBorderColor(const graphics::Color& color);
  bool masksToBounds() const { return _masksToBounds; }
  void setMasksToBounds(bool masks);

  const graphics::Color& shadowColor() const { return _shadowColor; }
  void setShadowColor(const graphics::Color& color);
  double shadowOpacity() const { return _shadowOpacity; }
  void setShadowOpacity(double opacity);
  Size shadowOffset() const { return _shadowOffset; }
  void setShadowOffset(Size offset);
  double shadowRadius() const { return _shadowRadius; }
  void setShadowRadius(double radius);
  const std::optional<graphics::BezierPath>& shadowPath() const { return _shadowPath; }
  void setShadowPath(std::optional<graphics::BezierPath> path) { _shadowPath = std::move(path); }

  // The mask's alpha (its frame in this layer's space) limits what is shown.
  const std::shared_ptr<Layer>& mask() const { return _mask; }
  void setMask(std::shared_ptr<Layer> mask) { _mask = std::move(mask); }

  // A picture drawn stretched over the bounds.
  const std::shared_ptr<const graphics::Image>& contents() const { return _contents; }
  void setContents(std::shared_ptr<const graphics::Image> image) { _contents = std::move(image); }

  // Asked to redraw: the kept drawing of the owner view (backingStore()) is
  // drawn afresh at the next render.
  bool needsDisplay() const { return _needsDisplay; }
  void setNeedsDisplay();
  void clearNeedsDisplay() { _needsDisplay = false; }
  // Where the renderer keeps what the owner view draws; made on first use.
  const std::shared_ptr<graphics::BackingStore>& backingStore() const;
  // Where the renderer keeps the picture of this layer's contents while it
  // is translucent; made on first use.
  const std::shared_ptr<graphics::KeptGroup>& keptGroup() const;
  bool hasKeptGroup() const { return _keptGroup != nullptr; }

  // --- Sublayers ---
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return _sublayers; }
  std::shared_ptr<Layer> superlayer() const { return _superlayer.lock(); }
  void addSublayer(const std::shared_ptr<Layer>& layer);
  // An index past the end appends.
  void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
  // Appends when sibling is not a sublayer.
  void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling);
  void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const std::shared_ptr<Layer>& sibling);
  void replaceSublayer(const std::shared_ptr<Layer>& old, const std::shared_ptr<Layer>& replacement);
  void removeFromSuperlayer();

  // --- Animations ---
  // Adds a copy of the animation under key (an empty key gets a unique one);
  // an animation already under that key is removed first (finished = false).
  void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key = {});
  std::shared_ptr<const Animation> animationForKey(std::string_view key) const;
  std::vector<std::string> animationKeys() const;
  bool hasAnimations() const { return !_animations.empty(); }
  // Stops the animation (finished = false) unless it had already ended.
  void removeAnimation(std::string_view key);
  void removeAllAnimations();

  // A copy of this layer's own properties (without sublayers) with every
  // running animation applied at the main run loop's current time.
  std::shared_ptr<Layer> presentationLayer() const;
  // One property as it is presented now.
  std::optional<AnimatableValue> presentationValue(std::string_view keyPath) const;

  // --- Key paths ---
  // "position", "position.x", "position.y", "bounds", "bounds.size",
  // "bounds.origin", "bounds.size.width", "bounds.size.height", "opacity",
  // "backgroundColor", "cornerRadius", "borderWidth", "borderColor",
  // "shadowColor", "shadowOpacity", "shadowOffset", "shadowRadius",
  // "transform", "transform.scale", "transform.scale.x", "transform.scale.y",
  // "transform.rotation", "transform.rotation.z", "transform.translation",
  // "transform.translation.x", "transform.translation.y", "zPosition".
  virtual std::optional<AnimatableValue> valueForKeyPath(std::string_view keyPath) const;
  // False for an unknown key path or a value of the wrong kind.
  virtual bool setValueForKeyPath(std::string_view keyPath, const AnimatableValue& value);

 protected:
  Layer();
  // A fresh layer of the same class with the same own properties.
  virtual std::shared_ptr<Layer> cloneProperties() const;
  void copyPropertiesTo(Layer& other) const;

  // Setters call this before changing an animatable property, so a block
  // animation of the owning view can record the change.
  void willChange(std::string_view keyPath, const AnimatableValue& from, const AnimatableValue& to) const;

 private:
  friend class View;
  struct AnimationEntry;

  void attachSublayer(const std::shared_ptr<Layer>& layer);
  void detachFromSuperlayer();
  void animationDidEnd(const Animation* animation);
  void animationDidBegin(const Animation* animation);
  void applyAnimations(Layer& presentation, double now) const;

  View* _ownerView = nullptr;
  bool _isPresentation = false;

  Rect _bounds;
  Point _position;
  AffineTransform _transform;
  std::optional<Transform3D> _transform3D;
  double _zPosition = 0;
  bool _hidden = false;
  double _opacity = 1;
  graphics::Color _backgroundColor = graphics::Color::clear();
  double _cornerRadius = 0;
  double _borderWidth = 0;
  graphics::Color _borderColor = graphics::Color::black();
  bool _masksToBounds = false;
  graphics::Color _shadowColor = graphics::Color::black();
  double _shadowOpacity = 0;
  Size _shadowOffset{0, -3};
  double _shadowRadius = 3;
  std::optional<graphics::BezierPath> _shadowPath;
  std::shared_ptr<Layer> _mask;
  std::shared_ptr<const graphics::Image> _contents;
  bool _needsDisplay = false;
  mutable std::shared_ptr<graphics::BackingStore> _backingStore;
  mutable std::shared_ptr<graphics::KeptGroup> _keptGroup;

  std::vector<std::shared_ptr<Layer>> _sublayers;
  std::weak_ptr<Layer> _superlayer;

  std::vector<std::unique_ptr<AnimationEntry>> _animations;
  int _nextAnimationKey = 0;
};

}  // namespace ui
