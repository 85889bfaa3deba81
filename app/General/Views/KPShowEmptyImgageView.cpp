/*
 * Builds an image view sized to its picture and hangs a caption label under its bottom edge. The
 * factory makes the object first and fills it afterwards; later the caption is found by its tag,
 * not through a member. The stored title and icon stay unset until their setters run, although
 * creation already shows both.
 */
#include "app/General/Views/KPShowEmptyImgageView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Constraint.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPShowEmptyImgageView> KPShowEmptyImgageView::create() { return create(kDefaultIcon, kDefaultTitle); }

std::shared_ptr<KPShowEmptyImgageView> KPShowEmptyImgageView::create(const std::string& imageName,
                                                                     const std::string& title) {
  std::shared_ptr<KPShowEmptyImgageView> view(new KPShowEmptyImgageView());
  // Runs once the shared pointer exists, because build() hands sharedView() to the constraints.
  view->build(imageName, title);
  return view;
}

KPShowEmptyImgageView::KPShowEmptyImgageView() : ui::ImageView(ui::Rect{}) {}

void KPShowEmptyImgageView::build(const std::string& imageName, const std::string& title) {
  setImage(graphics::Image::named(imageName));
  setContentMode(ui::ContentMode::scaleAspectFit);
  sizeToFit();

  auto label = ui::Label::create();
  label->setText(title);
  label->setFont(graphics::Font::systemFont(13));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  addSubview(label);
  label->sizeToFit();
  label->setTag(kTitleLabelTag);
  auto self = sharedView();
  label->makeConstraints([&](ui::ConstraintMaker& make) {
    // The caption starts 10 points below the picture, outside this view's own bounds, so clipping
    // this view would hide it.
    make.top().equalTo(self, ui::LayoutAttribute::bottom).offset(10);
    make.centerX().equalTo(self);
  });
}

void KPShowEmptyImgageView::place(const std::shared_ptr<ui::View>& host, const std::shared_ptr<ui::View>& view) {
  if (!host || !view) return;
  host->addSubview(view);
  // Needs the view and the host already sized: a host 320 wide puts the centre at 160, computed
  // just this once.
  UIViewFrame::setCenterX(*view, UIViewFrame::width(*host) * 0.5);
  UIViewFrame::setCenterY(*view, UIViewFrame::height(*host) * 0.5);
}

std::shared_ptr<ui::Label> KPShowEmptyImgageView::titleLabel() const {
  for (const auto& subview : subviews()) {
    if (subview->tag() == kTitleLabelTag) return std::dynamic_pointer_cast<ui::Label>(subview);
  }
  return nullptr;
}

void KPShowEmptyImgageView::setTitle(const std::string& title) {
  _title = title;
  if (auto label = titleLabel()) {
    label->setText(title);
    label->sizeToFit();
  }
}

void KPShowEmptyImgageView::setIcon(const std::string& icon) {
  _icon = icon;
  setImage(graphics::Image::named(icon));
  sizeToFit();
  setNeedsLayout();
}
