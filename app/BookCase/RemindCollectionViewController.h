// The collect prompt of the comic readers. The decision asks, when a reader
// leaves a book that is not collected, whether a stage is due (3 and 10
// chapters read by default, from the server's remind configuration), each
// stage at most once per book; the prompt then offers "立即收藏", which
// collects the book at once (the server when logged in, the local list of at
// most 100 books when logged out), or "下次再说".
//
// The decision stores the book the prompt works on for the whole process, so
// it is asked right before the prompt is shown; one prompt at a time. The
// prompt posts no "bookCollectionStatusChanged": its callers refresh their
// collect buttons in the completion block.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"

class RemindCollectionViewController : public FatherViewController {
 public:
  static constexpr long kDefaultSmallerChapterCount = 3;
  static constexpr long kDefaultGreaterChapterCount = 10;
  static constexpr const char* kDefaultMainTitle = "是否收藏该作品";
  static constexpr const char* kDefaultSecondaryTitle = "收藏该作品就能第一时间收到Zibb娘的更新提醒啦(～o￣▽￣)～o";
  static constexpr const char* kDefaultCancelText = "下次再说";
  static constexpr const char* kDefaultConfirmText = "立即收藏";
  static constexpr const char* kCollectedText = "收藏成功";
  static constexpr const char* kLimitText = "已到达收藏上限";
  static constexpr double kCardWidth = 280;
  static constexpr double kCardHeight = 137;

  // YES when a stage is due for the book; records the stage at once.
  // infoDict gives "thumb", "updatetime" and "title" (for a logged-out collect).
  static bool remindCollectionViewShouldShowWithBookID(const std::string& bookID, const std::string& view_type,
                                                       const foundation::Value& infoDict);
  // The prompt, shown over the screen; nullopt, empty or "null" texts take
  // the defaults. orientation 3 is landscape.
  static std::shared_ptr<RemindCollectionViewController> showRemindCollectionViewOnVC(
      const std::shared_ptr<ui::ViewController>& screen, long orientation, std::optional<std::string> mainTitle,
      std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
      std::optional<std::string> confirmText, std::function<void()> compelte, std::function<void()> cancel);
  // Forgets the current prompt book (tests).
  static void resetForTesting();

  void prepareShow();
  // The confirm button.
  void addCollection();
  void postCollectDataWithString(const std::string& url);
  void addOrDeletePushAlert(const std::string& push);
  void successDissmissVC();
  void dismissTipsViewController();
  void dismissVC();

  std::shared_ptr<ui::View> backgroundView() const { return _backgroundView; }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::Label> secondTitleLabel() const { return _secondTitleLabel; }
  std::shared_ptr<ui::Button> cancelButton() const { return _cancelButton; }
  std::shared_ptr<ui::Button> confirmButton() const { return _confirmButton; }
  std::shared_ptr<ui::ImageView> cancelImageView() const { return _cancelImageView; }
  long orientation() const { return _orientation; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  RemindCollectionViewController() = default;

 private:
  void layoutCard();
  void sendButtonEvent();
  void toast(const std::string& text);

  std::shared_ptr<ui::View> _backgroundView;
  std::shared_ptr<ui::ImageView> _titleImageView;
  std::shared_ptr<ui::ImageView> _cancelImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _secondTitleLabel;
  std::shared_ptr<ui::Button> _cancelButton;
  std::shared_ptr<ui::Button> _confirmButton;
  std::weak_ptr<ui::ViewController> _handleVC;
  long _orientation = 0;
  std::function<void()> _completionBlock;
  std::function<void()> _cancelBlock;
  std::string _mainTitle = kDefaultMainTitle;
  std::string _secondaryTitle = kDefaultSecondaryTitle;
  std::string _cancelText = kDefaultCancelText;
  std::string _confirmText = kDefaultConfirmText;
};
