/*
 * Takes finished pictures, a short text and a chosen theme and turns them into one row of the send
 * queue. Nothing is uploaded here: publishing writes the pictures to a folder, stores a row that
 * points to it, posts a notification and returns to the root screen. The theme is not held in the
 * screen but read from user defaults whenever it is needed, so a choice made elsewhere shows up on
 * the next appearance. Side paths view the pictures full screen, save them to the album, or ask
 * before typed text is lost.
 */
#include "app/Circle/PhotoPost/SendViewController.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "app/Circle/PhotoPost/MHKeyboard.h"
#include "app/General/Categorys/NSFileManagerAddskip.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/FilterRes.h"
#include "app/Shared/PhotoPicker/PhotoAlbumManager.h"
#include "app/Shared/PhotoPicker/PhotosView.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace {

// The theme id alone decides whether a theme counts as chosen; title and thumbnail serve the
// header display. This code reads the three keys and does not write them.
constexpr const char* kThemeIdKey = "key_ThemeId";
constexpr const char* kThemeTitleKey = "key_ThemeTitle";
constexpr const char* kThemeThumbKey = "key_ThemeThumb";

std::string publishDefault(const char* key) { return foundation::UserDefaults::standardUserDefaults().stringForKey(key); }

}  // namespace

std::shared_ptr<SendViewController> SendViewController::create(Pictures images, std::function<void()> saveBlock) {
  auto screen = std::shared_ptr<SendViewController>(new SendViewController());
  // The pictures must be in place before the view loads, because viewDidLoad takes the page count
  // from them.
  screen->_images = std::move(images);
  screen->_saveBlock = std::move(saveBlock);
  return screen;
}

void SendViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  TableManager::createTable();
  setATitleView("完成");
  auto weak = std::weak_ptr<SendViewController>(std::static_pointer_cast<SendViewController>(sharedController()));
  auto publish = ui::Button::create(ui::Rect{0, 0, 80, 20});
  publish->setTitle(std::string("发布"));
  publish->setTitleColor(graphics::Color::black());
  publish->titleLabel()->setFont(graphics::Font::systemFont(15));
  publish->setAccessibilityIdentifier("publish.send");
  // The button hangs in the view tree that the screen owns, so the block holds the screen weakly
  // to avoid a cycle. The other blocks built here follow the same pattern.
  publish->onClick = [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->rightBtnClick();
  };
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(publish));
  // Set before showUIHUD, whose count label reads it. The same string later goes into the queue
  // row.
  _allPages = std::to_string(_images.size());
  showUIHUD();
  auto hideKeyboard = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto screen = weak.lock()) screen->_sendContentTextView->resignFirstResponder();
  });
  // The delegate lets this screen turn down touches inside the text view, so that tapping the text
  // to move the cursor does not close the keyboard.
  hideKeyboard->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(
      std::static_pointer_cast<ui::GestureRecognizerDelegate>(std::static_pointer_cast<SendViewController>(sharedController()))));
  view()->addGestureRecognizer(hideKeyboard);
  // _baseView is created in showUIHUD, so the registration has to follow that call.
  MHKeyboard::addRegisterTheViewNeedMHKeyboard(_baseView);
}

