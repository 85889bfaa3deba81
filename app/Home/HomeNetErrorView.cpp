/*
 * Covers a host view with a tappable picture and takes it away again. Showing removes an earlier
 * picture first, so repeated failures do not stack up. A tap runs the stored reload block but
 * leaves the picture in place; taking it down is up to the block.
 */
#include "app/Home/HomeNetErrorView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<HomeNetErrorView> HomeNetErrorView::showOnView(const std::shared_ptr<ui::View>& host,
                                                               std::function<void()> reload) {
  if (!host) return nullptr;
  removeFromView(host);
  std::shared_ptr<HomeNetErrorView> picture(new HomeNetErrorView(host->bounds()));
  picture->setImage(graphics::Image::named("no_net_small_new.png"));
  picture->setContentMode(ui::ContentMode::scaleToFill);
  picture->setBackgroundColor(graphics::Color::whiteColor());
  picture->setTag(kTag);
  picture->setAccessibilityIdentifier("netErrorView");
  picture->_reload = std::move(reload);

  const ui::Rect bounds = picture->bounds();
  auto label = ui::Label::create({0, 0, bounds.width(), 30});
  label->setCenter({bounds.width() / 2, bounds.height() * 3 / 4 + 10});
  label->setText(kText);
  label->setFont(graphics::Font::systemFont(15));
  label->setTextColor(graphics::Color::rgb255(120, 120, 120));
  label->setTextAlignment(graphics::TextAlignment::center);
  picture->addSubview(label);

  picture->setUserInteractionEnabled(true);
  // The picture holds the recognizer and its block, so a strong pointer here would keep the
  // picture alive for good.
  std::weak_ptr<HomeNetErrorView> weak = picture;
  picture->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    auto self = weak.lock();
    if (!self) return;
    auto reload = self->_reload;
    if (reload) reload();
  }));
  host->addSubview(picture);
  return picture;
}

void HomeNetErrorView::removeFromView(const std::shared_ptr<ui::View>& host) {
  if (!host) return;
  // Loops over a copy, because removing a subview changes the host's own list.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(host->subviews())) {
    if (std::dynamic_pointer_cast<HomeNetErrorView>(subview)) subview->removeFromSuperview();
  }
}
