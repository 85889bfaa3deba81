/*
 * Lays out a row of title buttons with a sliding indicator and keeps one of them selected. A tap
 * goes through btnClick() to setSelectIndex(), which moves the indicator and informs the delegate.
 * An outside movement can drive the indicator through changeSelectViewPositionWithOfSet(), after
 * which changeSelectViewEndPosition() turns its resting place into a selection. Button tags carry
 * the index between these steps.
 */
#include "app/General/Views/KPNaviBar.h"

#include <cmath>

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<KPNaviBar> KPNaviBar::initWithTitles(const std::vector<std::string>& titles) {
  std::shared_ptr<KPNaviBar> bar(new KPNaviBar({0, 0, ui::Screen::mainScreen().bounds().width(), kHeight}));
  bar->createSubViewsWithTitles(titles);
  return bar;
}

void KPNaviBar::createSubViewsWithTitles(const std::vector<std::string>& titles) {
  _toolBarBtns.clear();
  std::weak_ptr<KPNaviBar> weak = std::static_pointer_cast<KPNaviBar>(sharedView());
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->titleLabel()->setFont(graphics::Font::systemFont(15));
    button->setTitle(titles[i]);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"), ui::ControlState::normal);
    // The selected button is the disabled one, so this is the colour of the selection.
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"), ui::ControlState::disabled);
    // Needs the font and title set above; the placement further down reads the resulting width.
    button->sizeToFit();
    addSubview(button);
    button->setTag(kFirstButtonTag + static_cast<long>(i));
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                        btnClick(static_cast<ui::Button&>(sender));
                      }));
    UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*button, 0, 25, 0, 25);
    _toolBarBtns.push_back(button);
  }

  auto indicator = ui::View::create();
  indicator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  addSubview(indicator);
  _selectView = indicator;

  const ui::Rect barFrame = frame();
  // One share more than there are titles leaves equal space at both ends and avoids dividing by
  // zero for an empty list. On a screen 375 wide, two titles are centred at 125 and 250.
  const double step = ui::Screen::mainScreen().bounds().width() / static_cast<double>(titles.size() + 1);
  for (std::size_t i = 0; i < _toolBarBtns.size(); ++i) {
    auto& button = _toolBarBtns[i];
    const double width = button->frame().width();
    button->setFrame({step * static_cast<double>(i + 1) - width / 2, 0, width, barFrame.height()});
  }
  // Centred on the first title's position, with its lower edge 1 point above the bar's. The bar's
  // frame still starts at y 0 here, so maxY equals its height.
  indicator->setFrame({step - 85.0 / 2, barFrame.maxY() - 1 - 3, 85, 3});
  indicator->layer()->setCornerRadius(1.5);

  auto line = UIViewLineView::createLineViewWithXYWidth(0, 0, barFrame.width());
  ui::Rect lineFrame = line->frame();
  lineFrame.origin.y = barFrame.maxY() - lineFrame.height() - lineFrame.height();
  line->setFrame(lineFrame);
  addSubview(line);
}

void KPNaviBar::setSelectIndex(long index) {
  _selectIndex = index;
  auto indicator = selectView();
  for (const auto& button : _toolBarBtns) {
    // Disabling the selected button also stops a second tap on it from selecting it again. An
    // index that matches no button enables them all and leaves the indicator in place.
    if (button->tag() == kFirstButtonTag + index) {
      button->setEnabled(false);
      const double x = button->center().x;
      ui::View::animate(kMoveDuration, [indicator, x] {
        if (indicator) indicator->setCenter({x, indicator->center().y});
      });
    } else {
      button->setEnabled(true);
    }
  }
  // Runs for every call, whether it came from a tap, from the indicator's end position or from
  // other code.
  if (auto delegate = _delegate.lock()) delegate->didSelectBtnAtIndex(index);
}

void KPNaviBar::btnClick(ui::Button& button) { setSelectIndex(button.tag() - kFirstButtonTag); }

void KPNaviBar::changeSelectViewPositionWithOfSet(double offset) {
  auto indicator = selectView();
  if (!indicator || _toolBarBtns.empty()) return;
  // An offset of 1 is the distance between two neighbouring titles. In a bar 375 wide with two
  // titles, 0.5 shifts the indicator by 62.5, halfway to the second.
  const double shift = frame().width() / static_cast<double>(_toolBarBtns.size() + 1) * offset;
  // Offset 0 brings the indicator back under the first title.
  indicator->setCenter({_toolBarBtns.front()->center().x + shift, indicator->center().y});
}

void KPNaviBar::changeSelectViewEndPosition() {
  auto indicator = selectView();
  if (!indicator) return;
  // Read once before the loop, because setSelectIndex() moves the indicator.
  const double x = indicator->center().x;
  for (std::size_t i = 0; i < _toolBarBtns.size(); ++i) {
    // Within 2 points of a title's centre counts as having arrived there, which absorbs small
    // rounding differences. Farther from every title, the selection stays as it was.
    if (std::abs(_toolBarBtns[i]->center().x - x) < 2) setSelectIndex(static_cast<long>(i));
  }
}
