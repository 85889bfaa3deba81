/*
 * Builds a bar with a bordered text field, a hint label over it and a send button, and moves the
 * bar with the keyboard. Edits and taps are passed on through callbacks that the owner sets; the
 * bar itself neither hides the hint nor clears the field. The two keyboard observers are
 * registered while the bar is built and place it by its superview's height, so they do nothing as
 * long as it has no superview.
 */
#include "app/Circle/CircleHome/PostCommentInputBar.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"

namespace {

graphics::Color barHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

}  // namespace

std::shared_ptr<PostCommentInputBar> PostCommentInputBar::create(double width) {
  auto bar = std::shared_ptr<PostCommentInputBar>(new PostCommentInputBar(width));
  // build calls weak_from_this, which is still empty inside the constructor, so it has to run
  // after the shared_ptr owns the bar.
  bar->build(width);
  return bar;
}

PostCommentInputBar::PostCommentInputBar(double width) : ui::View({0, 0, width, kHeight}) {}

void PostCommentInputBar::build(double W) {
  setAccessibilityIdentifier("postCommentBar");
  setBackgroundColor(graphics::Color::whiteColor());
  auto top = ui::View::create({0, 0, W, 0.5});
  top->setBackgroundColor(barHex("dfdfdf"));
  addSubview(top);
  auto bottom = ui::View::create({0, kHeight - 0.5, W, 0.5});
  bottom->setBackgroundColor(barHex("dfdfdf"));
  addSubview(bottom);

  // The field ends at 12 + W - 79 = W - 67 and the button starts at W - 59, which leaves 8 points
  // between them; at W = 375 that is 308 and 316.
  _commentTF = ui::TextField::create({12, 10, W - 79, 34});
  _commentTF->setAccessibilityIdentifier("postCommentField");
  _commentTF->layer()->setCornerRadius(4);
  _commentTF->layer()->setBorderWidth(0.5);
  _commentTF->layer()->setBorderColor(barHex("dfdfdf"));
  // A spacer that keeps typed text 5 points off the border; the mode "always" keeps it there
  // during editing too.
  auto inset = ui::View::create({0, 0, 5, 34});
  inset->setBackgroundColor(graphics::Color::whiteColor());
  _commentTF->setLeftView(inset);
  _commentTF->setLeftViewMode(ui::TextFieldViewMode::always);
  // The bar owns the field and the field owns this handler, so a strong reference here would form
  // a cycle; the guard gets a weak one.
  _commentTF->addTarget(ui::ControlEvents::editingDidBegin | ui::ControlEvents::editingChanged,
                        foundation::guard(weak_from_this(), [this](ui::Control&) {
                          if (onEditing) onEditing();
                        }));
  addSubview(_commentTF);

  _placeLabel = ui::Label::create({24, 0, _commentTF->frame().width() - 20, 30});
  _placeLabel->setText(kHint);
  _placeLabel->setFont(graphics::Font::systemFont(13));
  _placeLabel->setTextColor(barHex("999999"));
  // The hint covers part of the field. With interaction off, a tap on it reaches the field below
  // and starts editing.
  _placeLabel->setUserInteractionEnabled(false);
  // The label was made at y = 0; the field's middle is 10 + 17 = 27, so this moves the label's top
  // to 12.
  _placeLabel->setCenter({_placeLabel->center().x, _commentTF->center().y});
  addSubview(_placeLabel);

  _sendButton = ui::Button::create({W - 9 - 50, _commentTF->center().y - 12.5, 50, 25});
  _sendButton->setAccessibilityIdentifier("postCommentSendButton");
  _sendButton->layer()->setCornerRadius(5);
  _sendButton->setTitle("发送");
  _sendButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _sendButton->setTitleColor(barHex("ffffff"));
  _sendButton->setBackgroundColor(barHex("ffc107"));
  _sendButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                           // onSend may release the last outside reference to the bar; this one
                           // keeps it alive until the callback has returned.
                           auto protector = shared_from_this();
                           if (onSend) onSend();
                         }));
  addSubview(_sendButton);

  auto& center = foundation::NotificationCenter::defaultCenter();
  // Both keyboard handlers use a bare this, so they must not run once the bar is gone; their
  // subscriptions are members of the bar for that reason.
  _keyboardShow = center.addObserver(ui::Keyboard::kWillShowNotification, [this](const auto& notification) {
    auto parent = superview();
    if (!parent) return;
    // In a parent 667 high with a keyboard of 216, bottomY is 451 and the bar moves to y = 397.
    // This takes the parent's lower edge to be the screen's.
    const double bottomY = parent->bounds().height() - ui::Keyboard::frameEnd(notification).height();
    auto weakBar = std::weak_ptr<ui::View>(std::static_pointer_cast<ui::View>(shared_from_this()));
    ui::View::animate(0.25, [weakBar, bottomY] {
      if (auto bar = weakBar.lock()) bar->setFrame({0, bottomY - kHeight, bar->frame().width(), kHeight});
    });
  });
  _keyboardHide = center.addObserver(ui::Keyboard::kWillHideNotification, [this](const auto&) {
    if (auto parent = superview()) setFrame({0, parent->bounds().height() - kHeight, frame().width(), kHeight});
  });
}