// Builds the page from top to bottom, each block placed from the bottom edge of the one before, so
// changing one height moves everything below it. The fields it fills are used without null checks
// by most of the handlers, which therefore need a loaded view.
void SendViewController::showUIHUD() {
  const auto screen = ui::Screen::mainScreen().bounds();
  const double width = screen.width();
  auto weak = std::weak_ptr<SendViewController>(std::static_pointer_cast<SendViewController>(sharedController()));
  _baseView = ui::View::create(ui::Rect{0, 0, width, screen.height() - 64});
  _baseView->setBackgroundColor(graphics::Color::hex(0xefefef));
  view()->addSubview(_baseView);
  auto scroll = ui::ScrollView::create(_baseView->bounds());
  scroll->setShowsVerticalScrollIndicator(false);
  _baseView->addSubview(scroll);

  auto header = ui::View::create(ui::Rect{0, 3.5, width, 77});
  header->setBackgroundColor(graphics::Color::whiteColor());
  header->setAccessibilityIdentifier("publish.theme");
  header->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto screen = weak.lock()) screen->tapHeaderViewAction();
  }));
  scroll->addSubview(header);
  auto place = ui::Label::create();
  place->setText("发布位置:");
  place->setFont(graphics::Font::systemFont(16));
  place->setTextColor(graphics::Color::hex(0x545454));
  place->sizeToFit();
  place->setFrame({13, 0, place->frame().width(), 77});
  header->addSubview(place);
  const double right = place->frame().maxX() + 10;
  _selectPlaceLB = ui::Label::create(ui::Rect{right, 0, 160, 77});
  _selectPlaceLB->setText("请选择发布位置");
  _selectPlaceLB->setFont(graphics::Font::systemFont(13));
  _selectPlaceLB->setTextColor(graphics::Color::hex(0x6d6d6d));
  header->addSubview(_selectPlaceLB);
  // Starts at the same point as the "choose a place" label. The two share the spot, and
  // refreshThemeHeader hides one whenever it shows the other.
  _themeNameLB = ui::Label::create(ui::Rect{right, 0, 120, 77});
  _themeNameLB->setFont(graphics::Font::systemFont(13));
  _themeNameLB->setTextColor(graphics::Color::hex(0x6d6d6d));
  header->addSubview(_themeNameLB);
  _thumbImage = ui::ImageView::create(ui::Rect{right + 130, 10, 57, 57});
  // Half of the 57 point side, which together with the clipping makes the thumbnail a circle.
  _thumbImage->layer()->setCornerRadius(28.5);
  _thumbImage->layer()->setBorderWidth(3);
  _thumbImage->layer()->setBorderColor(graphics::Color::hex(0x51bef7));
  _thumbImage->setClipsToBounds(true);
  header->addSubview(_thumbImage);

  auto panel = ui::View::create(ui::Rect{0, header->frame().maxY() + 5, width, 170});
  panel->setBackgroundColor(graphics::Color::whiteColor());
  scroll->addSubview(panel);
  _sendContentTextView = ui::TextView::create(ui::Rect{10, 10, width - 20, 150});
  _sendContentTextView->setFont(graphics::Font::systemFont(15));
  _sendContentTextView->setBackgroundColor(graphics::Color::white(220 / 255.0));
  _sendContentTextView->layer()->setCornerRadius(5);
  _sendContentTextView->setClipsToBounds(true);
  _sendContentTextView->setDelegate(std::weak_ptr<ui::TextViewDelegate>(
      std::static_pointer_cast<ui::TextViewDelegate>(std::static_pointer_cast<SendViewController>(sharedController()))));
  _sendContentTextView->setAccessibilityIdentifier("publish.text");
  panel->addSubview(_sendContentTextView);
  _textViewLab = ui::Label::create(ui::Rect{15, 15, 200, 20});
  _textViewLab->setText("说点什么吧");
  _textViewLab->setFont(graphics::Font::systemFont(15));
  _textViewLab->setTextColor(graphics::Color::white(167 / 255.0));
  // The placeholder lies on top of the text view, so it must let touches through or tapping it
  // would not start editing.
  _textViewLab->setUserInteractionEnabled(false);
  panel->addSubview(_textViewLab);
  // The label ends at width - 20, which is 10 points inside the right edge of the text view, and
  // at 155, just above that view's bottom edge of 160.
  _characterLengthLB = ui::Label::create(ui::Rect{10 + width - 130, 10 + 125, 100, 20});
  _characterLengthLB->setText("0/120");
  _characterLengthLB->setFont(graphics::Font::systemFont(13));
  _characterLengthLB->setTextAlignment(graphics::TextAlignment::right);
  _characterLengthLB->setTextColor(graphics::Color::white(167 / 255.0));
  panel->addSubview(_characterLengthLB);

  // The height starts at 0 because it depends on the rows inside; it is set once the last of them
  // is placed.
  auto pictures = ui::View::create(ui::Rect{0, panel->frame().maxY() + 5, width, 0});
  pictures->setBackgroundColor(graphics::Color::whiteColor());
  scroll->addSubview(pictures);
  const ui::Rect first{std::floor((width - 160) / 2), 12.5, 160, 215};
  auto sendImageView = ui::ImageView::create(first);
  sendImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  if (!_images.empty()) sendImageView->setImage(_images.front());
  pictures->addSubview(sendImageView);
  // A button without a title covers exactly the picture's frame and takes the tap that opens the
  // viewer.
  auto open = ui::Button::create(first);
  open->setAccessibilityIdentifier("publish.picture");
  open->onClick = [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->tapBtnClick();
  };
  pictures->addSubview(open);
  auto count = ui::Label::create(ui::Rect{0, first.maxY() + 5, width, 20});
  count->setText("共" + _allPages + "张");
  count->setTextAlignment(graphics::TextAlignment::center);
  count->setFont(graphics::Font::systemFont(13));
  count->setTextColor(graphics::Color::white(109 / 255.0));
  pictures->addSubview(count);
  // The button takes half of the width left after 40 points of margin and is centred. On a 375
  // point screen it is 167.5 wide and starts at 103.75.
  auto save = ui::Button::create(ui::Rect{(width - (width - 40) / 2) / 2, count->frame().maxY() + 25, (width - 40) / 2, 37});
  save->setTitle(std::string("保存至本地相册"));
  save->setTitleColor(graphics::Color::black());
  save->titleLabel()->setFont(graphics::Font::systemFont(15));
  save->setBackgroundColor(graphics::Color::rgb255(251, 217, 32));
  save->layer()->setCornerRadius(3);
  save->setAccessibilityIdentifier("publish.saveToAlbum");
  save->onClick = [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->saveToLoctionBtnClick();
  };
  pictures->addSubview(save);
  auto note = ui::Label::create(ui::Rect{width / 4, save->frame().maxY() + 5, width / 2, 20});
  note->setText("不保存上方输入的文字");
  note->setTextAlignment(graphics::TextAlignment::center);
  note->setFont(graphics::Font::systemFont(13));
  note->setTextColor(graphics::Color::white(109 / 255.0));
  pictures->addSubview(note);
  // Inside the panel the picture ends at 227.5, the count at 252.5, the button at 314.5 and the
  // note at 339.5, giving a height of 349.5. The panel starts at 260.5, so the content is 610
  // points high.
  pictures->setFrame({0, pictures->frame().y(), width, note->frame().maxY() + 10});
  scroll->setContentSize({width, pictures->frame().maxY()});
  refreshThemeHeader();
}

