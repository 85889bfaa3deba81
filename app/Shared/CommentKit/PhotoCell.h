// A cell of the comment picture strip: its picture fills the cell, with a
// delete button in the top-right corner.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"

class PhotoCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "kPhotoCellIdentifier";

  static std::shared_ptr<PhotoCell> create(const ui::Rect& frame);

  const std::shared_ptr<ui::ImageView>& imageView() const { return _imageView; }
  const std::shared_ptr<ui::Button>& deleteButton() const { return _deleteButton; }
  // Called with the delete button when it is tapped.
  std::function<void(ui::Button& sender)> deletePicButtonBlock;

  void layoutSubviews() override;
  void prepareForReuse() override;

 protected:
  explicit PhotoCell(const ui::Rect& frame);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _imageView;
  std::shared_ptr<ui::Button> _deleteButton;
};
