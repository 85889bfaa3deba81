/*
 * Extends the base comment bar with a picture button, a count badge and a picture panel that
 * shares its place with the face panel. The face and picture buttons switch between their panel
 * and the keyboard, and raiseWithPanel does the move for both. Opening the picture panel needs a
 * login and a high enough level, which may first be asked from the server. Sending checks for
 * content, waits for a timer, then filters the text and passes it to goToCommentButtonBlock.
 */
#include "app/Shared/CommentKit/NVWorkCommentPlugInTabBarView.h"

#include <cstdlib>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/FilterRes.h"
#include "app/Shared/CommentKit/AddCommentImageView.h"
#include "app/Shared/CommentKit/ChatFaceView.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace {

// strtol gives 0 for empty or non-numeric text, so an empty user id counts as not logged in and an
// empty level as level 0.
long workBarIntegerValue(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

std::shared_ptr<NVWorkCommentPlugInTabBarView> NVWorkCommentPlugInTabBarView::create() {
  return BaseView::getInstance<NVWorkCommentPlugInTabBarView>();
}

void NVWorkCommentPlugInTabBarView::loadSubViews() {
  // The base goes first, because the text field, buttons and line restyled below have to exist by
  // then.
  CommentPlugInTabBarView::loadSubViews();
  const double width = screenWidth();
  const double rowHeight = _maxHeight;
  const auto weak = std::weak_ptr<NVWorkCommentPlugInTabBarView>(
      std::static_pointer_cast<NVWorkCommentPlugInTabBarView>(sharedView()));
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("e5e5e5"));

  _plugInTextField->setFrame({90, 7.5, width - 140, rowHeight - 15});
  _plugInTextField->setBackgroundColor(graphics::Color::whiteColor());
  _plugInTextField->layer()->setCornerRadius(0);
  _placeHolder->setFrame({95, 5, width - 145, rowHeight - 7});
  _placeHolder->setText("输入不少于5个字的评论…");

  // Offsets are taken from the bottom of the row: a 30-point button starting 39.5 above it leaves
  // 9.5 below at any row height, so the buttons stay down when the row grows.
  _commentButton->setFrame({width - 50, rowHeight - 39.5, 50, 30});
  _commentButton->setBackgroundColor(graphics::Color::clear());
  _commentButton->layer()->setCornerRadius(0);
  _commentButton->setTitle(std::string("评论"));
  _commentButton->setTitleColor(UIColorUtilitys::changeColorToRGB("909090"));
  _faceButton->setFrame({50, rowHeight - 39.5, 30, 30});

  _addPicButton = ui::Button::create({10, rowHeight - 39.5, 30, 30});
  _addPicButton->setImage(graphics::Image::named("addImage_03"));
  _addPicButton->setAccessibilityIdentifier("commentBarAddPicture");
  // The bar owns the views that store these callbacks, so they hold it weakly to avoid a cycle.
  _addPicButton->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->handleToAddButtonAction();
  });
  addSubview(_addPicButton);

  _picCountLabel = ui::Label::create({28, rowHeight - 40, 15, 15});
  _picCountLabel->setTextAlignment(graphics::TextAlignment::center);
  _picCountLabel->setTextColor(graphics::Color::whiteColor());
  _picCountLabel->setFont(graphics::Font::systemFont(10));
  _picCountLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff7b02"));
  _picCountLabel->layer()->setCornerRadius(7.5);
  _picCountLabel->setClipsToBounds(true);
  _picCountLabel->setHidden(true);
  addSubview(_picCountLabel);

  // The panel begins right under the input row, so it comes into view when the bar moves up.
  _commentImageView = AddCommentImageView::initWithFrame({0, rowHeight, width, ChatFaceView::kHeight});
  _commentImageView->setBackgroundColor(graphics::Color::clear());
  _commentImageView->setHidden(true);
  _commentImageView->setChangeAddCountBlock([weak](long count) {
    if (auto self = weak.lock()) self->changePicCountLabelText(count);
  });
  // The list kept here lets a comment with pictures but no text pass the blank test when sending.
  _commentImageView->setSelectImageBlock([weak](const std::shared_ptr<Pictures>& pictures) {
    if (auto self = weak.lock()) self->_commentPicArr = pictures;
  });
  addSubview(_commentImageView);
  // The views added above would otherwise lie over the line.
  bringSubviewToFront(_lineView);
}

