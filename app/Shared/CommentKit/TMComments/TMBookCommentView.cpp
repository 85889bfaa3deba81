/*
 * Draws the comment block of a page in one of four states: loading, failed, empty or a list of
 * rows. Each state starts by removing the subviews of the one before, so the show operations can
 * be called in any order. The failed, empty and list states stack their views from the top down,
 * derive the block's height from the lowest one and then report it to the delegate. Taps go to the
 * delegate, which is held weakly and looked up at the moment of the tap, so without a delegate
 * they do nothing.
 */
#include "app/Shared/CommentKit/TMComments/TMBookCommentView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/CommentKit/TMComments/TMCommentAuthorCell.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<TMBookCommentView> TMBookCommentView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<TMBookCommentView> view(new TMBookCommentView(frame));
  view->setBackgroundColor(graphics::Color::whiteColor());
  return view;
}

// Huds are hidden before the subviews go. The loop walks a copy of the subview list, because each
// removal changes the list itself.
void TMBookCommentView::clearForState() {
  auto self = sharedView();
  ui::ProgressHUD::hideAllHUDsForView(self, true);
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(subviews())) subview->removeFromSuperview();
}

// The frame is set before the delegate is told, so a delegate that reads the block's frame in
// adjustHeight sees the new height.
void TMBookCommentView::setHeightAndAdjust(double height) {
  ui::Rect frame = this->frame();
  frame.size.height = height;
  setFrame(frame);
  if (auto delegate = _delegate.lock()) delegate->adjustHeight();
}

// Unlike the other states this one leaves the height as it is and does not call adjustHeight, so
// the block keeps its size while loading.
void TMBookCommentView::startHud() {
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(subviews())) subview->removeFromSuperview();
  auto hud = ui::ProgressHUD::create(sharedView());
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setYOffset(kHudYOffset);
  addSubview(hud);
  hud->show(true);
}

std::shared_ptr<ui::View> TMBookCommentView::addStatePicture(const std::string& name) {
  auto picture = ui::ImageView::create(graphics::Image::named(name));
  // Centred across the block with its bottom edge at 184; in a block 375 wide, x is 119.5.
  picture->setFrame({(bounds().width() - 136) / 2, 64, 136, 120});
  addSubview(picture);
  return picture;
}

std::shared_ptr<ui::Label> TMBookCommentView::addStateLabel(const std::string& text, const ui::View& below) {
  auto label = ui::Label::create();
  label->setText(text);
  label->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  label->setFont(graphics::Font::systemFont(13));
  label->sizeToFit();
  // The centre is worked out from the label's own height, so sizeToFit has to run first. The text
  // then starts 15 below the picture: under a picture ending at 184, a label 16 high spans 199 to
  // 215.
  label->setCenter({below.frame().midX(), below.frame().maxY() + 15 + label->frame().height() / 2});
  addSubview(label);
  return label;
}

void TMBookCommentView::showFailueView() {
  clearForState();
  auto picture = addStatePicture("bg_TM_comment_loadFailue");
  picture->setUserInteractionEnabled(true);
  picture->setAccessibilityIdentifier("commentsLoadFailure");
  // The block owns the picture and so its recognizer; a strong pointer in the handler would close
  // a cycle and keep the block alive.
  std::weak_ptr<TMBookCommentView> weakSelf = std::static_pointer_cast<TMBookCommentView>(sharedView());
  picture->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    auto self = weakSelf.lock();
    if (auto delegate = self ? self->delegate() : nullptr) delegate->clickedReloadCommentBtn();
  }));
  auto label = addStateLabel("请点击图片重新进行加载", *picture);
  setHeightAndAdjust(label->frame().maxY() + 20);
}

void TMBookCommentView::showNoCommentView() {
  clearForState();
  auto picture = addStatePicture("bg_TM_no_comment");
  auto label = addStateLabel("这里空空的~快去组成评论吧", *picture);
  auto button = moreBtnWihtText("进入评论列表");
  ui::Rect frame = button->frame();
  // The button is the block's width less 20, so centring it leaves 10 on each side.
  frame.origin = {(bounds().width() - frame.width()) / 2, label->frame().maxY() + 15};
  button->setFrame(frame);
  addSubview(button);
  setHeightAndAdjust(frame.maxY() + 20);
}

std::shared_ptr<ui::Button> TMBookCommentView::moreBtnWihtText(const std::string& text) {
  auto button = ui::Button::create(ui::Rect{0, 0, bounds().width() - 20, 40});
  button->setTitle(text);
  button->setTitleColor(graphics::Color::black());
  button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  button->titleLabel()->setFont(graphics::Font::systemFont(14));
  button->layer()->setCornerRadius(3);
  button->setClipsToBounds(true);
  button->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("d8d7cd"));
  // One device pixel: at a scale of 3 this is a third of a point.
  button->layer()->setBorderWidth(1 / ui::Screen::mainScreen().scale());
  std::weak_ptr<TMBookCommentView> weakSelf = std::static_pointer_cast<TMBookCommentView>(sharedView());
  button->onClick = [weakSelf](ui::Control&) {
    auto self = weakSelf.lock();
    if (auto delegate = self ? self->delegate() : nullptr) delegate->clickedMoreBtn();
  };
  return button;
}

