// A tag of the older work page: a button that knows whether the tag area is
// in delete mode, and can carry its own delete badge.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

class MarkButton : public ui::Button {
 public:
  static std::shared_ptr<MarkButton> create();

  bool buttonSelect() const { return _buttonSelect; }
  void setButtonSelect(bool select) { _buttonSelect = select; }
  std::shared_ptr<ui::ImageView> deleteImageView() const { return _deleteImageView; }

  // The title shown in the normal state, plain or coloured.
  std::string titleText() const;

  // Adds the badge in delete mode, removes it otherwise.
  void createDeleteView();

 protected:
  MarkButton() : ui::Button({}, ui::ButtonType::custom) {}

 private:
  bool _buttonSelect = false;
  std::shared_ptr<ui::View> _deleteView;
  std::shared_ptr<ui::ImageView> _deleteImageView;
};
