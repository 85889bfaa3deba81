// The publish screen of a work made in the image editor: the plaza theme to
// publish to, a text of at most 120 characters, the first page (tap for the
// full-screen viewer of every page), and saving the pages to the photo
// album. "发布" checks the network, the theme, the login and the phone
// binding, saves the pages as PNG files under Documents/test/<time>/, queues
// a waiting row for the plaza's upload engine, tells it and returns to the
// root. A failed write or queue insert is reported and the screen stays.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextViewDelegate.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

class SendViewController : public FatherViewController,
                           public ui::TextViewDelegate,
                           public ui::AlertViewDelegate,
                           public ui::GestureRecognizerDelegate {
 public:
  using Pictures = std::vector<std::shared_ptr<const graphics::Image>>;
  static constexpr std::size_t kMaxLength = 120;
  static constexpr const char* kWorkSendNotification = "workSendViewController";
  static constexpr const char* kNoThemeText = "请选择作品的发布位置~";
  static constexpr const char* kBindPhoneText =
      "为了保证Brimel广场不被奇怪的东西占领，只有绑定手机的用户才可以进行作品的发布哦";
  static constexpr const char* kSaveFailedText = "作品保存失败，请检查存储空间";
  // The folder of Documents that keeps a post's pictures, a folder a post.
  static constexpr const char* kPicturesFolder = "test";
  static constexpr long kLeaveAlertTag = 3;
  static constexpr long kDraftAlertTag = 0;

  static std::shared_ptr<SendViewController> create(Pictures images, std::function<void()> saveBlock);

  // Opens the plaza theme list in picking mode; set by the shell.
  std::function<void(SendViewController& screen)> chooseTheme;
  // The login and phone-binding screens; set by the shell.
  std::function<std::shared_ptr<ui::ViewController>()> makeLoginScreen;
  std::function<std::shared_ptr<ui::ViewController>()> makeBindPhoneScreen;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void doBack() override;

  void rightBtnClick();
  void tapHeaderViewAction();
  void tapBtnClick();
  void saveToLoctionBtnClick();
  void removeBigView();
  void leaveBtnClick();
  // The publish time "%.0f" in seconds since 1970.
  std::string getTime() const;
  // Writes one page; false when the folder or the file could not be made.
  bool saveImageToSandBoxByImage(const graphics::Image& image, long index, const std::string& folderPath);

  const std::shared_ptr<ui::TextView>& sendContentTextView() const { return _sendContentTextView; }
  const std::shared_ptr<ui::Label>& characterLengthLB() const { return _characterLengthLB; }
  const std::shared_ptr<ui::Label>& themeNameLB() const { return _themeNameLB; }
  const std::shared_ptr<ui::Label>& selectPlaceLB() const { return _selectPlaceLB; }
  const std::shared_ptr<ui::View>& bigView() const { return _bigView; }
  const std::string& allPages() const { return _allPages; }

  bool shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range range, const std::string& text) override;
  void textViewDidChange(ui::TextView& textView) override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  // The tap that puts the keyboard away leaves a tap on the text view to it.
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;

 protected:
  SendViewController() = default;

 private:
  void showUIHUD();
  void refreshThemeHeader();
  void shakeView(const std::shared_ptr<ui::View>& view);

  Pictures _images;
  std::function<void()> _saveBlock;
  std::string _allPages;
  std::string _userid;
  std::vector<std::string> _imagesPathArr;
  std::shared_ptr<ui::View> _baseView;
  std::shared_ptr<ui::TextView> _sendContentTextView;
  std::shared_ptr<ui::Label> _textViewLab;
  std::shared_ptr<ui::Label> _characterLengthLB;
  std::shared_ptr<ui::Label> _themeNameLB;
  std::shared_ptr<ui::ImageView> _thumbImage;
  std::shared_ptr<ui::Label> _selectPlaceLB;
  std::shared_ptr<ui::View> _bigView;
};
