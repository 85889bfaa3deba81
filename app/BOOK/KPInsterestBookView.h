// One tile of the footer's interest row: the cover (w x 1.4w), the title
// and the author under it; the tile is as high as the author line's
// bottom. A tap hands the tile's model and tag to the delegate.
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class InsterestBookModel;

class KPInsterestBookViewDelegate {
 public:
  virtual ~KPInsterestBookViewDelegate() = default;
  virtual void clickIntrestBook(const std::shared_ptr<InsterestBookModel>& model, long tag) = 0;
};

class KPInsterestBookView : public ui::View {
 public:
  static constexpr const char* kPlaceholder = "icon_cover_home01.png";

  static std::shared_ptr<KPInsterestBookView> initWithFrame(const ui::Rect& frame);

  std::shared_ptr<ui::ImageView> coverView() const { return _coverView.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> authorNameLabel() const { return _authorNameLabel.lock(); }
  const std::shared_ptr<InsterestBookModel>& model() const { return _model; }
  // Stores the book and fills the views.
  void setModel(std::shared_ptr<InsterestBookModel> model);
  std::shared_ptr<KPInsterestBookViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPInsterestBookViewDelegate> delegate) { _delegate = std::move(delegate); }

  void commandBtnHandler();
  void layoutSubviews() override;

 protected:
  explicit KPInsterestBookView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void createUI();

  std::weak_ptr<ui::ImageView> _coverView;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _authorNameLabel;
  std::shared_ptr<InsterestBookModel> _model;
  std::weak_ptr<KPInsterestBookViewDelegate> _delegate;
};
