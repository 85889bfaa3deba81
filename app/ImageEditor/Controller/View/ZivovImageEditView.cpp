/*
 * Shows one picture in a zoomable panel and switches between an empty state with an add button and
 * a filled state with a more button. create() stores the outline, builds the views and sets the
 * first image; setImageViewData() later replaces the picture or rebuilds the panel empty. The
 * drawing layer is a child of the image view, which is also the view that zooms, so strokes stay
 * aligned with the picture. Button taps go to the tap delegate, while touches are filtered by the
 * outline if there is one.
 */
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"

#include <cmath>
#include <string>

#include "app/ImageEditor/Controller/BHBMyDrawer.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<ZivovImageEditView> ZivovImageEditView::create(const foundation::Rect& frame,
                                                               std::optional<graphics::BezierPath> realCellArea,
                                                               std::shared_ptr<const graphics::Image> imageData) {
  auto panel = std::shared_ptr<ZivovImageEditView>(new ZivovImageEditView(frame));
  panel->setUserInteractionEnabled(true);
  // The outline has to be set before initImageView(), which places the add button at the outline's
  // centre. Both run here because initImageView() needs shared_from_this(), which doesn't work in
  // a constructor.
  panel->setRealCellArea(std::move(realCellArea));
  panel->initImageView();
  if (imageData) panel->_imageview->setImage(std::move(imageData));
  return panel;
}

ZivovImageEditView::ZivovImageEditView(const foundation::Rect& frame) : ui::View(frame) {}

void ZivovImageEditView::setRealCellArea(std::optional<graphics::BezierPath> outline) {
  _realCellArea = std::move(outline);
  _bezierPathCenter = {};
  if (!_realCellArea) return;
  double sumX = 0, sumY = 0;
  int count = 0;
  // Averages the corner points and skips curve and close elements. Corners (0,0), (100,0),
  // (100,60) and (0,60) give (50,30). A line drawn back to the start counts that corner twice and
  // pulls the centre towards it.
  for (const auto& element : _realCellArea->elements()) {
    if (element.type != graphics::BezierPath::ElementType::moveTo &&
        element.type != graphics::BezierPath::ElementType::lineTo) {
      continue;
    }
    sumX += element.points[0].x;
    sumY += element.points[0].y;
    ++count;
  }
  if (count > 0) _bezierPathCenter = {sumX / count, sumY / count};
}

bool ZivovImageEditView::hasPicture() const { return _imageview && _imageview->image(); }

void ZivovImageEditView::initImageView() {
  _moreButton = ui::Button::create(ui::ButtonType::custom);
  _moreButton->setImage(graphics::Image::named("icon_sb_more"));
  _moreButton->setFrame({bounds().width() - 7 - 26, 7, 26, 26});
  _moreButton->setHidden(true);
  _moreButton->onClick = [this](ui::Control&) {
    // The delegate may drop the panel during the call, which would destroy this button and its
    // running handler; the extra reference prevents that.
    auto protector = shared_from_this();
    if (auto delegate = _tapDelegate.lock()) delegate->longPerssWithEditView(*this);
  };
  ui::View::addSubview(_moreButton);

  _contentView = ui::ScrollView::create(bounds());
  _contentView->setBackgroundColor(graphics::Color::whiteColor());
  _contentView->setDelegate(std::dynamic_pointer_cast<ZivovImageEditView>(shared_from_this()));
  _contentView->setShowsHorizontalScrollIndicator(false);
  _contentView->setShowsVerticalScrollIndicator(false);
  insertSubviewBelow(_contentView, _moreButton);

  _imageview = ui::ImageView::create(_contentView->bounds());
  _imageview->setUserInteractionEnabled(true);
  _contentView->addSubview(_imageview);
  _contentView->setScrollEnabled(true);
  _contentView->setMinimumZoomScale(1.0);
  _contentView->setMaximumZoomScale(kMaximumZoomScale);

  _drawer = BHBMyDrawer::create(_contentView->bounds());
  _drawer->setWidth(ui::Screen::mainScreen().bounds().width() / 30);
  // The layer ignores touches until setDrawerEnable(true), so that panning and zooming work first.
  _drawer->setUserInteractionEnabled(false);
  _imageview->addSubview(_drawer);

  _addButton = ui::Button::create(ui::ButtonType::contactAdd);
  _addButton->setFrame({0, 0, 22, 22});
  _addButton->onClick = [this](ui::Control&) {
    auto protector = shared_from_this();
    if (auto delegate = _tapDelegate.lock()) delegate->addEditView(*this);
  };
  const foundation::Rect area = _contentView->frame();
  _addButton->setCenter(_realCellArea ? _bezierPathCenter
                                      : foundation::Point{area.x() + area.width() / 2, area.y() + area.height() / 2});
  insertSubviewBelow(_addButton, _moreButton);
  // The buttons are new objects after each rebuild, so their identifiers have to be set again.
  setIndex(_index);
  setNeedsLayout();
}

