/*
 * Builds an editor page (canvas, operation bar, turn buttons) and turns clicks into calls on the
 * eraser tool, the text tool or the pager, which is held as a weak delegate. commonInit() comes
 * first, then both tools are set, then addObserver() lets changes in the tools reach the bar.
 * Pictures come from a material list or the system picker and go into a panel or, when none was
 * named, onto a new page. The canvas is drawn in two ways: whole for the draft cover, and cropped
 * to the panels for the delegate.
 */
#include "app/ImageEditor/Controller/BaseEditorViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/General/Categorys/UIViewConvertToWindow.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/ComplexCoverView.h"
#include "app/General/Views/VerticalButton.h"
#include "app/ImageEditor/Controller/EraserTool.h"
#include "app/ImageEditor/Controller/FanMaterialListViewController.h"
#include "app/ImageEditor/Controller/SingleEditViewController.h"
#include "app/ImageEditor/Controller/TemplateListViewController.h"
#include "app/ImageEditor/Controller/TextTool.h"
#include "app/ImageEditor/Controller/View/AddEditViewMenuStyle1.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/OperationBarView.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Renderer.h"
#include "platform/sdk/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"

namespace {

// Pixels per point in both drawings of the canvas: 355 by 498 points give a cover of 710 by 996
// pixels.
constexpr double kRenderScale = 2;

// Tag 0 means back and 1 forward; the click handler passes the button itself to the pager, so the
// tag goes with it.
std::shared_ptr<ui::Button> makeTurnButton(const char* title, long tag, double x, const char* identifier) {
  auto button = ui::Button::create(ui::ButtonType::custom);
  button->setFrame({x, 0, 120, 40});
  button->setTitle(title);
  button->setTitleColor(UIColorHelp::colorWithHex(0x8e8c8c));
  button->titleLabel()->setFont(graphics::Font::systemFont(16));
  button->setTag(tag);
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

BaseEditorViewController::BaseEditorViewController() { setHidesBottomBarWhenPushed(true); }

// The tools can be held by others past the page's end, and their callbacks capture a bare this.
// Clearing them keeps a surviving tool from calling into a destroyed page.
BaseEditorViewController::~BaseEditorViewController() {
  if (_textTool) _textTool->onSelectedDialogViewChange = nullptr;
  if (_eraserTool) _eraserTool->onTotalLinesChange = nullptr;
}

// Must not run from the constructor: the click handlers and the bar's delegate need
// weak_from_this() and sharedController(), which work only once a shared pointer owns the page.
void BaseEditorViewController::commonInit() {
  auto page = view();
  const double width = page->bounds().width();
  _leftButton = makeTurnButton("上一页", 0, 10, "editor.page.previous");
  _rightButton = makeTurnButton("下一页", 1, width - 10 - 120, "editor.page.next");
  for (const auto& button : {_leftButton, _rightButton}) {
    button->onClick = foundation::guard(weak_from_this(), [this](ui::Control& sender) {
      leftOrRightButtonAction(static_cast<ui::Button&>(sender));
    });
    page->addSubview(button);
  }

  // Shorter side for the width and longer for the height, so the canvas has the same size
  // whichever way the screen is turned. A 375 by 667 screen gives 355 by 498.
  const auto screen = ui::Screen::mainScreen().bounds();
  const double canvasWidth = std::min(screen.width(), screen.height()) - 20;
  const double canvasHeight = std::max(screen.width(), screen.height()) - 169;
  _contentWindow = ui::ScrollView::create({(width - canvasWidth) / 2, 45, canvasWidth, canvasHeight});
  _contentWindow->setBackgroundColor(graphics::Color::rgba(0.9, 0.9, 0.9, 1));
  _contentWindow->setShowsHorizontalScrollIndicator(false);
  _contentWindow->setShowsVerticalScrollIndicator(false);
  _contentWindow->setAccessibilityIdentifier("editor.canvas");
  page->addSubview(_contentWindow);

  _operationBar = OperationBarView::getInstance();
  _operationBar->setDelegate(std::dynamic_pointer_cast<OperationBarDelegate>(sharedController()));
  page->addSubview(_operationBar);
}

// Builds a new list on each call, in subview order, passing over children of other types. The list
// shares ownership, so walking it stays valid even if the canvas loses a panel meanwhile.
std::vector<std::shared_ptr<ZivovImageEditView>> BaseEditorViewController::panels() const {
  std::vector<std::shared_ptr<ZivovImageEditView>> found;
  for (const auto& child : _contentWindow->subviews()) {
    if (auto panel = std::dynamic_pointer_cast<ZivovImageEditView>(child)) found.push_back(panel);
  }
  return found;
}

// Uses both tools without a null check, so they must be set first. A tool set later stays
// unobserved until this runs again.
void BaseEditorViewController::addObserver() {
  _textTool->onSelectedDialogViewChange = [this](const std::shared_ptr<DialogView>& bubble) {
    if (bubble) {
      _operationBar->enableDialogButtonAndFonsizeButtonState();
    } else {
      _operationBar->disEnableDialogButtonAndFonsizeButtonState();
    }
  };
  _eraserTool->onTotalLinesChange = [this](std::size_t count) { _operationBar->refreshCancelButtonState(count != 0); };
}

void BaseEditorViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (_textTool) _textTool->readyToReceiveNotification();
  for (const auto& panel : panels()) {
    panel->setNeedsLayout();
    panel->setUserInteractionEnabled(true);
  }
}

// Both tools go off before the bar is reset, so its buttons and the tools agree that nothing is in
// use.
void BaseEditorViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  if (_textTool) _textTool->setActive(false);
  if (_eraserTool) _eraserTool->setActive(false);
  _operationBar->resetAllButtonState();
}

