/*
 * Runs a comment input row fed by the keyboard or by a face panel hung under the row, and slides
 * the whole bar so that the row sits above whichever is open. Typed and picked text both end in
 * TextChangedDoSth(), which updates the placeholder and, with _isPlazza set, the row height.
 * _maxHeight is the current row height and, during editing, _changedPosY is the y where the
 * keyboard or panel starts; moveTo() gets its target from them. loadSubViews() must come first,
 * since later calls use its views. Sending waits for a timer, then passes filtered text to the
 * owner's block.
 */
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/FilterRes.h"
#include "app/Shared/CommentKit/ChatFaceView.h"
#include "app/Shared/CommentKit/CommentInputText.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace text = foundation::text;

namespace {

void commentBarSetHeight(ui::View& view, double height) {
  ui::Rect frame = view.frame();
  frame.size.height = height;
  view.setFrame(frame);
}

}  // namespace

CommentPlugInTabBarView::~CommentPlugInTabBarView() = default;

std::weak_ptr<CommentPlugInTabBarView> CommentPlugInTabBarView::weakBar() {
  return std::static_pointer_cast<CommentPlugInTabBarView>(sharedView());
}

double CommentPlugInTabBarView::screenWidth() const { return ui::Screen::mainScreen().bounds().width(); }
double CommentPlugInTabBarView::screenHeight() const { return ui::Screen::mainScreen().bounds().height(); }

// The order matters: loadFacePanel() brings _lineView, made by loadInputRow(), to the front, and
// the keyboard handlers change _lineView and _faceButton, so they are registered last.
void CommentPlugInTabBarView::loadSubViews() {
  _changedPosY = static_cast<int>(screenHeight()) - _maxHeight;
  loadInputRow();
  loadFacePanel();
  observeKeyboard();
}

std::shared_ptr<ui::TextView> CommentPlugInTabBarView::plugInTextField() {
  if (_plugInTextField) return _plugInTextField;
  const double width = screenWidth();
  _plugInTextField = ui::TextView::create({50, 7.5, width - 118, _maxHeight - 15.0});
  _plugInTextField->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f7f7f7"));
  _plugInTextField->layer()->setBorderWidth(0.5);
  _plugInTextField->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dcdcdc"));
  _plugInTextField->layer()->setCornerRadius(5);
  _plugInTextField->setClipsToBounds(true);
  _plugInTextField->setFont(graphics::Font::systemFont(14));
  _plugInTextField->setTextColor(graphics::Color::black());
  _plugInTextField->setTextAlignment(graphics::TextAlignment::left);
  _plugInTextField->setAutocapitalizationType(ui::AutocapitalizationType::none);
  _plugInTextField->setReturnKeyType(ui::ReturnKeyType::done);
  _plugInTextField->setScrollEnabled(false);
  _plugInTextField->setLineBreakMode(graphics::LineBreakMode::truncateHead);
  _plugInTextField->setAccessibilityIdentifier("commentBarText");
  _plugInTextField->setDelegate(std::static_pointer_cast<CommentPlugInTabBarView>(sharedView()));
  return _plugInTextField;
}

void CommentPlugInTabBarView::loadInputRow() {
  const double width = screenWidth();
  const auto weak = weakBar();
  setBackgroundColor(graphics::Color::whiteColor());

  _bgView = ui::View::create({50, 5, width - 110, 40});
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bgView);
  addSubview(plugInTextField());

  _placeHolder = ui::Label::create({55, 10, width - 130, _maxHeight - 20.0});
  _placeHolder->setEnabled(false);
  // The label lies over the text view and must let touches through to it.
  _placeHolder->setUserInteractionEnabled(false);
  _placeHolder->setTextColor(graphics::Color::rgba(167 / 255.0, 167 / 255.0, 167 / 255.0));
  _placeHolder->setFont(graphics::Font::systemFont(14));
  _placeHolder->setText("说点什么吧");
  addSubview(_placeHolder);

  _commentButton = ui::Button::create({width - 59, _maxHeight - 39.5, 50, 25});
  _commentButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _commentButton->layer()->setCornerRadius(12.5);
  _commentButton->setClipsToBounds(true);
  _commentButton->setTitle(std::string("发送"));
  _commentButton->titleLabel()->setFont(graphics::Font::systemFont(12));
  _commentButton->setTitleColor(UIColorUtilitys::changeColorToRGB("5d490b"));
  _commentButton->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"), ui::ControlState::highlighted);
  _commentButton->setAccessibilityIdentifier("commentBarSend");
  _commentButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->handleToCommentButtonAction();
  });
  addSubview(_commentButton);

  _faceButton = ui::Button::create({10, _maxHeight - 39.5, 30, 30});
  _faceButton->setImage(graphics::Image::named("FaceBotton"));
  _faceButton->setImage(graphics::Image::named("FaceBottonSelect"), ui::ControlState::selected);
  _faceButton->setTintColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _faceButton->setAccessibilityIdentifier("commentBarFace");
  _faceButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->handleToFaceButtonAction();
  });
  addSubview(_faceButton);

  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, width);
  addSubview(_lineView);
}

