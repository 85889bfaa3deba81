// The row the chapter comment block shows while there is no comment.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class TMCommentEmptyCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<TMCommentEmptyCell> create(ui::TableViewCellStyle style, const std::string& identifier);

  std::shared_ptr<ui::ImageView> iconView;
  std::shared_ptr<ui::Label> title;

 protected:
  TMCommentEmptyCell(ui::TableViewCellStyle style, const std::string& identifier);

 private:
  void setupSubviews();
};
