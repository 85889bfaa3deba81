// A row of one search word with a magnifier.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

// Gives its owner access to the row's icon and label, both of which live in the content view; an
// instance comes from create, as the constructor is protected and builds no subviews.
class SearchCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 44;

  static std::shared_ptr<SearchCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  std::shared_ptr<ui::ImageView> iconImageView() const { return _iconImageView.lock(); }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel.lock(); }
  // true shows "icon_square_search_b", false "icon_square_search_a".
  void setCellType(bool type);

 protected:
  SearchCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void createUI();

  // Weak, so the accessors return null once the subview is gone.
  std::weak_ptr<ui::ImageView> _iconImageView;
  std::weak_ptr<ui::Label> _contentLabel;
};
