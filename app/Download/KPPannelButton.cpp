/*
 * Lays out picture and title by measuring both first and then placing them as one group, centred
 * in both directions.
 */
#include "app/Download/KPPannelButton.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPPannelButton> KPPannelButton::buttonWithType(ui::ButtonType type) {
  auto button = std::shared_ptr<KPPannelButton>(new KPPannelButton(type));
  button->titleLabel()->setFont(graphics::Font::systemFont(15));
  return button;
}

void KPPannelButton::layoutSubviews() {
  // The base layout goes first, as it would otherwise overwrite the frames set below.
  ui::Button::layoutSubviews();
  auto image = imageView();
  auto title = titleLabel();
  // Without a picture the size stays zero but the gap still counts, which puts the title 4 points
  // right of the centre.
  ui::Size imageSize{};
  if (auto picture = currentImage()) imageSize = picture->size();
  image->setFrame({0, 0, imageSize.width, imageSize.height});
  title->sizeToFit();
  const ui::Rect titleFrame = title->frame();
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  // Width 186, picture 20 and title 60: (186 - 88) / 2 puts the picture at 49 and the title at 77.
  const double imageLeft = (width - (imageSize.width + kImageTitleGap + titleFrame.size.width)) * 0.5;
  image->setFrame({imageLeft, (height - imageSize.height) / 2, imageSize.width, imageSize.height});
  title->setFrame({imageLeft + imageSize.width + kImageTitleGap, height / 2 - titleFrame.size.height / 2,
                   titleFrame.size.width, titleFrame.size.height});
}
