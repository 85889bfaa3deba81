/*
 * Builds an edit page with one picture panel filling the canvas, and turns that page into a draft
 * model and back. The panel is made in viewDidLoad, which create() runs itself, so every later
 * method can use _selectedEditView directly. Saving flattens the canvas into one picture while the
 * speech bubbles are hidden and stores the bubbles as separate records. Restoring puts that
 * picture into a fresh panel and adds the bubbles above it, so they remain separate views.
 */
#include "app/ImageEditor/Controller/SingleEditViewController.h"

#include "app/ImageEditor/Controller/BHBMyDrawer.h"
#include "app/ImageEditor/Controller/EraserTool.h"
#include "app/ImageEditor/Controller/TextTool.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"

std::shared_ptr<SingleEditViewController> SingleEditViewController::create() {
  auto page = std::shared_ptr<SingleEditViewController>(new SingleEditViewController());
  page->commonInit();
  // Loading is forced here instead of waiting for the page to be shown, because setImageData and
  // getInstanceWithModel use the panel as soon as create() returns.
  page->viewDidLoad();
  return page;
}

void SingleEditViewController::viewDidLoad() {
  BaseEditorViewController::viewDidLoad();
  // viewDidLoad can run again after the direct call in create(). The check on _selectedEditView
  // keeps a second run from adding another panel, replacing the tools or calling addObserver
  // again.
  if (_selectedEditView || !contentWindow()) return;
  view()->setBackgroundColor(graphics::Color::clear());
  _selectedEditView = ZivovImageEditView::create(contentWindow()->bounds(), std::nullopt, nullptr);
  contentWindow()->addSubview(_selectedEditView);
  _selectedEditView->setTapDelegate(std::dynamic_pointer_cast<ZivovImageEditViewDelegate>(sharedController()));
  setEraserTool(std::make_shared<EraserTool>(std::vector<std::shared_ptr<ZivovImageEditView>>{_selectedEditView}));
  setTextTool(std::make_shared<TextTool>(contentWindow()));
  addObserver();
}

void SingleEditViewController::setImageData(std::shared_ptr<const graphics::Image> image) {
  _selectedEditView->setImageViewData(std::move(image));
}

std::shared_ptr<SingleEditViewController> SingleEditViewController::getInstanceWithModel(
    const EditViewCacheModel& model) {
  auto page = create();
  // The stored picture is the whole canvas as it looked, so it fills the
  // canvas again at zoom 1; the stored geometry only described the picture
  // under it and would stretch the snapshot.
  if (model.zivovViewImage) page->setImageData(model.zivovViewImage);
  // The picture and the stroke layer get the same rectangle, so new strokes line up with the
  // restored picture. The content size equals the visible size, which leaves nothing to scroll at
  // zoom 1.
  auto panel = page->_selectedEditView;
  panel->imageview()->setFrame(panel->contentView()->bounds());
  panel->drawer()->setFrame(panel->contentView()->bounds());
  panel->contentView()->setContentSize(panel->contentView()->bounds().size);
  // Bubbles are added after the panel and in stored order, so they lie above the picture and keep
  // their order among themselves. Null records are skipped.
  for (const auto& stored : model.dialogArray) {
    if (stored) page->contentWindow()->addSubview(DialogView::getInstanceWithModel(*stored));
  }
  return page;
}

std::shared_ptr<EditViewCacheModel> SingleEditViewController::cacheModel() {
  auto model = std::make_shared<EditViewCacheModel>();
  std::vector<std::shared_ptr<DialogView>> bubbles;
  for (const auto& child : contentWindow()->subviews()) {
    if (auto bubble = std::dynamic_pointer_cast<DialogView>(child)) {
      bubbles.push_back(bubble);
      // A bubble left visible would be painted into the snapshot and then appear twice after
      // restoring, once in the picture and once as a view.
      bubble->setHidden(true);
    }
  }
  for (const auto& bubble : bubbles) model->dialogArray.push_back(bubble->archive());
  for (const auto& panel : panels()) panel->setIsInRendingState(true);
  // The two buttons lie on the panel and would be painted into the snapshot too. Their earlier
  // state is remembered because either may already have been hidden, and saving must not make it
  // appear.
  const bool moreHidden = _selectedEditView->moreButton()->isHidden();
  const bool addHidden = _selectedEditView->addButton()->isHidden();
  _selectedEditView->moreButton()->setHidden(true);
  _selectedEditView->addButton()->setHidden(true);
  // Without a picture zivovViewImage stays null, and getInstanceWithModel then leaves the new
  // panel without one.
  if (_selectedEditView->hasPicture()) model->zivovViewImage = ui::ViewRenderer::snapshot(*contentWindow(), 2);
  _selectedEditView->moreButton()->setHidden(moreHidden);
  _selectedEditView->addButton()->setHidden(addHidden);
  for (const auto& panel : panels()) panel->setIsInRendingState(false);
  for (const auto& bubble : bubbles) bubble->setHidden(false);
  const auto& scroll = _selectedEditView->contentView();
  model->zivovViewContentFrame = scroll->frame();
  model->zivovViewContentOffset = scroll->contentOffset();
  model->zivovViewContentZoomScale = scroll->zoomScale();
  model->zivovViewImageViewframe = _selectedEditView->imageview()->frame();
  return model;
}

// The base class fills the record first, then the name and model are set for this kind of page.
// Index 3 gives "3.sg".
DraftPageRecord SingleEditViewController::archiveWithPath(std::size_t index) {
  DraftPageRecord record = BaseEditorViewController::archiveWithPath(index);
  record.fileName = foundation::StringFormat::format("%lu.sg", {index});
  record.model = cacheModel();
  return record;
}
