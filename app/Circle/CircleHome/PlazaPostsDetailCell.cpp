/*
 * Builds the row's views once, in create, and places them afresh from the current model each time
 * layoutRow runs. rowHeight works out a height without a cell, so its font size, text width and
 * fixed parts have to move together with layoutRow. Two notification observers keep the reply
 * count current: each compares the id in the note with that of the model shown now, changes model
 * and label together, and has layoutReplyCount place the count again.
 */
#include "app/Circle/CircleHome/PlazaPostsDetailCell.h"

#include <algorithm>

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PostDetailText.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/RowHeightCache.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

graphics::Color commentCellHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

}  // namespace

// Construction takes two steps because build calls weak_from_this, which yields an empty pointer
// until a shared_ptr owns the cell. Calling build from the constructor would leave the avatar tap
// without a cell to reach.
std::shared_ptr<PlazaPostsDetailCell> PlazaPostsDetailCell::create(const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<PlazaPostsDetailCell>(new PlazaPostsDetailCell(reuseIdentifier));
  cell->build();
  return cell;
}

// Of the fixed part, 39 points lie below the text in layoutRow: a gap of 12, the floor label's 11
// and a margin of 16. The strip adds 25. A text 36 points high thus gives 133 without the strip
// and 158 with it.
double PlazaPostsDetailCell::rowHeight(const std::string& content, bool withStrip) {
  const double W = ui::Screen::mainScreen().bounds().width();
  return PostDetailText::bodyHeight(content, 15, W - 20) + (withStrip ? 122 : 97);
}

double PlazaPostsDetailCell::rowHeight(const std::string& commentID, const std::string& content, bool withStrip,
                                       RowHeightCache& kept) {
  const double W = ui::Screen::mainScreen().bounds().width();
  // The cache is given the full width W while the text is measured at W - 20. That works because
  // the second follows from the first, so a change of screen width still shows as a change of key.
  // The fixed part is added outside the cache, so the strip can come or go without a new
  // measurement.
  const double text =
      kept.height(commentID, content, W, [&] { return PostDetailText::bodyHeight(content, 15, W - 20); });
  return text + (withStrip ? 122 : 97);
}

// layoutChildviews has to come first: the lines after it use the avatar, the back view and the
// action button, none of which is made here.
void PlazaPostsDetailCell::build() {
  layoutChildviews();
  contentView()->setBackgroundColor(graphics::Color::whiteColor());
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_deleteOrReportButton, 10, 8, 10, 20);
  _headImageView->setUserInteractionEnabled(true);
  _headImageView->addGestureRecognizer(
      ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        // The strong reference keeps the cell alive until the block returns, even if the block
        // drops the last other owner. The model is read at the time of the tap, so a reused cell
        // reports the author it shows now.
        auto protector = shared_from_this();
        if (postDetailModel() && tapCommentAvatarBlock) tapCommentAvatarBlock(postDetailModel()->userid);
      })));
  _floorLabel = ui::Label::create();
  _floorLabel->setFont(graphics::Font::systemFont(9));
  _floorLabel->setTextColor(commentCellHex("999999"));
  _backView->addSubview(_floorLabel);
  _commentCountLabel = ui::Label::create();
  _commentCountLabel->setAccessibilityIdentifier("commentReplyCount");
  _commentCountLabel->setFont(graphics::Font::systemFont(9));
  _commentCountLabel->setTextColor(commentCellHex("999999"));
  _commentCountLabel->setTextAlignment(graphics::TextAlignment::center);
  _backView->addSubview(_commentCountLabel);
  _commentButton = ui::ImageView::create();
  _commentButton->setImage(graphics::Image::named("icon_circleDetail_comment"));
  _backView->addSubview(_commentButton);

  auto& center = foundation::NotificationCenter::defaultCenter();
  // The observer captures a bare this, so it relies on the subscription member to end with the
  // cell.
  _writeReplySubscription = center.addObserver(kWriteReplyNotification, [this](const auto& note) {
    const Value* object = note.template objectAs<Value>();
    auto model = postDetailModel();
    // The note may concern a comment in another row. Without this id check each listening cell
    // would take over the count.
    if (!object || !model || foundation::stringValue(*object, "mid") != model->commentID) return;
    model->reply_count = foundation::stringValue(*object, "reply_count");
    _commentCountLabel->setText(model->reply_count);
    layoutReplyCount();
  });
  _deleteReplySubscription = center.addObserver(kDeleteReplyNotification, [this](const auto& note) {
    const Value* object = note.template objectAs<Value>();
    auto model = postDetailModel();
    if (!object || !model || foundation::stringValue(*object, "mainCommentId") != model->commentID) return;
    // A count already at 0 stays there instead of turning into -1; "3" becomes 2. The cast to long
    // long below makes the model's text "2" rather than "2.000000".
    const double n = std::max<double>(0, static_cast<double>(PostDetailText::countValue(model->reply_count)) - 1);
    _commentCountLabel->setText(PostDetailText::countText(n));
    model->reply_count = std::to_string(static_cast<long long>(n));
    layoutReplyCount();
  });
}

// Runs from top to bottom, each frame starting from the one above it. The model must be set
// beforehand, since it is dereferenced without a check.
void PlazaPostsDetailCell::layoutRow(double S) {
  const double W = ui::Screen::mainScreen().bounds().width();
  const auto& model = *postDetailModel();
  layoutAuthor(S, W - 210);
  // The width is set here, with the old height, because layoutReplyCount aligns to the right edge
  // of this view. The height follows at the end, once the floor label has its place.
  _backView->setFrame({12, 0, W - 24, _backView->frame().height()});
  layoutActionButton(W - 12);
  const auto text = PostDetailText::bodyText(model.content, 15, commentCellHex("333333"));
  const double h = PostDetailText::bodyHeight(text, W - 20);
  _contentLabel->setFrame({_headImageView->frame().x(), _headImageView->frame().maxY() + 12, W - 20, h});
  _contentLabel->setAttributedText(text);
  _floorLabel->setText(model.floor_id + "楼");
  _floorLabel->setFrame({_headImageView->frame().x(), _contentLabel->frame().maxY() + 12, 50, 11});
  _commentCountLabel->setText(model.reply_count);
  layoutReplyCount();
  _backView->setFrame({12, 0, W - 24, _floorLabel->frame().maxY() + 16});
  layoutSeparator();
}

// Needs the back view's width and the floor label's frame to be set. With W at 375 the back view
// is 351 wide, so a count 10 wide starts at 341 and its icon at 341 - 8 - 15 = 318. Both are
// centred on the floor label's middle line.
void PlazaPostsDetailCell::layoutReplyCount() {
  _commentCountLabel->sizeToFit();
  const double width = _commentCountLabel->frame().width();
  const double height = _commentCountLabel->frame().height();
  const double centerY = _floorLabel->frame().midY();
  _commentCountLabel->setFrame({_backView->frame().width() - width, centerY - height / 2, width, height});
  _commentButton->setFrame({_commentCountLabel->frame().x() - 8 - 15, centerY - 7.5, 15, 15});
}
