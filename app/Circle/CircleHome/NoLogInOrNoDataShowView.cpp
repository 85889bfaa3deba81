#include "app/Circle/CircleHome/NoLogInOrNoDataShowView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<NoLogInOrNoDataShowView> NoLogInOrNoDataShowView::create(const ui::Rect& frame) {
  auto view = std::shared_ptr<NoLogInOrNoDataShowView>(new NoLogInOrNoDataShowView(frame));
  view->build();
  return view;
}

NoLogInOrNoDataShowView::NoLogInOrNoDataShowView(const ui::Rect& frame) : ui::View(frame) {}

void NoLogInOrNoDataShowView::build() {
  _zibbniangImageView = ui::ImageView::create();
  _zibbniangImageView->setImage(graphics::Image::named("circle_nologin_03"));
  _zibbniangImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  addSubview(_zibbniangImageView);
  _tipsLabel = ui::Label::create();
  _tipsLabel->setTextAlignment(graphics::TextAlignment::center);
  _tipsLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _tipsLabel->setFont(graphics::Font::systemFont(14));
  addSubview(_tipsLabel);
  _loginButton = ui::Button::create({7.5, 173, 210, 40});
  _loginButton->setAccessibilityIdentifier("circleLoginButton");
  _loginButton->setTitle(std::string("登录"));
  _loginButton->setTitleColor(UIColorUtilitys::changeColorToRGB("5d490b"));
  _loginButton->titleLabel()->setFont(graphics::Font::systemFont(14));
  _loginButton->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _loginButton->layer()->setCornerRadius(6);
  _loginButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                            if (loginButtonBlock) loginButtonBlock(*_loginButton);
                          }));
  addSubview(_loginButton);
}

void NoLogInOrNoDataShowView::isShowLoginButton(bool shows) {
  const double width = bounds().width();
  _zibbniangImageView->setFrame({(width - 162) / 2, 0, 162, 121});
  _tipsLabel->setFrame({0, _zibbniangImageView->frame().maxY() + 16, width, 15});
  _tipsLabel->setText(shows ? "登录后开启圈子之旅" : "这里空空的，快去加入圈子吧");
  _loginButton->setHidden(!shows);
}
