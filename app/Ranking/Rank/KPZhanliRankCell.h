// The row of the comic contribution rank: the label rank row with the line
// "%@战力值" (0 without a value) and, instead of the place number, a place
// button that the table fills (a medal picture for places 1 to 3).
#pragma once

#include <memory>
#include <string>

#include "app/Ranking/Rank/KPRankCell.h"

class KPZhanliRankCell : public KPRankCell {
 public:
  static std::shared_ptr<KPZhanliRankCell> create(std::string reuseIdentifier);

  void setRankModel(std::shared_ptr<KPRankModel> model) override;
  const std::shared_ptr<ui::Button>& indexBtn() const { return _indexBtn; }

 protected:
  explicit KPZhanliRankCell(std::string reuseIdentifier) : KPRankCell(std::move(reuseIdentifier)) {}

 private:
  std::shared_ptr<ui::Button> _indexBtn;
};
