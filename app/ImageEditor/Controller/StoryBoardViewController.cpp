/*
 * Lays out an edit page from a storyboard template, offers a menu for each picture panel, and
 * converts the page to and from a draft model. setPlistDic is the step that creates the panels,
 * followed by the tools that work on them. Position ties everything together: the order of
 * "SubViewArray" becomes the order of _editViewArray, and saved panel records are matched to
 * panels by that same order. The template itself is not saved, only its index in the library,
 * which is looked up again on restore.
 */
#include "app/ImageEditor/Controller/StoryBoardViewController.h"

#include "app/ImageEditor/Controller/BHBMyDrawer.h"
#include "app/ImageEditor/Controller/EraserTool.h"
#include "app/ImageEditor/Controller/TextTool.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "app/ImageEditor/Model/StoryBoardGeometry.h"
#include "app/ImageEditor/Model/storyBoardModel.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"

std::shared_ptr<StoryBoardViewController> StoryBoardViewController::create() {
  auto page = std::shared_ptr<StoryBoardViewController>(new StoryBoardViewController());
  page->commonInit();
  page->view()->setBackgroundColor(graphics::Color::clear());
  return page;
}

// Call this once per page, since initResource adds to _editViewArray without emptying it. A value
// that is not an object is stored, but creates no panels, tools or observers.
void StoryBoardViewController::setPlistDic(const foundation::Value& plistDic) {
  _plistDic = plistDic;
  initResource();
  if (!_plistDic.is_object()) return;
  // The eraser is created after initResource so that it is handed the filled panel list.
  setEraserTool(std::make_shared<EraserTool>(_editViewArray));
  setTextTool(std::make_shared<TextTool>(contentWindow()));
  addObserver();
}

void StoryBoardViewController::initResource() {
  if (!_plistDic.is_object()) return;
  const foundation::Size canvas = contentWindow()->frame().size;
  const foundation::Size design = StoryBoardGeometry::superSize(_plistDic.value("SuperViewInfo", foundation::Value()));
  const foundation::Value panels = _plistDic.value("SubViewArray", foundation::Value::array());
  if (!panels.is_array()) return;
  std::uint64_t index = 0;
  for (const auto& entry : panels) {
    // An entry that is not an object still produces a panel, from a null point list. Skipping it
    // would shift every later panel and match saved pictures to the wrong ones.
    const foundation::Value points = entry.is_object() ? entry.value("pointArray", foundation::Value()) : foundation::Value();
    const foundation::Rect frame = StoryBoardGeometry::rectWithArray(points, design, canvas);
    auto panel = ZivovImageEditView::create(frame, StoryBoardGeometry::outline(entry, design, canvas), nullptr);
    panel->setClipsToBounds(true);
    panel->setIndex(index++);
    panel->setTapDelegate(std::dynamic_pointer_cast<ZivovImageEditViewDelegate>(sharedController()));
    contentWindow()->addSubview(panel);
    _editViewArray.push_back(panel);
  }
}

std::shared_ptr<StoryBoardViewController> StoryBoardViewController::getInstanceWithModel(
    const EditViewCacheModel& model) {
  auto page = create();
  const foundation::Value library = storyBoardModel::libraryEntries();
  // The sign is tested before the cast, because -1 as an unsigned number would be huge. With 10
  // entries, 0 to 9 are accepted. Any other index leaves the page without panels, though its
  // bubbles are still restored.
  if (model.storyBoardStyleIndex >= 0 && static_cast<std::size_t>(model.storyBoardStyleIndex) < library.size()) {
    page->setPlistDic(storyBoardModel::create(library[model.storyBoardStyleIndex])->plistDic());
  }
  // The index is kept even when no template matched it, so saving the page again writes the same
  // number.
  page->setStoryBoardStyleIndex(model.storyBoardStyleIndex);
  // Panels beyond the stored list stay empty.
  for (std::size_t i = 0; i < page->_editViewArray.size() && i < model.storyBoardArray.size(); ++i) {
    const auto& stored = model.storyBoardArray[i];
    const auto& panel = page->_editViewArray[i];
    if (!stored) continue;
    // Zoom is set before the offset because zooming a scroll view can move its content. A stored
    // scale of 0 or less is replaced by 1.
    panel->contentView()->setZoomScale(stored->scale > 0 ? stored->scale : 1);
    if (stored->image) panel->setImageViewData(stored->image);
    panel->contentView()->setContentOffset(stored->contentOffset);
    panel->contentView()->setContentInset(stored->contentInset);
    if (stored->image) {
      panel->imageview()->setFrame(stored->imageViewFrame);
      // The stroke layer takes the picture's size but starts at its own origin. A picture frame of
      // {12, 8, 300, 200} gives {0, 0, 300, 200}.
      panel->drawer()->setFrame({0, 0, stored->imageViewFrame.width(), stored->imageViewFrame.height()});
    }
  }
  for (const auto& bubble : model.dialogArray) {
    if (bubble) page->contentWindow()->addSubview(DialogView::getInstanceWithModel(*bubble));
  }
  return page;
}

