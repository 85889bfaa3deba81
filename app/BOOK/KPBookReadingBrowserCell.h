// One page of the page browser: the page image in a zoom scroll view, a
// loading panel (paged comics: the chapter title, "第n页", "内容加载中....."
// and a yellow progress bar) or placeholder picture (vertical comics) while
// the image downloads, and the failure text "图片下载失败" when it fails.
// With sideways pages a double tap or a pinch zooms the page.
//
// The browser configures a cell for its page every time it hands it out:
// the single tap (sideways pages) or none, orientation, book type, index
// path, display size, direction, chapter title, then the image itself or a
// load handler and the URL to download. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {
class ImageView;
class Label;
class PinchGestureRecognizer;
class ProgressView;
class ScrollView;
class TapGestureRecognizer;
}  // namespace ui

class KPBookReadingBrowserCell : public ui::CollectionViewCell, public ui::ScrollViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "KPBookReadingBrowserCell";
  static constexpr const char* kLoadingText = "内容加载中.....";
  static constexpr const char* kFailureText = "图片下载失败";
  static constexpr const char* kPlaceholderImage = "bg_TM_bookreading_placeholder";
  static constexpr double kMaximumZoom = 2.0;
  static constexpr double kPanelHeight = 160;

  static std::shared_ptr<KPBookReadingBrowserCell> create(const foundation::Rect& frame = {});
  ~KPBookReadingBrowserCell() override;

  long direction() const { return _direction; }
  void setDirection(long direction) { _direction = direction; }
  unsigned long bookType() const { return _bookType; }
  void setBookType(unsigned long bookType) { _bookType = bookType; }
  long orientation() const { return _orientation; }
  void setOrientation(long orientation) { _orientation = orientation; }
  const ui::IndexPath& indexPath() const { return _indexPath; }
  void setIndexPath(const ui::IndexPath& indexPath) { _indexPath = indexPath; }
  foundation::Size imageSize() const { return _imageSize; }
  void setImageSize(foundation::Size size) { _imageSize = size; }
  const std::shared_ptr<ui::TapGestureRecognizer>& singeTapGes() const { return _singeTapGes; }
  // Stores the single tap and switches the page zoom on (a tap given) or off.
  void setSingeTapGes(std::shared_ptr<ui::TapGestureRecognizer> tap);
  // Called after a downloaded image is shown.
  void setImageLoadHandler(std::function<void()> handler) { _imageLoadHandler = std::move(handler); }
  const std::string& url() const { return _url; }
  // Stores the URL and downloads it.
  void setUrl(const std::string& url);
  // Shows an image the owner already holds; nil does nothing.
  void setImage(std::shared_ptr<const graphics::Image> image);
  std::shared_ptr<const graphics::Image> getCurrentImage() const;
  // The loading panel's title and "第n页".
  void setChapterTitle(const std::string& title);

  void handleDoubleTap();
  // Zooms as the pinch says; back inside 1...2 when it ends.
  void handlePinchGes(ui::PinchGestureRecognizer& pinch);

  std::shared_ptr<ui::ScrollView> scrollView() const { return _scrollView.lock(); }
  std::shared_ptr<ui::ImageView> imageView() const { return _imageView.lock(); }
  std::shared_ptr<ui::TapGestureRecognizer> doubleGes() const { return _doubleGes; }
  // The loading panel and its parts, made on first use (paged comics only;
  // nullptr for vertical comics).
  std::shared_ptr<ui::View> detailBgView();
  std::shared_ptr<ui::Label> chapterTitileLabel();
  std::shared_ptr<ui::Label> pageIndexLabel();
  std::shared_ptr<ui::Label> detailLabel();
  std::shared_ptr<ui::ProgressView> progressView();
  // Whether the loading panel shows (without making one).
  bool hasLoadingPanel() const { return !_detailBgView.expired(); }
  // The failure text while shown.
  std::shared_ptr<ui::Label> reloadLabel() const { return _reloadLabel.lock(); }

  void prepareForReuse() override;
  void layoutSubviews() override;

  // ScrollViewDelegate (the zoom scroll view)
  std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
  void scrollViewDidZoom(ui::ScrollView& scrollView) override;

 protected:
  explicit KPBookReadingBrowserCell(const foundation::Rect& frame);

 private:
  // A label of the loading panel, made on first use (with its text, when given).
  std::shared_ptr<ui::Label> panelLabel(std::weak_ptr<ui::Label>& slot, double fontSize, const std::string& text = {});
  void setUpSubViews();
  void refreshDetailSubViews();
  void downLoadIamgeWithUrl(const std::string& url);
  void downloadSucceeded(const std::string& url, std::shared_ptr<const graphics::Image> image);
  void downloadFailed(const std::string& url);
  void showReloadLabel();
  void removeLoadingPanel();
  // Hands the page's picture to the preparation workers at the size and
  // place it is drawn at, so the frame that shows it filters nothing.
  void preparePicture();
  void removeLabelsFromScrollView();
  void setDoubleTapEnabled(bool enabled);
  void zoomScaleDidChange(double scale);
  bool pagesTurnSideways() const { return _direction == 1; }
  bool isLandscape() const { return _orientation == 3 || _orientation == 4; }

  long _direction = 1;
  unsigned long _bookType = 0;
  std::string _url;
  ui::IndexPath _indexPath;
  std::function<void()> _imageLoadHandler;
  long _orientation = 1;
  std::shared_ptr<ui::TapGestureRecognizer> _singeTapGes;
  std::weak_ptr<ui::ImageView> _imageView;
  std::weak_ptr<ui::ScrollView> _scrollView;
  std::weak_ptr<ui::Label> _pageIndexLabel;
  std::weak_ptr<ui::Label> _chapterTitileLabel;
  std::weak_ptr<ui::Label> _detailLabel;
  std::weak_ptr<ui::ProgressView> _progressView;
  std::shared_ptr<ui::TapGestureRecognizer> _doubleGes;
  std::weak_ptr<ui::Label> _reloadLabel;
  std::weak_ptr<ui::View> _detailBgView;
  std::shared_ptr<ui::PinchGestureRecognizer> _pinchGes;
  foundation::Size _imageSize;
  bool _zoomAttached = false;
};