void CommentPlugInTabBarView::loadFacePanel() {
  const auto weak = weakBar();
  _faceView = ChatFaceView::create();
  // The panel is a child of the bar placed below the row, so it comes into view when the bar moves
  // up and needs no movement of its own.
  _faceView->setFrame({0, _maxHeight + facePanelGap(), screenWidth(), ChatFaceView::kHeight});
  _faceView->setHidden(true);
  _faceView->setGoToFaceButtonBlock([weak](const std::string& token) {
    if (auto self = weak.lock()) self->EnterFaceText(token);
  });
  _faceView->setGoToBackButtonBlock([weak] {
    if (auto self = weak.lock()) self->EnterBackText();
  });
  addSubview(_faceView);
  bringSubviewToFront(_lineView);
}

void CommentPlugInTabBarView::showFacePanel() {
  // Unhidden first, because showPages() returns at once while the panel is hidden.
  _faceView->setHidden(false);
  _faceView->showPages();
}

// The handlers hold a bare this, so the registrations kept in the two members must end no later
// than the bar.
void CommentPlugInTabBarView::observeKeyboard() {
  auto& center = foundation::NotificationCenter::defaultCenter();
  _keyboardShowObserver = center.addObserver(ui::Keyboard::kWillShowNotification, [this](const auto& notification) {
    keyboardWillShow(ui::Keyboard::frameEnd(notification).height());
  });
  _keyboardHideObserver =
      center.addObserver(ui::Keyboard::kWillHideNotification, [this](const auto&) { keyboardWillHide(); });
}

// --- Owner operations ---

void CommentPlugInTabBarView::SetPlaceHolderText(const std::string& text) { _placeHolder->setText(text); }

// Switches to a scrolling, word-wrapped field in a row that grows: _isPlazza lets
// TextChangedDoSth() change the height. It restyles views made by loadSubViews(), so it must come
// after that.
void CommentPlugInTabBarView::SetPlazzaParam() {
  const double width = screenWidth();
  _isPlazza = true;
  _bgView->setFrame({0, 0, width, static_cast<double>(_maxHeight)});
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  _bgView->layer()->setShadowColor(graphics::Color::black());
  _bgView->layer()->setShadowOffset({1, 1});
  _bgView->layer()->setShadowOpacity(0.5);
  _bgView->layer()->setShadowRadius(1);
  _plugInTextField->setFrame({50, 5, width - 100, 40});
  _plugInTextField->setClipsToBounds(true);
  _plugInTextField->layer()->setCornerRadius(5);
  _plugInTextField->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f7f7f7"));
  _plugInTextField->setReturnKeyType(ui::ReturnKeyType::done);
  _plugInTextField->setLineBreakMode(graphics::LineBreakMode::wordWrap);
  _plugInTextField->setAutocapitalizationType(ui::AutocapitalizationType::sentences);
  _plugInTextField->setScrollEnabled(true);
  _commentButton->setBackgroundColor(graphics::Color::clear());
  _commentButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _commentButton->setTitleColor(UIColorUtilitys::changeColorToRGB("909090"));
  _faceButton->setBackgroundColor(graphics::Color::clear());
  _faceButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _faceButton->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
}

// Changes the send button only; the row still grows only if SetPlazzaParam() has been called.
void CommentPlugInTabBarView::SetMsgCenterParam() {
  _commentButton->setBackgroundColor(graphics::Color::clear());
  _commentButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _commentButton->setTitle(std::string("回复"));
}

std::string CommentPlugInTabBarView::GetCommentStr() { return plugInTextField()->text(); }

// The text is cleared before TextChangedDoSth(), so that a grown row shrinks and _maxHeight is
// right for the final moveTo(). _changedPosY is reset before it too, because that call can still
// move the bar while _isEditing is true.
void CommentPlugInTabBarView::StopEdit() {
  auto protector = sharedView();
  if (_plugInTextField->isFirstResponder()) _plugInTextField->resignFirstResponder();
  _plugInTextField->setText("");
  _changedPosY = static_cast<int>(screenHeight());
  TextChangedDoSth();
  moveTo(screenHeight() - _maxHeight, false);
  _isEditing = false;
}

