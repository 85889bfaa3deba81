// A row of the auto-unlock list: the comic's title, its discount badge and a
// switch that is on (every listed comic has auto-unlock on).
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class AutoUnlockChapterModel;

class AutoUnlockChapterCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "autoUnlockChapterCell";
  static constexpr double kHeight = 44;

  static std::shared_ptr<AutoUnlockChapterCell> create();

  // A null model keeps the one shown.
  void setAutoUnlockChapterModel(std::shared_ptr<AutoUnlockChapterModel> model);
  const std::shared_ptr<AutoUnlockChapterModel>& autoUnlockChapterModel() const { return _autoUnlockChapterModel; }
  const std::shared_ptr<ui::Switch>& mySwitch() const { return _mySwitch; }

  void layoutSubviews() override;

 protected:
  AutoUnlockChapterCell();

 private:
  void build();

  std::shared_ptr<AutoUnlockChapterModel> _autoUnlockChapterModel;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _detailLabel;
  std::shared_ptr<ui::Switch> _mySwitch;
  std::shared_ptr<ui::View> _lineView;
};
