// One square of the photo picker's grid: a photo with its tick mark in the
// top-right corner, or (without an asset) the camera cell. The cell only
// reports taps; the picker ticks and unticks it.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace sdk {
class PhotoAsset;
}
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class JKAssetsViewCell;

class JKAssetsViewCellDelegate {
 public:
  virtual ~JKAssetsViewCellDelegate() = default;
  virtual void startPhotoAssetsViewCell(JKAssetsViewCell& /*cell*/) {}
  virtual void didSelectItemAssetsViewCell(JKAssetsViewCell& /*cell*/) {}
  virtual void didDeselectItemAssetsViewCell(JKAssetsViewCell& /*cell*/) {}
  // A tap on the photo outside its tick mark.
  virtual void didTapItemAssetsViewCell(JKAssetsViewCell& /*cell*/) {}
};

class JKAssetsViewCell : public ui::View {
 public:
  static std::shared_ptr<JKAssetsViewCell> create(const ui::Rect& frame);

  void setAsset(std::shared_ptr<sdk::PhotoAsset> asset);
  const std::shared_ptr<sdk::PhotoAsset>& asset() const { return _asset; }
  void setIsSelected(bool selected);
  bool isSelected() const { return _isSelected; }
  std::weak_ptr<JKAssetsViewCellDelegate> delegate;

  const std::shared_ptr<ui::ImageView>& imageView() const { return _imageView; }
  const std::shared_ptr<ui::Button>& checkButton() const { return _checkButton; }
  const std::shared_ptr<ui::Button>& photoButton() const { return _photoButton; }

  void photo();
  void photoDidChecked();

 protected:
  explicit JKAssetsViewCell(const ui::Rect& frame);

 private:
  void build();

  std::shared_ptr<sdk::PhotoAsset> _asset;
  bool _isSelected = false;
  std::shared_ptr<ui::ImageView> _imageView;
  std::shared_ptr<ui::Button> _checkButton;
  std::shared_ptr<ui::Button> _photoButton;
};
