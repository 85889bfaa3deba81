/*
 * Builds a row of support buttons under a centred tip line and passes their taps to the delegate.
 * Style 0 gives collect, comment, share and score; another style gives collect, comment, share
 * and, with rewards on, reward. The collect button anchors the row: its top follows the tip, the
 * others centre on it, and its bottom sets the bar's height.
 */
#include "app/BOOK/KPBRFunctionView.h"

#include "app/BOOK/KPBRFunctionButton.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPBRFunctionView> KPBRFunctionView::initWithFrame(const ui::Rect& frame, unsigned long style,
                                                                  bool rewardEnable) {
  std::shared_ptr<KPBRFunctionView> bar(new KPBRFunctionView(frame, style, rewardEnable));
  // Runs after construction because the tap handlers need a shared pointer to the bar, which does
  // not exist yet inside the constructor.
  bar->createSubViews();
  bar->setBackgroundColor(graphics::Color::whiteColor());
  return bar;
}

KPBRFunctionView::KPBRFunctionView(const ui::Rect& frame, unsigned long style, bool rewardEnable)
    : ui::View(frame), _rewardEnable(rewardEnable), _style(style) {}

void KPBRFunctionView::createSubViews() {
  if (_style == 0) {
    layoutLastChapterUI();
  } else {
    layoutNotLastChapterUI();
  }
  auto collect = collectBtn();
  // The title-driven height must be in the frame before the bar takes its own height from it; the
  // provisional kButtonHeight may differ.
  collect->layoutIfNeeded();
  UIViewFrame::setHeight(*this, collect->frame().maxY());
}

std::shared_ptr<KPBRFunctionButton> KPBRFunctionView::makeButton(const char* icon, const char* title, Action action,
                                                                const char* identifier) {
  auto button = KPBRFunctionButton::create({0, 0, kButtonWidth, kButtonHeight});
  button->setImage(graphics::Image::named(icon));
  button->setTitle(std::string(title));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  button->setAccessibilityIdentifier(identifier);
  // Weak, because the bar holds the button and the button holds this handler; a strong pointer
  // would close a cycle and keep the bar alive.
  std::weak_ptr<KPBRFunctionView> weak = std::static_pointer_cast<KPBRFunctionView>(sharedView());
  button->addTarget(ui::ControlEvents::touchUpInside, [weak, action](ui::Control& sender) {
    if (auto self = weak.lock()) self->forward(action, static_cast<ui::Button&>(sender));
  });
  addSubview(button);
  return button;
}

// The slot is weak, so the view tree keeps the button alive. Once a button is removed and
// released, the next call makes a new one.
std::shared_ptr<KPBRFunctionButton> KPBRFunctionView::keptButton(std::weak_ptr<KPBRFunctionButton>& slot,
                                                                  const char* icon, const char* title, Action action,
                                                                  const char* identifier) {
  if (auto button = slot.lock()) return button;
  auto button = makeButton(icon, title, action, identifier);
  slot = button;
  return button;
}

std::shared_ptr<KPBRFunctionButton> KPBRFunctionView::collectBtn() {
  // Returns early so that the selected look is set once, on creation.
  if (auto button = _collectBtn.lock()) return button;
  auto button = keptButton(_collectBtn, "iconTM_markStar_collect", "收藏", Action::collect, "footerCollectButton");
  button->setImage(graphics::Image::named("iconTM_markStar_collect_selected"), ui::ControlState::selected);
  button->setTitle(std::string("已收藏"), ui::ControlState::selected);
  return button;
}

std::shared_ptr<KPBRFunctionButton> KPBRFunctionView::commentBtn() {
  return keptButton(_commentBtn, "iconTM_markStar_comments", "评论", Action::comment, "footerCommentButton");
}

std::shared_ptr<KPBRFunctionButton> KPBRFunctionView::shareBtn() {
  return keptButton(_shareBtn, "iconTM_markStar_share", "分享", Action::share, "footerShareButton");
}

