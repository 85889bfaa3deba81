/*
 * Builds a row of equal buttons from a list of titles and gives them roles by position and count.
 * A tap flips the button and is passed to the delegate; the owner then calls showSelection and
 * showReminders to set what the buttons show. Roles a bar lacks stay as empty handles, which those
 * methods skip. Buttons and separators are parallel lists, and layoutSubviews relies on their
 * equal length.
 */
#include "app/Shared/Collection/CollectionToolBar.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kToolBarIconInset = 4;
constexpr double kToolBarHighlightGrey = 157.0 / 255.0;

// One device pixel in points: 0.5 on a screen of scale 2.
double toolBarPixel() { return 1 / ui::Screen::mainScreen().scale(); }

void insetIconAndTitle(ui::Button& button) {
  // Equal and opposite insets move each part without squeezing it: the title 4 points right and
  // the icon 4 left, which widens the gap by 8.
  button.setTitleEdgeInsets({0, kToolBarIconInset, 0, -kToolBarIconInset});
  button.setImageEdgeInsets({0, -kToolBarIconInset, 0, kToolBarIconInset});
}

}  // namespace

std::shared_ptr<CollectionToolBar> CollectionToolBar::initWithFrame(const ui::Rect& frame,
                                                                    const std::vector<std::string>& titles) {
  std::shared_ptr<CollectionToolBar> bar(new CollectionToolBar(frame));
  // An empty list must not get through, because the role setup reads the first button. The call
  // also comes after the shared pointer exists, since it takes a weak handle to the bar.
  if (!titles.empty()) bar->createBottomViewWithArray(titles);
  // A pan that starts on the bar ends there instead of scrolling the list.
  bar->addGestureRecognizer(ui::PanGestureRecognizer::create([](ui::GestureRecognizer&) {}));
  return bar;
}

void CollectionToolBar::createBottomViewWithArray(const std::vector<std::string>& titles) {
  std::weak_ptr<CollectionToolBar> weak = std::static_pointer_cast<CollectionToolBar>(sharedView());
  const auto highlight = UIImageColorUility::createImageWithColor(
      graphics::Color(kToolBarHighlightGrey, kToolBarHighlightGrey, kToolBarHighlightGrey, 1));
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->setTitle(titles[i]);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"), ui::ControlState::normal);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"), ui::ControlState::disabled);
    button->titleLabel()->setFont(graphics::Font::systemFont(15));
    button->setBackgroundImage(highlight, ui::ControlState::highlighted);
    button->layer()->setBorderColor(graphics::Color::black());
    button->setTag(kFirstButtonTag + static_cast<long>(i));
    // The bar owns the button and the button its handler, so a strong handle here would form a
    // cycle. The weak one guards the captured this.
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                        btnClick(static_cast<ui::Button&>(sender));
                      }));
    // Only the first button has a second title for its selected state. The rest start disabled
    // until the owner reports a selection.
    if (i == 0) {
      button->setTitle(std::string(kUnAllSelectTitle), ui::ControlState::selected);
    } else {
      button->setEnabled(false);
    }
    addSubview(button);
    _buttons.push_back(button);

    auto separator = ui::View::create();
    separator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
    addSubview(separator);
    // One separator for each button, the last included, because layoutSubviews uses the same index
    // for both lists.
    _separators.push_back(separator);
  }

  // One title gives select all alone, and three give no delete button. With five or more no role
  // is set, so the show methods change nothing.
  if (_buttons.size() <= 2) {
    _allSelectBtn = _buttons[0];
    if (_buttons.size() == 2) _deleteBtn = _buttons[1];
  } else if (_buttons.size() <= 4) {
    _allSelectBtn = _buttons[0];
    _pushBtn = _buttons[1];
    _unPushBtn = _buttons[2];
    if (_buttons.size() == 4) _deleteBtn = _buttons[3];
  }
  // Icons depend on the role, so they are set only after the roles are known.
  if (auto all = allSelectBtn()) {
    all->setImage(graphics::Image::named("icon_toolBar_bookCase_allSelect"), ui::ControlState::normal);
    all->setImage(graphics::Image::named("icon_toolBar_bookCase_unSelect"), ui::ControlState::selected);
    insetIconAndTitle(*all);
  }
  if (auto remove = deleteBtn()) {
    remove->setImage(graphics::Image::named("icon_toolBar_bookCase_del_h"), ui::ControlState::normal);
    remove->setImage(graphics::Image::named("icon_toolBar_bookCase_del_n"), ui::ControlState::disabled);
    insetIconAndTitle(*remove);
  }

  _topLine = UIViewLineView::createLineViewWithXYWidth(0, 0, bounds().width());
  addSubview(_topLine);
  // The buttons were created without frames; this direct call places them before initWithFrame
  // returns.
  layoutSubviews();
}

void CollectionToolBar::layoutSubviews() {
  ui::View::layoutSubviews();
  // With no buttons there is no count to divide the width by.
  if (_buttons.empty()) return;
  const ui::Rect area = bounds();
  const double width = area.width() / static_cast<double>(_buttons.size());
  const double pixel = toolBarPixel();
  double x = 0;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    _buttons[i]->setFrame({x, 0, width, area.height()});
    _separators[i]->setFrame({x + width, 0, pixel, area.height()});
    x += width + pixel;
  }
  if (_topLine) _topLine->setFrame({0, 0, area.width(), _topLine->frame().height()});
}

void CollectionToolBar::showSelection(std::size_t selected, std::size_t total) {
  auto all = allSelectBtn();
  auto remove = deleteBtn();
  // Handled first so that 0 of 0 in an empty list does not count as everything selected.
  if (selected == 0) {
    showReminders(false, false);
    if (remove) remove->setEnabled(false);
    if (all) all->setSelected(false);
    return;
  }
  // Sets the state from the counts, whatever the tap flipped it to: 3 of 3 is selected, 2 of 3 is
  // not. The reminder buttons are left to a separate showReminders call.
  if (all) all->setSelected(selected == total);
  if (remove) remove->setEnabled(true);
}

void CollectionToolBar::showReminders(bool anyWithout, bool anyWith) {
  if (auto push = pushBtn()) push->setEnabled(anyWithout);
  if (auto unPush = unPushBtn()) unPush->setEnabled(anyWith);
}

void CollectionToolBar::btnClick(ui::Button& button) {
  // The delegate may release the bar during the callback. This reference keeps the bar, and the
  // button it owns, alive until the method returns.
  auto protector = sharedView();
  // Flipped before the delegate is told, so the listener reads the new state.
  button.setSelected(!button.isSelected());
  if (auto listener = delegate()) listener->didSelectBtnWithView(*this, button);
}
