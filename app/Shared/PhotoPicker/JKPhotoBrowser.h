// The full-screen photo pager of the picker: one photo per page under a
// white top bar (close, "n/m" counter, "完成(k)"), with a check button for
// the photo on screen. It lies on the key window above everything and
// slides up from the bottom. Checking is reported to the delegate (the
// picker keeps the selection and its maximum applies); finishing finishes
// the picking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace sdk {
class PhotoAsset;
}
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class JKImagePickerController;
class JKPhotoBrowser;

class JKPhotoBrowserDelegate {
 public:
  virtual ~JKPhotoBrowserDelegate() = default;
  virtual void photoBrowserDidSelectAtIndex(JKPhotoBrowser& /*browser*/, long /*index*/) {}
  virtual void photoBrowserDidDeselectAtIndex(JKPhotoBrowser& /*browser*/, long /*index*/) {}
  virtual void photoBrowserDidFinish(JKPhotoBrowser& /*browser*/) {}
};

class JKPhotoBrowser : public ui::View, public ui::ScrollViewDelegate {
 public:
  using Assets = std::vector<std::shared_ptr<sdk::PhotoAsset>>;
  static constexpr long kBrowserTag = 2222;
  static constexpr double kSlideDuration = 0.3;

  static std::shared_ptr<JKPhotoBrowser> create(const ui::Rect& frame);

  std::weak_ptr<JKImagePickerController> pickerController;
  std::weak_ptr<JKPhotoBrowserDelegate> delegate;

  void setAssetsArray(const Assets& assets);
  const Assets& assetsArray() const { return _assetsArray; }
  void setCurrentPage(long page) { _currentPage = page; }
  long currentPage() const { return _currentPage; }

  void show(bool animated);
  void hide(bool animated);
  void closePhotoBrower();
  virtual void finishedClick();
  virtual void photoDidChecked();
  void didScrollToPage(long page);
  void updateStatus();
  virtual void updateFinishBtnStatus();
  virtual bool assetIsSelected(const std::string& identity) const;

  const std::shared_ptr<ui::Label>& numberLabel() const { return _numberLabel; }
  const std::shared_ptr<ui::Button>& finishedButton() const { return _finishedButton; }
  const std::shared_ptr<ui::Button>& checkButton() const { return _checkButton; }
  const std::shared_ptr<ui::ScrollView>& collectionView() const { return _collectionView; }

  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  explicit JKPhotoBrowser(const ui::Rect& frame);
  void build();
  void reloadPhotoeData();
  void flipCheck();

 private:
  Assets _assetsArray;
  long _currentPage = 0;
  std::shared_ptr<ui::ScrollView> _collectionView;
  std::shared_ptr<ui::View> _topView;
  std::shared_ptr<ui::Label> _numberLabel;
  std::shared_ptr<ui::Button> _closeButton;
  std::shared_ptr<ui::Button> _finishedButton;
  std::shared_ptr<ui::Button> _checkButton;
};
