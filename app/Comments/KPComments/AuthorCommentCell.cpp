/*
 * Draws one author comment and, where there is one, the comment it answers. configUI creates the
 * views once; setFrameModel then copies text from the model and positions from the frame model,
 * which has measured them beforehand. Each row is in one of three states: no answered comment, a
 * deleted one, or a visible one. The state is worked out here with the same tests the frame model
 * uses, so the two must change together. A tap on the answered block goes through jumpToController
 * to the owner's callback.
 */
#include "app/Comments/KPComments/AuthorCommentCell.h"

#include <initializer_list>

#include "app/Comments/KPComments/AuthorCommentFrameModel.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentText.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using foundation::Value;

}  // namespace

std::shared_ptr<AuthorCommentCell> AuthorCommentCell::create(std::string reuseIdentifier) {
  std::shared_ptr<AuthorCommentCell> cell(new AuthorCommentCell(std::move(reuseIdentifier)));
  // configUI takes a shared handle on the cell, so it runs after the shared_ptr owns the object
  // and not in the constructor.
  cell->configUI();
  return cell;
}

AuthorCommentCell::AuthorCommentCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, std::move(reuseIdentifier)) {}

void AuthorCommentCell::configUI() {
  // Weak, because the cell owns the block whose tap recogniser captures this; a strong capture
  // would be a cycle.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _headIV = ui::ImageView::create(ui::Rect{});
  _headIV->setClipsToBounds(true);
  // Stays fixed, unlike the frames set per model. With the avatar at 20, 10 and 40 points wide,
  // this 20-point picture overlaps its lower right corner and sticks out by 5. The corner radius
  // of 10 is half its side and makes it a circle.
  _authorSignIV = ui::ImageView::create(ui::Rect{45, 35, 20, 20});
  _authorSignIV->layer()->setCornerRadius(10);
  _authorSignIV->setClipsToBounds(true);
  _authorSignIV->setImage(graphics::Image::named("icon_author"));
  _authorNameLabel = CommentText::makeLabel(12, "000000");
  _createTimeLabel = CommentText::makeLabel(12, "5c5c5c");
  _createTimeLabel->setTextAlignment(graphics::TextAlignment::right);
  _authorContentBtn = ui::Button::create();
  _authorContentBtn->setTitleColor(UIColorUtilitys::changeColorToRGB("5c5c5c"));
  _authorContentBtn->titleLabel()->setFont(graphics::Font::systemFont(14));
  // Zero means no limit on lines, so long comments wrap within the measured height.
  _authorContentBtn->titleLabel()->setNumberOfLines(0);
  // The button only displays the text; with interaction off it does not take touches from the row.
  _authorContentBtn->setUserInteractionEnabled(false);
  _commentView = ui::View::create();
  _commentView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("eeeeee"));
  _commentView->layer()->setCornerRadius(3);
  _commentView->setClipsToBounds(true);
  _commentView->setUserInteractionEnabled(true);
  _commentView->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<AuthorCommentCell>(weakSelf.lock())) self->jumpToController();
  }));
  _userNameLabel = CommentText::makeLabel(14, "5c5c5c");
  _userFloorNumLabel = CommentText::makeLabel(12, "5c5c5c");
  _userFloorNumLabel->setTextAlignment(graphics::TextAlignment::right);
  _userContentLabel = CommentText::makeLabel(14, "5c5c5c");
  _userContentLabel->setNumberOfLines(0);
  _subCommentIV = ui::ImageView::create(ui::Rect{});
  _subCommentIV->setImage(graphics::Image::named("icon_comment_pic"));
  _authorCommentNumLabel = CommentText::makeLabel(14, "5c5c5c");
  _authorFloorNumLabel = CommentText::makeLabel(12, "5c5c5c");
  _authorFloorNumLabel->setTextAlignment(graphics::TextAlignment::right);
  // The reply views are placed in row coordinates, like the block.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _headIV, _authorSignIV, _authorNameLabel, _createTimeLabel, _authorContentBtn, _commentView, _userNameLabel,
           _userFloorNumLabel, _userContentLabel, _subCommentIV, _authorCommentNumLabel, _authorFloorNumLabel}) {
    // The list order is the stacking order: the grey block goes in before the reply labels, which
    // would otherwise be covered by it, and the author sign goes in after the avatar. As siblings
    // of the block, the labels are not hidden along with it.
    contentView()->addSubview(view);
  }
}

