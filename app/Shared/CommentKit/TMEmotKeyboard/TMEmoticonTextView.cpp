/*
 * Builds the comment sheet and runs it until it is dismissed. initWithFrame creates the view tree
 * once; the sheet keeps only weak handles to its subviews, so each later method locks what it
 * needs and copes with a null. Keyboard notifications move the white panel through
 * resetTextViewRect, while the emoticon button swaps the text view's input view and lets it take
 * focus again after a short delay. Picks on the emoticon keyboard come back through the delegate
 * methods and edit the same text view. commentShare reads the toggles' selected state, so it has
 * to run before dismiss takes the subviews away.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/CommentCustomShare.h"
#include "app/Shared/CommentKit/CommentShareChoice.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmotKeyboard.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticon.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTool.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"

namespace {

// The box covers 40 to 140 of the 150 point panel, which leaves 10 points of white below it.
constexpr double kSheetBoxTop = 40;
constexpr double kSheetBoxHeight = 100;
// Gap between the bottom row of controls and the box's lower edge: a 20 point control starts at
// 100 - 8 - 20 = 72.
constexpr double kSheetRowBottom = 8;

// Loads from the emoticons folder by file name, unlike the share toggles, whose pictures come from
// Image::named.
std::shared_ptr<const graphics::Image> sheetPicture(const char* file) {
  return graphics::Image::fromFile(TMEmoticonTool::folderPath() / file);
}

}  // namespace

// Construction has two steps because build asks sharedView() for the weak handle its button
// callbacks capture, and that needs a shared_ptr that already owns the sheet.
std::shared_ptr<TMEmoticonTextView> TMEmoticonTextView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<TMEmoticonTextView> sheet(new TMEmoticonTextView(frame));
  sheet->build();
  return sheet;
}

TMEmoticonTextView::~TMEmoticonTextView() = default;

// The logo is scaled from the screen's width, everything else is placed from the sheet's own
// bounds, so the frame must have its final size before this runs.
void TMEmoticonTextView::build() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const std::weak_ptr<TMEmoticonTextView> weak = std::static_pointer_cast<TMEmoticonTextView>(sharedView());
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.6));
  setAccessibilityIdentifier("commentSheet");

  auto panel = ui::View::create({0, bounds().height() - kPanelHeight, bounds().width(), kPanelHeight});
  panel->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(panel);
  _bgView = panel;

  // On a 360 point wide screen the logo is 97 x 69 and its y is 4 - 69 = -65: it stands above the
  // panel and overlaps it by 4 points. Clipping the panel to its bounds would cut it off.
  auto logo = ui::ImageView::create(sheetPicture("icon_emoticon_keyboard_logo.png"));
  const ui::Size logoSize{width * 97 / 360, width * 69 / 360};
  logo->setFrame({(bounds().width() - logoSize.width) / 2, 4 - logoSize.height, logoSize.width, logoSize.height});
  logo->setContentMode(ui::ContentMode::scaleAspectFit);
  logo->setClipsToBounds(true);
  logo->setUserInteractionEnabled(false);
  panel->addSubview(logo);
  _logoImageView = logo;

  auto close = ui::Button::create({10, 10, 20, 20});
  close->setImage(sheetPicture("icon_emoticon_keyboard_close.png"));
  close->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  close->setClipsToBounds(true);
  UIButtonEnlargeEdge::setEnlargeEdge(*close, 10);
  close->setAccessibilityIdentifier("commentSheetClose");
  // The sheet owns the button and the button owns this callback, so a strong capture would form a
  // cycle and the sheet would not be freed.
  close->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->closeBtnClick();
  });
  panel->addSubview(close);
  _closeButton = close;

  // The 70 point margins keep a long title clear of the send button, whose left edge is 65 points
  // from the right.
  auto titleLabel = ui::Label::create({70, 6, bounds().width() - 140, 16});
  titleLabel->setTextAlignment(graphics::TextAlignment::center);
  titleLabel->setFont(graphics::Font::systemFont(12));
  titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  panel->addSubview(titleLabel);
  _titleLabel = titleLabel;

  // Centred on y = 20 like the close button (20 - 12.5 = 7.5 for a height of 25). No action is
  // attached here; the owner adds its own.
  auto submit = ui::Button::create({bounds().width() - 10 - 55, 20 - 12.5, 55, 25});
  submit->setBackgroundImage(sheetPicture("icon_emoticon_keyboard_yellow_bg.png"));
  submit->setClipsToBounds(true);
  submit->setAdjustsImageWhenHighlighted(false);
  submit->setTitle(std::string("发送"));
  submit->setTitleColor(graphics::Color::black());
  submit->titleLabel()->setFont(graphics::Font::systemFont(12));
  submit->setAccessibilityIdentifier("commentSheetSend");
  panel->addSubview(submit);
  _submitButton = submit;

  // Runs from y = 22, where the title ends, to y = 34, 6 points above the text box.
  auto what = ui::Label::create({70, kSheetBoxTop - 6 - 12, bounds().width() - 140, 12});
  what->setTextAlignment(graphics::TextAlignment::center);
  what->setFont(graphics::Font::systemFont(9));
  what->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  panel->addSubview(what);
  _whatToCommentLabel = what;

  buildTextBox(*panel);

  // The callback captures a raw this, so the subscription must not outlive the sheet; that is why
  // it is held in a member and not dropped after the call.
  _keyboardObserver = foundation::NotificationCenter::defaultCenter().addObserver(
      ui::Keyboard::kWillChangeFrameNotification, [this](const foundation::NotificationCenter::Notification& note) {
        const ui::Rect end = ui::Keyboard::frameEnd(note);
        const double screenHeight = ui::Screen::mainScreen().bounds().height();
        // A keyboard whose end frame starts at the screen's bottom edge is going away, so the
        // distance is 0 even though its height is not. On a 640 point screen a 250 point keyboard
        // ends at y = 390 when shown (distance 250) and at y = 640 when hidden (distance 0).
        resetTextViewRect(end.y() != screenHeight ? end.height() : 0, ui::Keyboard::animationDuration(note));
      });
}

// The text view is added first so that the emoticon button and the share row lie on top of it. It
// starts at the full box height and is cut to size by the layoutTextView call at the end.
void TMEmoticonTextView::buildTextBox(ui::View& panel) {
  const std::weak_ptr<TMEmoticonTextView> weak = std::static_pointer_cast<TMEmoticonTextView>(sharedView());
  const graphics::Color grey = graphics::Color::rgb255(244, 244, 244);
  auto box = ui::View::create({10, kSheetBoxTop, panel.bounds().width() - 20, kSheetBoxHeight});
  box->setBackgroundColor(grey);
  panel.addSubview(box);
  _textViewBgView = box;

  auto textView = CFRTTextView::create({0, 0, box->bounds().width(), kSheetBoxHeight});
  textView->setBackgroundColor(grey);
  textView->setFont(graphics::Font::systemFont(16));
  textView->setAccessibilityIdentifier("commentSheetText");
  box->addSubview(textView);
  _textView = textView;

  auto emoticon = ui::Button::create({8, kSheetBoxHeight - kSheetRowBottom - 20, 20, 20});
  emoticon->setImage(sheetPicture("icon_emoticon_keyboard_emoticon.png"));
  // The selected picture shows while the emoticon keyboard is in use; emoticonBtnClick keeps the
  // selected state in step with the input view.
  emoticon->setImage(sheetPicture("icon_emoticon_keyboard_nomal.png"), ui::ControlState::selected);
  emoticon->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  emoticon->setClipsToBounds(true);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*emoticon, 5, 10, 5, 10);
  emoticon->setAccessibilityIdentifier("commentSheetEmoticon");
  emoticon->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->emoticonBtnClick();
  });
  box->addSubview(emoticon);
  _emoticonButton = emoticon;

  buildShareRow(*box);
  // Must come after _textView, _textViewBgView and _emoticonButton are set, since layoutTextView
  // returns early if one is missing.
  layoutTextView();
}

// Lays the row out from the right. With a sheet 360 wide, labelRight is 244.5, the toggles start
// at 252.5, 282 and 311.5, and the last ends at 334 in a box 340 wide.
void TMEmoticonTextView::buildShareRow(ui::View& box) {
  const std::weak_ptr<TMEmoticonTextView> weak = std::static_pointer_cast<TMEmoticonTextView>(sharedView());
  // The row ends 105.5 from the panel's right edge; the box starts 10 in.
  const double labelRight = bounds().width() - 105.5 - 10;
  auto label = ui::Label::create({8, kSheetBoxHeight - kSheetRowBottom - 20, labelRight - 8, 20});
  label->setText("同时分享到");
  label->setTextAlignment(graphics::TextAlignment::right);
  label->setFont(graphics::Font::systemFont(11));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  box.addSubview(label);
  _shareTitleLabel = label;

  // One row per toggle; slot points at the member that receives the weak handle, so the loop can
  // fill three different members.
  struct Toggle {
    long tag;
    const char* on;
    const char* off;
    const char* identifier;
    std::weak_ptr<ui::Button>* slot;
  };
  // The tags must stay a gapless run from kSinaTag to kWeChatFriendTag, because commentShareAction
  // accepts a sender by that range.
  const Toggle toggles[] = {
      {kSinaTag, "comment_sinaShare", "comment_sinaShareHui", "commentShareSina", &_sinaButton},
      {kQQZoneTag, "comment_qqZoneShare", "comment_qqZoneShareHui", "commentShareQQZone", &_qqZoneButton},
      {kWeChatFriendTag, "comment_wechatShare", "comment_wechatShareHui", "commentShareWeChat", &_weChatFriendButton}};
  double x = labelRight + 8;
  for (const Toggle& toggle : toggles) {
    // Toggles are 22.5 high but share the label's lower edge at y = 92, so they start at 69.5 and
    // not at 72.
    auto button = ui::Button::create({x, kSheetBoxHeight - kSheetRowBottom - 22.5, 22.5, 22.5});
    button->setTag(toggle.tag);
    button->setAccessibilityIdentifier(toggle.identifier);
    button->setBackgroundImage(graphics::Image::named(toggle.off));
    button->setBackgroundImage(graphics::Image::named(toggle.on), ui::ControlState::selected);
    button->setAdjustsImageWhenHighlighted(false);
    button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->commentShareAction(sender);
    });
    box.addSubview(button);
    *toggle.slot = button;
    x += 22.5 + 7;
  }
}

// The text view ends where the emoticon button begins, at 72, or fills all 100 points of the box
// when the button is hidden.
void TMEmoticonTextView::layoutTextView() {
  auto textView = _textView.lock();
  auto box = _textViewBgView.lock();
  auto emoticon = _emoticonButton.lock();
  if (!textView || !box || !emoticon) return;
  const double bottom = emoticon->isHidden() ? box->bounds().height() : emoticon->frame().y();
  textView->setFrame({0, 0, box->bounds().width(), bottom});
}

// Returns an empty string both for an empty comment and for a text view that is gone, so read it
// before dismiss.
std::string TMEmoticonTextView::emoticonsText() const {
  auto shown = textView();
  return shown ? shown->emoticonsText() : std::string();
}

// The button's state has to change first, because layoutTextView reads isHidden to choose the
// height.
void TMEmoticonTextView::emoticonBtnHidden(bool hidden) {
  if (auto emoticon = emoticonButton()) emoticon->setHidden(hidden);
  layoutTextView();
}

// Changes visibility only: a toggle ticked earlier stays selected and commentShare still counts
// it. The text view's height depends on the emoticon button alone and does not change here.
void TMEmoticonTextView::hiddenShareButton() {
  if (auto label = shareTitleLabel()) label->setHidden(true);
  for (auto* slot : {&_sinaButton, &_qqZoneButton, &_weChatFriendButton}) {
    if (auto button = slot->lock()) button->setHidden(true);
  }
}

// With a sheet 640 high and a distance of 250, the 150 point panel moves to y = 640 - 250 - 150 =
// 240. A duration of zero or less sets the frame at once, without animation.
void TMEmoticonTextView::resetTextViewRect(double distance, double duration) {
  auto panel = bgView();
  if (!panel) return;
  ui::Rect frame = panel->frame();
  frame.origin = {0, bounds().height() - distance - frame.height()};
  frame.size.width = bounds().width();
  if (duration <= 0) {
    panel->setFrame(frame);
    return;
  }
  std::weak_ptr<ui::View> weakPanel = panel;
  ui::View::animate(duration, [weakPanel, frame] {
    if (auto moving = weakPanel.lock()) moving->setFrame(frame);
  });
}

void TMEmoticonTextView::closeBtnClick() { dismiss(); }

// The input view itself is the switch: if one is set, the emoticon keyboard is in use and is taken
// out, otherwise it is put in. The keyboard is fetched and given this sheet as delegate on the
// first switch, then reused.
void TMEmoticonTextView::emoticonBtnClick() {
  auto shown = textView();
  auto button = emoticonButton();
  if (!shown || !button) return;
  if (shown->inputView()) {
    shown->setInputView(nullptr);
    button->setSelected(false);
  } else {
    button->setSelected(true);
    if (!_emoticonKeyboard) {
      _emoticonKeyboard = TMEmotKeyboard::getInstance();
      _emoticonKeyboard->setDelegate(std::static_pointer_cast<TMEmoticonKeyboardDelegate>(
          std::static_pointer_cast<TMEmoticonTextView>(sharedView())));
    }
    shown->setInputView(_emoticonKeyboard);
  }
  // Editing ends first and resumes after kRefocusDelay, so the text view becomes first responder
  // anew and brings up the input view just chosen. Without the restart the user would be left with
  // no keyboard.
  shown->endEditing(true);
  std::weak_ptr<CFRTTextView> weakText = shown;
  _refocusTimer = foundation::Timer::once(kRefocusDelay, [weakText] {
    if (auto text = weakText.lock()) text->becomeFirstResponder();
  });
}

// Only flips the tick; nothing is shared until commentShare runs. Senders with tags outside 1000
// to 1002 are ignored.
void TMEmoticonTextView::commentShareAction(ui::Control& sender) {
  if (sender.tag() < kSinaTag || sender.tag() > kWeChatFriendTag) return;
  sender.setSelected(!sender.isSelected());
}

// Takes the public share fields as they stand at the call, so the owner must fill them first. A
// toggle that no longer exists counts as not ticked.
void TMEmoticonTextView::commentShare() {
  auto share = CommentCustomShare::create();
  share->setUrl(url);
  share->setImage(image);
  share->setText(text);
  share->setTitle(title);
  share->setCommentContent(commentContent);
  share->setShowViewController(showViewController.lock());
  auto ticked = [](const std::weak_ptr<ui::Button>& slot) {
    auto button = slot.lock();
    return button && button->isSelected();
  };
  CommentShareChoice::shareTo(*share, ticked(_sinaButton), ticked(_qqZoneButton), ticked(_weChatFriendButton));
}

// The superview may hold the last strong reference, so protector keeps the sheet alive until the
// method returns. The pending refocus is cancelled, otherwise it could bring the keyboard back for
// a text view that is being removed.
void TMEmoticonTextView::dismiss() {
  auto protector = sharedView();
  if (auto shown = textView()) shown->endEditing(true);
  _refocusTimer.invalidate();
  // Each pass removes the last subview, which shortens the list until it is empty; last holds the
  // view while it is detached.
  while (!subviews().empty()) {
    auto last = subviews().back();
    last->removeFromSuperview();
  }
  removeFromSuperview();
}

// Reached from the emoticon keyboard through the delegate set in emoticonBtnClick; a null emoticon
// is ignored.
void TMEmoticonTextView::emoticonViewDidSelectEmoticon(TMEmoticonView& /*view*/,
                                                       const std::shared_ptr<TMEmoticon>& emoticon) {
  if (auto shown = textView(); shown && emoticon) shown->insertEmoticon(*emoticon);
}

void TMEmoticonTextView::emoticonViewDidSelectDelete(TMEmoticonView& /*view*/) {
  if (auto shown = textView()) shown->deleteBackward();
}

// Only the first touch counts, measured in the sheet's coordinates like the panel's frame. With
// the panel at y = 240 a touch ending at y = 100 closes the sheet, one at y = 300 goes on to the
// base class. The panel's current position is used, so the limit moves with the keyboard.
void TMEmoticonTextView::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
  auto panel = bgView();
  if (!touches.empty() && panel && touches.front()->locationInView(this).y < panel->frame().y()) {
    dismiss();
    return;
  }
  ui::View::touchesEnded(touches, event);
}
