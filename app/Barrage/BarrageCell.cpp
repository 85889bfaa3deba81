/*
 * Builds a cell around one left-aligned label, then stretches that label over the cell's bounds
 * and gives it the stored text colour at every layout.
 */
#include "app/Barrage/BarrageCell.h"

#include "app/Barrage/BarrageLabel.h"

std::shared_ptr<BarrageCell> BarrageCell::create() {
  auto cell = std::shared_ptr<BarrageCell>(new BarrageCell());
  cell->setup();
  return cell;
}

void BarrageCell::setup() {
  auto label = BarrageLabel::create();
  label->setTextAlignment(graphics::TextAlignment::left);
  addSubview(label);
  // Only a weak reference is kept, so contentLabel() callers check for null.
  _contentLabel = label;
}

void BarrageCell::setTextColor(const graphics::Color& color) {
  _textColor = color;
  if (auto label = contentLabel()) label->setTextColor(color);
}

void BarrageCell::layoutSubviews() {
  auto label = contentLabel();
  if (!label) return;
  label->setFrame(bounds());
  label->setTextColor(_textColor);
}