void BaseEditorViewController::deleteButtonDidClick(ui::Button&) {
  auto alert = ui::AlertView::create("是否删除", "", {}, std::string("取消"), {"删除"});
  alert->setTag(0);
  alert->onClick = foundation::guard(weak_from_this(), [this](ui::AlertView&, long index) {
    if (index != 1) return;
    // The pager may drop the last other reference to this page while deleting it; this pointer
    // keeps the page alive until the call returns.
    auto protector = sharedController();
    if (auto pager = delegate()) pager->deleteViewController(*this);
  });
  alert->show();
}

// A toggle. Switching the eraser on puts the text tool away. The cancel button follows the undo
// count and not the eraser's state, so strokes can still be undone after the eraser goes off.
void BaseEditorViewController::eraserButtonDidClick(ui::Button&) {
  if (!_eraserTool) return;
  if (!_eraserTool->isActive()) {
    _eraserTool->setActive(true);
    if (_textTool) _textTool->setActive(false);
  } else {
    _eraserTool->setActive(false);
  }
  _operationBar->refreshCancelButtonState(_eraserTool->getUndoArrayCount() != 0);
}

// True when undoAction() returns anything but zero; without an eraser tool nothing is undone and
// the result is false.
bool BaseEditorViewController::cancelButtonDidClick(ui::Button&) {
  return _eraserTool && _eraserTool->undoAction() != 0;
}

// Not a toggle like the eraser button: while there is a text tool, each click activates it and
// asks for another text view. The eraser goes off, so the two tools are not left active together.
void BaseEditorViewController::textButtonDidClick(ui::Button&) {
  if (!_textTool) return;
  _textTool->setActive(true);
  _textTool->readyToReceiveNotification();
  _textTool->addTextView();
  if (_eraserTool) _eraserTool->setActive(false);
}

void BaseEditorViewController::fontSizeButtonDidClick(ui::Button&, std::int64_t increment) {
  if (_textTool) _textTool->changeDialogViewFontSizeWithIncrement(increment);
}

void BaseEditorViewController::dialogButtonDidClick(ui::Button&, std::int64_t style) {
  if (_textTool) _textTool->changeDialogViewStyleWithIndex(style);
}

