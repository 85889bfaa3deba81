// A full-screen pager over pictures with a "n/m" label: one picture a page,
// each fitted to the page's width or height.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Forward.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class PhotosView : public ui::View, public ui::ScrollViewDelegate {
 public:
  using Pictures = std::vector<std::shared_ptr<const graphics::Image>>;
  static std::shared_ptr<PhotosView> create(const ui::Rect& frame, const Pictures& pictures);

  const std::shared_ptr<ui::ScrollView>& imageScrollView() const { return _imageScrollView; }
  const std::shared_ptr<ui::Label>& countLabel() const { return _countLabel; }
  const std::vector<std::shared_ptr<ui::ImageView>>& pictureViews() const { return _pictureViews; }
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  PhotosView(const ui::Rect& frame, Pictures pictures) : ui::View(frame), _picArr(std::move(pictures)) {}

 private:
  void build();

  Pictures _picArr;
  std::shared_ptr<ui::ScrollView> _imageScrollView;
  std::shared_ptr<ui::Label> _countLabel;
  std::vector<std::shared_ptr<ui::ImageView>> _pictureViews;
};
