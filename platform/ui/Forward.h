// Forward declarations of the UI classes, and the geometry names the UI layer
// uses from foundation, so headers can name ui types without including them.
#pragma once

#include <memory>
#include <vector>

namespace foundation {
struct Point;
struct Size;
struct Rect;
struct EdgeInsets;
struct AffineTransform;
struct Transform3D;
}  // namespace foundation

namespace graphics {
struct Color;
class Image;
class Font;
class AttributedString;
class BezierPath;
class DrawingContext;
struct RenderNode;
class BackingStore;
class KeptGroup;
class TextLayout;
}  // namespace graphics

namespace ui {

using foundation::AffineTransform;
using foundation::EdgeInsets;
using foundation::Point;
using foundation::Rect;
using foundation::Size;
using foundation::Transform3D;

// Responders and views.
class Responder;
class View;
class Layer;
class ShapeLayer;
class GradientLayer;
class Label;
class ImageView;
class Control;
class Button;
class Switch;
class Slider;
class PageControl;
class ProgressView;
class ActivityIndicator;
class VisualEffectView;

// Layout.
class Constraint;
class ConstraintMaker;

// Events.
class Touch;
class Event;
class EventDispatcher;
class GestureRecognizer;
class GestureRecognizerDelegate;
class TapGestureRecognizer;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class SwipeGestureRecognizer;
class ScreenEdgePanGestureRecognizer;
class Keyboard;

// Animation.
class Animation;
class AnimationDelegate;
class BasicAnimation;
class SpringAnimation;
class KeyframeAnimation;
class AnimationGroup;
class TransitionAnimation;
class TimingFunction;
class DisplayLink;

// Rendering.
class ViewRenderer;

// Made by the controller layer.
class ViewController;
class NavigationController;
class TabBarController;
class Window;
class Screen;
class Application;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

}  // namespace ui
