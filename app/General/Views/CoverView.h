// A guide overlay of one picture at a given frame on a clear layer.
//
// Touches: with spaceTapGesEnable a touch anywhere dismisses it for good
// (and goes on to the screen below); otherwise only a touch on the picture
// does, and a touch elsewhere removes it for this time only.
#pragma once

#include <memory>
#include <string>

#include "app/General/Views/BaseCoverView.h"

class CoverView : public BaseCoverView {
 public:
  // nullptr when the key was shown already (or the system is too old).
  static std::shared_ptr<CoverView> getInstanceWithCoverIamge(const std::string& imageName, const ui::Rect& frame,
                                                              const std::string& key, bool spaceTapGesEnable);
  // Screen-sized and clear; nullptr on a system older than 8.0.
  static std::shared_ptr<CoverView> create();

  void setCoverIamge(const std::string& imageName, const ui::Rect& frame);
  bool spaceTapGesEnable() const { return _spaceTapGesEnable; }
  void setSpaceTapGesEnable(bool enable) { _spaceTapGesEnable = enable; }

  std::shared_ptr<ui::View> hitTest(ui::Point point, const ui::Event* event) override;

 protected:
  explicit CoverView(const ui::Rect& frame) : BaseCoverView(frame) {}

 private:
  bool _spaceTapGesEnable = false;
};
