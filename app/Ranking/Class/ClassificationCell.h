// A tag tile of the comic class grid: the tag's picture as a rounded square
// and its name centred in the band below it.
#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class ClassificationCell : public ui::CollectionViewCell {
 public:
  static std::shared_ptr<ClassificationCell> create(const ui::Rect& frame = {});

  // The tile's side w = (W − 22 W / 720) / 3 and its size w × (w + 48 W / 720).
  static double tileSide(double screenWidth);
  static ui::Size tileSize(double screenWidth);

  const std::shared_ptr<ui::ImageView>& imageViewBack() const { return _imageViewBack; }
  const std::shared_ptr<ui::Label>& labelTitle() const { return _labelTitle; }

 protected:
  explicit ClassificationCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

 private:
  void layoutMySubViews();

  std::shared_ptr<ui::ImageView> _imageViewBack;
  std::shared_ptr<ui::Label> _labelTitle;
};