std::shared_ptr<EditViewCacheModel> StoryBoardViewController::cacheModel() const {
  auto model = std::make_shared<EditViewCacheModel>();
  model->storyBoardStyleIndex = _storyBoardStyleIndex;
  for (const auto& child : contentWindow()->subviews()) {
    if (auto bubble = std::dynamic_pointer_cast<DialogView>(child)) model->dialogArray.push_back(bubble->archive());
  }
  // Every panel writes a record, even an empty one, because the position in storyBoardArray is the
  // only link back to the panel.
  for (const auto& panel : _editViewArray) {
    auto stored = std::make_shared<StoryBoardCacheModel>();
    const auto& scroll = panel->contentView();
    stored->contentOffset = scroll->contentOffset();
    stored->scale = scroll->zoomScale();
    stored->contentSize = scroll->contentSize();
    stored->contentInset = scroll->contentInset();
    // The picture with its strokes; an empty panel stores no picture.
    if (panel->hasPicture()) stored->image = ui::ViewRenderer::snapshot(*panel->imageview(), 2);
    stored->imageViewFrame = panel->imageview()->frame();
    model->storyBoardArray.push_back(stored);
  }
  return model;
}

// Index 2 gives "2.sb". The extension is what sets this record's name apart from a single picture
// page, which uses "sg".
DraftPageRecord StoryBoardViewController::archiveWithPath(std::size_t index) {
  DraftPageRecord record = BaseEditorViewController::archiveWithPath(index);
  record.fileName = foundation::StringFormat::format("%lu.sb", {index});
  record.model = cacheModel();
  return record;
}

void StoryBoardViewController::longPerssWithEditView(ZivovImageEditView& panel) {
  // The sheet answers later, so the panel is remembered weakly and may disappear in the meantime.
  // shared_from_this requires the panel to be owned by a shared pointer already.
  _menuPanel = std::static_pointer_cast<ZivovImageEditView>(panel.shared_from_this());
  const auto self = std::dynamic_pointer_cast<ui::ActionSheetDelegate>(sharedController());
  std::shared_ptr<ui::ActionSheet> sheet;
  if (panel.hasPicture()) {
    sheet = ui::ActionSheet::create("", self, std::string("取消"), std::nullopt, {"重新选择图片", "删除"});
    // The tag records which menu was shown: 0 for a panel with a picture, 1 for an empty one.
    // clickedButtonAtIndex checks it together with the title.
    sheet->setTag(0);
  } else {
    sheet = ui::ActionSheet::create("", self, std::string("取消"), std::string("增加图片"), {});
    sheet->setTag(1);
  }
  sheet->showInView(view());
}

void StoryBoardViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long index) {
  auto panel = _menuPanel.lock();
  if (!panel) return;
  // Buttons are recognised by title, not by position, so the texts here must stay identical to
  // those in longPerssWithEditView. Cancel matches neither branch and does nothing.
  const std::string title = sheet.buttonTitleAtIndex(index);
  if (sheet.tag() == 0 && title == "删除") {
    panel->removeAllSubViews();
    panel->setImageViewData(nullptr);
  } else if ((sheet.tag() == 0 && title == "重新选择图片") || (sheet.tag() == 1 && title == "增加图片")) {
    addEditView(*panel);
  }
}
