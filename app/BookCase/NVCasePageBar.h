// The novel bookcase page's own page-switching bar, which the bookcase tab
// never shows: a white bar 38 high with the buttons "收藏" and "历 史" (a
// quarter of the width each, at a quarter and at half of it), a red update
// dot on the collection button that follows the collection manager's novel
// update flag, and a 2-high underline under the selected button that moves
// in 0.1 s.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Subscription.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}  // namespace ui

class NVCasePageBar : public ui::View {
 public:
  static constexpr double kHeight = 38;
  static constexpr double kUnderlineHeight = 2;
  static constexpr double kUnderlineDuration = 0.1;
  static constexpr double kDotSize = 8;
  static constexpr const char* kCollectionTitle = "收藏";
  static constexpr const char* kHistoryTitle = "历 史";
  static constexpr const char* kSelectedHex = "ffc107";

  static std::shared_ptr<NVCasePageBar> create(double width);

  std::shared_ptr<ui::Button> collectionButton() const { return _collectionButton.lock(); }
  std::shared_ptr<ui::Button> historyButton() const { return _historyButton.lock(); }
  std::shared_ptr<ui::View> updateDot() const { return _updateDot.lock(); }
  std::shared_ptr<ui::View> underline() const { return _underline.lock(); }

  // 0 the collection page, 1 the history page.
  long selectedPage() const { return _selectedPage; }
  // Selects the page's button and moves the underline under it; a tap does
  // this and then tells onSelectPage.
  void selectPage(long page, bool animated);
  std::function<void(long page)> onSelectPage;

 private:
  explicit NVCasePageBar(const ui::Rect& frame) : ui::View(frame) {}
  void setup();
  std::shared_ptr<ui::Button> makeButton(const char* title, double x, long page);
  ui::Rect underlineFrame(long page) const;

  std::weak_ptr<ui::Button> _collectionButton;
  std::weak_ptr<ui::Button> _historyButton;
  std::weak_ptr<ui::View> _updateDot;
  std::weak_ptr<ui::View> _underline;
  long _selectedPage = 0;
  foundation::Subscription _updateSubscription;
};
