// The tag picker of the photo post composer: up to three tags of at most 15
// characters, typed into chips or taken from the three most recently used.
// A chip is deleted by selecting it (a touch, or backspace in an empty
// input) and pressing backspace. "完成" hands the tags back (an ordered list
// of {position: text}), records them in the history and closes; the back
// button closes without handing anything back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextFieldDelegate.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class KPCustomTextField;

class PlazaAddTagVC : public FatherViewController, public ui::TextFieldDelegate {
 public:
  static constexpr const char* kHistoryKey = "key_Plaza_tags_history";
  static constexpr std::size_t kMaxTags = 3;
  static constexpr std::size_t kMaxTagLength = 15;
  static constexpr const char* kTooManyText = "可添加标签最多不超过3个";
  static constexpr const char* kEmptyText = "请至少输入一个字符";

  static std::shared_ptr<PlazaAddTagVC> create();

  foundation::Value initialTags = foundation::Value::object();
  std::function<void(const foundation::Value& tags)> tagBlock;

  void viewDidLoad() override;

  const foundation::Value& tagInfoArray() const { return _tagInfoArray; }
  std::vector<std::string> tagTexts() const;
  // The open input field, nullptr when none.
  const std::shared_ptr<KPCustomTextField>& inputField() const { return _inputField; }
  const std::vector<std::shared_ptr<ui::Button>>& chips() const { return _chips; }
  const std::vector<std::shared_ptr<ui::Button>>& historyButtons() const { return _historyButtons; }
  const std::shared_ptr<ui::Button>& rightButton() const { return _rightButton; }
  long selectTagIndex() const { return _selectTagIndex; }

  void openInputField();
  void selectChip(std::size_t index);
  void deleteSelectedChip();
  void takeHistoryTag(const std::string& text);
  void finish();

  bool textFieldShouldBeginEditing(ui::TextField& textField) override;
  bool textFieldShouldReturn(ui::TextField& textField) override;

 protected:
  PlazaAddTagVC() = default;

 private:
  void buildHistory();
  void layoutChips();
  void refreshRightButton();
  void commitInput(bool openNext);
  void commitOnTheSide();
  void inputChanged();
  void appendTag(const std::string& text);
  std::shared_ptr<PlazaAddTagVC> self();

  foundation::Value _tagInfoArray = foundation::Value::array();
  long _selectTagIndex = -1;
  std::shared_ptr<ui::View> _backView;
  std::shared_ptr<ui::Label> _placeHoldLabel;
  std::shared_ptr<ui::View> _historyView;
  std::shared_ptr<ui::Button> _rightButton;
  std::shared_ptr<KPCustomTextField> _inputField;
  std::shared_ptr<KPCustomTextField> _placeholderTF;
  std::vector<std::shared_ptr<ui::Button>> _chips;
  std::vector<std::shared_ptr<ui::Button>> _historyButtons;
};
