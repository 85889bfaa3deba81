// The package tabs under the emoticon keyboard: one 50-point button per
// package from the left, a picture for a name ending in ".png", else a
// title. The selected tab shows disabled (white) and cannot be tapped again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {
class Button;
}
class TMEmoTabBarDelegate;

class TMEmoTabBar : public ui::View {
 public:
  static constexpr double kTabWidth = 50;

  static std::shared_ptr<TMEmoTabBar> create(const ui::Rect& frame = {});

  std::shared_ptr<TMEmoTabBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMEmoTabBarDelegate> delegate) { _delegate = std::move(delegate); }

  // One tab per string, then tab 0 selected.
  void setDataArray(const std::vector<std::string>& items);
  long selectItemAtIndex() const { return _selectItemAtIndex; }
  // Selects a tab without telling the delegate.
  void setSelectItemAtIndex(long index);
  std::shared_ptr<ui::Button> selBtn() const { return _selBtn.lock(); }

  void layoutSubviews() override;

 protected:
  explicit TMEmoTabBar(const ui::Rect& frame);

 private:
  void selectButton(const std::shared_ptr<ui::Button>& button);
  void tabTapped(ui::Button& button);

  std::weak_ptr<TMEmoTabBarDelegate> _delegate;
  long _selectItemAtIndex = 0;
  std::weak_ptr<ui::Button> _selBtn;
};
