/*
 * Rearranges the image and title after the platform's own layout, choosing one alignment method by
 * the status. Left and right shift only the horizontal positions, centre places both as one group,
 * and top and bottom stack them around the button's middle. sizeThatFits() repeats the arithmetic
 * of the two stacked arrangements, so their factors and its own have to change together.
 */
#include "app/General/Views/FL_Button.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Under or over the image the title has the button's whole width, not what
// was left beside the image.
ui::Size stackedTitleSize(const ui::Label& title, double buttonWidth) {
  // The width is capped at the button's and the height never drops below the label's present one.
  // A natural size of 80 x 14 in a button 60 wide, with a label now 12 high, gives 60 x 14.
  const ui::Size natural = title.sizeThatFits({0, 0});
  return {std::min(natural.width, buttonWidth), std::max(natural.height, title.bounds().height())};
}

// The title label, when the button has made one.
std::shared_ptr<const ui::Label> titleLabelIfMade(const ui::Button& button) {
  // Searches the subviews that exist, so measuring a const button adds nothing to it; a button
  // without a title label gives nullptr.
  for (const auto& subview : button.subviews()) {
    if (button.partOf(*subview) == ui::Button::Part::title) return std::dynamic_pointer_cast<const ui::Label>(subview);
  }
  return nullptr;
}

}  // namespace

// Each call makes a new button with an empty frame and status 0, which leaves the platform's
// arrangement alone.
std::shared_ptr<FL_Button> FL_Button::fl_shareButton() { return std::shared_ptr<FL_Button>(new FL_Button()); }

std::shared_ptr<FL_Button> FL_Button::initWithAlignmentStatus(std::int32_t status) {
  auto button = fl_shareButton();
  button->_status = status;
  return button;
}

// Measures the text without limits, so the result does not depend on the width the label currently
// has.
double FL_Button::titleTextWidth() {
  auto title = titleLabel();
  return graphics::TextMeasure::boundingSize(title->text(), title->font(),
                                             {graphics::TextMeasure::kUnbounded, graphics::TextMeasure::kUnbounded})
      .width;
}

void FL_Button::alignmentLeft() {
  auto image = imageView();
  auto title = titleLabel();
  ui::Rect imageFrame = image->frame();
  imageFrame.origin.x = 0;
  image->setFrame(imageFrame);
  ui::Rect titleFrame = title->frame();
  // Leaves a gap of 5 after the image: with an image 20 wide the title starts at 25. Vertical
  // positions stay as the platform set them.
  titleFrame.origin.x = imageFrame.width() + 5;
  title->setFrame(titleFrame);
}

void FL_Button::alignmentCenter() {
  auto image = imageView();
  auto title = titleLabel();
  const double width = bounds().width();
  const double height = bounds().height();
  const ui::Size imageSize = image->bounds().size;
  const ui::Size titleSize = title->bounds().size;
  // Image, gap of 5 and title are centred as one group. In a width of 100, an image of 20 and a
  // title of 35 make 60, so the image starts at 20 and the title at 45.
  const ui::Rect imageFrame{(width - titleSize.width - imageSize.width - 5) * 0.5, (height - imageSize.height) * 0.5,
                            imageSize.width, imageSize.height};
  image->setFrame(imageFrame);
  title->setFrame({imageFrame.maxX() + 5, (height - titleSize.height) * 0.5, titleSize.width, titleSize.height});
}

void FL_Button::alignmentRight() {
  auto image = imageView();
  auto title = titleLabel();
  const double width = bounds().width();
  ui::Rect imageFrame = image->frame();
  imageFrame.origin.x = width - imageFrame.width();
  image->setFrame(imageFrame);
  ui::Rect titleFrame = title->frame();
  // Uses the measured text width rather than the label's, and leaves no gap. In a width of 100, an
  // image of 20 starts at 80 and a text of 30 starts at 50.
  titleFrame.origin.x = width - imageFrame.width() - titleTextWidth();
  title->setFrame(titleFrame);
}

void FL_Button::alignmentTop() {
  auto image = imageView();
  auto title = titleLabel();
  const double width = bounds().width();
  const double height = bounds().height();
  const ui::Size imageSize = image->bounds().size;
  const ui::Size titleSize = stackedTitleSize(*title, width);
  // The image has 0.7 of its height above the middle and the title starts 0.7 of its own height
  // below it. In a height of 100, an image 40 high spans 22 to 62 and a title 20 high spans 64 to
  // 84.
  image->setFrame({(width - imageSize.width) * 0.5, height * 0.5 - imageSize.height * 0.7, imageSize.width,
                   imageSize.height});
  title->setFrame({title->frame().x(), height * 0.5 + titleSize.height * 0.7, titleSize.width, titleSize.height});
  // The title's width may just have changed, so it is centred under the image only now; its
  // vertical position stays.
  title->setCenter({image->center().x, title->center().y});
}

void FL_Button::alignmentBottom() {
  auto image = imageView();
  auto title = titleLabel();
  const double width = bounds().width();
  const double height = bounds().height();
  title->setTextAlignment(graphics::TextAlignment::center);
  const ui::Size imageSize = image->bounds().size;
  const ui::Size titleSize = stackedTitleSize(*title, width);
  // The title ends half its height above the middle, where the image begins. In a height of 100, a
  // title 20 high spans 20 to 40 and the image starts at 50.
  title->setFrame({title->frame().x(), height * 0.5 - 1.5 * titleSize.height, titleSize.width, titleSize.height});
  image->setFrame({(width - imageSize.width) * 0.5, height * 0.5, imageSize.width, imageSize.height});
  title->setCenter({image->center().x, title->center().y});
}

ui::Size FL_Button::sizeThatFits(ui::Size size) const {
  // For the stacked arrangements the proposed size is ignored and the result comes from the
  // contents alone.
  if (_status != 4 && _status != 5) return ui::Button::sizeThatFits(size);
  const auto picture = currentImage();
  const ui::Size image = picture ? picture->size() : ui::Size();
  const auto label = titleLabelIfMade(*this);
  const ui::Size title = label ? label->sizeThatFits({0, 0}) : ui::Size();
  // The arrangement is measured from the middle, so the larger half is doubled below. An image of
  // 40 x 40 with a title of 30 x 20 needs 2 * max(28, 34) = 68 in height for status 4 and 2 *
  // max(30, 40) = 80 for status 5. A missing image or title counts as zero.
  const double width = std::max(image.width, title.width);
  // On top, the image reaches 0.7 of its height above the middle and the
  // title 1.7 of its height below it; below, the title reaches 1.5 of its
  // height above the middle and the image its whole height below it.
  const double height = _status == 4 ? 2 * std::max(0.7 * image.height, 1.7 * title.height)
                                     : 2 * std::max(1.5 * title.height, image.height);
  return {width, height};
}

void FL_Button::layoutSubviews() {
  // Has to come first: the alignment methods start from the frames and sizes it sets, and it would
  // undo their work if it ran after them.
  ui::Button::layoutSubviews();
  switch (_status) {
    case 1:
      alignmentLeft();
      break;
    case 2:
      alignmentCenter();
      break;
    case 3:
      alignmentRight();
      break;
    case 4:
      alignmentTop();
      break;
    case 5:
      alignmentBottom();
      break;
    default:
      break;
  }
}
