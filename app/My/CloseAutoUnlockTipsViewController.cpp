/*
 * Puts a question card over the app window, dimming what lies behind it, and reports the answer
 * through two blocks. showCloseAutoUnlockTipsViewOn stores the texts and blocks first, then loads
 * the view, which builds the card's parts in viewDidLoad, and last has fillCard write the texts
 * and place the parts. Both buttons end in dismiss: one at once, the other through a timer after
 * the confirm block has run. The flag _dismissing is set there once and makes later taps and a
 * late timer do nothing.
 */
#include "app/My/CloseAutoUnlockTipsViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kCAUTCardWidth = 280;
constexpr double kCAUTCardHeightWithTips = 131;
constexpr double kCAUTCardHeightWithoutTips = 109;
constexpr double kCAUTButtonWidth = 90;
constexpr double kCAUTButtonHeight = 30;
// A title of 6 characters already counts as long and shows 5, so "一二三四五六" becomes "一二三四五..." while
// a title of exactly 5 stays whole.
constexpr std::size_t kCAUTLongTitle = 6;
constexpr std::size_t kCAUTShownTitle = 5;

// The frame is left unset, because layoutCard can size a label only once its text is known.
std::shared_ptr<ui::Label> tipsLabel(double size, const char* colour) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  label->setTextAlignment(graphics::TextAlignment::center);
  return label;
}

std::shared_ptr<ui::Button> tipsButton(const char* title, const char* colour) {
  auto button = ui::Button::create();
  button->setTitle(title);
  button->setTitleColor(UIColorUtilitys::changeColorToRGB(colour));
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  button->layer()->setCornerRadius(4);
  return button;
}

// Null when the application has no delegate yet, so callers have to test the result.
std::shared_ptr<ui::Window> autoUnlockAppWindow() {
  auto delegate = ui::Application::shared()->delegate();
  return delegate ? delegate->window() : nullptr;
}

}  // namespace

std::shared_ptr<CloseAutoUnlockTipsViewController> CloseAutoUnlockTipsViewController::showCloseAutoUnlockTipsViewOn(
    const std::shared_ptr<ui::ViewController>& screen, long /*type*/, const std::optional<std::string>& mainTitle,
    const std::string& secondaryTitle, const std::string& tips, Block compelte, Block cancel) {
  std::shared_ptr<CloseAutoUnlockTipsViewController> tip(new CloseAutoUnlockTipsViewController());
  if (compelte) tip->_completionBlock = std::move(compelte);
  if (cancel) tip->_cancelBlock = std::move(cancel);
  // Held weakly: the screen takes this pop-up as its child below, and a strong pointer back would
  // keep both alive for good.
  tip->_handleVC = screen;
  const std::string title = mainTitle.value_or(std::string());
  // A missing title, an empty one and the literal text "null" all fall back to the default
  // heading.
  tip->_mainTitle = (title.empty() || title == "null") ? std::string("关闭自动解锁") : title;
  tip->_secondaryTitle = secondaryTitle;
  tip->_tips = tips;
  auto window = autoUnlockAppWindow();
  // The frame has to be set before fillCard, since layoutCard centres the card in these bounds.
  // Without a window the screen's bounds stand in, and the view is then not added to anything
  // here.
  tip->view()->setFrame(window ? window->bounds() : ui::Screen::mainScreen().bounds());
  if (window) window->addSubview(tip->view());
  if (screen) screen->addChildViewController(tip);
  // Comes after the first use of view(): fillCard dereferences labels that are created in
  // viewDidLoad.
  tip->fillCard();
  return tip;
}

std::string CloseAutoUnlockTipsViewController::questionText(const std::string& secondaryTitle) {
  // Counts composed characters and not bytes. A Chinese character takes three bytes in UTF-8, so a
  // byte count would cut a two-character title and could split a character in the middle.
  if (foundation::text::composedCharacterCount(secondaryTitle) >= kCAUTLongTitle) {
    return "你确定要关闭 " + foundation::text::prefixComposedCharacters(secondaryTitle, kCAUTShownTitle) +
           "... 的自动解锁吗?";
  }
  return "你确定要关闭 " + secondaryTitle + " 的自动解锁吗?";
}

void CloseAutoUnlockTipsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // The transparency sits in the colour, not in the view's alpha, which would make the card on top
  // see-through as well.
  view()->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  _backgroundView = ui::View::create();
  _backgroundView->setBackgroundColor(graphics::Color::whiteColor());
  _backgroundView->layer()->setCornerRadius(10);
  _backgroundView->setAccessibilityIdentifier("closeAutoUnlockCard");
  _titleImageView = ui::ImageView::create(graphics::Image::named("icon_autoUnlock_attention_tip"));
  _titleImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _titleLabel = tipsLabel(14, "333333");
  _confirmCloseLabel = tipsLabel(13, "333333");
  _tipDiscountLabel = tipsLabel(11, "ff6446");
  _confirmButton = tipsButton("确定", "666666");
  _confirmButton->layer()->setBorderWidth(0.5);
  _confirmButton->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("bfbfbf"));
  _confirmButton->setAccessibilityIdentifier("closeAutoUnlockConfirm");
  // The guard ties the handler to a weak pointer, so the button, which this controller owns,
  // doesn't keep the controller alive in turn.
  _confirmButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { confirmClicked(); });
  _thinkagainButton = tipsButton("我再想想", "5b4912");
  _thinkagainButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _thinkagainButton->setAccessibilityIdentifier("closeAutoUnlockThinkAgain");
  _thinkagainButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { dismiss(); });
  // The list's element type is spelled out because the parts have different pointer types, which
  // deduction could not bring to a common one.
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
           _titleImageView, _titleLabel, _confirmCloseLabel, _tipDiscountLabel, _confirmButton, _thinkagainButton}) {
    _backgroundView->addSubview(part);
  }
  view()->addSubview(_backgroundView);
}

