/*
 * Shows the outcome of a snatch as a full-screen card over the app's window: a picture, a line
 * above it, a line below it and, for two of the types, a button back to the reader. Both public
 * entry points differ in texts and picture and meet in show(), which builds the card, then adds it
 * to the window and lets its parts grow. A tap on the dimmed background just removes the card; the
 * button removes it and then calls the return handler with the type.
 */
#include "app/Rewards/KPPostSnacthResultView.h"

#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kKPPSPictureWidth = 205;
constexpr double kKPPSPictureHeight = 187;

std::shared_ptr<ui::Label> resultLine(const std::string& text, double width) {
  auto label = ui::Label::create(ui::Rect{0, 0, width, 20});
  label->setText(text);
  label->setFont(graphics::Font::systemFont(15));
  label->setTextColor(graphics::Color::whiteColor());
  label->setTextAlignment(graphics::TextAlignment::center);
  return label;
}

}  // namespace

KPPostSnacthResultView::KPPostSnacthResultView(const ui::Rect& frame, unsigned long type, ReturnHandler returnHandler)
    : ui::View(frame), _type(type), _returnHandler(std::move(returnHandler)) {}

std::shared_ptr<KPPostSnacthResultView> KPPostSnacthResultView::showSuccessViewWithScore(long points,
                                                                                        unsigned long type,
                                                                                        ReturnHandler returnHandler) {
  return show("你获得了" + std::to_string(points) + "Zibb坷垃", "Brimel资源太缺乏,必须要有Zibb坷垃",
              "im_postSnacth_success", type, std::move(returnHandler));
}

std::shared_ptr<KPPostSnacthResultView> KPPostSnacthResultView::showFailureViewType(unsigned long type,
                                                                                   ReturnHandler returnHandler) {
  return show("你什么都没有获得", "没有有Zibb坷垃,怎么当土豪?!", "im_postSnacth_false", type, std::move(returnHandler));
}

std::shared_ptr<KPPostSnacthResultView> KPPostSnacthResultView::show(const std::string& score, const std::string& tip,
                                                                    const std::string& picture, unsigned long type,
                                                                    ReturnHandler returnHandler) {
  // The card needs a shared_ptr before build() runs, because build() and animateShow() call
  // sharedView().
  std::shared_ptr<KPPostSnacthResultView> card(
      new KPPostSnacthResultView(ui::Screen::mainScreen().bounds(), type, std::move(returnHandler)));
  card->build(score, tip, picture);
  card->animateShow();
  return card;
}

void KPPostSnacthResultView::build(const std::string& score, const std::string& tip, const std::string& picture) {
  setAccessibilityIdentifier("snatchResult");
  const double width = bounds().width();
  // The dimming is a view of its own, added first so that it lies beneath the rest. An alpha on
  // the card itself would fade the picture and the texts as well.
  auto dimming = ui::View::create(bounds());
  dimming->setAccessibilityIdentifier("snatchResultClose");
  dimming->setBackgroundColor(graphics::Color::black());
  dimming->setAlpha(0.65);
  // The card holds the dimming and the button, and they hold these handlers; a strong pointer
  // would close the circle and the card would never be freed.
  std::weak_ptr<KPPostSnacthResultView> weak = std::static_pointer_cast<KPPostSnacthResultView>(sharedView());
  dimming->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak, [this](ui::GestureRecognizer&) { removeFromSuperview(); })));
  addSubview(dimming);
  auto mascot = ui::ImageView::create(graphics::Image::named(picture));
  // On a screen of 375 x 667 the picture sits at {85, 240}. The score line then runs from 190 to
  // 210, 30 above the picture, and the tip line from 432 to 452, 5 below it.
  mascot->setFrame({(width - kKPPSPictureWidth) / 2, (bounds().height() - kKPPSPictureHeight) / 2, kKPPSPictureWidth,
                    kKPPSPictureHeight});
  addSubview(mascot);
  // This member and the ones for the labels and the button are weak; the view tree owns the parts.
  _zibbmeiImageView = mascot;
  auto scoreLine = resultLine(score, width);
  scoreLine->setFrame({0, mascot->frame().y() - 30 - 20, width, 20});
  addSubview(scoreLine);
  _scoreLabel = scoreLine;
  auto tipLine = resultLine(tip, width);
  tipLine->setFrame({0, mascot->frame().maxY() + 25 - 20, width, 20});
  addSubview(tipLine);
  _tipLabel = tipLine;
  // Other types get no button: _returnBtn stays empty, animateShow() passes over it and the
  // background tap is the way out.
  if (_type != kComicReader && _type != kNovelReader) return;
  // On the 375 x 667 screen the button lands at {92.5, 510}.
  auto back = ui::Button::create(ui::Rect{(width - 190) / 2, tipLine->frame().maxY() + 58, 190, 43});
  back->setTitle(std::string(_type == kComicReader ? "返回漫画阅读" : "返回小说阅读"));
  back->setTitleColor(graphics::Color::whiteColor());
  back->titleLabel()->setFont(graphics::Font::systemFont(15));
  back->setBackgroundImage(graphics::Image::named("bg_snatch_result_return"));
  back->setAccessibilityIdentifier("snatchResultReturn");
  back->onClick = foundation::guard(weak, [this](ui::Control&) { returnClicked(); });
  addSubview(back);
  _returnBtn = back;
}

// Gathers the parts that exist; the dimming is left out, so it covers the screen at full size from
// the start.
void KPPostSnacthResultView::animateShow() {
  std::vector<std::shared_ptr<ui::View>> parts;
  if (auto part = _returnBtn.lock()) parts.push_back(part);
  if (auto part = _scoreLabel.lock()) parts.push_back(part);
  if (auto part = _tipLabel.lock()) parts.push_back(part);
  if (auto part = _zibbmeiImageView.lock()) parts.push_back(part);
  // Shrinks the parts before the card joins the window, so they are not seen at full size before
  // they grow.
  for (const auto& part : parts) part->setTransform(ui::AffineTransform::scale(0.3, 0.3));
  auto delegate = ui::Application::shared()->delegate();
  // With no delegate or no window the card is not shown, but show() still returns it.
  if (auto window = delegate ? delegate->window() : nullptr) window->addSubview(sharedView());
  // Copies the list into the block, since the local one is gone when animateShow() returns.
  ui::View::animate(kGrowDuration, [parts] {
    for (const auto& part : parts) part->setTransform(ui::AffineTransform::identity());
  });
}

void KPPostSnacthResultView::returnClicked() {
  // The window may hold the last reference to the card; without this one, removal could destroy
  // the card before _returnHandler and _type are read.
  auto protector = sharedView();
  // The card leaves the window first, so the handler can change screens without it on top.
  removeFromSuperview();
  if (_returnHandler) _returnHandler(_type);
}