void SendViewController::refreshThemeHeader() {
  // A blank id means no theme, even if a title or thumbnail is still stored.
  const bool chosen = !isBlankString(publishDefault(kThemeIdKey));
  _themeNameLB->setHidden(!chosen);
  _thumbImage->setHidden(!chosen);
  _selectPlaceLB->setHidden(chosen);
  if (!chosen) return;
  _themeNameLB->setText(publishDefault(kThemeTitleKey));
  const std::string thumb = publishDefault(kThemeThumbKey);
  if (!thumb.empty()) net::ImageViewLoader::setImageWithURL(_thumbImage, thumb);
}

void SendViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // The labels are null until the view is built, hence the guard. Reading again here picks up a
  // theme chosen while another screen was on top.
  if (_themeNameLB) refreshThemeHeader();
}

// Decides on an edit before it happens, counting in UTF-16 units. An edit that fits is left to the
// text view. One that is too long is refused, and as much of the new text as still fits is put in
// by hand, so a long paste is cut instead of lost.
bool SendViewController::shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range range,
                                                 const std::string& text) {
  const std::string& current = textView.text();
  const std::size_t currentLength = foundation::text::utf16Length(current);
  const std::size_t insert = foundation::text::utf16Length(text);
  // The length removed is capped at the current length; otherwise this unsigned subtraction could
  // wrap round to a huge number.
  const std::size_t newLength = currentLength - std::min(range.length, currentLength) + insert;
  if (newLength <= kMaxLength) return true;
  // With a limit of 120, 118 units present and 5 pasted without a selection, newLength is 123 and
  // allowed is 5 + 120 - 123 = 2. Signed arithmetic is needed because the result drops below zero
  // when the text that remains is already over the limit.
  const long allowed = static_cast<long>(insert) + static_cast<long>(kMaxLength) - static_cast<long>(newLength);
  if (allowed >= 1) {
    const std::string head = foundation::text::prefix(current, range.location);
    const std::string tail = foundation::text::suffixFrom(current, range.location + range.length);
    textView.setText(head + foundation::text::prefix(text, static_cast<std::size_t>(allowed)) + tail);
    // The edit was made in code and the user's own is refused, so the placeholder and counter are
    // brought up to date by a direct call.
    textViewDidChange(textView);
  }
  return false;
}

void SendViewController::textViewDidChange(ui::TextView& textView) {
  _textViewLab->setHidden(!textView.text().empty());
  std::size_t length = foundation::text::utf16Length(textView.text());
  // Reaching the limit exactly already shakes the counter; only text beyond it is cut. The length
  // is then set to the limit, so the counter does not show more than the maximum.
  if (length >= kMaxLength) {
    if (length > kMaxLength) textView.setText(foundation::text::prefix(textView.text(), kMaxLength));
    shakeView(_characterLengthLB);
    length = kMaxLength;
  }
  _characterLengthLB->setText(std::to_string(length) + "/" + std::to_string(kMaxLength));
}

