// What a picture panel asks of its edit page.
#pragma once

class ZivovImageEditView;

class ZivovImageEditViewDelegate {
 public:
  virtual ~ZivovImageEditViewDelegate() = default;
  // The add button: choose a picture for the panel.
  virtual void addEditView(ZivovImageEditView& /*panel*/) {}
  // The more button.
  virtual void longPerssWithEditView(ZivovImageEditView& /*panel*/) {}
};