void ZivovImageEditView::setIndex(std::uint64_t index) {
  _index = index;
  const std::string panel = "editor.panel." + std::to_string(index);
  if (_moreButton) _moreButton->setAccessibilityIdentifier(panel + ".more");
  if (_addButton) _addButton->setAccessibilityIdentifier(panel + ".add");
}

foundation::Rect ZivovImageEditView::imageViewRect() const {
  const auto image = _imageview ? _imageview->image() : nullptr;
  const double W = bounds().width(), H = bounds().height();
  if (!image || image->size().width <= 0 || image->size().height <= 0 || W <= 0) return bounds();
  const double w = image->size().width, h = image->size().height;
  // Scales the picture to cover the panel, leaving the overflow to scrolling. For a 300 by 400
  // panel, an 800 by 400 picture gives 2.67, floored to 2, so the height fits and the frame is 800
  // by 400. A 300 by 600 picture gives 0.67, floored to 0, so the width fits and the frame is 300
  // by 600.
  if (std::floor(w / h * H / W) >= 1) return {0, 0, w * H / h, H};
  return {0, 0, W, h * W / w};
}

void ZivovImageEditView::setImageViewData(std::shared_ptr<const graphics::Image> image) {
  // Null rebuilds the views, which drops the picture, the zoom and the strokes together. Pointers
  // taken earlier from drawer(), contentView() or the button getters then refer to detached views.
  if (!image) {
    _contentView->removeFromSuperview();
    _moreButton->removeFromSuperview();
    _addButton->removeFromSuperview();
    initImageView();
    setAddButtonHidden(false);
    return;
  }
  _imageview->setImage(std::move(image));
  setAddButtonHidden(true);
  const foundation::Rect frame = imageViewRect();
  _imageview->setFrame(frame);
  _drawer->setFrame({0, 0, frame.width(), frame.height()});
  _contentView->setContentSize(frame.size);
}

void ZivovImageEditView::setAddButtonHidden(bool hidden) {
  _addButton->setHidden(hidden);
  _moreButton->setHidden(!hidden);
}

void ZivovImageEditView::setDrawerEnable(bool enable) {
  // A maximum equal to the minimum of 1.0 turns pinching off, so a stroke can't zoom the picture.
  _contentView->setMaximumZoomScale(enable ? 1.0 : kMaximumZoomScale);
  _contentView->setScrollEnabled(!enable);
  _moreButton->setUserInteractionEnabled(!enable);
  _addButton->setUserInteractionEnabled(!enable);
  _drawer->setUserInteractionEnabled(enable);
}

void ZivovImageEditView::removeAllSubViews() {
  // Works on copies of the child lists, since each removal changes the live list.
  const auto children = _contentView->subviews();
  for (const auto& child : children) {
    if (child == _imageview) {
      const auto onPicture = _imageview->subviews();
      // This detaches the drawing layer too. _drawer still points to it, and a new one comes only
      // from setImageViewData(nullptr).
      for (const auto& view : onPicture) view->removeFromSuperview();
    } else {
      child->removeFromSuperview();
    }
  }
}

void ZivovImageEditView::addPanelSubview(const std::shared_ptr<ui::View>& view) {
  insertSubviewBelow(view, _moreButton);
}

void ZivovImageEditView::layoutSubviews() {
  ui::View::layoutSubviews();
  // While the rendering flag is set, layout leaves the buttons as the caller put them.
  if (!_isInRendingState) setAddButtonHidden(hasPicture());
}

bool ZivovImageEditView::pointInside(foundation::Point point, const ui::Event* event) const {
  // The point is tested in the panel's own coordinates, and the outline replaces the bounds check.
  if (_realCellArea) return _realCellArea->contains(point);
  return ui::View::pointInside(point, event);
}

std::shared_ptr<ui::View> ZivovImageEditView::hitTest(foundation::Point point, const ui::Event* event) {
  auto hit = ui::View::hitTest(point, event);
  const bool onBubble = DialogView::isPartOfBubble(hit.get());
  // Hit testing has a side effect here: any result outside a bubble, even null, clears the active
  // text view.
  if (!onBubble) DialogView::setActiveTextView(nullptr);
  return hit;
}

std::shared_ptr<ui::View> ZivovImageEditView::viewForZoomingInScrollView(ui::ScrollView&) { return _imageview; }
