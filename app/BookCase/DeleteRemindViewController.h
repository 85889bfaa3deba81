// The two-button confirmation pop-up for deleting stored books: a white card
// over the dimmed window with a picture standing on it, a title, a question,
// a yellow "是" and a framed "否", and a close icon. Four kinds (0 to 3)
// choose the texts; kind 3 (short storage) adds a third line and a taller
// card. "是" runs the completion block and, 0.25 s later, closes; closing
// ("否", the close icon, or after "是") runs the cancel block. While it is
// up the pop-up is a child screen of the handling screen and its view lies
// on the window above everything. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"

class DeleteRemindViewController : public FatherViewController {
 public:
  enum DeleteType : unsigned { downloadBooks = 0, downloadChapters = 1, readingHistory = 2, shortStorage = 3 };

  static constexpr double kCardWidth = 280;
  static constexpr double kCardHeight = 113;
  static constexpr double kTallCardHeight = 136;
  static constexpr double kCloseDelay = 0.25;
  static constexpr const char* kPlaceholderTitle = "标题";
  static constexpr const char* kPlaceholderTip = "提示";
  static constexpr const char* kConfirmTitle = "是";
  static constexpr const char* kCancelTitle = "否";
  static constexpr const char* kStorageLine = "空间不足时将暂停下载任务";

  // Builds, fills and shows the pop-up of a kind; a kind above 3 keeps the
  // placeholder texts. A screen that is gone shows nothing (nullptr).
  static std::shared_ptr<DeleteRemindViewController> showDeleteTipsViewOn(
      const std::shared_ptr<ui::ViewController>& handleVC, unsigned type, std::function<void()> compelte,
      std::function<void()> cancel);
  // The same with free texts; the card is the kind-0 card.
  static std::shared_ptr<DeleteRemindViewController> showDeleteTipsViewOn(
      const std::shared_ptr<ui::ViewController>& handleVC, const std::string& title, const std::string& tip,
      std::function<void()> compelte, std::function<void()> cancel);

  // The title and question of a kind, or the placeholders.
  static std::string titleForType(unsigned type);
  static std::string tipForType(unsigned type);

  void viewDidLoad() override;

  // "是": the completion block, then the close 0.25 s later.
  void confirmToCloseAutoUnlock();
  // "否" and the close icon: the cancel block, then the pop-up goes.
  void dismissTipsViewController();

  unsigned deleteType() const { return _deleteType; }
  std::shared_ptr<ui::View> backgroundView() const { return _backgroundView; }
  std::shared_ptr<ui::ImageView> titleImageView() const { return _titleImageView; }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel; }
  std::shared_ptr<ui::Label> tipsLabel() const { return _tipsLabel; }
  std::shared_ptr<ui::Label> secondTipsLabel() const { return _secondTipsLabel; }
  std::shared_ptr<ui::Button> confirmButton() const { return _confirmButton; }
  std::shared_ptr<ui::Button> cancelButton() const { return _cancelButton; }
  std::shared_ptr<ui::ImageView> dismissButton() const { return _dismissButton; }

 protected:
  DeleteRemindViewController() = default;

 private:
  static std::shared_ptr<DeleteRemindViewController> make(const std::shared_ptr<ui::ViewController>& handleVC,
                                                          std::function<void()> compelte,
                                                          std::function<void()> cancel);
  void prepareShow();
  void createTipsView();
  void layoutTipsView();

  std::shared_ptr<ui::View> _backgroundView;
  std::shared_ptr<ui::ImageView> _titleImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _tipsLabel;
  std::shared_ptr<ui::Label> _secondTipsLabel;
  std::shared_ptr<ui::Button> _confirmButton;
  std::shared_ptr<ui::Button> _cancelButton;
  std::shared_ptr<ui::ImageView> _dismissButton;
  unsigned _deleteType = 0;
  std::string _title = kPlaceholderTitle;
  std::string _tip = kPlaceholderTip;
  std::weak_ptr<ui::ViewController> _handleVC;
  std::function<void()> _completionBlock;
  std::function<void()> _cancelBlock;
  bool _closing = false;
};
