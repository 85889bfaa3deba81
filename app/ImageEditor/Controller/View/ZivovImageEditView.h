// One picture panel of an edit page: a zooming scroll area holding the
// picture, the freehand drawing layer over the picture, an add button while
// empty and a more button once it holds a picture. With an outline it takes
// only the touches inside it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/ImageEditor/Controller/View/ZivovImageEditViewDelegate.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

class BHBMyDrawer;

class ZivovImageEditView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr double kMaximumZoomScale = 3.0;

  static std::shared_ptr<ZivovImageEditView> create(const foundation::Rect& frame,
                                                    std::optional<graphics::BezierPath> realCellArea,
                                                    std::shared_ptr<const graphics::Image> imageData);

  void setRealCellArea(std::optional<graphics::BezierPath> outline);
  const std::optional<graphics::BezierPath>& realCellArea() const { return _realCellArea; }
  foundation::Point BezierPathCenter() const { return _bezierPathCenter; }

  // Puts a picture into the panel, or with nullptr makes it a new empty panel.
  void setImageViewData(std::shared_ptr<const graphics::Image> image);
  // The frame the picture view takes for the current picture.
  foundation::Rect imageViewRect() const;
  void setAddButtonHidden(bool hidden);
  // On: strokes go to the drawing layer and the picture stays put.
  void setDrawerEnable(bool enable);
  // Takes everything off the picture: the drawing layer and what lies on it.
  void removeAllSubViews();
  void setIsInRendingState(bool rendering) { _isInRendingState = rendering; }

  std::uint64_t index() const { return _index; }
  // Also names the panel's buttons after it: "editor.panel.<index>.add", ".more".
  void setIndex(std::uint64_t index);
  void setTapDelegate(std::weak_ptr<ZivovImageEditViewDelegate> delegate) { _tapDelegate = std::move(delegate); }

  const std::shared_ptr<ui::Button>& moreButton() const { return _moreButton; }
  const std::shared_ptr<ui::Button>& addButton() const { return _addButton; }
  const std::shared_ptr<BHBMyDrawer>& drawer() const { return _drawer; }
  const std::shared_ptr<ui::ScrollView>& contentView() const { return _contentView; }
  const std::shared_ptr<ui::ImageView>& imageview() const { return _imageview; }
  bool hasPicture() const;

  // Views added to the panel go below the more button.
  void addPanelSubview(const std::shared_ptr<ui::View>& view);

  void layoutSubviews() override;
  bool pointInside(foundation::Point point, const ui::Event* event) const override;
  std::shared_ptr<ui::View> hitTest(foundation::Point point, const ui::Event* event) override;
  std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;

 protected:
  explicit ZivovImageEditView(const foundation::Rect& frame);

 private:
  void initImageView();

  bool _isInRendingState = false;
  std::optional<graphics::BezierPath> _realCellArea;
  foundation::Point _bezierPathCenter;
  std::uint64_t _index = 0;
  std::weak_ptr<ZivovImageEditViewDelegate> _tapDelegate;
  std::shared_ptr<ui::ScrollView> _contentView;
  std::shared_ptr<ui::Button> _moreButton;
  std::shared_ptr<ui::Button> _addButton;
  std::shared_ptr<BHBMyDrawer> _drawer;
  std::shared_ptr<ui::ImageView> _imageview;
};
