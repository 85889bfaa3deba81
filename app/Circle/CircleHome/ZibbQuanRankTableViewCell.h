// One row of the circle rank: the place (a medal for the first three), the
// circle's round picture and name, its tickets this week and, for a joined
// circle, the gap to the circle ranked just above it.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZibbQuanRankTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "circleCell";
  static constexpr double kRowHeight = 84;

  static std::shared_ptr<ZibbQuanRankTableViewCell> create(const std::string& reuseIdentifier = kReuseIdentifier);

  // With the gap line: the place from "rank_num" and the gap from "count";
  // without it: the place from "id". The picture is cdn + "head_url".
  void refreshUIByisShowZibbPiaoCha(bool isShowZibbPiaoCha, const foundation::Value& dic, const std::string& cdn);

  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView; }
  std::shared_ptr<ui::Label> cricleName() const { return _cricleName; }
  std::shared_ptr<ui::Label> zibbPiaoNumLabel() const { return _zibbPiaoNumLabel; }
  std::shared_ptr<ui::Label> zibbPiaoLabel() const { return _zibbPiaoLabel; }
  std::shared_ptr<ui::View> underlineView() const { return _underlineView; }
  std::shared_ptr<ui::ImageView> rankImageView() const { return _rankImageView; }
  std::shared_ptr<ui::Label> rankLabel() const { return _rankLabel; }
  std::shared_ptr<ui::Label> zibbPiaoChaLabel() const { return _zibbPiaoChaLabel; }

 protected:
  explicit ZibbQuanRankTableViewCell(const std::string& reuseIdentifier);

 private:
  void showUIHUD();

  std::shared_ptr<ui::ImageView> _headImageView;
  std::shared_ptr<ui::Label> _cricleName;
  std::shared_ptr<ui::Label> _zibbPiaoNumLabel;
  std::shared_ptr<ui::Label> _zibbPiaoLabel;
  std::shared_ptr<ui::View> _underlineView;
  std::shared_ptr<ui::ImageView> _rankImageView;
  std::shared_ptr<ui::Label> _rankLabel;
  std::shared_ptr<ui::Label> _zibbPiaoChaLabel;
};
