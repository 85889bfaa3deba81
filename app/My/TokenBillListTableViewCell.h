// One row of a bill: a coin booking (description, order number, amount) or
// a point booking (amount over its text), with the date and time of the
// booking in Shanghai time. Amounts below 0 are green, others red with "+".
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class PointModel;
class TokenBillModel;

class TokenBillListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "tokenBillCell";
  static std::shared_ptr<TokenBillListTableViewCell> create();

  void setModel(std::shared_ptr<TokenBillModel> model);
  void setPointModel(std::shared_ptr<PointModel> model);
  void setIsPointList(bool isPoint) { _isPointList = isPoint; }
  void layoutSubviews() override;

  // "yyyy.MM.dd" and "HH:mm" of Unix seconds, in Asia/Shanghai.
  static std::string dateWithStr(const std::string& seconds);
  static std::string timeWithStr(const std::string& seconds);
  // The amount as shown ("-10", "+0", "+10") and whether it is a spending.
  static std::string signedAmount(const std::string& amount, bool& spending);

 protected:
  TokenBillListTableViewCell();

 private:
  void build();
  void placeDateAndLine(const std::string& seconds);

  bool _isPointList = false;
  std::shared_ptr<TokenBillModel> _model;
  std::shared_ptr<PointModel> _pointModel;
  std::shared_ptr<ui::Label> _payLabel;
  std::shared_ptr<ui::Label> _orderidTitileLabel;
  std::shared_ptr<ui::Label> _orderidLabel;
  std::shared_ptr<ui::Label> _daibiLabel;
  std::shared_ptr<ui::Label> _dateLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::View> _lineView;
};
