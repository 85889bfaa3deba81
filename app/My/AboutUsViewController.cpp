/*
 * Builds a page in a single pass, with the logo and the name line set around the middle of the
 * view and the contact rows measured from the bottom of the screen. The contacts come from
 * ConnectUsTableViewcController, and the same row index later asks that class for the page to
 * open. Only rows 0 and 1 act as links; later rows take no touches.
 */
#include "app/My/AboutUsViewController.h"

#include <vector>

#include "app/My/ConnectUsTableViewcController.h"
#include "app/My/MyScreenPush.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kAboutRowHeight = 20;
constexpr const char* kAboutLinkColor = "ffc107";

}  // namespace

std::shared_ptr<AboutUsViewController> AboutUsViewController::create() {
  return std::shared_ptr<AboutUsViewController>(new AboutUsViewController());
}

void AboutUsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // Iterates over a copy, because removing a subview changes the view's own list during the loop.
  for (const auto& subview : std::vector(view()->subviews())) subview->removeFromSuperview();
  setATitleView("关于我们");
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  const double centreY = view()->bounds().height() / 2;
  // The top lies 151 above the centre and the logo is 151 high, so its lower edge sits on the
  // centre line and the name starts 10 below that.
  auto logo = ui::ImageView::create({(screen.width - 243) / 2, centreY - 151, 243, 151});
  logo->setImage(graphics::Image::named("icon_kslogo"));
  view()->addSubview(logo);
  const auto& device = foundation::Device::current();
  auto name = ui::Label::create({0, logo->frame().maxY() + 10, screen.width, 20});
  name->setText(device.displayName() + "iOS版 " + device.bundleShortVersion());
  name->setTextColor(graphics::Color::whiteColor());
  name->setTextAlignment(graphics::TextAlignment::center);
  name->setFont(graphics::Font::systemFont(14));
  view()->addSubview(name);
  const auto contacts = ConnectUsTableViewcController::contacts();
  for (std::size_t row = 0; row < contacts.size(); ++row) addContactRow(row, contacts[row].first, contacts[row].second);
}

// Places one contact as a label and a button side by side. On a screen 400 wide and 800 high, row
// 1 starts at 620; the label takes 150 and the button the remaining 250.
void AboutUsViewController::addContactRow(std::size_t row, const std::string& label, const std::string& value) {
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  const double top = screen.height - 200 + kAboutRowHeight * static_cast<double>(row);
  auto title = ui::Label::create({0, top, screen.width / 2 - 50, kAboutRowHeight});
  title->setText(label);
  title->setTextColor(graphics::Color::whiteColor());
  title->setTextAlignment(graphics::TextAlignment::right);
  title->setFont(graphics::Font::systemFont(12));
  view()->addSubview(title);
  auto button = ui::Button::create({title->frame().maxX(), top, screen.width / 2 + 50, kAboutRowHeight});
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  button->setTitle(value);
  button->setTitleColor(row == 2 ? graphics::Color::whiteColor() : changeColorToRGB(kAboutLinkColor));
  button->setAccessibilityIdentifier("about.contact." + std::to_string(row));
  view()->addSubview(button);
  // Leaves before the underline and the tap handler are added, so these rows get neither.
  if (row > 1) {
    button->setUserInteractionEnabled(false);
    return;
  }
  // The two links are underlined, as wide as their text.
  const ui::Size textSize = button->titleLabel()->sizeThatFits({screen.width, kAboutRowHeight});
  auto line = ui::View::create({0, textSize.height + 1.3, textSize.width, 0.7});
  line->setBackgroundColor(changeColorToRGB(kAboutLinkColor));
  // The underline lies on top of the button, so it must not take touches meant for it.
  line->setUserInteractionEnabled(false);
  button->addSubview(line);
  // The button is held by this screen's view, so the handler refers to the screen weakly to avoid
  // a cycle.
  button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this, row](ui::Control&) {
                      MyScreenPush::push(*this, ConnectUsTableViewcController::contactPage(static_cast<long>(row)));
                    }));
}
