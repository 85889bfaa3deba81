// An edit page whose whole canvas is one picture panel without an outline;
// saved as "%lu.sg".
#pragma once

#include <memory>

#include "app/ImageEditor/Controller/BaseEditorViewController.h"

class EditViewCacheModel;

class SingleEditViewController : public BaseEditorViewController {
 public:
  static std::shared_ptr<SingleEditViewController> create();
  static std::shared_ptr<SingleEditViewController> getInstanceWithModel(const EditViewCacheModel& model);

  void setImageData(std::shared_ptr<const graphics::Image> image);
  const std::shared_ptr<ZivovImageEditView>& selectedEditView() const { return _selectedEditView; }

  // The canvas with the bubbles hidden (picture, panel and strokes flattened),
  // the bubbles apart, and the panel's geometry.
  std::shared_ptr<EditViewCacheModel> cacheModel();
  DraftPageRecord archiveWithPath(std::size_t index) override;

  void viewDidLoad() override;

 protected:
  SingleEditViewController() = default;

 private:
  std::shared_ptr<ZivovImageEditView> _selectedEditView;
};
