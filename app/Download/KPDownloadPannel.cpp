/*
 * Builds the panel's two buttons and passes their taps on to the delegate, reporting analytics
 * events on the way. A tap changes nothing in the panel itself: the delegate decides, and the new
 * look comes back through refreshDownBtn() and refreshAllSelBtn(). Both buttons use the selected
 * flag as a display state, "cancel all" on the left and greyed on the right.
 */
#include "app/Download/KPDownloadPannel.h"

#include "app/Download/KPPannelButton.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

namespace {

void pannelReportEvent(const std::string& pv, const std::string& uv, const std::string& text) {
  AnalyticsEvents::kp_eventPV(pv, uv, foundation::Value{{text, text}});
}

}  // namespace

std::shared_ptr<KPDownloadPannel> KPDownloadPannel::create() {
  return initWithFrame({0, 0, ui::Screen::mainScreen().bounds().size.width, kHeight});
}

// createUI() runs after the shared_ptr exists because its tap handlers use weak_from_this(), which
// would still be empty inside the constructor.
std::shared_ptr<KPDownloadPannel> KPDownloadPannel::initWithFrame(const ui::Rect& frame) {
  auto pannel = std::shared_ptr<KPDownloadPannel>(new KPDownloadPannel(frame));
  pannel->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, frame.size.width));
  pannel->createUI();
  return pannel;
}

void KPDownloadPannel::createUI() {
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  // Leaves a 2-point gap for the divider: at width 375 each button is 186.5 wide, the left one
  // ends at 186.5, the right one starts at 188.5 and the divider is centred on 187.5.
  const double half = width / 2 - 1;

  auto allSel = KPPannelButton::buttonWithType(ui::ButtonType::custom);
  allSel->setAccessibilityIdentifier("downloadPannelAllSelect");
  allSel->setFrame({0, 0, half, height});
  allSel->setTitle("全选");
  allSel->setTitle("取消全选", ui::ControlState::selected);
  allSel->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
  allSel->setImage(graphics::Image::named("icon_pannel_down_allsel"));
  allSel->setImage(graphics::Image::named("icon_pannel_down_cancel"), ui::ControlState::selected);
  // Holds the panel weakly: the panel owns the button as a subview, so a strong capture would make
  // a cycle.
  allSel->addTarget(ui::ControlEvents::touchUpInside,
                    foundation::guard(weak_from_this(), [this](ui::Control& control) {
                      selBtnHandler(static_cast<ui::Button&>(control));
                    }));

  auto download = KPPannelButton::buttonWithType(ui::ButtonType::custom);
  download->setAccessibilityIdentifier("downloadPannelStart");
  download->setFrame({width - half, 0, half, height});
  download->setTitle("开始下载");
  download->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"));
  // Greyed is the selected look, not a disabled control, so a grey button still takes taps and the
  // delegate has to cope with a start when nothing is selected.
  download->setTitleColor(UIColorUtilitys::changeColorToRGB("cdcdcd"), ui::ControlState::selected);
  download->setImage(graphics::Image::named("icon_pannel_down_enable"));
  download->setImage(graphics::Image::named("icon_pannel_down_disable"), ui::ControlState::selected);
  download->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this](ui::Control& control) {
                        downBtnHandler(static_cast<ui::Button&>(control));
                      }));
  // A new panel starts greyed, as no chapter is selected yet.
  download->setSelected(true);

  addSubview(allSel);
  addSubview(download);
  _allSelBtn = allSel;
  _downloadBtn = download;

  auto divider = UIViewLineView::createLineViewWithXYHeight(0, 0, height);
  divider->setCenter({width / 2, divider->center().y});
  addSubview(divider);
}

void KPDownloadPannel::refreshDownBtn(bool greyed) {
  if (auto button = downloadBtn()) button->setSelected(greyed);
}

void KPDownloadPannel::refreshAllSelBtn(bool allSelected) {
  if (auto button = allSelBtn()) button->setSelected(allSelected);
}

void KPDownloadPannel::selBtnHandler(ui::Button& button) {
  // Keeps the panel alive until the handler returns, even if the delegate removes it from the
  // screen.
  auto protector = shared_from_this();
  // Only a tap that asks to select everything is reported, not one that cancels. The flag is read
  // before the delegate is called, since the delegate may change it.
  if (!button.isSelected()) {
    pannelReportEvent("event_cartoon_download_checkall_pv", "event_cartoon_download_checkall_uv",
                      "下载选择页_全选按钮");
  }
  if (auto target = delegate()) target->allSelBtnClicked(button);
}

void KPDownloadPannel::downBtnHandler(ui::Button& button) {
  auto protector = shared_from_this();
  // Reported for each tap, greyed or not, and also when the delegate is gone.
  pannelReportEvent("event_cartoon_download_start_pv", "event_cartoon_download_start_uv",
                    "下载选择页_开始下载按钮");
  if (auto target = delegate()) target->downloadBtnCliked(button);
}
