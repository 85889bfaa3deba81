// The base of small pop-up menus: a half-transparent black layer over the
// host with a white panel that springs up when shown. A tap that no button
// takes, or the choice of a menu button, removes the whole menu. Subclasses
// fill the panel in configButton and send their buttons to addEditMenuAction.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class BaseMenuView : public ui::View {
 public:
  // The hide block gets nullptr; the action block the chosen button.
  using Block = std::function<void(ui::Button* button)>;

  static constexpr double kShowDuration = 0.5;

  // frame: the bounds of the host view.
  static std::shared_ptr<BaseMenuView> create(const ui::Rect& frame);

  void showWithHideBlock(Block hideBlock, Block buttonActionBlock);
  // Tells hideBlock, then leaves the host at once.
  void hide();
  void addEditMenuAction(ui::Button& button);

  const Block& hideBlock() const { return _hideBlock; }
  void setHideBlock(Block block) { _hideBlock = std::move(block); }
  const Block& buttonActionBlock() const { return _buttonActionBlock; }
  void setButtonActionBlock(Block block) { _buttonActionBlock = std::move(block); }
  std::shared_ptr<ui::View> contentView() const { return _contentView.lock(); }

 protected:
  explicit BaseMenuView(const ui::Rect& frame);
  // Runs configButton; create() calls it once the menu is shared.
  void setup() { configButton(); }
  // Adds the tap recogniser and the hidden white panel; subclasses call it
  // first, then size and fill the panel.
  virtual void configButton();

 private:
  Block _hideBlock;
  Block _buttonActionBlock;
  std::weak_ptr<ui::View> _contentView;
};
