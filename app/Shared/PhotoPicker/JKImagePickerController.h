// The app's photo picker: the library album by album as a four-column grid
// whose first cell opens the camera, ticking photos up to a maximum, a
// full-screen browser on any photo, and the ticked photos handed to the
// delegate. Shown in its own navigation controller; "完成" reports and
// dismisses, "取消" only tells the delegate (which dismisses it).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared/PhotoPicker/JKAssetsGroupsView.h"
#include "app/Shared/PhotoPicker/JKAssetsViewCell.h"
#include "app/Shared/PhotoPicker/JKPhotoBrowser.h"
#include "platform/ui/ViewController.h"

namespace sdk {
class PhotoAsset;
class PhotoAssetsGroup;
}  // namespace sdk
namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

class JKImagePickerController;

// The bodies are empty, so a delegate overrides just the callbacks it needs. The picker and the
// list arrive by reference; a delegate that wants the photos after the call has to copy the list.
class JKImagePickerControllerDelegate {
 public:
  using Assets = std::vector<std::shared_ptr<sdk::PhotoAsset>>;
  virtual ~JKImagePickerControllerDelegate() = default;
  virtual void imagePickerControllerDidSelectAssets(JKImagePickerController& /*picker*/, const Assets& /*assets*/,
                                                    bool /*isSource*/) {}
  virtual void imagePickerControllerDidCancel(JKImagePickerController& /*picker*/) {}
};

