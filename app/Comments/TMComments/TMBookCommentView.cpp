/*
 * Fills a block of comments with one of four states: a spinner, a failure text with a reload
 * button, an empty text, or up to three comment rows with two buttons below. Each state is built
 * from nothing: the old subviews go, new ones are added, and setHeightAndReport sets the height
 * and tells the delegate. Taps change nothing here; they are passed to the delegate, which is held
 * weakly and may be gone.
 */
#include "app/Comments/TMComments/TMBookCommentView.h"

#include "app/Comments/KPComments/CommentText.h"
#include "app/Comments/TMComments/TMCommentModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/SelectFaceString.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<TMBookCommentView> TMBookCommentView::initWithFrame(const ui::Rect& frame) {
  std::shared_ptr<TMBookCommentView> view(new TMBookCommentView(frame));
  view->setBackgroundColor(graphics::Color::whiteColor());
  return view;
}

void TMBookCommentView::startHud() {
  // Loops over a copy, because removeFromSuperview changes the view's own list of subviews.
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(subviews())) subview->removeFromSuperview();
  auto spinner = ui::ActivityIndicator::create();
  // Centred on kStateHeight and not on the current height, which still belongs to the previous
  // state until the last line.
  spinner->setCenter({bounds().width() / 2, kStateHeight / 2});
  spinner->startAnimating();
  addSubview(spinner);
  setHeightAndReport(kStateHeight);
}

void TMBookCommentView::showFailueView() { showStateText("评论加载失败", true); }

void TMBookCommentView::showNoCommentView() { showStateText("这里空空的~快去组成评论吧", false); }

void TMBookCommentView::showStateText(const std::string& text, bool withReload) {
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(subviews())) subview->removeFromSuperview();
  auto label = CommentText::makeLabel(13, "666666");
  label->setFrame({10, 30, bounds().width() - 20, 20});
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setText(text);
  addSubview(label);
  if (withReload) {
    // Centred by its fixed width: a view 320 wide puts the button at x = 100. makeButton has
    // already added it to the view.
    auto reload = makeButton("重新加载", {(bounds().width() - 120) / 2, 65, 120, 34});
    // The view owns the button, so a strong reference in onClick would keep both alive forever.
    std::weak_ptr<ui::View> weakSelf = sharedView();
    reload->onClick = [weakSelf](ui::Control&) {
      auto self = std::static_pointer_cast<TMBookCommentView>(weakSelf.lock());
      if (auto delegate = self ? self->delegate() : nullptr) delegate->clickedReloadCommentBtn();
    };
  }
  setHeightAndReport(kStateHeight);
}

void TMBookCommentView::showCommentListViewsWithCommentModels(
    const std::vector<std::shared_ptr<TMCommentModel>>& models, long moreCommentCount, long authorMoreCount) {
  for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(subviews())) subview->removeFromSuperview();
  const double width = bounds().width();
  auto self = std::static_pointer_cast<TMBookCommentView>(sharedView());
  std::weak_ptr<TMBookCommentView> weakSelf = self;
  double y = 0;
  // Shows the first three models at most; five models still give three rows.
  for (std::size_t i = 0; i < models.size() && i < 3; ++i) {
    const auto& model = models[i];
    // Measured on the displayed text and on the width left after the inset. The row's frame and
    // the step of y both use this height, so the rows meet without gaps.
    const double textHeight = SelectFaceString::getHeightByCommentStr(CommentText::displayedText(model->content),
                                                                      width - CommentView::kTextInset);
    auto row = CommentView::create({0, y, width, textHeight + CommentView::kFixedHeight});
    row->setRow(static_cast<long>(i));
    row->setDelegate(std::weak_ptr<CommentViewDelegate>(self));
    row->setModel(model);
    // The model is captured with the row, so a tap reports the comment it was built from.
    row->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf, model](ui::GestureRecognizer&) {
      auto owner = weakSelf.lock();
      if (auto delegate = owner ? owner->delegate() : nullptr) delegate->clickedCommentCell(model);
    }));
    addSubview(row);
    y += textHeight + CommentView::kFixedHeight;
  }
  // Two equal buttons with 10 at each side and between them: a width of 320 gives 145 each, at x =
  // 10 and x = 165.
  const double buttonWidth = (width - 30) / 2;
  auto more = makeButton(foundation::StringFormat::format("查看更多评论 (%ld)", {moreCommentCount}),
                         {10, y + 12, buttonWidth, 36});
  more->onClick = [weakSelf](ui::Control&) {
    auto owner = weakSelf.lock();
    if (auto delegate = owner ? owner->delegate() : nullptr) delegate->clickedMoreBtn();
  };
  auto author = makeButton(foundation::StringFormat::format("作者专区 (%ld)", {authorMoreCount}),
                           {20 + buttonWidth, y + 12, buttonWidth, 36});
  author->onClick = [weakSelf](ui::Control&) {
    auto owner = weakSelf.lock();
    if (auto delegate = owner ? owner->delegate() : nullptr) delegate->clickedAuthorDivisionBtn();
  };
  // y is the bottom of the last row. Without models it is 0, and the height is the button area
  // alone.
  setHeightAndReport(y + kButtonAreaHeight);
}

void TMBookCommentView::commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) {
  auto delegate = _delegate.lock();
  if (!delegate) return;
  // Type 0 means delete; every other value is passed on as a report.
  if (type == 0) {
    delegate->clickedDeleteCommentBtn(commentid);
  } else {
    delegate->clickedReportBtn(commentid);
  }
}

std::shared_ptr<ui::Button> TMBookCommentView::makeButton(const std::string& title, const ui::Rect& frame) {
  auto button = ui::Button::create(frame);
  button->setTitle(title);
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("1e1e1e"));
  button->titleLabel()->setFont(graphics::Font::systemFont(14));
  button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f5f5f5"));
  button->layer()->setBorderWidth(0.5);
  button->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("d8d7cd"));
  button->layer()->setCornerRadius(3);
  // The button joins the view here, so callers must clear the old subviews first.
  addSubview(button);
  return button;
}

void TMBookCommentView::setHeightAndReport(double height) {
  ui::Rect frame = this->frame();
  frame.size.height = height;
  setFrame(frame);
  // Comes after setFrame, so the delegate can read the new height from the view.
  if (auto delegate = _delegate.lock()) delegate->adjustHeight();
}
