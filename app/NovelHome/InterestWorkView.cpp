#include "app/NovelHome/InterestWorkView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

bool interestWorkOnPad() { return foundation::Device::current().model() == "iPad"; }

std::shared_ptr<ui::Label> makeInterestLabel(const ui::Rect& frame, double fontSize, std::string_view color) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  return label;
}

}  // namespace

std::shared_ptr<InterestWorkView> InterestWorkView::create(const foundation::Rect& frame) {
  std::shared_ptr<InterestWorkView> view(new InterestWorkView(frame));
  view->addSubviews();
  return view;
}

InterestWorkView::InterestWorkView(const foundation::Rect& frame) : ui::View(frame) {}

double InterestWorkView::rowHeight() { return interestWorkOnPad() ? 180 : 90; }

void InterestWorkView::addSubviews() {
  const bool pad = interestWorkOnPad();
  const double coverHeight = pad ? 150 : 80;
  const double gap = pad ? 16 : 8;
  const double width = ui::Screen::mainScreen().bounds().width();
  const double coverWidth = coverHeight * 333 / 203;

  auto picture = ui::ImageView::create(ui::Rect{10, 10, coverWidth, coverHeight});
  picture->setBackgroundColor(graphics::Color::rgb255(211, 211, 211));
  picture->setContentMode(ui::ContentMode::scaleAspectFill);
  picture->setClipsToBounds(true);
  addSubview(picture);

  const double textLeft = picture->frame().maxX() + 10;
  const double textWidth = width - coverWidth - 30;
  auto title = makeInterestLabel({textLeft, gap, textWidth, 16}, 13, "7b7b7b");
  auto author = makeInterestLabel({textLeft, title->frame().maxY() + gap, textWidth, 15}, 12, "9e9c98");
  auto introduce = makeInterestLabel({textLeft, author->frame().maxY() + gap, textWidth, 32}, 12, "9e9c98");
  introduce->setNumberOfLines(2);
  addSubview(title);
  addSubview(author);
  addSubview(introduce);

  _picIV = picture;
  _titleLable = title;
  _authorLabel = author;
  _introduceLabel = introduce;
}
