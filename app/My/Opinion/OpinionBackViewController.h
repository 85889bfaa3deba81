// The feedback form: a suggestion of at most 120 characters, a contact
// field with three kinds, and the "列表" button to the earlier suggestions,
// with a red point while a reply waits.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"

namespace net {
struct NetError;
}

class OpinionBackViewController : public FatherViewController,
                                  public ui::TextViewDelegate,
                                  public ui::TextFieldDelegate {
 public:
  static constexpr std::size_t kMaximumLength = 120;
  static constexpr const char* kPlaceholder = "请输入您的意见或建议，最多不超过120字。";
  static constexpr const char* kSentText = "建议发送成功";

  static std::shared_ptr<OpinionBackViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getDataWithNewMessageSign();
  void handleSubmitButtonAction();
  // The contact kinds: tags 100 QQ, 101 phone, 102 e-mail.
  void handleButtonAction(long tag);
  void opinionListBtnClick();

  // The contact checks: the message to show, or nothing when the text passes.
  static std::optional<std::string> valiMobile(const std::string& text);
  static std::optional<std::string> valiQQ(const std::string& text);
  static std::optional<std::string> valiMailAddress(const std::string& text);

  bool shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range range, const std::string& text) override;
  void textViewDidChange(ui::TextView& textView) override;
  bool textFieldShouldReturn(ui::TextField& textField) override;

 protected:
  OpinionBackViewController() = default;

 private:
  void buildViews();
  void showError(const net::NetError& error);

  std::shared_ptr<ui::TextView> _opinionTextView;
  std::shared_ptr<ui::Label> _holderLabel;
  std::shared_ptr<ui::TextField> _textField;
  std::shared_ptr<ui::ImageView> _signView;
  std::shared_ptr<ui::View> _kindButtons[3];
};
