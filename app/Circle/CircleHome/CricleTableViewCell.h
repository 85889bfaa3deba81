// One joined circle on the my-circles page: its round picture, its name and
// a badge with its count of new posts.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class CricleTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "circleCell";

  static std::shared_ptr<CricleTableViewCell> create();

  void refreshUIByCdn(const std::string& cdn, const foundation::Value& dataDic);

  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView; }
  std::shared_ptr<ui::Label> cricleName() const { return _cricleName; }
  std::shared_ptr<ui::Label> messageLabel() const { return _messageLabel; }
  std::shared_ptr<ui::View> underlineView() const { return _underlineView; }

 protected:
  CricleTableViewCell();

 private:
  void showUIHUD();

  std::shared_ptr<ui::ImageView> _headImageView;
  std::shared_ptr<ui::Label> _cricleName;
  std::shared_ptr<ui::Label> _messageLabel;
  std::shared_ptr<ui::View> _underlineView;
};
