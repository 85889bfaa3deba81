// The phone rows of the account screens: the number, its text-message code
// with the code button, and (when asked for) a password; and the checks the
// typed entry passes before a request.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"

class PhoneCodeButton;
namespace ui {
class TextField;
}

class PhoneCodeForm {
 public:
  struct Entry {
    std::string mobile;
    std::string code;
    std::string password;  // empty when the form has no password row
  };

  // The rows in parent from y down, each a row apart; ids are prefix +
  // ".mobile", ".code", ".getCode" and ".password". No password row when
  // passwordPlaceholder is empty.
  static std::shared_ptr<PhoneCodeForm> create(const std::shared_ptr<ui::View>& parent, double y,
                                               const std::string& mobilePlaceholder,
                                               const std::string& passwordPlaceholder, const std::string& codeType,
                                               const std::shared_ptr<ui::ViewController>& screen,
                                               const std::string& prefix);

  // The y below the last row.
  double bottom() const { return _bottom; }

  // The typed entry once the number and code, the password and the network
  // pass their checks; each failed check shows its toast on the screen.
  std::optional<Entry> checkedEntry(ui::ViewController& screen) const;

 private:
  PhoneCodeForm() = default;

  std::shared_ptr<ui::TextField> _mobileField;
  std::shared_ptr<ui::TextField> _codeField;
  std::shared_ptr<ui::TextField> _passwordField;
  std::shared_ptr<PhoneCodeButton> _codeButton;
  double _bottom = 0;
};