// Nudges a view sideways and back: at x = 100 it jumps to 98, slides to 102 in 0.07 seconds and
// returns to 100 in 0.05. Every step is worked out from the frame read at the start, so the view
// ends where that frame was.
void SendViewController::shakeView(const std::shared_ptr<ui::View>& view) {
  const auto frame = view->frame();
  auto shifted = frame;
  shifted.origin.x -= 2;
  view->setFrame(shifted);
  ui::View::animate(0.07, [view, frame] {
    auto right = frame;
    right.origin.x += 2;
    view->setFrame(right);
  }, [weak = std::weak_ptr<ui::View>(view), frame](bool) {
    // The view's layer holds this block until it runs, so it holds the view weakly.
    auto shaken = weak.lock();
    if (shaken) ui::View::animate(0.05, [shaken, frame] { shaken->setFrame(frame); });
  });
}

std::string SendViewController::getTime() const {
  char text[32];
  // "%.0f" rounds to a whole number and writes neither fraction nor exponent, so the result can
  // serve as a folder name; 12.6 becomes "13".
  std::snprintf(text, sizeof text, "%.0f", foundation::RunLoop::main().now());
  return text;
}

// Writes one picture as pic_<index>.png under the documents directory and reports whether that
// worked. It is called once per picture with the same folder, which is fine because creating a
// directory that already exists is not an error. The path passed in is relative, and the same
// relative path is what the queue row stores.
bool SendViewController::saveImageToSandBoxByImage(const graphics::Image& image, long index,
                                                   const std::string& folderPath) {
  const auto folder = foundation::Sandbox::documentsDirectory() / folderPath;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) return false;
  NSFileManagerAddskip::addSkipBackupAttributeToItemAtPath(folder);
  _imagesPathArr.push_back(folderPath);
  return image.writePNG(folder / ("pic_" + std::to_string(index) + ".png"));
}

// Checks network, theme, login and phone number in turn, and stops at the first that fails, before
// anything is written. After signing in or binding a phone the user has to press publish again;
// the attempt is not resumed.
void SendViewController::rightBtnClick() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    _sendContentTextView->resignFirstResponder();
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (isBlankString(publishDefault(kThemeIdKey))) {
    _sendContentTextView->resignFirstResponder();
    UIViewControllerKP_helper::showMessage(*this, kNoThemeText);
    return;
  }
  _userid = UserManager::userid();
  // An empty or non-numeric id converts to 0, so it counts as signed out just like an id of 0.
  if (std::atol(_userid.c_str()) < 1) {
    if (makeLoginScreen) {
      if (auto navigation = navigationController()) navigation->pushViewController(makeLoginScreen(), true);
    }
    return;
  }
  const auto user = UserManager::sharedManager().userModel();
  if (!user || isBlankString(user->mobile())) {
    UIViewControllerKP_helper::showMessage(*this, kBindPhoneText, 5);
    if (makeBindPhoneScreen) {
      if (auto navigation = navigationController()) navigation->pushViewController(makeBindPhoneScreen(), true);
    }
    return;
  }
  // Taken once before the loop, so that all pictures of the post share one folder even if the
  // clock moves on while they are written.
  const std::string folderPath = std::string(kPicturesFolder) + "/" + getTime();
  for (std::size_t index = 0; index < _images.size(); ++index) {
    // A missing picture or a failed write ends the attempt before a row exists, so the queue does
    // not get a post with only part of its pictures.
    if (!_images[index] || !saveImageToSandBoxByImage(*_images[index], static_cast<long>(index), folderPath)) {
      UIViewControllerKP_helper::showMessage(*this, kSaveFailedText);
      return;
    }
  }
  SendDataModel row;
  row.imagePathsStr = folderPath;
  // The queue stores the filter's result, while the text view keeps what was typed.
  row.contentStr = FilterListMgr::shareInstance().GetFilterStrAndRes(_sendContentTextView->text())->ResStr;
  row.allPages = _allPages;
  row.userid = _userid;
  // The same state that sending a failed work again sets: waiting to be uploaded.
  row.uploadType = "3";
  row.worksID = "0";
  row.theme_id = publishDefault(kThemeIdKey);
  // The row must be stored before the notification goes out, so that an observer reading the queue
  // at once can find it.
  if (!TableManager::addData(row)) {
    UIViewControllerKP_helper::showMessage(*this, kSaveFailedText);
    return;
  }
  // Popping to the root may drop the last owner of this screen, so it is held until the method
  // returns.
  auto protector = sharedController();
  foundation::NotificationCenter::defaultCenter().post(kWorkSendNotification);
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void SendViewController::tapHeaderViewAction() {
  if (chooseTheme) chooseTheme(*this);
}