void BaseEditorViewController::addButtonDidClick(ui::Button&) {
  auto chooser = TemplateListViewController::create();
  chooser->setType("1");
  // The page arrives later, when this one may have no pager any more, hence the check. Passing
  // *this tells the pager which page the new one was added from.
  chooser->setSbVCblock(foundation::guard(weak_from_this(), [this](const std::shared_ptr<BaseEditorViewController>& page) {
    if (auto pager = delegate()) pager->addViewController(page, *this);
  }));
  if (auto navigation = navigationController()) navigation->pushViewController(chooser, true);
}

void BaseEditorViewController::addEditView(ZivovImageEditView& panel) {
  auto navigation = navigationController();
  auto bar = navigation ? navigation->navigationBar() : nullptr;
  // The navigation bar lies outside this view, so the menu cannot cover it. It is dimmed and stops
  // taking touches until the hide block restores both.
  if (bar) {
    bar->setUserInteractionEnabled(false);
    bar->setAlpha(0.65);
  }
  // The choice is made after this method returns, so the reference is turned into a weak pointer;
  // the panel must already be owned by a shared pointer.
  const std::weak_ptr<ZivovImageEditView> target = std::static_pointer_cast<ZivovImageEditView>(panel.shared_from_this());
  auto menu = AddEditViewMenuStyle1::create(view()->bounds());
  view()->addSubview(menu);
  const std::weak_ptr<ui::NavigationBar> weakBar = bar;
  menu->showWithHideBlock(
      [weakBar](ui::Button*) {
        if (auto shown = weakBar.lock()) {
          shown->setUserInteractionEnabled(true);
          shown->setAlpha(1.0);
        }
      },
      foundation::guard(weak_from_this(), [this, target](ui::Button* button) {
        // A null button means that nothing was chosen, and a panel removed while the menu was up
        // has nothing to fill; both end here.
        auto panel = target.lock();
        if (!button || !panel) return;
        switch (button->tag()) {
          case 0: openMaterialList(panel); break;
          case 1: openImagePickerWithSourceType(sdk::ImagePickerSource::camera, panel); break;
          case 2: openImagePickerWithSourceType(sdk::ImagePickerSource::photoLibrary, panel); break;
          default: break;
        }
      }));
}

