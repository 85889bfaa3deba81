/*
 * Shows a title and one centred message near the top of an otherwise empty screen. The texts are
 * taken at construction, the label is built when the view loads, and subclasses place their own
 * views from contentBottom() down.
 */
#include "app/BaseScreens/PlaceholderViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

constexpr double kPlaceholderMessageTop = 60;
constexpr double kPlaceholderMessageHeight = 60;

}  // namespace

std::shared_ptr<PlaceholderViewController> PlaceholderViewController::create(std::string title, std::string message) {
  return std::shared_ptr<PlaceholderViewController>(
      new PlaceholderViewController(std::move(title), std::move(message)));
}

PlaceholderViewController::PlaceholderViewController(std::string title, std::string message)
    : _message(std::move(message)) {
  setTitle(std::move(title));
}

void PlaceholderViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  // Keeps the view from reaching under the bars, so the message's top of 60 is counted from below
  // the navigation bar.
  setEdgesForExtendedLayout(ui::RectEdge::none);
  const double width = view()->bounds().size.width;
  // A view 375 points wide gives a label of 375 - 2 * 20 = 335.
  _messageLabel = ui::Label::create(
      {kSideMargin, kPlaceholderMessageTop, width - 2 * kSideMargin, kPlaceholderMessageHeight});
  _messageLabel->setText(_message);
  _messageLabel->setFont(graphics::Font::systemFont(15));
  _messageLabel->setTextColor(UIColorUtilitys::changeColorToRGB("757575"));
  _messageLabel->setTextAlignment(graphics::TextAlignment::center);
  // Zero means no limit, so a long message wraps within the label's fixed height.
  _messageLabel->setNumberOfLines(0);
  _messageLabel->setAccessibilityIdentifier("placeholder.message");
  view()->addSubview(_messageLabel);
}

// Fixed at 60 + 60 = 120, however short the message is.
double PlaceholderViewController::contentBottom() const {
  return kPlaceholderMessageTop + kPlaceholderMessageHeight;
}
