/*
 * Lays out tag buttons in rows of four with a separator line below them, and reports taps by
 * index. Setting the names builds the grid at once; a button's tag carries its index to
 * markButtonClick, which passes it to the weakly held delegate.
 */
#include "app/General/Views/MarkView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MarkView> MarkView::create(const ui::Rect& frame) {
  return std::shared_ptr<MarkView>(new MarkView(frame));
}

void MarkView::setMarkNameArr(const std::optional<std::vector<std::string>>& names) {
  // Without names the earlier ones stay, and the grid is still built from them.
  if (names) _markNameArr = *names;
  showUIHUD();
}

void MarkView::showUIHUD() {
  const double screen = ui::Screen::mainScreen().bounds().width();
  _bgView = ui::View::create();
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bgView);

  const double top = screen * 22 / 720;
  const double left = screen * 26 / 720;
  const double gap = screen * 30 / 720;
  // Four buttons, three gaps and two side margins fill the screen's width less 18. On a 720 wide
  // screen that is 4 * 140 + 3 * 30 + 2 * 26 = 702.
  const double width = (screen - 18 - 2 * left - 3 * gap) * 0.25;
  const double height = screen * 58 / 720;
  const graphics::Color amber = UIColorUtilitys::changeColorToRGB("ffc107");
  std::weak_ptr<MarkView> weak = std::static_pointer_cast<MarkView>(sharedView());
  double lastBottom = 0;
  for (std::size_t i = 0; i < _markNameArr.size(); ++i) {
    // On a 720 wide screen button 5 falls in column 1 of row 1, at x = 26 + 170 = 196 and y = 22 +
    // 88 = 110.
    const double x = left + (gap + width) * static_cast<double>(i % 4);
    const double y = top + (gap + height) * static_cast<double>(i / 4);
    auto button = ui::Button::create({x, y, width, height}, ui::ButtonType::custom);
    button->setTag(kFirstButtonTag + static_cast<long>(i));
    button->setClipsToBounds(true);
    button->layer()->setCornerRadius(4);
    button->layer()->setBorderColor(amber);
    button->layer()->setBorderWidth(0.5);
    button->setTitle(_markNameArr[i]);
    button->setTitleColor(amber);
    button->titleLabel()->setFont(graphics::Font::systemFont(14));
    button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f9e9b9"));
    // The button is held by this view, so its target gets a weak reference; a strong one would
    // keep the view alive through its own button.
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                        markButtonClick(static_cast<ui::Button&>(sender));
                      }));
    _bgView->addSubview(button);
    lastBottom = y + height;
  }

  // The margin above the buttons is repeated below the last one. With no names lastBottom is 0 and
  // the line sits at that margin.
  auto line = UIViewLineView::createLineViewWithXYWidth(0, top + lastBottom, screen - 18);
  addSubview(line);
  _bgView->setFrame({0, 0, screen - 18, line->frame().maxY()});
}

void MarkView::markButtonClick(ui::Button& button) {
  if (auto delegate = _delegate.lock()) delegate->markButtonClickedByIndex(button.tag() - kFirstButtonTag);
}
