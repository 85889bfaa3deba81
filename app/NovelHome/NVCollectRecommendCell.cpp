#include "app/NovelHome/NVCollectRecommendCell.h"

#include "app/NovelHome/NVCollectRecommendModel.h"

std::shared_ptr<NVCollectRecommendCell> NVCollectRecommendCell::create(ui::TableViewCellStyle style,
                                                                       std::string reuseIdentifier) {
  std::shared_ptr<NVCollectRecommendCell> cell(new NVCollectRecommendCell(style, std::move(reuseIdentifier)));
  cell->build();
  return cell;
}

NVCollectRecommendCell::NVCollectRecommendCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : KPCollectRecommendCell(style, std::move(reuseIdentifier)) {}

void NVCollectRecommendCell::setNvModel(const std::shared_ptr<NVCollectRecommendModel>& model) {
  _nvModel = model;
  setModel(model);
}
