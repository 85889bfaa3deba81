// A button that arranges image and title in one of four layouts with a gap
// and an image aspect ratio, runs one block on the control events it is
// given, can bounce while pressed and can answer touches outside its bounds.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Button.h"

class ZYButton : public ui::Button {
 public:
  // What sent the block: the button for control events, the recogniser for
  // the long press.
  struct Sender {
    ZYButton* button = nullptr;
    ui::GestureRecognizer* recognizer = nullptr;
  };
  using Block = std::function<void(const Sender& sender)>;

  // 0 image above title, 1 title above image, 2 image left of title, 3 title
  // left of image, 4 the platform's arrangement.
  static std::shared_ptr<ZYButton> create(const ui::Rect& frame = {});

  // Runs block for the events (the one block slot: the last block given runs
  // for every registration).
  void buttonWithControlEvent(ui::ControlEvents events, Block block);
  void buttonWithLongPressEventAfterduration(double duration, Block block);
  void clickWithBlock(const Sender& sender);

  // The press bounce.
  void rippleEffect();
  void pressedEvent();
  void unpressedEvent();

  // Touches this far around the bounds count (negative amounts shrink).
  void setEnlargeEdge(double margin);
  void setEnlargeEdgeWithTop(double top, double right, double bottom, double left);
  ui::Rect enlargedRect() const;
  bool pointInside(ui::Point point, const ui::Event* event) const override;

  void shadowWithRadius(double radius, const graphics::Color& shadowColor, ui::Size shadowOffset,
                        double shadowOpacity);

  unsigned type() const { return _type; }
  void setType(unsigned type) { _type = type; }
  double gap() const { return _gap; }
  void setGap(double gap) { _gap = gap; }
  double imageWidthToHeightRatio() const { return _imageWidthToHeightRatio; }
  void setImageWidthToHeightRatio(double ratio) { _imageWidthToHeightRatio = ratio; }
  bool rippleEffectEnabled() const { return _rippleEffectEnabled; }
  void setRippleEffectEnabled(bool enabled) { _rippleEffectEnabled = enabled; }
  // Kept for callers; nothing reads it.
  double minimumPressDuration() const { return _minimumPressDuration; }
  void setMinimumPressDuration(double duration) { _minimumPressDuration = duration; }

  void layoutSubviews() override;

 protected:
  explicit ZYButton(const ui::Rect& frame);

 private:
  unsigned _type = 4;
  double _gap = 0;
  double _imageWidthToHeightRatio = 1;
  bool _rippleEffectEnabled = false;
  double _minimumPressDuration = 0;
  Block _block;
  ui::ControlEvents _clickEvents = ui::ControlEvents::none;
  bool _rippleRegistered = false;
  std::optional<float> _enlargeTop;
  std::optional<float> _enlargeRight;
  std::optional<float> _enlargeBottom;
  std::optional<float> _enlargeLeft;
};
