// A row of the fans ranking, 60 high: avatar, nickname, fan title, the rank
// and the contribution with the word "贡献".
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KPTuhaoRankModel;

class KPFansContributionCell : public ui::TableViewCell {
 public:
  // The table's row height and the cell's background both use this value. The separator is placed
  // at y 59, the last point of the row, so a new height means moving that line too.
  static constexpr double kRowHeight = 60;

  static std::shared_ptr<KPFansContributionCell> initWithStyle(ui::TableViewCellStyle style,
                                                               std::string reuseIdentifier);

  const std::shared_ptr<KPTuhaoRankModel>& model() const { return _model; }
  // Can be called again on a reused cell; it overwrites the texts of the record before.
  void setModel(std::shared_ptr<KPTuhaoRankModel> model);

  // These accessors lock weak references, so callers have to test the result for null before using
  // it.
  std::shared_ptr<ui::ImageView> avatarIV() const { return _avatarIV.lock(); }
  std::shared_ptr<ui::Label> usernameLabel() const { return _usernameLabel.lock(); }
  std::shared_ptr<ui::Label> chengweiLabel() const { return _chengweiLabel.lock(); }
  std::shared_ptr<ui::Label> contributeLabel() const { return _contributeLabel.lock(); }
  std::shared_ptr<ui::Label> contriLabel() const { return _contriLabel.lock(); }
  std::shared_ptr<ui::Label> indexLabel() const { return _indexLabel.lock(); }

 protected:
  KPFansContributionCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();

  // Weak because the view tree holds the subviews; the cell only needs to reach them again.
  std::weak_ptr<ui::View> _bgView;
  std::weak_ptr<ui::ImageView> _avatarIV;
  std::weak_ptr<ui::Label> _usernameLabel;
  std::weak_ptr<ui::Label> _chengweiLabel;
  std::weak_ptr<ui::Label> _contributeLabel;
  std::weak_ptr<ui::Label> _contriLabel;
  std::weak_ptr<ui::Label> _indexLabel;
  std::weak_ptr<ui::View> _lineView;
  // Shared with the list that supplied it, so the record lives at least as long as the cell shows
  // it.
  std::shared_ptr<KPTuhaoRankModel> _model;
};