// Fills and places the whole row. A null frame model, or one without a model, is stored but leaves
// the views untouched.
void AuthorCommentCell::setFrameModel(std::shared_ptr<AuthorCommentFrameModel> frameModel) {
  _frameModel = std::move(frameModel);
  if (!_frameModel || !_frameModel->model()) return;
  const AuthorCommentFrameModel& f = *_frameModel;
  const AuthorCommentModel& m = *f.model();
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  // All rows share this one key, so the last non-empty avatar wins. A comment without one leaves
  // the stored value alone.
  if (!m.head.empty()) defaults.setString(kAuthorHeadKey, m.head);
  // A comment without an avatar shows the placeholder, never the previous
  // author's picture kept under the key.
  _headIV->setFrame(f.headF);
  UIImageViewWebImageClip::setImageWithURLStr(*_headIV, m.head, graphics::Image::named("icon_mine_avatar"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), f.headF.size);

  _authorNameLabel->setText(m.username);
  _authorNameLabel->setFrame(f.authorNameF);
  _createTimeLabel->setText(NSDateUility::compareDate(foundation::doubleValue(Value(m.creat_at))));
  _createTimeLabel->setTextAlignment(graphics::TextAlignment::left);
  _createTimeLabel->setFrame(f.createTimeF);
  // The frame model measures the text after this same conversion. If only one side changed, the
  // height would no longer fit the text shown.
  _authorContentBtn->setTitle(CommentView::changeUTF8ToString(m.content));
  _authorContentBtn->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  _authorContentBtn->setFrame(f.authorContentF);

  // A mes_id of 0 means nothing is answered. For example, mes_id 57 with is_reply_del 1 gives the
  // deleted notice, and 57 with 0 gives the full reply; is_reply_del has no effect when mes_id is
  // 0.
  const bool answers = foundation::intValue(Value(m.mes_id)) != 0;
  const bool deleted = answers && foundation::intValue(Value(m.is_reply_del)) == 1;
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _commentView, _userNameLabel, _userFloorNumLabel, _userContentLabel, _subCommentIV, _authorCommentNumLabel}) {
    // Set in both directions, since a reused row may have hidden these views for its previous
    // comment.
    view->setHidden(!answers);
  }
  // Only the block and the content label stay visible, the label now carrying the notice. This
  // must follow the loop above, which has just shown all six views.
  if (deleted) {
    _userNameLabel->setHidden(true);
    _userFloorNumLabel->setHidden(true);
    _subCommentIV->setHidden(true);
    _authorCommentNumLabel->setHidden(true);
    _userContentLabel->setText(std::string(AuthorCommentFrameModel::kDeletedNotice));
    _userContentLabel->setFrame(f.userContentF);
    _commentView->setFrame(f.commentViewF);
  } else if (answers) {
    _commentView->setFrame(f.commentViewF);
    _userNameLabel->setText(foundation::stringValue(m.reply_data, "username"));
    _userNameLabel->setFrame(f.userNameF);
    _userFloorNumLabel->setText(foundation::stringValue(m.reply_data, "floor_id") + "#");
    _userFloorNumLabel->setFrame(f.userFloorNumF);
    const std::string raw = foundation::stringValue(m.reply_data, "content");
    // Text that cannot be percent-decoded is shown raw. The frame model measures with the same
    // fallback, so height and text agree.
    _userContentLabel->setText(foundation::text::percentDecode(raw).value_or(raw));
    _userContentLabel->setFrame(f.userContentF);
    // Centres the 10-point icon on the 20-point count line, which starts at the content's bottom.
    // The icon spans x 75 to 85 and the count begins at 91. The content frame must be set first,
    // as it is read here.
    _subCommentIV->setFrame({75, _userContentLabel->frame().maxY() + 5, 10, 10});
    _authorCommentNumLabel->setText(foundation::stringValue(m.reply_data, "reply_count"));
    _authorCommentNumLabel->setFrame(f.authorCommentNumF);
  }
  // This is the floor of the author's own comment, shown in all three states; floor 12 reads
  // "12#".
  _authorFloorNumLabel->setText(m.floor_id + "#");
  _authorFloorNumLabel->setFrame(f.authorFloorNumF);
}

// Reads the model at the time of the tap, so a reused row reports the comment it shows now.
// Without a callback or a model the tap does nothing.
void AuthorCommentCell::jumpToController() {
  if (!jumpToCommentsReplyControllerBlock || !_frameModel || !_frameModel->model()) return;
  const Value& replyData = _frameModel->model()->reply_data;
  jumpToCommentsReplyControllerBlock(foundation::stringValue(replyData, "reply"), foundation::stringValue(replyData, "id"));
}