std::shared_ptr<ui::ViewController> CommentPlugInTabBarView::viewController() const {
  return UIViewViewController::getVC(*this);
}

bool CommentPlugInTabBarView::isBlankString(const std::optional<std::string>& text) {
  return CommentInputText::isBlankString(text);
}

// --- Sending ---

void CommentPlugInTabBarView::handleToCommentButtonAction() {
  auto protector = sharedView();
  if (isBlankString(GetCommentStr())) {
    if (_plugInTextField->isFirstResponder()) _plugInTextField->resignFirstResponder();
    if (auto screen = viewController()) UIViewControllerKP_helper::showMessage(*screen, kBlankMessage);
    return;
  }
  // The delayed call is tied to a weak pointer, so a waiting timer does not keep the bar alive.
  _sendTimer = foundation::Timer::once(kSendDelay, foundation::guard(weakBar(), [this] { sendComment(); }));
}

// Reads the text when the timer fires, not at the tap, so edits made during kSendDelay count and a
// field emptied meanwhile gives a message instead. The field is not cleared here; StopEdit() does
// that.
void CommentPlugInTabBarView::sendComment() {
  auto protector = sharedView();
  const std::string text = GetCommentStr();
  if (text.empty()) {
    HudHelpers::show(kEmptiedMessage, 1.5);
    return;
  }
  auto filtered = FilterListMgr::shareInstance().GetFilterStrAndRes(text);
  if (goToCommentButtonBlock) goToCommentButtonBlock(filtered->ResStr);
}

// --- Text ---

void CommentPlugInTabBarView::showCenterMessage(const std::string& message, double /*seconds*/) {
  HudHelpers::showTextToast(ui::Application::shared()->keyWindow(), message, kCenterMessageSeconds, 0, std::nullopt,
                            std::nullopt);
}

void CommentPlugInTabBarView::showLimitMessage() const {
  showCenterMessage(foundation::StringFormat::format(kLimitMessage, {_maxLenth}), 2);
}

// Text over the limit, from a paste for instance, is cut after it has gone in. The result can be
// shorter than _maxLenth, as cutToLength() drops a face token the limit would split.
void CommentPlugInTabBarView::textViewDidChange(ui::TextView& textView) {
  const std::string& current = textView.text();
  if (text::utf16Length(current) > static_cast<std::size_t>(_maxLenth)) {
    textView.setText(CommentInputText::cutToLength(current, static_cast<std::size_t>(_maxLenth)));
    showLimitMessage();
  }
  TextChangedDoSth();
}

// The token goes to the end of the text, wherever the caret is. One that does not fit is refused
// whole and the text stays as it was. The empty range at the end scrolls the new face into view.
void CommentPlugInTabBarView::EnterFaceText(const std::string& token) {
  auto appended = CommentInputText::appendingFace(GetCommentStr(), token, static_cast<std::size_t>(_maxLenth));
  if (!appended) {
    showLimitMessage();
  } else {
    _plugInTextField->setText(*appended);
    const std::size_t end = text::utf16Length(*appended);
    _plugInTextField->scrollRangeToVisible({end, 0});
  }
  TextChangedDoSth();
}

void CommentPlugInTabBarView::EnterBackText() {
  const std::string current = GetCommentStr();
  if (current.empty()) return;
  _plugInTextField->setText(CommentInputText::deletingBackward(current));
  TextChangedDoSth();
}

bool CommentPlugInTabBarView::shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range range,
                                                      const std::string& replacement) {
  // A lone line break acts as the done key: it closes the keyboard and stays out of the text. Line
  // breaks inside a longer pasted text pass.
  if (replacement == "\n") {
    textView.resignFirstResponder();
    return false;
  }
  if (auto token = CommentInputText::faceTokenClosedBy(textView.text(), range, replacement)) {
    const std::string& current = textView.text();
    // The whole token is removed here and the default edit refused, so the caret and the change
    // report are handled by hand. For a token at {2, 5}, the first 2 units are joined to those
    // from 7 on and the caret lands at 2.
    textView.setText(text::prefix(current, token->location) + text::suffixFrom(current, token->end()));
    textView.setSelectedRange({token->location, 0});
    textViewDidChange(textView);
    return false;
  }
  return true;
}

