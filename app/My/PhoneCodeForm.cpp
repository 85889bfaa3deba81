/*
 * Stacks the phone, code and optional password rows on a parent view, then reads them back as one
 * checked entry. create moves y down as it adds rows and keeps the final value for whoever places
 * views below. The code button gets the phone field when it is made, so that row comes first.
 * checkedEntry stops at the first failed check.
 */
#include "app/My/PhoneCodeForm.h"

#include "app/My/AccountScreenSupport.h"
#include "app/My/PhoneCodeButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

using Support = AccountScreenSupport;

}  // namespace

std::shared_ptr<PhoneCodeForm> PhoneCodeForm::create(const std::shared_ptr<ui::View>& parent, double y,
                                                     const std::string& mobilePlaceholder,
                                                     const std::string& passwordPlaceholder,
                                                     const std::string& codeType,
                                                     const std::shared_ptr<ui::ViewController>& screen,
                                                     const std::string& prefix) {
  auto form = std::shared_ptr<PhoneCodeForm>(new PhoneCodeForm());
  form->_mobileField =
      Support::addInputRow(parent, y, mobilePlaceholder, prefix + ".mobile", ui::KeyboardType::phonePad);
  y += Support::kRowHeight + 1;
  form->_codeField = Support::addInputRow(parent, y, "请输入验证码", prefix + ".code", ui::KeyboardType::numberPad);
  // The button goes into the code field's own row, hence superview(), but reads its number from
  // the phone field.
  form->_codeButton = PhoneCodeButton::create(form->_codeField->superview(), codeType, screen, form->_mobileField,
                                              prefix + ".getCode");
  y += Support::kRowHeight + 1;
  if (!passwordPlaceholder.empty()) {
    form->_passwordField = Support::addInputRow(parent, y, passwordPlaceholder, prefix + ".password",
                                                ui::KeyboardType::asciiCapable, true);
    // The extra 1 leaves a gap under each row, so with a password the bottom is y + 3 *
    // (kRowHeight + 1), without it y + 2 * (kRowHeight + 1).
    y += Support::kRowHeight + 1;
  }
  form->_bottom = y;
  return form;
}

std::optional<PhoneCodeForm::Entry> PhoneCodeForm::checkedEntry(ui::ViewController& screen) const {
  Entry entry{Support::trimmed(_mobileField->text()), Support::trimmed(_codeField->text()), {}};
  if (!Support::checkPhoneAndCode(screen, entry.mobile, entry.code)) return std::nullopt;
  // A null _passwordField marks a form built without that row. Unlike the number and code, the
  // password is taken untrimmed.
  if (_passwordField) {
    entry.password = _passwordField->text();
    if (!Support::checkPassword(screen, entry.password)) return std::nullopt;
  }
  if (!Support::checkNetwork(screen)) return std::nullopt;
  return entry;
}
