// One page of the full-screen picture viewer: the picture
// fitted to the page by its record's width and height, zooming between 1
// and 2 by pinch or double tap and kept centred while it zooms. A single
// tap on the picture (once a double tap has failed) tells photoDelegate.
// A record without a usable width and height is laid out as a square.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

class WorkPicModel;
namespace ui {
class ImageView;
class TapGestureRecognizer;
}  // namespace ui

class PhotoScrollViewDelegate {
 public:
  virtual ~PhotoScrollViewDelegate() = default;
  virtual void tapBtnActionClicked() {}
};

class PhotoScrollView : public ui::ScrollView, public ui::ScrollViewDelegate {
 public:
  static constexpr double kMaximumZoomScale = 2;

  static std::shared_ptr<PhotoScrollView> initWithFrame(const ui::Rect& frame, long currentIndex,
                                                        const std::vector<std::string>& photoArr,
                                                        const std::vector<std::shared_ptr<WorkPicModel>>& photoModelArr);

  // The picture's frame on a page of this size for a record's width and
  // height (integer values; a square when either is not above 0).
  static ui::Rect pictureFrame(double pageWidth, double pageHeight, const std::string& picWidth,
                               const std::string& picHeight);

  std::shared_ptr<ui::ImageView> photoImageView() const { return _photoImageView; }
  std::shared_ptr<PhotoScrollViewDelegate> photoDelegate() const { return _photoDelegate.lock(); }
  void setPhotoDelegate(std::weak_ptr<PhotoScrollViewDelegate> delegate) { _photoDelegate = std::move(delegate); }
  // The scale the last zoom ended at (0 before the first).
  double currentScale() const { return _currentScale; }
  std::shared_ptr<ui::TapGestureRecognizer> singleTap() const { return _singleTap; }
  std::shared_ptr<ui::TapGestureRecognizer> doubleTap() const { return _doubleTap; }

  // A double tap: back to 1 from above 1, else to 2, animated and centred.
  void doubleTapped();

  std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
  void scrollViewDidZoom(ui::ScrollView& scrollView) override;
  void scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View* view, double scale) override;

 protected:
  explicit PhotoScrollView(const ui::Rect& frame);

 private:
  void build(long index, const std::vector<std::string>& photos,
             const std::vector<std::shared_ptr<WorkPicModel>>& models);
  void centrePicture();

  std::shared_ptr<ui::ImageView> _photoImageView;
  std::shared_ptr<ui::TapGestureRecognizer> _singleTap;
  std::shared_ptr<ui::TapGestureRecognizer> _doubleTap;
  std::weak_ptr<PhotoScrollViewDelegate> _photoDelegate;
  double _currentScale = 0;
};
