// The app's search bar: a dark bar with a light yellow field, the cancel
// button "取消" always shown, and a field that keeps at most 15 characters
// (UTF-16 units; a character made of a surrogate pair is kept whole or
// left out, never split). Owners set their own placeholder and colours.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Subscription.h"
#include "platform/ui/SearchBar.h"

class CustomSearchBar : public ui::SearchBar {
 public:
  static constexpr std::size_t kMaxLength = 15;
  static constexpr const char* kDefaultPlaceholder = "圈子/作品/作者";

  static std::shared_ptr<CustomSearchBar> create(const ui::Rect& frame);

  // The text as the field keeps it: its first 15 characters.
  static std::string limitedText(std::string_view text);

  const std::string& placeholderText() const { return _placeholderText; }
  void setPlaceholderText(std::string text) { _placeholderText = std::move(text); }
  std::shared_ptr<ui::Button> cancelBtn();

 protected:
  explicit CustomSearchBar(const ui::Rect& frame) : ui::SearchBar(frame) {}

 private:
  void createUI();
  void textFiledEditChanged();

  std::string _placeholderText;
  foundation::Subscription _textObserver;
};
