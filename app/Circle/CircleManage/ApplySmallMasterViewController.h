// Applying to become an assistant moderator of a circle ("申请小圈主"): a
// reason of up to 200 characters sent with "提交申请"; on success the screen
// closes a second later.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/TextViewDelegate.h"

namespace ui {
class Button;
class Label;
class TextView;
}  // namespace ui

class ApplySmallMasterViewController : public FatherViewController, public ui::TextViewDelegate {
 public:
  static constexpr std::size_t kMaxReasonLength = 200;
  static constexpr double kCloseDelay = 1;

  static std::shared_ptr<ApplySmallMasterViewController> initWithCircleId(std::string cid);

  void viewDidLoad() override;

  const std::string& cid() const { return _cid; }
  std::shared_ptr<ui::TextView> textView() const { return _textView; }
  std::shared_ptr<ui::Label> countLabel() const { return _countLabel; }
  std::shared_ptr<ui::Label> placeholderLabel() const { return _placeholderLabel; }
  std::shared_ptr<ui::Button> submitButton() const { return _submitButton; }

  void submitButtonDidClick();

  // ui::TextViewDelegate
  void textViewDidChange(ui::TextView& textView) override;
  bool shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range range, const std::string& text) override;

 protected:
  explicit ApplySmallMasterViewController(std::string cid);

 private:
  void createViews();
  void applied();

  std::string _cid;
  std::shared_ptr<ui::TextView> _textView;
  std::shared_ptr<ui::Label> _countLabel;
  std::shared_ptr<ui::Label> _placeholderLabel;
  std::shared_ptr<ui::Button> _submitButton;
};