// Changes views that loadSubViews creates and styles, so it has to run after it; called earlier,
// its colours and corners would be overwritten.
void NVWorkCommentPlugInTabBarView::SetPlazzaParam() {
  const double width = screenWidth();
  const double rowHeight = _maxHeight;
  _isPlazza = true;
  _bgView->setFrame({0, 0, width, rowHeight});
  _bgView->setBackgroundColor(graphics::Color::whiteColor());
  _plugInTextField->setFrame({90, 7.5, width - 140, rowHeight - 15});
  _plugInTextField->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f7f7f7"));
  _plugInTextField->layer()->setCornerRadius(5);
  _plugInTextField->setClipsToBounds(true);
  _plugInTextField->layer()->setBorderWidth(0.5);
  _plugInTextField->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dcdcdc"));
  _plugInTextField->setReturnKeyType(ui::ReturnKeyType::done);
  _plugInTextField->setScrollEnabled(true);
  _commentButton->setBackgroundColor(graphics::Color::clear());
  _commentButton->titleLabel()->setFont(graphics::Font::systemFont(15));
  _commentButton->setTitleColor(UIColorUtilitys::changeColorToRGB("909090"));
  _faceButton->setBackgroundColor(graphics::Color::clear());
  bringSubviewToFront(_lineView);
}

// Sets the frames again from the current _maxHeight. Both panels start at the row's bottom edge,
// so they move down as the row grows and do not cover the text.
void NVWorkCommentPlugInTabBarView::layoutGrownRow() {
  const double width = screenWidth();
  const double rowHeight = _maxHeight;
  _bgView->setFrame({0, 0, width, rowHeight});
  _plugInTextField->setFrame({90, 7.5, width - 140, rowHeight - 15});
  _faceView->setFrame({0, rowHeight, width, ChatFaceView::kHeight});
  _commentImageView->setFrame({0, rowHeight, width, ChatFaceView::kHeight});
  _commentButton->setFrame({width - 55, rowHeight - 39.5, 50, 30});
  _faceButton->setFrame({50, rowHeight - 39.5, 30, 30});
  _addPicButton->setFrame({10, rowHeight - 39.5, 30, 30});
  _picCountLabel->setFrame({28, rowHeight - 40, 15, 15});
}

void NVWorkCommentPlugInTabBarView::refreshAddPicView() { _commentImageView->refreshCollectionView(); }

void NVWorkCommentPlugInTabBarView::changePicCountLabelText(long count) {
  // At 0 or less the badge is hidden and keeps its old text, which the next positive count
  // replaces before it can be seen.
  _picCountLabel->setHidden(count <= 0);
  if (count > 0) _picCountLabel->setText(std::to_string(count));
}

// --- The level gate ---

void NVWorkCommentPlugInTabBarView::handleToAddButtonAction() {
  // Holds the bar until the handler ends, even if a call below makes its last owner let go.
  auto protector = sharedView();
  const std::string level =
      foundation::UserDefaults::standardUserDefaults().stringForKey(UIViewControllerKP_helper::kExpLevelKey);
  if (workBarIntegerValue(UserManager::userid()) == 0) {
    if (auto screen = viewController()) UIViewControllerKP_helper::showMessage(*screen, kLoginMessage);
    return;
  }
  // The stored level decides how the tap goes on: 5 opens the panel at once, 4 asks the server in
  // case the user has risen since, and 3 shows the level message.
  if (workBarIntegerValue(level) > 4) {
    addCommentPic();
    return;
  }
  if (_plugInTextField->isFirstResponder()) _plugInTextField->resignFirstResponder();
  if (workBarIntegerValue(level) == 4) {
    requestLevelThenAddPicture();
  } else if (auto screen = viewController()) {
    UIViewControllerKP_helper::showMessage(*screen, kLevelMessage);
  }
}

void NVWorkCommentPlugInTabBarView::requestLevelThenAddPicture() {
  const auto weak = std::weak_ptr<NVWorkCommentPlugInTabBarView>(
      std::static_pointer_cast<NVWorkCommentPlugInTabBarView>(sharedView()));
  // Serves all three ways to fail: a non-zero code, a level still too low and a failed request.
  // The answer may come after the bar has gone, so the bar is looked up again first.
  auto refused = [weak] {
    auto self = weak.lock();
    if (!self) return;
    if (auto screen = self->viewController()) UIViewControllerKP_helper::showMessage(*screen, kLevelMessage);
  };
  MHXfrNetworkAPI::getUserLevelInfoByUserid(
      foundation::Value(UserManager::userid()), foundation::Value("0"), foundation::Value("0"),
      MHXfrSettings::shared().comicBase() + kLevelRequestPath,
      [weak, refused](foundation::Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (!MHXfrReply::isCodeZero(reply)) {
          refused();
          return;
        }
        // The list lies under "data" inside "data", and only its first entry is read.
        const foundation::Value& records = foundation::arrayValue(foundation::dictValue(reply, "data"), "data");
        const std::string level = foundation::stringValue(foundation::at(records, 0), "exp_lv_id");
        auto& defaults = foundation::UserDefaults::standardUserDefaults();
        // Stored before the comparison, so a refused answer updates the saved level too. Once 5 is
        // saved, the next tap needs no request.
        defaults.setString(UIViewControllerKP_helper::kExpLevelKey, level);
        defaults.synchronize();
        if (workBarIntegerValue(level) < kPictureLevel) {
          refused();
        } else {
          self->addCommentPic();
        }
      },
      [refused](const net::NetError&) { refused(); }, false);
}

