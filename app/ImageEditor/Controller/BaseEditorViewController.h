// The base of the editor's two page kinds: the canvas (content window) with
// its picture panels and bubbles, the operation bar, the eraser and text
// tools, the turn buttons, picking pictures for a panel, rendering the page
// for publishing and the draft cover.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/ImageEditor/Controller/EditorViewControllerDelegate.h"
#include "app/ImageEditor/Controller/View/OperationBarDelegate.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditViewDelegate.h"
#include "app/ImageEditor/Model/DraftPageRecord.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class EraserTool;
class TextTool;
class OperationBarView;
class ZivovImageEditView;

namespace sdk {
enum class ImagePickerSource;
}

class BaseEditorViewController : public ui::ViewController,
                                 public OperationBarDelegate,
                                 public ZivovImageEditViewDelegate {
 public:
  static constexpr const char* kAlbumRefusedText = "请在系统设置中允许Brimel打开相册";
  static constexpr const char* kCameraRefusedText = "请在系统设置中允许Brimel打开相机";
  static constexpr const char* kBadPictureText = "图片格式错误";
  static constexpr const char* kGuideKey = "commicEditorInCover";

  ~BaseEditorViewController() override;

  void setDelegate(std::weak_ptr<EditorViewControllerDelegate> delegate) { _delegate = std::move(delegate); }
  std::shared_ptr<EditorViewControllerDelegate> delegate() const { return _delegate.lock(); }

  const std::shared_ptr<ui::ScrollView>& contentWindow() const { return _contentWindow; }
  const std::shared_ptr<OperationBarView>& operationBar() const { return _operationBar; }
  const std::shared_ptr<ui::Button>& leftButton() const { return _leftButton; }
  const std::shared_ptr<ui::Button>& rightButton() const { return _rightButton; }
  const std::shared_ptr<TextTool>& textTool() const { return _textTool; }
  const std::shared_ptr<EraserTool>& eraserTool() const { return _eraserTool; }
  // The panels among the canvas's direct subviews.
  std::vector<std::shared_ptr<ZivovImageEditView>> panels() const;

  virtual void setActive(bool /*active*/) {}
  void showCoverView();
  void hideMoreButtonAndAddbutton();
  // Composes the panels' box and hands the picture (or nullptr) to the delegate.
  void synthesisNewImage();
  std::shared_ptr<const graphics::Image> renderContentWindow();
  foundation::Rect clipRect() const;

  // This page's part of a draft at position index, taken from its views now
  // (main thread): the page file and, for position 0, the cover.
  virtual DraftPageRecord archiveWithPath(std::size_t index);

  // Where a panel's material picture comes from (the material list); set by
  // the area that has it.
  void openImagePickerWithSourceType(sdk::ImagePickerSource source, const std::shared_ptr<ZivovImageEditView>& panel);

  // OperationBarDelegate
  void deleteButtonDidClick(ui::Button& button) override;
  void eraserButtonDidClick(ui::Button& button) override;
  bool cancelButtonDidClick(ui::Button& button) override;
  void textButtonDidClick(ui::Button& button) override;
  void fontSizeButtonDidClick(ui::Button& button, std::int64_t increment) override;
  void dialogButtonDidClick(ui::Button& button, std::int64_t style) override;
  void addButtonDidClick(ui::Button& button) override;
  // ZivovImageEditViewDelegate
  void addEditView(ZivovImageEditView& panel) override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  BaseEditorViewController();
  // Builds the turn buttons, the canvas and the bar; create() calls it.
  void commonInit();
  // Starts following the tools; subclasses call it once both tools exist.
  void addObserver();
  void setTextTool(std::shared_ptr<TextTool> tool) { _textTool = std::move(tool); }
  void setEraserTool(std::shared_ptr<EraserTool> tool) { _eraserTool = std::move(tool); }

 private:
  void leftOrRightButtonAction(ui::Button& button);
  bool judgeImagePickerwithSourceType(sdk::ImagePickerSource source);
  void pickedPicture(sdk::ImagePickerSource source, const std::weak_ptr<ZivovImageEditView>& panel,
                     std::shared_ptr<const graphics::Image> image);
  void openMaterialList(const std::shared_ptr<ZivovImageEditView>& panel);

  std::weak_ptr<EditorViewControllerDelegate> _delegate;
  std::shared_ptr<TextTool> _textTool;
  std::shared_ptr<EraserTool> _eraserTool;
  std::shared_ptr<OperationBarView> _operationBar;
  std::shared_ptr<ui::ScrollView> _contentWindow;
  std::shared_ptr<ui::Button> _leftButton;
  std::shared_ptr<ui::Button> _rightButton;
};
