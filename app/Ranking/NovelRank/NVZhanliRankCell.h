// The row of the novel contribution rank: the novel rank row with the line
// "%@战力值" and a place button (medal pictures for places 1 to 3).
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/NovelRank/NVRankCell.h"

class NVZhanliRankCell : public NVRankCell {
 public:
  static std::shared_ptr<NVZhanliRankCell> create(std::string reuseIdentifier);

  void setRanModel(std::shared_ptr<NVRankModel> model) override;
  const std::shared_ptr<ui::Button>& indexBtn() const { return _indexBtn; }

 protected:
  explicit NVZhanliRankCell(std::string reuseIdentifier) : NVRankCell(std::move(reuseIdentifier)) {}

 private:
  std::shared_ptr<ui::Button> _indexBtn;
};
