// One page of the illustration viewer: a picture fitted to the screen that
// zooms by pinch from 1 to 5 and stays centred while smaller than the page.
// A tap on the picture tells the delegate.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

class WorkPicModel;
namespace ui {
class ImageView;
}

class ChatuScrollViewDelegate {
 public:
  virtual ~ChatuScrollViewDelegate() = default;
  virtual void chatuScrollViewTapBtnActionClicked() {}
};

class ChatuScrollView : public ui::ScrollView, public ui::ScrollViewDelegate {
 public:
  static constexpr double kMaximumZoomScale = 5;

  // The page of picture index: its address in photos, its size in models
  // (the content size is set only when there is exactly one model).
  static std::shared_ptr<ChatuScrollView> create(const ui::Rect& frame, long index,
                                                 const std::vector<std::string>& photos,
                                                 const std::vector<std::shared_ptr<WorkPicModel>>& models);

  std::shared_ptr<ui::ImageView> photoImageView() const { return _photoImageView; }
  std::shared_ptr<ChatuScrollViewDelegate> chatuDelegate() const { return _chatuDelegate.lock(); }
  void setChatuDelegate(std::weak_ptr<ChatuScrollViewDelegate> delegate) { _chatuDelegate = std::move(delegate); }

  // The picture's frame on a page of the given size for a model's width and
  // height texts.
  static ui::Rect pictureFrame(double pageWidth, double pageHeight, const std::string& picWidth,
                               const std::string& picHeight);

  std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginZooming(ui::ScrollView& scrollView, ui::View* view) override;
  void scrollViewDidZoom(ui::ScrollView& scrollView) override;
  void scrollViewDidEndZooming(ui::ScrollView& scrollView, ui::View* view, double scale) override;

 protected:
  explicit ChatuScrollView(const ui::Rect& frame);

 private:
  void build(long index, const std::vector<std::string>& photos,
             const std::vector<std::shared_ptr<WorkPicModel>>& models);
  void centrePicture();

  std::shared_ptr<ui::ImageView> _photoImageView;
  std::weak_ptr<ChatuScrollViewDelegate> _chatuDelegate;
  double _zoomScaleAtBegin = 1;
  double _zoomScaleAtEnd = 1;
};