void CloseAutoUnlockTipsViewController::fillCard() {
  _titleLabel->setText(_mainTitle);
  _confirmCloseLabel->setText(questionText(_secondaryTitle));
  _tipDiscountLabel->setText(_tips);
  // Layout follows the texts, as the label heights are measured from them.
  layoutCard();
}

void CloseAutoUnlockTipsViewController::layoutCard() {
  const ui::Rect bounds = view()->bounds();
  // Without tips the card is 22 points shorter, which closes the gap the discount line would leave
  // above the buttons.
  const double height = _tips.empty() ? kCAUTCardHeightWithoutTips : kCAUTCardHeightWithTips;
  _backgroundView->setFrame({(bounds.width() - kCAUTCardWidth) / 2, (bounds.height() - height) / 2, kCAUTCardWidth, height});
  // The picture stands out above the card: its bottom 6 points below the top.
  constexpr double pictureWidth = 149;
  constexpr double pictureHeight = 70;
  // Gives x = (280 - 149) / 2 = 65.5 and y = 6 - 70 = -64. The picture is a subview of the card
  // yet lies mostly outside it, so clipping the card to its bounds would cut it off.
  _titleImageView->setFrame({(kCAUTCardWidth - pictureWidth) / 2, 6 - pictureHeight, pictureWidth, pictureHeight});
  // The 1000 is only a roomy upper limit for the height; the label's own text and font decide the
  // result.
  const auto lineHeight = [](const ui::Label& label) { return label.sizeThatFits({kCAUTCardWidth, 1000}).height; };
  _titleLabel->setFrame({0, 14, kCAUTCardWidth, lineHeight(*_titleLabel)});
  _confirmCloseLabel->setFrame(
      {8, _titleLabel->frame().maxY() + 10, kCAUTCardWidth - 16, lineHeight(*_confirmCloseLabel)});
  _tipDiscountLabel->setFrame({0, _confirmCloseLabel->frame().maxY() + 10, kCAUTCardWidth, lineHeight(*_tipDiscountLabel)});
  // Buttons are placed from the bottom edge: y is 131 - 12 - 30 = 89 with tips and 67 without.
  const double buttonY = height - 12 - kCAUTButtonHeight;
  // The pair is centred with 15 points between: this one spans 42.5 to 132.5, the other 147.5 to
  // 237.5.
  _confirmButton->setFrame({kCAUTCardWidth / 2 - 7.5 - kCAUTButtonWidth, buttonY, kCAUTButtonWidth, kCAUTButtonHeight});
  _thinkagainButton->setFrame({kCAUTCardWidth / 2 + 7.5, buttonY, kCAUTButtonWidth, kCAUTButtonHeight});
}

void CloseAutoUnlockTipsViewController::confirmClicked() {
  // Once closing has begun the confirm block can no longer run, so it never follows the cancel
  // block.
  if (_dismissing) return;
  foundation::debugLog("点击了确定按钮confirm");
  // The block is the caller's code and may let go of the last reference to this pop-up; the local
  // pointer keeps it alive until the method returns.
  auto protector = shared_from_this();
  if (_completionBlock) _completionBlock();
  // The timer is kept in a member so that dismiss can drop it when the other button is tapped
  // during the wait.
  _dismissTimer = foundation::Timer::once(kConfirmDismissDelay,
                                          foundation::guard(weak_from_this(), [this] { dismiss(); }));
}

void CloseAutoUnlockTipsViewController::dismiss() {
  if (_dismissing) return;
  // Set before the cancel block runs, so a block that leads back here finds the flag and doesn't
  // close twice.
  _dismissing = true;
  _dismissTimer = {};
  auto protector = shared_from_this();
  // Works as a closing callback rather than a sign of refusal. After a confirm at 0 s the
  // completion block runs at once, this one at 0.75 s, and the view is gone about 0.2 s later.
  if (_cancelBlock) _cancelBlock();
  ui::View::animate(
      kFadeDuration,
      [this] {
        view()->setAlpha(0.9);
        _backgroundView->setAlpha(0);
      },
      foundation::guard(weak_from_this(), [this](bool) {
        // Detaching waits for the end of the fade, or the card would vanish at once. Leaving the
        // parent comes last because that may release the controller, and this handler runs only
        // while it lives.
        _backgroundView->removeFromSuperview();
        view()->removeFromSuperview();
        removeFromParentViewController();
      }));
}
