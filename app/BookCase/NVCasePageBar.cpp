/*
 * Draws a two-button page switch whose state lives in _selectedPage. A tap and a direct call both
 * go through selectPage, which updates the buttons and the underline; the tap alone then calls
 * onSelectPage. The views are held weakly and belong to the view tree, so the accessors can return
 * null and their users check for it. The red dot runs separately, driven by the manager's update
 * flag.
 */
#include "app/BookCase/NVCasePageBar.h"

#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

// The platform's light grey.
constexpr graphics::Color kPageTitleGrey = graphics::Color::white(2.0 / 3.0);

}  // namespace

std::shared_ptr<NVCasePageBar> NVCasePageBar::create(double width) {
  auto bar = std::shared_ptr<NVCasePageBar>(new NVCasePageBar({0, 0, width, kHeight}));
  bar->setup();
  return bar;
}

void NVCasePageBar::setup() {
  setBackgroundColor(graphics::Color::whiteColor());
  const double width = bounds().width();
  auto collection = makeButton(kCollectionTitle, width / 4, 0);
  collection->setAccessibilityIdentifier("novelCasePageCollection");
  auto history = makeButton(kHistoryTitle, width / 2, 1);
  history->setAccessibilityIdentifier("novelCasePageHistory");
  _collectionButton = collection;
  _historyButton = history;

  const double buttonWidth = width / 4;
  // Placed in the button's own coordinates: in a bar 400 wide the button is 100 wide and the dot
  // starts at x 68.
  auto dot = ui::View::create({buttonWidth / 2 + 18, 6, kDotSize, kDotSize});
  dot->setBackgroundColor(graphics::Color::hex(0xff0000));
  dot->layer()->setCornerRadius(kDotSize / 2);
  dot->setHidden(true);
  collection->addSubview(dot);
  _updateDot = dot;

  auto line = ui::View::create(underlineFrame(0));
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB(kSelectedHex));
  addSubview(line);
  _underline = line;

  auto& updates = MyCollectInfoMgr::shareInstance().isNVUpdate();
  // The current value is applied here, so the dot is right before the flag next changes.
  dot->setHidden(!updates.get());
  // The callback holds a plain this, so the subscription is kept as a member and must not outlive
  // the bar.
  _updateSubscription = updates.observe([this](bool, bool updated) {
    if (auto shown = updateDot()) shown->setHidden(!updated);
  });
  // Comes last because selectPage skips a button or underline that does not exist yet.
  selectPage(0, false);
}

std::shared_ptr<ui::Button> NVCasePageBar::makeButton(const char* title, double x, long page) {
  auto button = ui::Button::create({x, 0, bounds().width() / 4, kHeight});
  button->setTitle(std::string(title));
  button->titleLabel()->setFont(graphics::Font::systemFont(18));
  button->setTitleColor(kPageTitleGrey);
  button->setTitleColor(UIColorUtilitys::changeColorToRGB(kSelectedHex), ui::ControlState::selected);
  button->addTarget(ui::ControlEvents::touchUpInside, [this, page](ui::Control&) {
    // The selection is updated first, so a handler reading selectedPage sees the new page. Tapping
    // the page already selected calls the handler again.
    selectPage(page, true);
    if (onSelectPage) onSelectPage(page);
  });
  addSubview(button);
  return button;
}

ui::Rect NVCasePageBar::underlineFrame(long page) const {
  const double buttonWidth = bounds().width() / 4;
  // The line is two thirds of a button, centred under it. In a bar 400 wide it is about 66.7 wide
  // and starts at about 116.7 for page 0 and 216.7 for page 1, with its top at 36.
  const double lineWidth = buttonWidth * 2 / 3;
  const double buttonX = page == 0 ? bounds().width() / 4 : bounds().width() / 2;
  return {buttonX + (buttonWidth - lineWidth) / 2, kHeight - kUnderlineHeight, lineWidth, kUnderlineHeight};
}

void NVCasePageBar::selectPage(long page, bool animated) {
  // Any value other than 1 falls back to page 0.
  _selectedPage = page == 1 ? 1 : 0;
  if (auto button = collectionButton()) button->setSelected(_selectedPage == 0);
  if (auto button = historyButton()) button->setSelected(_selectedPage == 1);
  auto line = underline();
  if (!line) return;
  const ui::Rect target = underlineFrame(_selectedPage);
  if (animated) {
    // The animation block does not keep the underline alive; if the line is gone, nothing moves.
    std::weak_ptr<ui::View> weakLine = line;
    ui::View::animate(kUnderlineDuration, [weakLine, target] {
      if (auto moving = weakLine.lock()) moving->setFrame(target);
    });
  } else {
    line->setFrame(target);
  }
}