// --- Panels ---

void NVWorkCommentPlugInTabBarView::raiseWithPanel(bool pictures) {
  // If keyboardWillHide runs as a result, it sends the bar to the bottom and clears _isEditing, so
  // the position and the flag have to be set after this.
  if (_plugInTextField->isFirstResponder()) _plugInTextField->resignFirstResponder();
  _commentImageView->setHidden(!pictures);
  if (pictures) {
    _faceView->setHidden(true);
  } else {
    showFacePanel();
  }
  // _changedPosY is the top of the panel, and the row sits right above it: a screen of 800, a
  // panel of 200 and a row of 50 would give 600 and a bar top of 550.
  _changedPosY = static_cast<int>(screenHeight() - ChatFaceView::kHeight);
  moveTo(_changedPosY - _maxHeight, true);
  _isEditing = true;
}

void NVWorkCommentPlugInTabBarView::addCommentPic() {
  auto protector = sharedView();
  // Selected means that the panel is open in place of the keyboard, so a second tap brings the
  // keyboard back. The face button is cleared because only one panel can be open.
  _addPicButton->setSelected(!_addPicButton->isSelected());
  _faceButton->setSelected(false);
  if (_addPicButton->isSelected()) {
    raiseWithPanel(true);
    return;
  }
  _plugInTextField->becomeFirstResponder();
  _commentImageView->setHidden(false);
  _faceView->setHidden(true);
}

void NVWorkCommentPlugInTabBarView::handleToFaceButtonAction() {
  auto protector = sharedView();
  _faceButton->setSelected(!_faceButton->isSelected());
  _addPicButton->setSelected(false);
  // The mirror image of addCommentPic: the first tap raises the face panel, the next one returns
  // to the keyboard.
  if (_faceButton->isSelected()) {
    raiseWithPanel(false);
    return;
  }
  _plugInTextField->becomeFirstResponder();
  showFacePanel();
  _commentImageView->setHidden(true);
}

void NVWorkCommentPlugInTabBarView::keyboardWillShow(double keyboardHeight) {
  CommentPlugInTabBarView::keyboardWillShow(keyboardHeight);
  // The keyboard takes the panel's place, so the button is reset; otherwise the next tap would
  // count as closing the panel and not open it.
  _addPicButton->setSelected(false);
}

// Replaces the base handling and does not call it. The row ends up on the bottom edge of the
// screen, with both panels below it and out of sight.
void NVWorkCommentPlugInTabBarView::keyboardWillHide() {
  ui::Rect line = _lineView->frame();
  line.size.height = 1;
  _lineView->setFrame(line);
  _changedPosY = static_cast<int>(screenHeight());
  moveTo(screenHeight() - _maxHeight, true);
  _isEditing = false;
}

// --- Sending ---

void NVWorkCommentPlugInTabBarView::handleToCommentButtonAction() {
  auto protector = sharedView();
  // Either some text or one picture is enough; the message appears only when both are missing.
  if (isBlankString(GetCommentStr()) && _commentPicArr->empty()) {
    if (_plugInTextField->isFirstResponder()) _plugInTextField->resignFirstResponder();
    if (auto screen = viewController()) UIViewControllerKP_helper::showMessage(*screen, kBlankMessage);
    return;
  }
  // The lambda captures a bare this, so it is paired with a weak reference to the bar, which may
  // be gone when the timer fires.
  _sendTimer = foundation::Timer::once(
      kSendDelay, foundation::guard(std::weak_ptr<CommentPlugInTabBarView>(weakBar()), [this] { sendComment(); }));
}

void NVWorkCommentPlugInTabBarView::sendComment() {
  auto protector = sharedView();
  _addPicButton->setSelected(false);
  _faceButton->setSelected(false);
  // The text is read when the timer fires and not at the tap, so changes made in between are
  // included.
  auto filtered = FilterListMgr::shareInstance().GetFilterStrAndRes(GetCommentStr());
  // Only the filtered text is handed over; with no block set, nothing is sent.
  if (goToCommentButtonBlock) goToCommentButtonBlock(filtered->ResStr);
}
