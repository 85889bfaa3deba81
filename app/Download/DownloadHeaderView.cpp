/*
 * Shows a volume's name with a check button whose look is derived from the model during layout. A
 * tap changes neither the model nor the button here; it is passed to the handler along with the
 * header. Whoever changes the volume's state or the edit state afterwards has to request a layout
 * pass to make it visible.
 */
#include "app/Download/DownloadHeaderView.h"

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/Download/DownloadHeaderModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<DownloadHeaderView> DownloadHeaderView::create(const ui::Rect& frame) {
  auto header = std::shared_ptr<DownloadHeaderView>(new DownloadHeaderView(frame));
  // Runs after construction because createUI calls weak_from_this, which yields an empty pointer
  // until a shared_ptr owns the header.
  header->createUI();
  return header;
}

void DownloadHeaderView::createUI() {
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("dadada"));
  const double width = bounds().size.width;
  auto name = ui::Label::create({18, 0, width - 18, kHeight});
  name->setFont(graphics::Font::boldSystemFont(14));
  name->setTextColor(UIColorUtilitys::changeColorToRGB("999491"));
  addSubview(name);
  _nameLabel = name;

  // The top at 4.5 centres the 23 high button in the 32 high header.
  auto check = ui::Button::create({width - 39, 4.5, 23, 23});
  check->setImage(graphics::Image::named("nv_icon_shuqian_kuang1"));
  check->setImage(graphics::Image::named("nv_icon_shuqian_kuang2"), ui::ControlState::selected);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*check, 5, 10, 5, 30);
  // The callback refers to the header weakly, since the header holds the button through its
  // subviews and a strong reference would form a cycle.
  check->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                     // Keeps the header alive until the handler returns, even if the handler drops
                     // the last other reference to it.
                     auto protector = shared_from_this();
                     if (downloadBtnHandler) downloadBtnHandler(*this);
                   }));
  addSubview(check);
  _downloadBtn = check;
}

void DownloadHeaderView::setHeaderModel(std::shared_ptr<DownloadHeaderModel> model) {
  _headerModel = std::move(model);
  if (auto name = nameLabel()) name->setText(_headerModel && _headerModel->volumeModel ? _headerModel->volumeModel->volumeName : "");
  setNeedsLayout();
}

void DownloadHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  auto check = downloadBtn();
  if (!check || !_headerModel || !_headerModel->volumeModel) return;
  const unsigned state = _headerModel->volumeModel->state;
  // The volume's state outranks the edit state: 1 and 2 show a tick, and 4 removes the button and
  // disables it. Only other states look at the edit state, so state 0 with edit state 1 gives an
  // empty, enabled box.
  if (state == 1 || state == 2) {
    check->setHidden(false);
    check->setEnabled(true);
    check->setSelected(true);
  } else if (state == 4) {
    check->setHidden(true);
    check->setEnabled(false);
  } else {
    check->setEnabled(true);
    if (_headerModel->editState == 2) {
      check->setHidden(false);
      check->setSelected(true);
    } else if (_headerModel->editState == 1) {
      check->setHidden(false);
      check->setSelected(false);
    } else if (_headerModel->editState == 0) {
      check->setHidden(true);
    }
  }
}
