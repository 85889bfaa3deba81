// The pictures of a plaza work row: one large picture, or up to nine square
// thumbnails in rows of three spread over the grid's width. A tap opens the
// full-screen viewer at that picture; while the grid shows the local
// pictures of a work being uploaded, a tap only says so.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Forward.h"
#include "platform/ui/View.h"

class PlazaTableCellFrame;

class PlazaTableCellImageView : public ui::View {
 public:
  static constexpr std::size_t kThumbnailCount = 9;

  static std::shared_ptr<PlazaTableCellImageView> create(const ui::Rect& frame = {});

  void setImageWithUrlArray(const std::shared_ptr<PlazaTableCellFrame>& frameModel);
  void setIsFromLoction(bool fromLocation) { _isFromLoction = fromLocation; }
  void setLoctionPicArr(std::vector<std::shared_ptr<const graphics::Image>> pictures) {
    _loctionPicArr = std::move(pictures);
  }
  void showImageWithImageArr();

  std::shared_ptr<ui::ImageView> bigImageView() const { return _bigImageView; }
  std::shared_ptr<ui::ImageView> thumbnail(std::size_t index) const { return _images[index]; }
  // The full addresses of the shown work's pictures, in order.
  const std::vector<std::string>& bigPicArray() const { return _bigPicArray; }

  void layoutSubviews() override;

 protected:
  explicit PlazaTableCellImageView(const ui::Rect& frame);

 private:
  void createImageViewWithCount();
  void setMaxImage(const ui::View& tapped);

  std::shared_ptr<ui::ImageView> _bigImageView;
  std::array<std::shared_ptr<ui::ImageView>, kThumbnailCount> _images;
  std::vector<std::shared_ptr<const graphics::Image>> _loctionPicArr;
  bool _isFromLoction = false;
  std::weak_ptr<PlazaTableCellFrame> _frameModel;
  std::vector<std::string> _bigPicArray;
  foundation::Value _picModelArr = foundation::Value::array();
};
