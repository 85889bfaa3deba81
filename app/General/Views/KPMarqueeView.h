// A strip that shows short texts one at a time in a single line: each text
// flips into view, a text too long for the strip slides left until its end
// shows, stays for a while, and the next flips in, in an endless loop that
// runs only while isDisplayedInScreen answers YES.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class KPMarqueeLabelModel;

namespace ui {
class ScrollView;
}

class KPMarqueeView : public ui::View {
 public:
  static constexpr double kFlipDuration = 0.5;
  static constexpr double kHoldSeconds = 3;

  static std::shared_ptr<KPMarqueeView> create(const ui::Rect& frame);

  // New models for the texts; starts the loop.
  void resetSource(const std::vector<std::string>& texts);
  // From the start of the list; a running loop goes on from there.
  void startAnimation();
  // The loop ends at its next step; the text on screen stays.
  void pause();
  void resume();
  // The label's text while the index is within the list, else none.
  std::optional<std::string> currentText();

  void setIsDisplayedInScreen(std::function<bool()> block) { _isDisplayedInScreen = std::move(block); }

  const std::vector<std::shared_ptr<KPMarqueeLabelModel>>& sourceArray() const { return _sourceArray; }
  long index() const { return _index; }
  bool animated() const { return _animated; }
  bool waitForAnimatedStop() const { return _waitForAnimatedStop; }

  std::shared_ptr<ui::ScrollView> scrollView();
  std::shared_ptr<ui::Label> textLabel();

  void didMoveToSuperview() override;

 protected:
  explicit KPMarqueeView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  bool guardStep();
  void startRotatelLabel();
  void startLateralMoveLabel();
  void displayWithHavePassedDuration(double passed);

  std::vector<std::shared_ptr<KPMarqueeLabelModel>> _sourceArray;
  long _index = 0;
  bool _animated = false;
  bool _waitForAnimatedStop = false;
  std::function<bool()> _isDisplayedInScreen;
  std::weak_ptr<ui::ScrollView> _scrollView;
  std::weak_ptr<ui::Label> _textLabel;
};
