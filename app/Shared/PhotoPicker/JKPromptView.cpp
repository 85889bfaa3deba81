/*
 * Shows a short message panel over the key window and takes it away again after a delay. A single
 * static slot holds the prompt on show: showing one removes the previous prompt, fades the new one
 * in and schedules a main-queue step that fades out what the slot then holds. The slot is emptied
 * when that fade ends.
 */
#include "app/Shared/PhotoPicker/JKPromptView.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// The slot is allocated once and never freed, so no view is destroyed during the process's static
// teardown.
std::shared_ptr<JKPromptView>& promptSlot() {
  static auto* slot = new std::shared_ptr<JKPromptView>();
  return *slot;
}

}  // namespace

// Sizes the panel around its content. A 100 x 17 text alone gives 120 x 37. With a 40 x 40 picture
// it is 120 x 97: the picture starts at 15, the text at 15 + 40 + 10 = 65, which leaves 15 below
// it.
void JKPromptView::build(const std::string& imageName) {
  setBackgroundColor(graphics::Color::rgb255(23, 23, 23, 0.9));
  layer()->setCornerRadius(4);
  setClipsToBounds(true);
  // Touches go through the panel to the views underneath.
  setUserInteractionEnabled(false);
  setAccessibilityIdentifier("picker.prompt");
  auto image = graphics::Image::named(imageName);
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(graphics::Color::whiteColor());
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setNumberOfLines(0);
  label->setText(_message);
  label->sizeToFit();
  const auto labelSize = label->frame().size;
  const double imageWidth = image ? image->size().width : 0;
  const double imageHeight = image ? image->size().height : 0;
  const double width = std::max(imageWidth, labelSize.width) + 20;
  const double height = image ? labelSize.height + imageHeight + 40 : labelSize.height + 20;
  const auto screen = ui::Screen::mainScreen().bounds();
  setFrame({(screen.width() - width) / 2, (screen.height() - height) / 2, width, height});
  double labelTop = 10;
  if (image) {
    auto imageView = ui::ImageView::create(image);
    imageView->setFrame({(width - imageWidth) / 2, 15, imageWidth, imageHeight});
    addSubview(imageView);
    labelTop = 15 + imageHeight + 10;
  }
  label->setFrame({(width - labelSize.width) / 2, labelTop, labelSize.width, labelSize.height});
  addSubview(label);
}

void JKPromptView::showWithImageName(const std::string& imageName, const std::string& message) {
  auto prompt = std::shared_ptr<JKPromptView>(new JKPromptView(message));
  prompt->build(imageName);
  // The prompt the slot lets go of leaves the screen with it.
  if (const auto previous = promptSlot()) previous->removeFromSuperview();
  // With no key window the prompt is not displayed but still takes the slot, and the delayed hide
  // clears it.
  if (auto window = ui::Application::shared()->keyWindow()) window->addSubview(prompt);
  prompt->setAlpha(0);
  ui::View::animate(0.3, [prompt] { prompt->setAlpha(1); });
  promptSlot() = prompt;
  foundation::dispatch::main().after(kShowTime, [] {
    if (auto shown = promptSlot()) shown->animationHide();
  });
}

std::shared_ptr<JKPromptView> JKPromptView::current() { return promptSlot(); }

// A newer prompt may take the slot during the 0.3 s fade, so the slot is cleared only if it still
// holds this one; otherwise the newer prompt would lose its reference and miss its own hide.
void JKPromptView::animationHide() {
  auto self = std::static_pointer_cast<JKPromptView>(shared_from_this());
  ui::View::animate(0.3, [self] { self->setAlpha(0); },
                    [self](bool) {
                      self->removeFromSuperview();
                      if (promptSlot() == self) promptSlot().reset();
                    });
}
