/*
 * Fills a comment row made of a header, a body block and one delete or report button.
 * layoutWithDictionary() loads the data for the given list mode and records in _bodyPlace where
 * the block belongs; layoutSubviews() later turns that into a frame once the header has settled.
 * The button's payload is prepared with the data and sent unchanged as a router event when tapped.
 */
#include "app/Comments/KPComments/CommentsCell.h"

#include "app/Comments/KPComments/CommentsBodyView.h"
#include "app/Comments/KPComments/CommentsHeaderView.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIResponderRouter.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/CommentKit/CustemFaceLabel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using foundation::Value;

std::shared_ptr<CommentsCell> CommentsCell::initWithStyle(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<CommentsCell> cell(new CommentsCell(style, std::move(reuseIdentifier)));
  // Kept out of the constructor because weak_from_this() is empty until a shared_ptr owns the
  // cell, and the button's handler depends on it.
  cell->makeSubviews();
  return cell;
}

CommentsCell::CommentsCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), _userId(UserManager::userid()) {}

void CommentsCell::makeSubviews() {
  _headerView = CommentsHeaderView::initWithModel(Value());
  _bodyView = CommentsBodyView::initWithModel(Value());
  _operateBtn = ui::Button::create(ui::ButtonType::custom);
  _operateBtn->setTitleColor(graphics::Color::white(1.0 / 3));
  _operateBtn->setImage(graphics::Image::named("icon_comment_delete"));
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_operateBtn, 20, 30, 5, 30);
  _operateBtn->addTarget(ui::ControlEvents::touchUpInside,
                         foundation::guard(weak_from_this(), [this](ui::Control&) { handleOpreate(); }));
  contentView()->addSubview(_headerView);
  contentView()->addSubview(_bodyView);
  contentView()->addSubview(_operateBtn);
  // The header is later stretched over the whole row, so the button has to stay in front of it to
  // be tapped.
  contentView()->bringSubviewToFront(_operateBtn);
}

void CommentsCell::setOperation(const std::string& type, const Value& comment, const char* picture) {
  // Built anew each time, so the user id from an earlier delete payload does not linger when the
  // cell becomes a report row.
  _contentDic = Value{{"commentid", foundation::stringValue(comment, "id")}, {"type", type}};
  _operateBtn->setAccessibilityIdentifier("commentOperateButton." + foundation::stringValue(comment, "id"));
  if (type == "delete") _contentDic["userid"] = _userId;
  _operateBtn->setImage(graphics::Image::named(picture));
}

void CommentsCell::layoutWithDictionary(const Value& comment, int cellType) {
  // Undoes the hiding that an earlier row without an answered comment may have left on this reused
  // cell.
  _bodyView->setHidden(false);
  const bool own = foundation::stringValue(comment, "userid") == _userId;
  if (cellType == kAllCommentsType) {
    if (own) {
      setOperation("delete", comment, "icon_comment_delete");
    } else {
      setOperation("jubao", comment, "icon_comment_jubao");
    }
    _bodyView->refresViewWithModel(comment, cellType);
    _headerView->refresViewWithModel(comment);
    _headerView->replay()->setHidden(true);
    _bodyView->floors()->setHidden(true);
    _bodyPlace = BodyPlace::belowTime;
  } else if (cellType == kAuthorZoneType) {
    if (own) {
      setOperation("delete", comment, "icon_comment_delete");
      _operateBtn->setHidden(false);
    } else {
      // No operation is set in this branch, so the payload may still belong to an earlier row;
      // hiding the button keeps it from being sent.
      _operateBtn->setHidden(true);
    }
    const Value* answered = foundation::find(comment, "reply_data");
    // A missing key and an explicit null both mean there is no answered comment, and the block is
    // then hidden and left unplaced.
    if (answered && !answered->is_null()) {
      _bodyView->refresViewWithModel(*answered, cellType);
      _bodyPlace = BodyPlace::belowText;
    } else {
      _bodyView->setHidden(true);
      _bodyPlace = BodyPlace::none;
    }
    _headerView->refresViewWithModel(comment);
    _headerView->replay()->setHidden(false);
  }
  layoutviews();
  setNeedsLayout();
}

void CommentsCell::layoutviews() {
  // The header spans the row; its subviews sit where its constraints put them.
  const ui::Rect content = contentView()->bounds();
  _headerView->setFrame({0, 0, content.width(), content.height()});
  // The header's constraints must be resolved first, because the next line copies the frame of the
  // header's own button.
  _headerView->layoutIfNeeded();
  // Can be copied without conversion because the header sits at the content view's origin.
  _operateBtn->setFrame(_headerView->oprateBtn()->frame());
  contentView()->bringSubviewToFront(_operateBtn);
}

void CommentsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  layoutviews();
  const ui::Rect content = contentView()->bounds();
  ui::Rect anchor;
  double gap = 0;
  if (_bodyPlace == BodyPlace::belowTime) {
    anchor = _headerView->time()->frame();
    gap = 4;
  } else if (_bodyPlace == BodyPlace::belowText) {
    anchor = _headerView->replay()->frame();
    gap = 5;
  } else {
    // Without an anchor the block is hidden, so its old frame does no harm.
    return;
  }
  const double top = anchor.maxY() + gap;
  // With the time label starting at x 60 and ending at y 50 in a 375 by 120 row, the block gets
  // top 54, width 375 - 6 - 60 = 309 and height 66.
  _bodyView->setFrame({anchor.minX(), top, content.width() - 6 - anchor.minX(), content.height() - top});
  _bodyView->layoutIfNeeded();
}

void CommentsCell::handleOpreate() { UIResponderRouter::sendRouterEvent(*_operateBtn, kOperateEvent, _contentDic); }