void BaseEditorViewController::openMaterialList(const std::shared_ptr<ZivovImageEditView>& panel) {
  auto list = FanMaterialListViewController::create();
  list->setType("1");
  const std::weak_ptr<ZivovImageEditView> target = panel;
  // The list can outlive the panel, so the block holds it weakly and drops the picture if the
  // panel has gone.
  list->setSingleVCBlock([target](const std::shared_ptr<const graphics::Image>& image) {
    if (auto shown = target.lock()) shown->setImageViewData(image);
  });
  if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

// True means not refused, which is less than granted: an undecided status passes, and so do
// sources other than the camera and the library. Only a restricted or denied status shows a
// message and stops.
bool BaseEditorViewController::judgeImagePickerwithSourceType(sdk::ImagePickerSource source) {
  if (source != sdk::ImagePickerSource::photoLibrary && source != sdk::ImagePickerSource::camera) return true;
  const auto status = sdk::ImagePicker::authorizationStatus(source);
  if (status == sdk::MediaAuthorizationStatus::restricted || status == sdk::MediaAuthorizationStatus::denied) {
    UIViewControllerKP_helper::showMessage(
        *this, source == sdk::ImagePickerSource::photoLibrary ? kAlbumRefusedText : kCameraRefusedText);
    return false;
  }
  return true;
}

void BaseEditorViewController::openImagePickerWithSourceType(sdk::ImagePickerSource source,
                                                             const std::shared_ptr<ZivovImageEditView>& panel) {
  if (!judgeImagePickerwithSourceType(source)) return;
  if (!sdk::ImagePicker::isSourceTypeAvailable(source)) return;
  const std::weak_ptr<ZivovImageEditView> target = panel;
  // An expired weak pointer looks the same as one that was never set. The flag keeps them apart: a
  // lost panel drops the picture, while no panel at all lets pickedPicture() add a page.
  const bool hasTarget = static_cast<bool>(panel);
  auto picker = sdk::ImagePicker::create(
      source, foundation::guard(weak_from_this(), [this, source, target, hasTarget](
                                                      std::shared_ptr<const graphics::Image> image) {
        // The rest waits for the picker to be dismissed, so that a message does not compete with
        // it for the screen. Access is checked again before the picture, so a refusal made
        // meanwhile shows its message even when no picture came back.
        dismissViewController(true, foundation::guard(weak_from_this(), [this, source, target, hasTarget, image] {
          if (!judgeImagePickerwithSourceType(source)) return;
          if (!image) return;
          auto panel = target.lock();
          if (hasTarget && !panel) return;
          pickedPicture(source, target, image);
        }));
      }));
  presentViewController(picker, true);
}

void BaseEditorViewController::pickedPicture(sdk::ImagePickerSource, const std::weak_ptr<ZivovImageEditView>& target,
                                             std::shared_ptr<const graphics::Image> image) {
  // The JPEG serves only as a test: no data, empty data or another first byte brings the error
  // message. The panel or page below gets the image itself, not these bytes.
  const auto jpeg = image ? image->jpegData(1.0) : std::nullopt;
  if (!jpeg || jpeg->empty() || ((*jpeg)[0] != 0x89 && (*jpeg)[0] != 0xFF)) {
    UIViewControllerKP_helper::showMessage(*this, kBadPictureText);
    return;
  }
  if (auto panel = target.lock()) {
    panel->setImageViewData(image);
    return;
  }
  auto page = SingleEditViewController::create();
  page->setImageData(image);
  if (auto pager = delegate()) pager->addViewController(page, *this);
}

// The selected state works as a lock, set before the pager is called so that a second click does
// nothing. Nothing in this class clears it; the button stays locked until other code does.
void BaseEditorViewController::leftOrRightButtonAction(ui::Button& button) {
  if (button.isSelected()) return;
  button.setSelected(true);
  auto protector = sharedController();
  if (auto pager = delegate()) pager->pageTurning(button, *this);
}

void BaseEditorViewController::showCoverView() {
  if (NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(kGuideKey)) return;
  // The button frames are read below, so pending layout must be finished first or the guides would
  // point at old places.
  _operationBar->layoutIfNeeded();
  // Each guide points at its button from above; the conversion stops 64
  // points short of the window (navigation and status bars).
  auto anchor = [](const ui::View& button) {
    const auto f = button.frame();
    return UIViewConvertToWindow::convertToWindowFromView(button, {f.x() + f.width() / 2, f.y()});
  };
  const auto deleteAt = anchor(*_operationBar->deleteButton());
  const auto eraserAt = anchor(*_operationBar->eraserButton());
  const auto dialogAt = anchor(*_operationBar->dialogButton());
  const auto addAt = anchor(*_operationBar->addButton());
  const double width = ui::Screen::mainScreen().bounds().width();
  foundation::Value pictures = foundation::Value::object();
  // Adding 64 gives the window position, and taking off the picture's height puts its bottom edge
  // at the button's top: an anchor at y = 500 gives a top of 483 and a bottom of 564. The x
  // offsets count from the button's middle, so this guide runs from 10 points left of it to 90
  // right.
  pictures["bg_guider_deleteBtn"] = foundation::toString(foundation::Rect{deleteAt.x - 10, deleteAt.y + 64 - 81, 100, 81});
  pictures["bg_guider_eraserBtn"] = foundation::toString(foundation::Rect{eraserAt.x - 19, eraserAt.y + 64 - 45, 115, 45});
  pictures["bg_guider_dialogBtn"] = foundation::toString(foundation::Rect{dialogAt.x - 158, dialogAt.y + 64 - 65, 183, 65});
  pictures["bg_guider_addBtn"] = foundation::toString(foundation::Rect{addAt.x - 169, addAt.y + 64 - 122, 185, 122});
  pictures["bg_guider_sendBtn"] = foundation::toString(foundation::Rect{width - 180, 60, 176, 50});
  auto guide = ComplexCoverView::getInstanceWithCoverIamges(pictures, kGuideKey);
  if (!guide) return;
  if (auto window = view()->window()) guide->setFatherView(window);
  guide->show();
}

// One-way, unlike the rendering flag below: nothing in this class shows the two buttons again.
void BaseEditorViewController::hideMoreButtonAndAddbutton() {
  if (_textTool) _textTool->setActive(false);
  if (_eraserTool) _eraserTool->setActive(false);
  for (const auto& panel : panels()) {
    panel->moreButton()->setHidden(true);
    panel->addButton()->setHidden(true);
  }
}

std::shared_ptr<const graphics::Image> BaseEditorViewController::renderContentWindow() {
  const auto found = panels();
  // The flag is set and cleared over the same list, so each panel that enters the rendering state
  // also leaves it.
  for (const auto& panel : found) panel->setIsInRendingState(true);
  auto image = ui::ViewRenderer::snapshot(*_contentWindow, kRenderScale);
  for (const auto& panel : found) panel->setIsInRendingState(false);
  return image;
}

// The minimums start at the far edges and the maximums at 0, so the first panel replaces them.
// With no panels, a 355 by 498 canvas gives a size of -355 by -498, which synthesisNewImage()
// takes as nothing to draw.
foundation::Rect BaseEditorViewController::clipRect() const {
  const auto canvas = _contentWindow->bounds();
  double minX = canvas.width(), minY = canvas.height(), maxX = 0, maxY = 0;
  for (const auto& panel : panels()) {
    const auto f = panel->frame();
    minX = std::min(minX, f.x());
    minY = std::min(minY, f.y());
    maxX = std::max(maxX, f.x() + f.width());
    maxY = std::max(maxY, f.y() + f.height());
  }
  return {std::floor(minX), std::floor(minY), std::floor(maxX - minX), std::floor(maxY - minY)};
}

// A pager gets its callback on each path, with a null picture when the box is empty or no bitmap
// can be made, so it is not left waiting.
void BaseEditorViewController::synthesisNewImage() {
  const foundation::Rect box = clipRect();
  std::shared_ptr<const graphics::Image> composed;
  if (box.width() > 0 && box.height() > 0) {
    auto bitmap = graphics::BitmapContext::begin(box.size, false, kRenderScale);
    if (bitmap) {
      // The canvas drawn at its own size with the panel box at the picture's
      // origin, so the panels reach every edge of the picture: shifted by 2
      // points and grown by 1, a point-wide strip of nothing stayed down the
      // right and along the bottom (black once encoded).
      const auto canvas = _contentWindow->bounds();
      auto& context = bitmap->context();
      // With the box at (5, 8), a panel corner there lands on (0, 0) of the picture. The clip
      // follows the shift, so it is given in canvas coordinates and cuts off what hangs over the
      // canvas edge.
      context.translate(-box.x(), -box.y());
      context.clipToRect({0, 0, canvas.width(), canvas.height()});
      const auto found = panels();
      for (const auto& panel : found) panel->setIsInRendingState(true);
      graphics::Renderer::drawRoot(*ui::ViewRenderer::renderTree(*_contentWindow), context);
      for (const auto& panel : found) panel->setIsInRendingState(false);
      composed = bitmap->finishImage();
    }
  }
  if (auto pager = delegate()) pager->callbackSynthesisNewImage(composed);
}

// The base fills in the cover alone, and only for index 0, so the other pages skip that drawing;
// the rest of the record keeps its defaults.
DraftPageRecord BaseEditorViewController::archiveWithPath(std::size_t index) {
  DraftPageRecord record;
  if (index == 0) record.cover = renderContentWindow();
  return record;
}