// Opens the pictures in a black view placed on the key window, not in this screen's own view, so
// that it covers the navigation bar as well. Without a key window nothing opens.
void SendViewController::tapBtnClick() {
  _sendContentTextView->resignFirstResponder();
  auto window = ui::Application::shared()->keyWindow();
  if (!window) return;
  const auto screen = ui::Screen::mainScreen().bounds();
  if (!_bigView) {
    _bigView = ui::View::create(screen);
    _bigView->setBackgroundColor(graphics::Color::black());
    _bigView->setAccessibilityIdentifier("publish.viewer");
    window->addSubview(_bigView);
  }
  auto photos = PhotosView::create(screen, _images);
  auto weak = std::weak_ptr<SendViewController>(std::static_pointer_cast<SendViewController>(sharedController()));
  // The window keeps this view alive on its own, so the gesture must not keep the screen alive
  // through it.
  photos->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->removeBigView();
  }));
  _bigView->addSubview(photos);
}

// The window holds the viewer too, so dropping the field alone would leave it on screen. Clearing
// the field makes the next tap build a new one; a call with no viewer open does nothing.
void SendViewController::removeBigView() {
  if (!_bigView) return;
  _bigView->removeFromSuperview();
  _bigView.reset();
}

void SendViewController::saveToLoctionBtnClick() {
  // The callbacks share one countdown and one failure flag, so several saves end in a single
  // alert. With three pictures the count goes 3, 2, 1, 0 and the alert comes at 0; one failed save
  // is enough to make it report failure.
  auto pending = std::make_shared<std::size_t>(_images.size());
  auto failed = std::make_shared<bool>(false);
  auto weak = std::weak_ptr<SendViewController>(std::static_pointer_cast<SendViewController>(sharedController()));
  auto finished = [weak, pending, failed] {
    // The countdown comes first in the condition, so each finished save is counted even when the
    // screen is gone. In that case no alert is shown.
    if (--*pending > 0 || !weak.lock()) return;
    ui::AlertView::create(*failed ? "保存到相册失败" : "保存到相册成功", "", {}, std::string("知道了"))->show();
  };
  // With no pictures no callback would run, so the method ends without an alert.
  if (_images.empty()) return;
  for (const auto& image : _images) {
    PhotoAlbumManager::sharedManager().saveImage(image, "", [failed, finished](auto, const std::string& error) {
      if (!error.empty()) *failed = true;
      finished();
    });
  }
}

void SendViewController::doBack() {
  // Blank text has nothing to lose, so the screen closes at once. The null check covers a call
  // before the text view has been built.
  if (isBlankString(_sendContentTextView ? _sendContentTextView->text() : std::string())) {
    FatherViewController::doBack();
    return;
  }
  auto alert = ui::AlertView::create("最上方输入的文字内容将不会被保存，是否返回？", "",
                                     std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(
                                         std::static_pointer_cast<SendViewController>(sharedController()))),
                                     std::string("取消"), {"确定"});
  // Both alerts report to the same delegate method, which tells them apart by this tag.
  alert->setTag(kLeaveAlertTag);
  alert->show();
}

void SendViewController::leaveBtnClick() {
  auto alert = ui::AlertView::create("提醒", "是否保存到草稿箱",
                                     std::weak_ptr<ui::AlertViewDelegate>(std::static_pointer_cast<ui::AlertViewDelegate>(
                                         std::static_pointer_cast<SendViewController>(sharedController()))),
                                     std::string("否"), {"是"});
  alert->setTag(kDraftAlertTag);
  alert->show();
}

bool SendViewController::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& /*recognizer*/,
                                                            const ui::Touch& touch) {
  // The touch may land on a view nested inside the text view, so the whole chain of parents is
  // searched, not just the touched view.
  for (auto view = touch.view(); view; view = view->superview()) {
    if (view == _sendContentTextView) return false;
  }
  return true;
}

// Index 0 is the cancel button and 1 the other one. Cancelling the leave alert matches no branch,
// so the screen stays. In the draft alert, "是" runs the save block and does no navigation here,
// while "否" goes back to the root without saving.
void SendViewController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  auto navigation = navigationController();
  if (alert.tag() == kLeaveAlertTag && index == 1) {
    if (navigation) navigation->popViewController(true);
  } else if (alert.tag() == kDraftAlertTag && index == 1) {
    if (_saveBlock) _saveBlock();
  } else if (alert.tag() == kDraftAlertTag && index == 0) {
    if (navigation) navigation->popToRootViewController(true);
  }
}
