// The row of a comic label rank: cover, title, author, the popularity (or
// click) line, the serial or update badge and the place number, which the
// table sets. Laid out in units of the row height (u = H / 102). The
// contribution row (KPZhanliRankCell) is the same row with its own line.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class KPRankModel;

class KPRankCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<KPRankCell> create(std::string reuseIdentifier);

  // The row height of every book rank row: 204/720 of the screen width.
  static double rowHeight();

  bool isDianJiRankCell() const { return _isDianJiRankCell; }
  void setIsDianJiRankCell(bool clicks) { _isDianJiRankCell = clicks; }
  const std::shared_ptr<KPRankModel>& rankModel() const { return _rankModel; }
  virtual void setRankModel(std::shared_ptr<KPRankModel> model);

  const std::shared_ptr<ui::ImageView>& thumbIV() const { return _thumbIV; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& authorLabel() const { return _authorLabel; }
  const std::shared_ptr<ui::Label>& hotLabel() const { return _hotLabel; }
  const std::shared_ptr<ui::ImageView>& status_bzIV() const { return _status_bzIV; }
  const std::shared_ptr<ui::Label>& indexLabel() const { return _indexLabel; }

 protected:
  explicit KPRankCell(std::string reuseIdentifier);
  void instance();
  void setSubViewsFrame();
  // Cover, title, author and badge of the item shown (empty for none).
  const KPRankModel& fillBook();

  bool _isDianJiRankCell = false;
  std::shared_ptr<KPRankModel> _rankModel;
  std::shared_ptr<ui::View> _lineView;
  std::shared_ptr<ui::ImageView> _thumbIV;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _authorLabel;
  std::shared_ptr<ui::Label> _hotLabel;
  std::shared_ptr<ui::ImageView> _status_bzIV;
  std::shared_ptr<ui::Label> _indexLabel;
};
