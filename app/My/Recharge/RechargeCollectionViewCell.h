// A coin-pack tile of the recharge screen: the price line over the coin
// line, framed in amber when selected. Before a model is set it reads
// "¥30元" and "3000Zibb币".
#pragma once

#include <memory>

#include "platform/ui/View.h"

class RechargeCollectionViewModel;

class RechargeCollectionViewCell : public ui::View {
 public:
  static std::shared_ptr<RechargeCollectionViewCell> create(const ui::Rect& frame);

  const std::shared_ptr<RechargeCollectionViewModel>& model() const { return _model; }
  void setModel(std::shared_ptr<RechargeCollectionViewModel> model);

  void layoutSubviews() override;

 protected:
  explicit RechargeCollectionViewCell(const ui::Rect& frame);

 private:
  void build();

  std::shared_ptr<RechargeCollectionViewModel> _model;
  bool _isPad = false;
  std::weak_ptr<ui::View> _bgView;
  std::weak_ptr<ui::Label> _rmbLabel;
  std::weak_ptr<ui::Label> _daibiLabel;
};
