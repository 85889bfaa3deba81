#include "app/Comments/TMComments/TMPickerView.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Touch.h"

std::shared_ptr<TMPickerView> TMPickerView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<TMPickerView> picker(new TMPickerView(frame));
  picker->setupSubviews();
  return picker;
}

void TMPickerView::setupSubviews() {
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("000000", 0.5));
  std::weak_ptr<TMPickerView> weakSelf = std::static_pointer_cast<TMPickerView>(sharedView());

  auto wheel = ui::PickerView::create();
  wheel->setBackgroundColor(graphics::Color::whiteColor());
  wheel->setShowsSelectionIndicator(true);
  addSubview(wheel);
  _pickerView = wheel;

  auto bar = ui::View::create();
  bar->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(bar);
  _toolView = bar;

  const graphics::Font font = graphics::Font::systemFont(13);
  const graphics::Color color = UIColorUtilitys::changeColorToRGB("333333");
  auto title = ui::Label::create();
  title->setText("请选择章节");
  title->setTextColor(color);
  title->setFont(font);
  bar->addSubview(title);
  _titleLabel = title;

  auto makeButton = [&](const std::string& text, void (TMPickerView::*action)()) {
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->setTitle(text);
    button->setTitleColor(color);
    button->titleLabel()->setFont(font);
    UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*button, 0, 10, 0, 10);
    button->onClick = [weakSelf, action](ui::Control&) {
      if (auto self = weakSelf.lock()) ((*self).*action)();
    };
    bar->addSubview(button);
    return button;
  };
  _cancelBtn = makeButton("取消", &TMPickerView::cancelBtnClick);
  _rightBtn = makeButton("确定", &TMPickerView::rightBtnClick);

  auto line = UIViewLineView::createLineViewWithXYWidth(0, 0, bounds().width());
  addSubview(line);
  _lineView = line;
  setNeedsLayout();
  layoutIfNeeded();
}

void TMPickerView::layoutSubviews() {
  const double width = bounds().width();
  auto wheel = pickerView();
  const double wheelHeight = wheel ? wheel->sizeThatFits({width, 0}).height : ui::PickerView::kDefaultHeight;
  const double wheelTop = bounds().height() - wheelHeight;
  if (wheel) wheel->setFrame({0, wheelTop, width, wheelHeight});
  if (auto line = _lineView.lock()) {
    line->setFrame({0, wheelTop, width, line->frame().height()});
    bringSubviewToFront(line);
  }
  auto bar = toolView();
  if (!bar) return;
  bar->setFrame({0, wheelTop - kToolBarHeight, width, kToolBarHeight});
  if (auto title = titleLabel()) {
    title->sizeToFit();
    title->setCenter({width / 2, kToolBarHeight / 2});
  }
  if (auto cancel = cancelBtn()) {
    cancel->sizeToFit();
    cancel->setFrame({12, 0, cancel->frame().width(), kToolBarHeight});
  }
  if (auto right = rightBtn()) {
    right->sizeToFit();
    right->setFrame({width - 12 - right->frame().width(), 0, right->frame().width(), kToolBarHeight});
  }
}

void TMPickerView::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
  auto wheel = pickerView();
  const double wheelTop = wheel ? wheel->frame().y() : bounds().height();
  if (touches.empty() || touches.front()->locationInView(this).y < wheelTop) {
    auto protector = sharedView();
    if (auto delegate = this->delegate()) delegate->didEndRemoveView(*this);
    return;
  }
  ui::View::touchesEnded(touches, event);
}

void TMPickerView::cancelBtnClick() {
  auto protector = sharedView();
  if (auto delegate = this->delegate()) delegate->didSelectBtnWithView(*toolView(), 0);
}

void TMPickerView::rightBtnClick() {
  auto protector = sharedView();
  if (auto delegate = this->delegate()) delegate->didSelectBtnWithView(*toolView(), 1);
}
