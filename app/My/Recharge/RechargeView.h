// A recharge tile of the older recharge design: the amount in yuan, the
// coins ("代币") it buys and, from 11 yuan on, the bonus coins. A tap toggles
// the tile and reports its amount.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class RechargeView : public ui::View {
 public:
  static std::shared_ptr<RechargeView> create(const ui::Rect& frame);

  // The bonus coins of an amount in yuan.
  static long ifGetToken(long amount);

  void addViewWithRechargeNum(long amount);
  void setGoToCommentButtonBlock(std::function<void(long amount)> block) { _goToCommentButtonBlock = std::move(block); }
  bool isSelected() const { return _selected; }
  long chargeCoin() const { return _chargeCoin; }

 protected:
  explicit RechargeView(const ui::Rect& frame) : ui::View(frame), _height(frame.height()) {}

 private:
  void tapped();

  long _chargeCoin = 0;
  double _height = 0;
  bool _selected = false;
  std::function<void(long)> _goToCommentButtonBlock;
  std::shared_ptr<ui::Label> _RmbLabel;
  std::shared_ptr<ui::Label> _DaibiLabel;
  std::shared_ptr<ui::Label> _giftLabel;
  std::shared_ptr<ui::ImageView> _giftImg;
};
