// A row of the novel collect-recommend list: the pick cell filled from a
// novel (cover, title, author, popularity, up to three tags, the collect
// button).
#pragma once

#include <memory>
#include <string>

#include "app/Shared/BookLists/KPCollectRecommendCell.h"

class NVCollectRecommendModel;

class NVCollectRecommendCell : public KPCollectRecommendCell {
 public:
  static std::shared_ptr<NVCollectRecommendCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  const std::shared_ptr<NVCollectRecommendModel>& nvModel() const { return _nvModel; }
  void setNvModel(const std::shared_ptr<NVCollectRecommendModel>& model);

 protected:
  NVCollectRecommendCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  std::shared_ptr<NVCollectRecommendModel> _nvModel;
};
