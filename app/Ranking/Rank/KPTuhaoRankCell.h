// The row of the coin-spending rank: the reader's avatar inside a ring,
// the level badge, the nickname, the reward total and the place button.
// The table sets the ring picture and the place button. Units u = W / 720.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KPTuhaoRankModel;

class KPTuhaoRankCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<KPTuhaoRankCell> create(std::string reuseIdentifier);

  // 132/720 of the screen width.
  static double rowHeight();
  // "累计打赏：%@Zibb币" with rank_num, else contribute, else "0".
  static std::string rewardText(const KPTuhaoRankModel& model);

  const std::shared_ptr<KPTuhaoRankModel>& model() const { return _model; }
  void setModel(std::shared_ptr<KPTuhaoRankModel> model);

  const std::shared_ptr<ui::ImageView>& avatarView() const { return _avatarView; }
  const std::shared_ptr<ui::ImageView>& avatarIV() const { return _avatarIV; }
  const std::shared_ptr<ui::ImageView>& levelIV() const { return _levelIV; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return _nameLabel; }
  const std::shared_ptr<ui::Label>& dashangLabel() const { return _dashangLabel; }
  const std::shared_ptr<ui::Button>& indexBtn() const { return _indexBtn; }

 protected:
  explicit KPTuhaoRankCell(std::string reuseIdentifier);

 private:
  void instance();
  void layout();

  std::shared_ptr<KPTuhaoRankModel> _model;
  std::shared_ptr<ui::View> _lineView;
  std::shared_ptr<ui::ImageView> _avatarView;
  std::shared_ptr<ui::ImageView> _avatarIV;
  std::shared_ptr<ui::ImageView> _levelIV;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _dashangLabel;
  std::shared_ptr<ui::Button> _indexBtn;
};
