// The moving view of one comment: a BarrageLabel filling its bounds.
#pragma once

#include <memory>

#include "app/Barrage/BarrageItem.h"
#include "platform/ui/View.h"

class BarrageLabel;

class BarrageCell : public ui::View {
 public:
  static std::shared_ptr<BarrageCell> create();

  std::shared_ptr<BarrageLabel> contentLabel() const { return _contentLabel.lock(); }
  const std::shared_ptr<BarrageItem>& item() const { return _item; }
  // Only stores the item; the label's text and colour are not touched here.
  void setItem(std::shared_ptr<BarrageItem> item) { _item = std::move(item); }
  const graphics::Color& textColor() const { return _textColor; }
  void setTextColor(const graphics::Color& color);

  void layoutSubviews() override;

 private:
  // Private, so that create() is the way in and setup() runs once the cell exists.
  BarrageCell() = default;
  void setup();

  std::weak_ptr<BarrageLabel> _contentLabel;
  std::shared_ptr<BarrageItem> _item;
  // Kept apart from the label so that layoutSubviews() can apply it again.
  graphics::Color _textColor = graphics::Color::whiteColor();
};
