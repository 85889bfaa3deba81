#include "app/nvDetail/ShuqianCell.h"

#include "app/nvDetail/ShuqianCellModel.h"

std::shared_ptr<ShuqianCell> ShuqianCell::create(const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<ShuqianCell>(new ShuqianCell(reuseIdentifier));
  cell->createUI();
  return cell;
}

ShuqianCell::ShuqianCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, reuseIdentifier) {}

void ShuqianCell::createUI() {}
void ShuqianCell::setModel(std::shared_ptr<ShuqianCellModel> model) { _model = std::move(model); }
std::string ShuqianCell::markTimeText(const std::string&) { return {}; }
void ShuqianCell::applyEditState() {}
void ShuqianCell::layoutSubviews() { ui::TableViewCell::layoutSubviews(); }
