// The progress HUD in its instance form: a translucent rounded box in the
// middle of a view with a spinner, a progress drawing, a custom view or
// nothing, a label and a details label under it.
//
// The HUD covers the view it is added to (its frame follows the view's
// bounds, moved in by coverInsets) and, like any view, takes the touches in
// its frame: a HUD with user interaction disabled lets them through to the
// views behind, and so does the strip that coverInsets leave out.
//
// show() fades it in (after graceTime, when set); hide() fades it out, then
// removes it from its superview when removeFromSuperViewOnHide, runs
// completionBlock and tells the delegate. hide(animated, delay) hides after
// delay seconds on the run loop's clock; several pending delayed hides fire
// at their own times. Animations take kAnimationDuration seconds. A HUD that
// has been shown less than minShowTime waits for the rest before hiding.
//
// Modes: indeterminate (a spinner), determinate (a filling pie),
// determinateHorizontalBar, annularDeterminate (a ring), customView (the
// custom view; none shows the labels alone) and text (labels alone).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace ui {

class ProgressHUD;

enum class ProgressHUDMode { indeterminate, determinate, determinateHorizontalBar, annularDeterminate, customView, text };
enum class ProgressHUDAnimation { fade, zoom, zoomOut, zoomIn };

class ProgressHUDDelegate {
 public:
  virtual ~ProgressHUDDelegate() = default;
  virtual void hudWasHidden(ProgressHUD& /*hud*/) {}
};

class ProgressHUD : public View {
 public:
  static constexpr double kAnimationDuration = 0.3;
  // Between the indicator, the label and the details label.
  static constexpr double kPadding = 4;

  // A HUD the size of view's bounds, not yet added.
  static std::shared_ptr<ProgressHUD> create(const std::shared_ptr<View>& view);
  static std::shared_ptr<ProgressHUD> create(const Rect& frame = {});
  ~ProgressHUD() override;

