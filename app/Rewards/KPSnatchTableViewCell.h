// A row of the snatch list: the giver's avatar with level badge, the item's
// text and a button: "领奖" for an item of the book on view (grey with the
// seconds left while it counts down), "围观" for another book's, "已领取"
// once claimed. The button redraws at every tick of the item's countdown.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

class KPSnatchListDataModel;
class LevelHeaderView;

class KPSnatchTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "snatchTableReuserID";

  static std::shared_ptr<KPSnatchTableViewCell> create();

  void setModel(std::shared_ptr<KPSnatchListDataModel> model);
  const std::shared_ptr<KPSnatchListDataModel>& model() const { return _model; }
  void setSnatchBtnBlock(std::function<void()> block) { _snatchBtnBlock = std::move(block); }
  void changeSnatch();
  std::shared_ptr<ui::Button> snatchBtn() const { return _snatchBtn.lock(); }

  void layoutSubviews() override;

 protected:
  KPSnatchTableViewCell();

 private:
  void buildViews();
  void snatchBtnClicked();

  std::weak_ptr<LevelHeaderView> _avaterView;
  std::weak_ptr<ui::Button> _snatchBtn;
  std::weak_ptr<ui::Label> _descriptionLabel;
  std::shared_ptr<KPSnatchListDataModel> _model;
  std::function<void()> _snatchBtnBlock;
};