// One object serves as the delegate of the grid cells, the album list and the full-screen browser,
// so their events end in the same selection. JKPhotoBrowser keeps no selection of its own: it
// reads this one through a weak pointer to the picker. It dereferences selectedAssetArray without
// a null check to build its "完成(k)" title, so empty the list in place instead of resetting the
// pointer.
class JKImagePickerController : public ui::ViewController,
                                public JKAssetsViewCellDelegate,
                                public JKAssetsGroupsViewDelegate,
                                public JKPhotoBrowserDelegate {
 public:
  using Assets = std::vector<std::shared_ptr<sdk::PhotoAsset>>;
  static constexpr const char* kAlbumDeniedText = "请在系统设置中允许Brimel打开相册";
  static constexpr const char* kCameraDeniedText = "请在系统设置中允许Brimel打开相机";

  // Outside code gets a picker through here, since the constructor is protected. Shared ownership
  // matters because the browser refers back to the picker with a weak_ptr.
  static std::shared_ptr<JKImagePickerController> create();

  // Held weakly, so setting it does not keep the delegate alive; its owner must outlive the
  // picking for the result to arrive.
  std::weak_ptr<JKImagePickerControllerDelegate> delegate;
  bool showsCancelButton = false;
  bool allowsMultipleSelection = false;
  unsigned long minimumNumberOfSelection = 0;
  unsigned long maximumNumberOfSelection = 0;
  // The selection, changed in place; callers hand a copy.
  std::shared_ptr<Assets> selectedAssetArray = std::make_shared<Assets>();
  unsigned filterType = 0;
  int contentType = 0;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // JKPhotoBrowser asks this each time it refreshes its status and sets its check button from the
  // answer. Photos are named by their identity string, so the browser needs no shared object
  // pointer to match them.
  bool assetIsSelected(const std::string& identity) const;
  void addAssetsObject(const std::string& identity);
  void removeAssetsObject(const std::string& identity);
  bool validateNumberOfSelections(unsigned long count) const;
  bool validateMaximumNumberOfSelections(unsigned long count) const;
  // The browser asks this before ticking a photo and not before unticking one, so a full selection
  // can still be reduced.
  bool selectionIsFull() const;
  // Called by the browser when selectionIsFull() stops a tick; the browser then returns with its
  // check button unchanged.
  void showFullPrompt() const;
  void resetFinishFrame();
  void finishPhotoDidSelected();
  void loadAssetsGroups();
  void setSelectAssetsGroup(const std::shared_ptr<sdk::PhotoAssetsGroup>& group);
  void browerPhotoes(const Assets& assets, long page);
  bool judgeImagePickerAuthorizationStatus();
  bool judgeCameraAuthorizationStatus();
  void assetsGroupDidSelected();
  void assetsGroupsDidDeselected();
  void cancelEventDidTouched();

  // A reference to the live member, not a snapshot: copy it if the list must survive a later
  // change.
  const Assets& assetsArray() const { return _assetsArray; }
  const std::shared_ptr<sdk::PhotoAssetsGroup>& selectAssetsGroup() const { return _selectAssetsGroup; }
  const std::shared_ptr<ui::Button>& titleButton() const { return _titleButton; }
  const std::shared_ptr<ui::Button>& finishButton() const { return _finishButton; }
  const std::shared_ptr<ui::Label>& finishLabel() const { return _finishLabel; }
  const std::shared_ptr<ui::Label>& footerLabel() const { return _footerLabel; }
  const std::shared_ptr<JKAssetsGroupsView>& assetsGroupsView() const { return _assetsGroupsView; }
  // The grid's cells in item order; item 0 is the camera cell.
  const std::vector<std::shared_ptr<JKAssetsViewCell>>& cells() const { return _cells; }
  bool showsAssetsGroupSelection() const { return _showsAssetsGroupSelection; }

  // Footer text for the counts (the strings table's keys as defaults).
  static std::string footerText(unsigned filterType, long photos, long videos);

  void startPhotoAssetsViewCell(JKAssetsViewCell& cell) override;
  void didSelectItemAssetsViewCell(JKAssetsViewCell& cell) override;
  void didDeselectItemAssetsViewCell(JKAssetsViewCell& cell) override;
  void didTapItemAssetsViewCell(JKAssetsViewCell& cell) override;
  void assetsGroupsViewDidCancel(JKAssetsGroupsView& view) override;
  void assetsGroupsViewDidSelectAssetsGroup(JKAssetsGroupsView& view,
                                            const std::shared_ptr<sdk::PhotoAssetsGroup>& group) override;
  // The index is the browser's zero-based page in the list it was given. The selection must be
  // updated before this returns, because the browser then flips its check and reads the count
  // again: with two photos ticked and one added here, its button turns to "完成(3)".
  void photoBrowserDidSelectAtIndex(JKPhotoBrowser& browser, long index) override;
  // The same order holds when unticking: take the photo out before returning, or the browser's new
  // title still counts it.
  void photoBrowserDidDeselectAtIndex(JKPhotoBrowser& browser, long index) override;
  // The browser keeps itself alive through this call and slides away by itself afterwards, so it
  // need not be hidden here.
  void photoBrowserDidFinish(JKPhotoBrowser& browser) override;

 protected:
  JKImagePickerController() = default;

 private:
  void makeToolbar();
  void reloadGrid();
  void showAssetsGroupView();
  void hideAssetsGroupView();
  void cameraTookPicture(const std::shared_ptr<const graphics::Image>& image);
  std::shared_ptr<JKImagePickerController> self();

  std::shared_ptr<sdk::PhotoAssetsGroup> _selectAssetsGroup;
  Assets _assetsArray;
  long _numberOfPhotos = 0;
  bool _showsAssetsGroupSelection = false;
  bool _groupsLoaded = false;
  std::shared_ptr<ui::Button> _titleButton;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<JKAssetsGroupsView> _assetsGroupsView;
  std::shared_ptr<ui::View> _overlayView;
  std::shared_ptr<ui::ScrollView> _collectionView;
  std::vector<std::shared_ptr<JKAssetsViewCell>> _cells;
  std::shared_ptr<ui::Label> _footerLabel;
  std::shared_ptr<ui::View> _toolbar;
  std::shared_ptr<ui::Button> _finishButton;
  std::shared_ptr<ui::Label> _finishLabel;
};
