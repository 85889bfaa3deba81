/*
 * Builds a transparent table cell with a single left-aligned label. Cells have to come from
 * create(), because the constructor is protected and leaves the label null until the factory has
 * made it and added it to the content view.
 */
#include "app/My/UserSet/MyareaTabelViewCell.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

MyareaTabelViewCell::MyareaTabelViewCell() : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {}

std::shared_ptr<MyareaTabelViewCell> MyareaTabelViewCell::create() {
  std::shared_ptr<MyareaTabelViewCell> cell(new MyareaTabelViewCell());
  cell->setBackgroundColor(graphics::Color::clear());
  cell->_leftLabel = ui::Label::create({16, 0, 200, kRowHeight});
  cell->_leftLabel->setFont(graphics::Font::systemFont(18));
  cell->_leftLabel->setTextAlignment(graphics::TextAlignment::left);
  cell->_leftLabel->setBackgroundColor(graphics::Color::clear());
  cell->contentView()->addSubview(cell->_leftLabel);
  return cell;
}
