#include "app/nvDetail/NovelInfoView.h"

#include "app/nvDetail/NovelInfoModel.h"
#include "platform/ui/Label.h"

std::shared_ptr<NovelInfoView> NovelInfoView::create(const ui::Rect& frame) {
  std::shared_ptr<NovelInfoView> view(new NovelInfoView(frame));
  view->addSubviews();
  return view;
}

NovelInfoView::NovelInfoView(const ui::Rect& frame) : ui::View(frame) {}

void NovelInfoView::addSubviews() {}

void NovelInfoView::setModel(const std::shared_ptr<NovelInfoModel>& model) { _model = model; }

void NovelInfoView::layoutSubviews() { ui::View::layoutSubviews(); }
