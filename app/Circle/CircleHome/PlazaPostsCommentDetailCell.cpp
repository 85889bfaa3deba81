/*
 * Measures and lays out one comment row. The static rowHeight methods give a row's height from the
 * model alone, without a cell, while layoutRow places the views of a cell that already has its
 * model. Both measure the same shown reply text at size 15 and wrap it at the screen width less
 * 22, so a change to one must be made in the other.
 */
#include "app/Circle/CircleHome/PlazaPostsCommentDetailCell.h"

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PostDetailText.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"

std::shared_ptr<PlazaPostsCommentDetailCell> PlazaPostsCommentDetailCell::create(const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<PlazaPostsCommentDetailCell>(new PlazaPostsCommentDetailCell(reuseIdentifier));
  cell->build();
  return cell;
}

// On a screen 375 wide the text wraps at 353; a text 40 high gives 40 + 74 = 114, or 139 with the
// strip.
double PlazaPostsCommentDetailCell::rowHeight(const PlazaPostsDetailCommentModel& model, bool withStrip) {
  const double W = ui::Screen::mainScreen().bounds().width();
  return PostDetailText::bodyHeight(model.shownReplyText(), 15, W - 22) + 74 + (withStrip ? 25 : 0);
}

double PlazaPostsCommentDetailCell::rowHeight(const PlazaPostsDetailCommentModel& model, bool withStrip,
                                              RowHeightCache& kept) {
  const double W = ui::Screen::mainScreen().bounds().width();
  const std::string shown = model.shownReplyText();
  // Only the text height goes through the cache; the strip's 25 is added afterwards, so it never
  // becomes part of a kept value.
  const double text =
      kept.height(model.commentID, shown, W, [&] { return PostDetailText::bodyHeight(shown, 15, W - 22); });
  return text + 74 + (withStrip ? 25 : 0);
}

foundation::Size PlazaPostsCommentDetailCell::calculationWidthWithStr(const std::string& text, double fontSize) {
  const graphics::AttributedString attributed(
      text, graphics::TextAttributes().withFont(graphics::Font::systemFont(fontSize)));
  return graphics::TextLayout::create(attributed, 300)->size();
}

void PlazaPostsCommentDetailCell::build() {
  layoutChildviews();
  setBackgroundColor(graphics::Color::clear());
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_deleteOrReportButton, 10, 8, 20, 20);
}

// The model must be set before this runs, as it is dereferenced at once.
void PlazaPostsCommentDetailCell::layoutRow(double S) {
  const double W = ui::Screen::mainScreen().bounds().width();
  const auto& model = *postDetailModel();
  layoutAuthor(S, calculationWidthWithStr(model.username, 14).width);
  // The old height stays for now, since the final one depends on the text measured below.
  _backView->setFrame({12, 0, W - 24, _backView->frame().height()});
  layoutActionButton(W - 12);
  auto text = PostDetailText::bodyText(model.shownReplyText(), 15, UIColorUtilitys::changeColorToRGB("333333"));
  // A reply that doesn't answer the main comment gets its first two characters in grey.
  if (!model.answersMainComment()) text.setForegroundColor({0, 2}, UIColorUtilitys::changeColorToRGB("999999"));
  const double h = PostDetailText::bodyHeight(text, W - 22);
  _contentLabel->setFrame({_headImageView->frame().x(), _headImageView->frame().maxY() + 12, W - 22, h});
  _contentLabel->setAttributedText(text);
  _backView->setFrame({12, 0, W - 24, _contentLabel->frame().maxY() + 16});
  layoutSeparator();
}