  // --- Finding HUDs among a view's direct subviews (subclasses count) ---
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view, bool animated);
  // Hides the topmost HUD of the view and removes it once hidden; false when there is none.
  static bool hideHUDForView(const std::shared_ptr<View>& view, bool animated);
  // The number of HUDs hidden.
  static std::size_t hideAllHUDsForView(const std::shared_ptr<View>& view, bool animated);
  // The topmost HUD subview, or nullptr.
  static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<View>& view);
  // Bottom to top.
  static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const std::shared_ptr<View>& view);

  // --- Showing and hiding ---
  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double delay);
  // From the moment it starts to show until it starts to hide.
  bool isShowing() const { return _showing && !_hiding; }
  // Hidden (or never shown) and done.
  bool isFinished() const { return _finished; }

  // --- Content ---
  ProgressHUDMode mode() const { return _mode; }
  void setMode(ProgressHUDMode mode);
  ProgressHUDAnimation animationType() const { return _animationType; }
  void setAnimationType(ProgressHUDAnimation type) { _animationType = type; }
  const std::string& labelText() const { return _labelText; }
  void setLabelText(std::string text);
  const graphics::Font& labelFont() const { return _labelFont; }
  void setLabelFont(const graphics::Font& font);
  const graphics::Color& labelColor() const { return _labelColor; }
  void setLabelColor(const graphics::Color& color);
  const std::string& detailsLabelText() const { return _detailsText; }
  void setDetailsLabelText(std::string text);
  const graphics::Font& detailsLabelFont() const { return _detailsFont; }
  void setDetailsLabelFont(const graphics::Font& font);
  const graphics::Color& detailsLabelColor() const { return _detailsColor; }
  void setDetailsLabelColor(const graphics::Color& color);
  const std::shared_ptr<View>& customView() const { return _customView; }
  void setCustomView(std::shared_ptr<View> view);
  // 0...1, for the determinate modes.
  double progress() const { return _progress; }
  void setProgress(double progress);
  const graphics::Color& activityIndicatorColor() const { return _indicatorColor; }
  void setActivityIndicatorColor(const graphics::Color& color);

  // --- Box ---
  // Moves the box from the centre.
  double xOffset() const { return _xOffset; }
  void setXOffset(double offset);
  double yOffset() const { return _yOffset; }
  void setYOffset(double offset);
  // Between the box's edge and its content; 20 by default.
  double margin() const { return _margin; }
  void setMargin(double margin);
  double cornerRadius() const { return _cornerRadius; }
  void setCornerRadius(double radius);
  // The box's alpha when no colour is set; 0.8 by default.
  double opacity() const { return _opacity; }
  void setOpacity(double opacity);
  // The box's colour, replacing black at `opacity`.
  const std::optional<graphics::Color>& color() const { return _color; }
  void setColor(std::optional<graphics::Color> color);
  // How far in from each edge of its superview the HUD starts (zero: all of
  // it). What is left out stays uncovered, undimmed and touchable.
  const EdgeInsets& coverInsets() const { return _coverInsets; }
  void setCoverInsets(const EdgeInsets& insets);
  // Darkens the whole HUD area behind the box.
  bool dimBackground() const { return _dimBackground; }
  void setDimBackground(bool dim);
  Size minSize() const { return _minSize; }
  void setMinSize(Size size);
  bool isSquare() const { return _square; }
  void setSquare(bool square);

  // --- Timing and ending ---
  double graceTime() const { return _graceTime; }
  void setGraceTime(double seconds) { _graceTime = seconds; }
  double minShowTime() const { return _minShowTime; }
  void setMinShowTime(double seconds) { _minShowTime = seconds; }
  bool removeFromSuperViewOnHide() const { return _removeOnHide; }
  void setRemoveFromSuperViewOnHide(bool remove) { _removeOnHide = remove; }
  std::function<void()> completionBlock;
  std::shared_ptr<ProgressHUDDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<ProgressHUDDelegate> delegate) { _delegate = std::move(delegate); }

  // --- What shows ---
  const std::shared_ptr<View>& bezelView() const { return _bezel; }
  const std::shared_ptr<Label>& label() const { return _label; }
  const std::shared_ptr<Label>& detailsLabel() const { return _detailsLabel; }
  // The spinner, the progress drawing or the custom view; nullptr when none.
  const std::shared_ptr<View>& indicator() const { return _indicator; }

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 protected:
  explicit ProgressHUD(const Rect& frame);

 private:
  void setup();
  void updateIndicator();
  void updateBezel();
  void showUsingAnimation(bool animated);
  void hideUsingAnimation(bool animated);
  void done();
  void followSuperview();
  AffineTransform hiddenTransform() const;

  ProgressHUDMode _mode = ProgressHUDMode::indeterminate;
  ProgressHUDAnimation _animationType = ProgressHUDAnimation::fade;
  std::string _labelText;
  graphics::Font _labelFont = graphics::Font::boldSystemFont(16);
  graphics::Color _labelColor = graphics::Color::whiteColor();
  std::string _detailsText;
  graphics::Font _detailsFont = graphics::Font::boldSystemFont(12);
  graphics::Color _detailsColor = graphics::Color::whiteColor();
  std::shared_ptr<View> _customView;
  double _progress = 0;
  graphics::Color _indicatorColor = graphics::Color::whiteColor();
  double _xOffset = 0;
  double _yOffset = 0;
  double _margin = 20;
  double _cornerRadius = 10;
  double _opacity = 0.8;
  std::optional<graphics::Color> _color;
  bool _dimBackground = false;
  EdgeInsets _coverInsets;
  Size _minSize;
  bool _square = false;
  double _graceTime = 0;
  double _minShowTime = 0;
  bool _removeOnHide = false;
  std::weak_ptr<ProgressHUDDelegate> _delegate;

  bool _showing = false;
  bool _hiding = false;
  bool _finished = false;
  double _showStarted = 0;
  foundation::Timer _graceTimer;
  foundation::Timer _minShowTimer;
  foundation::Timer _animationTimer;
  std::vector<foundation::Timer> _delayedHides;

  std::shared_ptr<View> _bezel;
  std::shared_ptr<Label> _label;
  std::shared_ptr<Label> _detailsLabel;
  std::shared_ptr<View> _indicator;
  ProgressHUDMode _indicatorMode = ProgressHUDMode::text;
};

}  // namespace ui
