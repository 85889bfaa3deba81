// The picture strip of a picture comment: a row of square picked pictures
// (PhotoCell), each with a delete button, ending in an add cell, and the
// line "还可上传%ld张" in a white strip at the bottom. At most nine pictures. The photo picker hands its selection
// to pickPictures; the strip reports the count and its own list after every
// pick, deletion and refreshCollectionView.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Forward.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/View.h"

namespace sdk {
class PhotoAsset;
}
namespace ui {
class CollectionView;
class Label;
}  // namespace ui

class JKImagePickerControllerDelegate;

class AddCommentImageView : public ui::View,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegateFlowLayout {
 public:
  using Pictures = std::vector<std::shared_ptr<const graphics::Image>>;
  static constexpr long kMaxPictures = 9;

  static std::shared_ptr<AddCommentImageView> initWithFrame(const ui::Rect& frame);

  void setChangeAddCountBlock(std::function<void(long count)> block) { _changeAddCountBlock = std::move(block); }
  void setSelectImageBlock(std::function<void(const std::shared_ptr<Pictures>&)> block) {
    _selectImageBlock = std::move(block);
  }
  // Drops every pick; reports 0 and the emptied list.
  void refreshCollectionView();
  // The picker's whole selection (the earlier picks come preselected in
  // it); the first nine are kept.
  void pickPictures(const Pictures& selection);
  void deletePictureAtIndex(std::size_t index);
  // Opens the photo picker over the owning screen: at most nine photos, the
  // earlier picks ticked. What the picker reports replaces the pictures.
  void composePicAdd();
  // The photos picked; those without a preview picture are left out.
  void takePickedAssets(const std::vector<std::shared_ptr<sdk::PhotoAsset>>& assets);
  const std::vector<std::shared_ptr<sdk::PhotoAsset>>& assetsArray() const { return _assetsArray; }

  const std::shared_ptr<Pictures>& pictures() const { return _pictures; }
  const std::shared_ptr<ui::CollectionView>& collectionView() const { return _collectionView; }

  // The pictures, then the add cell while there is room for one more.
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // The add cell opens the picker; a picture does nothing.
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 protected:
  explicit AddCommentImageView(const ui::Rect& frame);

 private:
  void build();
  void createCollectionView();
  void createBottomView();
  void reloadRow();
  void report(long count);

  std::shared_ptr<Pictures> _pictures = std::make_shared<Pictures>();
  std::vector<std::shared_ptr<sdk::PhotoAsset>> _assetsArray;
  std::shared_ptr<JKImagePickerControllerDelegate> _pickerListener;
  std::shared_ptr<ui::CollectionView> _collectionView;
  std::shared_ptr<ui::Label> _caption;
  std::function<void(long)> _changeAddCountBlock;
  std::function<void(const std::shared_ptr<Pictures>&)> _selectImageBlock;
};
