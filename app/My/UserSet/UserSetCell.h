// A row of the personal information screen: its title and its value as an
// avatar picture, a text, or up to three label pictures.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class UserSetCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "myCell";

  static std::shared_ptr<UserSetCell> create(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  void setCellTitle(const std::string& title);
  void setAttr(const foundation::Value& attr, const ui::IndexPath& indexPath);
  // Hidden for another user's information.
  void setArrowAllowed(bool allowed);
  // The picture of a label on a row: "shuxing_", "pianhao_" or "aihao_" and the id.
  static std::shared_ptr<const graphics::Image> imageWithIndexPath(const ui::IndexPath& indexPath,
                                                                   const std::string& labelID);

  std::shared_ptr<ui::Label> detailLabel() const { return _detailLabel; }
  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView; }
  const std::array<std::shared_ptr<ui::ImageView>, 3>& attrImageViews() const { return _attrImageViews; }

  void layoutSubviews() override;

 protected:
  UserSetCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void instance();
  void showOnly(bool detail, bool head);

  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _detailLabel;
  std::shared_ptr<ui::ImageView> _headImageView;
  std::array<std::shared_ptr<ui::ImageView>, 3> _attrImageViews;
  std::shared_ptr<ui::ImageView> _accessoryImageView;
  std::shared_ptr<ui::View> _line;
  bool _arrowAllowed = true;
  foundation::Value _attr;
};
