// A guide overlay of several pictures, each at its own frame, on a dark
// veil. It takes no touches itself: the first touch anywhere dismisses it for
// good and goes on to the screen below.
#pragma once

#include <memory>
#include <string>

#include "app/General/Views/BaseCoverView.h"
#include "platform/foundation/Value.h"

class ComplexCoverView : public BaseCoverView {
 public:
  // pictures: picture name -> frame text ("{{x, y}, {w, h}}"). nullptr when
  // the key was shown already (or the system is too old).
  static std::shared_ptr<ComplexCoverView> getInstanceWithCoverIamges(const foundation::Value& pictures,
                                                                      const std::string& key);
  static std::shared_ptr<ComplexCoverView> create();

  void setCoverIamgeDic(const foundation::Value& pictures);

  std::shared_ptr<ui::View> hitTest(ui::Point point, const ui::Event* event) override;

 protected:
  explicit ComplexCoverView(const ui::Rect& frame) : BaseCoverView(frame) {}
};
