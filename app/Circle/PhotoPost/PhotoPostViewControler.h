// The circle photo post composer: a text of 5 to 800 characters, up to
// three tags (the tag picker) and up to nine photos (the photo picker),
// shown in a strip the user reorders by dragging. "发送" checks the network
// and the text, announces the post ("prepare_plaza_works") and, with photos,
// has the storage uploader put them; on success the opener hears YES and
// the screen closes. Leaving keeps nothing. The strip's thumbnails are made
// in the background; a photo's cell shows while its picture is coming.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/PhotoPicker/JKImagePickerController.h"
#include "app/Shared/PhotoPicker/KPPhotoBrowser.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextViewDelegate.h"

namespace ui {
class Button;
class Label;
class ScrollView;
class TextView;
}  // namespace ui

class DragCellReorder;
class DragCollectionCell;
class PhotoStripThumbnails;

class PhotoPostViewControler : public FatherViewController,
                               public ui::TextViewDelegate,
                               public JKImagePickerControllerDelegate,
                               public KPPhotoBrowserDelegate {
 public:
  using Assets = std::vector<std::shared_ptr<sdk::PhotoAsset>>;
  static constexpr std::size_t kMinLength = 5;
  static constexpr std::size_t kMaxLength = 800;
  static constexpr std::size_t kMaxPhotos = 9;
  static constexpr long kChipBarTag = 1000;
  static constexpr const char* kTooShortText = "发帖内容不能少于5个字";
  static constexpr const char* kTooLongText = "发帖内容不能大于800个字";

  static std::shared_ptr<PhotoPostViewControler> create(std::string thid, std::function<void(bool)> successBlock,
                                                        std::function<void()> failureBlock = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::string& thid() const { return _thid; }
  const Assets& selectedAssetArray() const { return _selectedAssetArray; }
  const std::map<std::string, std::string>& tagsDic() const { return _tagsDic; }

  // The tag picker's result: an ordered list of one-entry dictionaries.
  void takeTags(const foundation::Value& tags);
  // The picker's or the browser's result.
  void takeSelection(const Assets& assets);
  // Moves a photo to another place of the strip, as a drag step does.
  void moveItem(std::size_t from, std::size_t to);
  void deletePhotoWithID(const std::string& imgID);
  void openPhotoPicker();
  void previewPhotoAt(std::size_t index);
  void sendPost();
  void closeScreen();

  // The text without spaces and tabs at both ends.
  static std::string trimmedText(const std::string& text);

  const std::shared_ptr<ui::TextView>& textView() const { return _textView; }
  const std::shared_ptr<ui::Button>& btnAddPhone() const { return _btnAddPhone; }
  const std::shared_ptr<ui::ScrollView>& collectionView() const { return _collectionView; }
  const std::vector<std::shared_ptr<DragCollectionCell>>& cells() const { return _cells; }
  const std::shared_ptr<ui::Button>& sendButton() const { return _sendButton; }

  bool shouldChangeTextInRange(ui::TextView& textView, foundation::text::Range range, const std::string& text) override;
  void textViewDidChange(ui::TextView& textView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void imagePickerControllerDidSelectAssets(JKImagePickerController& picker, const Assets& assets,
                                            bool isSource) override;
  void imagePickerControllerDidCancel(JKImagePickerController& picker) override;
  void photoBrowserDidFinishNewArray(KPPhotoBrowser& browser, const Assets& assets) override;

 protected:
  PhotoPostViewControler() = default;

 private:
  void buildViews();
  void buildNavigationBar();
  void refreshSendColour();
  void relayStrip(bool scrolling);
  void reloadStrip();
  static void nameCell(DragCollectionCell& cell, std::size_t index);
  // A step of a drag: the cells have moved already.
  void stripDidMove(std::size_t from, std::size_t to);
  bool moveData(std::size_t from, std::size_t to);
  void openTagPicker();
  void rebuildChipBar(const foundation::Value& tags);
  std::string arrTag() const;
  void finishPosting(const foundation::Value& data);
  void uploadPhotos(const foundation::Value& data);
  double thumbnailSide() const;
  void showThumbnail(const std::string& imgID, const std::shared_ptr<const graphics::Image>& image);
  std::shared_ptr<PhotoPostViewControler> self();

  std::string _thid;
  std::function<void(bool)> _successBlock;
  std::function<void()> _failureBlock;
  Assets _selectedAssetArray;
  std::vector<std::string> _dataIDs;
  std::shared_ptr<PhotoStripThumbnails> _thumbnails;
  std::map<std::string, std::string> _tagsDic;
  std::shared_ptr<ui::ScrollView> _scrollView;
  std::shared_ptr<ui::TextView> _textView;
  std::shared_ptr<ui::Label> _placeholderLabel;
  std::shared_ptr<ui::View> _tagsView;
  std::shared_ptr<ui::ScrollView> _collectionView;
  std::vector<std::shared_ptr<DragCollectionCell>> _cells;
  std::shared_ptr<DragCellReorder> _dragReorder;
  std::shared_ptr<ui::Button> _btnAddPhone;
  std::shared_ptr<ui::Button> _sendButton;
};