// The height of the field with one line, rounded up: a line of 16.7 with insets of 8 and 8 gives
// 33.
double CommentPlugInTabBarView::oneLineTextHeight() {
  const auto& inset = _plugInTextField->textContainerInset();
  return std::ceil(_plugInTextField->font().lineHeight() + inset.top + inset.bottom);
}

void CommentPlugInTabBarView::TextChangedDoSth() {
  _placeHolder->setHidden(!_plugInTextField->text().empty());
  if (!_isPlazza) return;
  const double fitted = _plugInTextField->sizeThatFits({_plugInTextField->frame().width(), 1e9}).height;
  // Only the height beyond one line is added: with one line at 33 and a fitted height of 50, the
  // row is 17 above kRowHeight. max() stops it from shrinking below kRowHeight.
  _maxHeight = std::max(kRowHeight, static_cast<int>(kRowHeight + fitted - oneLineTextHeight()));
  layoutGrownRow();
  // The row grows upward: a larger _maxHeight needs a smaller top, so the bar is moved after the
  // new layout.
  if (_isEditing) moveTo(_changedPosY - _maxHeight - keyboardGap(), false);
}

void CommentPlugInTabBarView::layoutGrownRow() {
  const double width = screenWidth();
  const double rowHeight = _maxHeight;
  _bgView->setFrame({0, 0, width, rowHeight});
  _plugInTextField->setFrame({50, 7.5, width - 100, rowHeight - 15});
  // The panel follows the row's bottom edge, or a grown row would cover it.
  _faceView->setFrame({0, rowHeight + facePanelGap(), width, ChatFaceView::kHeight});
  _commentButton->setFrame({width - 55, rowHeight - 39.5, 50, 30});
  _faceButton->setFrame({10, rowHeight - 39.5, 30, 30});
}

// --- Moving with the keyboard and the face panel ---

void CommentPlugInTabBarView::moveTo(double top, bool animated) {
  // The frame is as tall as the screen and not just the row, which leaves room inside it for the
  // face panel below the row.
  const ui::Rect target{0, top, screenWidth(), screenHeight()};
  if (!animated) {
    setFrame(target);
    return;
  }
  const auto weak = weakBar();
  ui::View::animate(kMoveDuration, [weak, target] {
    if (auto self = weak.lock()) self->setFrame(target);
  });
}

// Puts the row keyboardGap() above the keyboard: a screen of 800 and a keyboard of 300 give
// _changedPosY 500, and a row of 50 gets a top of 450 less the gap. The face button is unselected
// because the keyboard takes the panel's place.
void CommentPlugInTabBarView::keyboardWillShow(double keyboardHeight) {
  _changedPosY = static_cast<int>(screenHeight() - keyboardHeight);
  moveTo(_changedPosY - _maxHeight - keyboardGap(), false);
  commentBarSetHeight(*_lineView, 0.5);
  _faceButton->setSelected(false);
  _isEditing = true;
}

void CommentPlugInTabBarView::keyboardWillHide() {
  commentBarSetHeight(*_lineView, 1);
  // Set when the face panel replaces the keyboard: the bar must stay up, so the flag is used up
  // and the move down is skipped.
  if (_isShowFace) {
    _isShowFace = false;
    return;
  }
  _changedPosY = static_cast<int>(screenHeight());
  // With _isMessageCenter set, a row of kRowHeight comes to rest just below the screen, since the
  // two heights cancel out.
  moveTo(screenHeight() - _maxHeight + (_isMessageCenter ? kRowHeight : 0), true);
  _isEditing = false;
}

void CommentPlugInTabBarView::handleToFaceButtonAction() {
  auto protector = sharedView();
  _faceButton->setSelected(!_faceButton->isSelected());
  // Unselecting the button means going back to the keyboard; keyboardWillShow() then places the
  // bar.
  if (!_faceButton->isSelected()) {
    _plugInTextField->becomeFirstResponder();
    return;
  }
  // Set before the field gives up the keyboard, because keyboardWillHide() reads it and would
  // otherwise send the bar down and clear _isEditing.
  if (_isEditing) _isShowFace = true;
  if (_plugInTextField->isFirstResponder()) _plugInTextField->resignFirstResponder();
  showFacePanel();
  // On a screen of 800 the panel starts at 800 - 253 = 547. The bar's top goes _maxHeight +
  // facePanelGap() above that, which is the panel's own offset inside the bar, so the panel ends
  // at the bottom of the screen.
  _changedPosY = static_cast<int>(screenHeight() - ChatFaceView::kHeight);
  moveTo(_changedPosY - _maxHeight - facePanelGap(), true);
  _isEditing = true;
}
