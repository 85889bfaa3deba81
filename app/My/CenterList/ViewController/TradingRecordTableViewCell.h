// A row of the trade records: the record's description, its time and the
// amount in Zibb币 at the right.
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class TradingRecordModel;

class TradingRecordTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "cell";
  static constexpr double kHeight = 50;

  static std::shared_ptr<TradingRecordTableViewCell> create();

  void setModel(std::shared_ptr<TradingRecordModel> model);
  // The recharge form: "充值%ld元" (100 coins a yuan) over the time.
  void setChargeModel(std::shared_ptr<TradingRecordModel> model);

 protected:
  TradingRecordTableViewCell();

 private:
  void build();

  std::shared_ptr<TradingRecordModel> _model;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _timesLabel;
  std::shared_ptr<ui::Label> _coinLabel;
  std::shared_ptr<ui::View> _lineView;
};
