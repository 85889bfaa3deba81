// One similar novel of the end-of-book page: cover, title, author and a
// two-line introduction. Rows are 90 points high on phones, 180 on iPad.
#pragma once

#include <memory>

#include "platform/ui/View.h"

class InterestWorkView : public ui::View {
 public:
  static std::shared_ptr<InterestWorkView> create(const foundation::Rect& frame);

  // 180 on iPad, 90 otherwise.
  static double rowHeight();

  std::shared_ptr<ui::ImageView> picIV() const { return _picIV.lock(); }
  std::shared_ptr<ui::Label> titleLable() const { return _titleLable.lock(); }
  std::shared_ptr<ui::Label> authorLabel() const { return _authorLabel.lock(); }
  std::shared_ptr<ui::Label> introduceLabel() const { return _introduceLabel.lock(); }

 protected:
  explicit InterestWorkView(const foundation::Rect& frame);

 private:
  void addSubviews();

  std::weak_ptr<ui::ImageView> _picIV;
  std::weak_ptr<ui::Label> _titleLable;
  std::weak_ptr<ui::Label> _authorLabel;
  std::weak_ptr<ui::Label> _introduceLabel;
};
