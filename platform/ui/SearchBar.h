// A search field with an optional cancel button. The text field inside is
// reachable (searchField()) for screens that restyle it; its events come to
// the search bar's delegate: begin and end of editing, every text change,
// the keyboard's search key and the cancel button.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/View.h"

namespace ui {

class Button;
class TextField;

enum class SearchBarStyle { defaultStyle, prominent, minimal };

class SearchBar : public View {
 public:
  static constexpr double kDefaultHeight = 44;
  static constexpr double kCancelButtonWidth = 60;

  static std::shared_ptr<SearchBar> create(const Rect& frame = {});
  ~SearchBar() override;

  std::shared_ptr<SearchBarDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { _delegate = std::move(delegate); }

  // Setting the text by code tells no delegate.
  const std::string& text() const;
  void setText(std::string text);
  const std::string& placeholder() const;
  void setPlaceholder(std::string placeholder);

  bool showsCancelButton() const { return _showsCancelButton; }
  void setShowsCancelButton(bool shows, bool animated = false);
  void setCancelButtonTitle(std::string title);
  // The cancel button (hidden unless shown).
  std::shared_ptr<Button> cancelButton();
  std::shared_ptr<TextField> searchField();

  SearchBarStyle searchBarStyle() const { return _style; }
  void setSearchBarStyle(SearchBarStyle style);
  const std::optional<graphics::Color>& barTintColor() const { return _barTintColor; }
  void setBarTintColor(std::optional<graphics::Color> color);

  bool isEditing() const;
  // The field takes or gives up the keyboard.
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;

 protected:
  explicit SearchBar(const Rect& frame);

 private:
  class FieldRelay;
  void ensureParts();

  std::weak_ptr<SearchBarDelegate> _delegate;
  std::shared_ptr<TextField> _field;
  std::shared_ptr<Button> _cancelButton;
  std::shared_ptr<FieldRelay> _relay;
  bool _showsCancelButton = false;
  SearchBarStyle _style = SearchBarStyle::defaultStyle;
  std::optional<graphics::Color> _barTintColor;
};

}  // namespace ui
