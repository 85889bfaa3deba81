// The book row of the comic lists: cover, badge, title, author, popularity,
// the latest chapter, the update time and a description. The row gives
// only their fonts and colours and its bottom line; the table places them.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class LIstCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<LIstCell> create(std::string reuseIdentifier);

  // (W × 210 / 750 / 0.75 + 24) × 0.63.
  static double rowHeight();

  const std::shared_ptr<ui::ImageView>& myImageView() const { return _myImageView; }
  const std::shared_ptr<ui::ImageView>& rightTipView() const { return _rightTipView; }
  const std::shared_ptr<ui::Label>& myTitleLabel() const { return _myTitleLabel; }
  const std::shared_ptr<ui::Label>& myAuthorLabel() const { return _myAuthorLabel; }
  const std::shared_ptr<ui::Label>& myRenqiNumberLabel() const { return _myRenqiNumberLabel; }
  const std::shared_ptr<ui::Label>& myChapterCountLabel() const { return _myChapterCountLabel; }
  const std::shared_ptr<ui::Label>& myUpdateTimeLabel() const { return _myUpdateTimeLabel; }
  const std::shared_ptr<ui::Label>& myDetailLabel() const { return _myDetailLabel; }
  const std::shared_ptr<ui::View>& lineView() const { return _lineView; }

 protected:
  explicit LIstCell(std::string reuseIdentifier);

 private:
  void createUI();

  std::shared_ptr<ui::ImageView> _myImageView;
  std::shared_ptr<ui::ImageView> _rightTipView;
  std::shared_ptr<ui::Label> _myTitleLabel;
  std::shared_ptr<ui::Label> _myAuthorLabel;
  std::shared_ptr<ui::Label> _myRenqiNumberLabel;
  std::shared_ptr<ui::Label> _myChapterCountLabel;
  std::shared_ptr<ui::Label> _myUpdateTimeLabel;
  std::shared_ptr<ui::Label> _myDetailLabel;
  std::shared_ptr<ui::View> _lineView;
};