// Builds a row for each model in order. The variable last holds the lowest view placed so far,
// which the next row, or the see-more button, is placed against. The two counts are only printed
// in button titles and do not affect how many rows appear.
void TMBookCommentView::showCommentListViewsWithCommentModels(
    const std::vector<std::shared_ptr<TMCommentModel>>& models, long moreCommentCount, long authorMoreCount) {
  clearForState();
  const double width = bounds().width();
  std::weak_ptr<TMBookCommentView> weakSelf = std::static_pointer_cast<TMBookCommentView>(sharedView());
  auto report = [weakSelf](const std::string& commentid) {
    auto self = weakSelf.lock();
    if (auto delegate = self ? self->delegate() : nullptr) delegate->clickedReportBtn(commentid);
  };
  auto remove = [weakSelf](const std::string& commentid) {
    auto self = weakSelf.lock();
    if (auto delegate = self ? self->delegate() : nullptr) delegate->clickedDeleteCommentBtn(commentid);
  };
  std::shared_ptr<ui::View> last;
  bool lastIsAuthorButton = false;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const auto& model = models[i];
    // Any user_type other than zero gets the author row, whose height also takes in the quoted
    // reply.
    const bool authorRow = foundation::intValue(foundation::Value(model->user_type)) != 0;
    std::shared_ptr<TMCommentsListBaseCell> row;
    double height = 0;
    if (authorRow) {
      auto cell = TMCommentAuthorCell::initWithStyle("noReuseIdentifier");
      height = TMCommentAuthorCell::heightForCellMainStr(model->mainCommentStr(), model->maxWidth(),
                                                         model->replyCommentStr(), model->replyMaxWidth().value_or(0));
      row = cell;
    } else {
      auto cell = TMCommentsListCell::initWithStyle("noReuseIdentifier");
      height = TMCommentsListCell::heightForCellMainStr(model->mainCommentStr(), model->maxWidth());
      row = cell;
    }
    // The frame comes before the model because the author row lays itself out inside setDataModel
    // and reads its own width there. The y position is a placeholder, set further down.
    row->setFrame({0, 0, width, height});
    row->setDataModel(model);
    row->setClipsToBounds(true);
    row->setDeleteBlock(remove);
    row->setReportBlock(report);
    // The handler holds the model itself, so the tap reports this row's comment whatever happens
    // to the caller's vector.
    row->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf, model](ui::GestureRecognizer&) {
      auto self = weakSelf.lock();
      if (auto delegate = self ? self->delegate() : nullptr) delegate->clickedCommentCell(model);
    }));
    addSubview(row);
    ui::Rect frame = row->frame();
    if (!last) {
      frame.origin.y = 0;
      if (authorRow) {
        // The first author row grows by 9 to make room for the zone button, which is 15 high and
        // centred on the row's bottom edge. A row 115 high becomes 124, and the button spans 116.5
        // to 131.5. The button then counts as the last view, so with no further rows the see-more
        // button is placed from 131.5.
        frame.size.height += kAuthorRowExtra;
        row->setFrame(frame);
        auto zone = ui::Button::create(ui::ButtonType::custom);
        zone->setBackgroundColor(graphics::Color::whiteColor());
        zone->titleLabel()->setFont(graphics::Font::systemFont(12));
        zone->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
        zone->setTitle(foundation::StringFormat::format("进入作者专区(%ld) >>", {authorMoreCount}));
        zone->sizeToFit();
        ui::Rect zoneFrame = zone->frame();
        zoneFrame.size = {zoneFrame.width() + 32, 15};
        zone->setFrame(zoneFrame);
        zone->setCenter({frame.midX(), frame.maxY()});
        zone->onClick = [weakSelf](ui::Control&) {
          auto self = weakSelf.lock();
          if (auto delegate = self ? self->delegate() : nullptr) delegate->clickedAuthorDivisionBtn();
        };
        addSubview(zone);
        last = zone;
        lastIsAuthorButton = true;
      } else {
        row->setFrame(frame);
        last = row;
      }
    } else if (lastIsAuthorButton) {
      // The button's middle is the bottom edge of the author row, so the two rows meet without a
      // gap. This row was added later and would cover the lower half of the button, hence the move
      // to the front.
      frame.origin.y = last->frame().midY();
      row->setFrame(frame);
      bringSubviewToFront(last);
      last = row;
      lastIsAuthorButton = false;
    } else {
      frame.origin.y = last->frame().maxY();
      row->setFrame(frame);
      last = row;
    }
    if (i == 0) {
      // No separator is wanted above the top row; lineView may be null, so it is tested.
      if (auto line = row->lineView()) line->setHidden(true);
    }
  }
  auto more = moreBtnWihtText(foundation::StringFormat::format("查看更多评论(%ld)", {moreCommentCount}));
  ui::Rect moreFrame = more->frame();
  // With no models there is no last view, so the button starts at 15, ends at 55 and the block
  // becomes 75 high.
  moreFrame.origin = {(width - moreFrame.width()) / 2, (last ? last->frame().maxY() : 0) + 15};
  more->setFrame(moreFrame);
  addSubview(more);
  setHeightAndAdjust(moreFrame.maxY() + 20);
}