std::shared_ptr<KPBRFunctionButton> KPBRFunctionView::scoreBtn() {
  return keptButton(_scoreBtn, "iconTM_markStar_comment", "评分", Action::score, "footerScoreButton");
}

std::shared_ptr<KPBRFunctionButton> KPBRFunctionView::rewardBtn() {
  return keptButton(_rewardBtn, "iconTM_markStar_reward", "打赏", Action::reward, "footerBarRewardButton");
}

std::shared_ptr<ui::Label> KPBRFunctionView::tipLabel() {
  if (auto label = _tipLabel.lock()) return label;
  // Rewards change the tip only for style 0; other styles show the same text either way.
  const char* text = _style != 0 ? kNotLastTip : (_rewardEnable ? kLastRewardTip : kLastTip);
  auto label = ui::Label::withText(text);
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("757575"));
  label->setAccessibilityIdentifier("footerSupportTip");
  label->sizeToFit();
  UIViewFrame::setCenterX(*label, bounds().width() / 2);
  UIViewFrame::setTop(*label, 0);
  addSubview(label);
  _tipLabel = label;
  return label;
}

// Reads the slots without making buttons, so those the style left out are skipped. The order is
// fixed, collect first.
std::vector<std::shared_ptr<KPBRFunctionButton>> KPBRFunctionView::rowButtons() const {
  std::vector<std::shared_ptr<KPBRFunctionButton>> buttons;
  for (const auto& weak : {_collectBtn, _commentBtn, _shareBtn, _scoreBtn, _rewardBtn}) {
    if (auto button = weak.lock()) buttons.push_back(button);
  }
  return buttons;
}

// Expects a non-empty list led by the collect button. The others are placed from its centre, so
// its top and height are settled before the loop.
void KPBRFunctionView::layoutRow(const std::vector<std::shared_ptr<KPBRFunctionButton>>& buttons, double gap) {
  const double collectTop = tipLabel()->frame().maxY() + 16;
  auto collect = buttons.front();
  UIViewFrame::setTop(*collect, collectTop);
  collect->layoutIfNeeded();
  double left = gap;
  for (const auto& button : buttons) {
    UIViewFrame::setLeft(*button, left);
    if (button != collect) {
      // Height first, then centre: a height change afterwards could move the button's middle off
      // the row's line.
      button->layoutIfNeeded();
      UIViewFrame::setCenterY(*button, collect->center().y);
    }
    left = button->frame().maxX() + gap;
  }
}

void KPBRFunctionView::layoutLastChapterUI() {
  // Four buttons leave five equal gaps, counting both edges.
  const double gap = (bounds().width() - 4 * kButtonWidth) / 5;
  layoutRow({collectBtn(), commentBtn(), shareBtn(), scoreBtn()}, gap);
}

void KPBRFunctionView::layoutNotLastChapterUI() {
  // Counts the gaps, one more than the buttons: 4 buttons and 5 gaps with rewards, 3 and 4
  // without.
  const double count = _rewardEnable ? 5 : 4;
  const double gap = (bounds().width() - kButtonWidth * (count - 1)) / count;
  std::vector<std::shared_ptr<KPBRFunctionButton>> buttons{collectBtn(), commentBtn(), shareBtn()};
  if (_rewardEnable) buttons.push_back(rewardBtn());
  layoutRow(buttons, gap);
}

void KPBRFunctionView::forward(Action action, ui::Button& button) {
  // Keeps the bar alive until the delegate returns, even if the delegate drops it meanwhile.
  auto protector = sharedView();
  auto owner = delegate();
  if (!owner) return;
  switch (action) {
    case Action::collect:
      owner->collectionBtnClicked(button);
      break;
    case Action::comment:
      owner->commentBtnClicked(button);
      break;
    case Action::share:
      owner->shareBtnClicked(button);
      break;
    case Action::score:
      owner->scoreBtnHandler(button);
      break;
    case Action::reward:
      owner->rewardBtnClikced(button);
      break;
  }
}
