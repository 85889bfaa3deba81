/*
 * Fills and styles a reply row on top of the shared comment row, and turns its taps into select
 * types for a delegate. Setup restyles the base class's views once; after that each model passed
 * to setItemData fills the labels, recolours the prepared text and lays the row out. Button, text
 * and highlight taps all meet in tellDelegate, which adds the id of the current model. A row
 * without a model or a living delegate therefore reports nothing.
 */
#include "app/Comments/TMComments/TMCommentsDetailCell.h"

#include "app/Comments/TMComments/TMCommentsDetailModel.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TapGestureRecognizer.h"

// Setup runs after the shared pointer owns the cell, not in the constructor, because it asks for
// sharedView() and is virtual.
std::shared_ptr<TMCommentsDetailCell> TMCommentsDetailCell::initWithStyle(std::string reuseIdentifier) {
  std::shared_ptr<TMCommentsDetailCell> cell(new TMCommentsDetailCell(std::move(reuseIdentifier)));
  cell->setup();
  return cell;
}

void TMCommentsDetailCell::setup() {
  TMCommentsListBaseCell::setup();
  const graphics::Color background = UIColorUtilitys::changeColorToRGB("f3f3f3");
  setBackgroundColor(background);
  // Paints every subview first; the loop below then clears the listed ones. In the reverse order
  // the grey would cover the clear backgrounds again.
  for (const auto& view : contentView()->subviews()) view->setBackgroundColor(background);
  for (const auto& view : {std::static_pointer_cast<ui::View>(_views.nameLabel),
                           std::static_pointer_cast<ui::View>(_views.timeLabel),
                           std::static_pointer_cast<ui::View>(_views.contentLabel),
                           std::static_pointer_cast<ui::View>(_views.reportOrDeleteBtn),
                           std::static_pointer_cast<ui::View>(_views.headImageView),
                           std::static_pointer_cast<ui::View>(_views.appellationLabel),
                           std::static_pointer_cast<ui::View>(_views.levelImageView)}) {
    view->setBackgroundColor(graphics::Color::clear());
  }
  _views.lineView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  _views.commentNumBtn->setHidden(true);
  _views.praiseBtn->setHidden(true);
  _views.fromLabel->setHidden(true);
  // The recognizer belongs to a label inside this cell, so a strong capture would make a cycle and
  // the cell would never be freed.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _views.contentLabel->setUserInteractionEnabled(true);
  _views.contentLabel->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<TMCommentsDetailCell>(weakSelf.lock())) self->replyTap();
  }));
}

// Hides the base method instead of overriding it: a call through the base class name gives the
// height without the 22 taken off.
double TMCommentsDetailCell::heightForCellMainStr(const std::string& mainStr, double maxWidth) {
  return TMCommentsListBaseCell::heightForCellMainStr(mainStr, maxWidth) - 22;
}

void TMCommentsDetailCell::setItemData(std::shared_ptr<TMCommentsDetailModel> itemData) {
  // A null model leaves the row showing what it had before.
  if (!itemData) return;
  // Must come before the move below, which empties the parameter; later lines read the model
  // through _itemData.
  configFaceObjectWithDataModel(*itemData);
  _itemData = std::move(itemData);
  const TMCommentsDetailModel& item = *_itemData;
  _views.showPerson({item.userid, item.username, item.head,
                     NSDateUility::commentDetailDateWithTimestamp(foundation::Value(item.creat_at)), item.top_index,
                     item.ID, item.user_lv_title, item.user_title});
  layoutCommentViews();
  if (const auto& object = mainCommentCacheObject()) {
    // The whole text gets the lighter grey first, since doing it after the name would wipe out the
    // name's darker colour.
    TMCommentRowViews::colourText(*object, "666666", false);
    if (!item.target_username.empty()) {
      const std::string& text = object->attr.string();
      const std::size_t byte = text.find(item.target_username);
      if (byte != std::string::npos) {
        // find() counts UTF-8 bytes, but the colour range counts UTF-16 units. In "对 小明 说：hi" the
        // name starts at byte 4 and is 6 bytes long, which becomes start 2 and length 2. Only the
        // first match is darkened.
        const std::size_t start = foundation::text::utf16Index(text, byte);
        const std::size_t length = foundation::text::utf16Length(item.target_username);
        object->attr.setForegroundColor({start, length}, UIColorUtilitys::changeColorToRGB("333333"));
      }
    }
    _views.showText(*object, item.maxWidth());
  }
  layoutCommentViews();
}

// A selected button means delete, an unselected one report. Reporting from here needs a user id of
// at least 1, otherwise the login page opens and the delegate hears nothing.
void TMCommentsDetailCell::reportOrDeleteBtnClick() {
  if (!_views.reportOrDeleteBtn->isSelected()) {
    if (TMCommentRowViews::integerValue(UserManager::userid()) < 1) {
      pushLogin();
      return;
    }
    tellDelegate(kSelectReport);
    return;
  }
  tellDelegate(kSelectDelete);
}

void TMCommentsDetailCell::replyTap() { tellDelegate(kSelectReply); }

void TMCommentsDetailCell::textViewDidTapHighlight(const std::string& tappedText) {
  if (tappedText == "举报") {
    tellDelegate(kSelectReport);
  } else if (tappedText == "删除") {
    tellDelegate(kSelectDelete);
  } else {
    tellDelegate(kSelectReply);
  }
}

void TMCommentsDetailCell::tellDelegate(unsigned long selectType) {
  auto delegate = _delegate.lock();
  if (!delegate || !_itemData) return;
  // Keeps the cell alive during the call, as the delegate may reload the table or remove this row
  // in response.
  auto protector = sharedView();
  delegate->didSelectAtSelectType(selectType, _itemData->ID);
}
