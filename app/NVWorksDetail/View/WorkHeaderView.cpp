/*
 * Displays one comment floor by copying ready-made frames from a frame model onto subviews that
 * are built once. Apart from the pictures, which are made anew on every call, setting a frame
 * model only moves and refills existing views. Positions therefore belong to the frame model, and
 * a layout change has to be made there. As with the other emoticon texts, the cached text object
 * is flagged in use while shown and released when it is replaced or the view goes away.
 */
#include "app/NVWorksDetail/View/WorkHeaderView.h"
#include "app/NVWorksDetail/WorkDetailLook.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/FL_Button.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TapGestureRecognizer.h"

using workdetail::hex;
using workdetail::screenWidth;

namespace {

// Makes a counter that is for display: it takes no touches itself. The title is a placeholder
// until setFrameModel writes the real number.
std::shared_ptr<FL_Button> countButton(const char* image, int tag) {
  auto button = FL_Button::fl_shareButton();
  button->setStatus(1);
  button->setTag(tag);
  button->setImage(graphics::Image::named(image));
  button->titleLabel()->setFont(graphics::Font::systemFont(13));
  button->setTitleColor(hex("c7c7c7"));
  button->setTitle("999+");
  button->setUserInteractionEnabled(false);
  return button;
}

}  // namespace

std::shared_ptr<WorkHeaderView> WorkHeaderView::initWithFrame(const ui::Rect& frame) {
  // The shared_ptr has to exist before the picture handlers are made, because they rely on
  // weak_from_this().
  auto view = std::shared_ptr<WorkHeaderView>(new WorkHeaderView(frame));
  view->build();
  return view;
}

WorkHeaderView::~WorkHeaderView() {
  if (_textObject) _textObject->setIsUsing(false);
}

void WorkHeaderView::build() {
  _bigView = ui::View::create();
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bigView);
  _headerIV = LevelHeaderView::create();
  _bigView->addSubview(_headerIV);
  _nikeNameLabel = workdetail::addLabel(*_bigView, 14, "6c6b6b");
  _nikeNameLabel->setNumberOfLines(0);
  _floorLabel = ui::Label::create();
  // The mark's text and colours are fixed here; later calls change just its frame and whether it
  // is hidden.
  _floorLabel->setText(WorkFloorFrameModel::kOwnerMark);
  _floorLabel->setFont(graphics::Font::systemFont(12));
  _floorLabel->setTextColor(graphics::Color::whiteColor());
  _floorLabel->setBackgroundColor(hex("f79f1a"));
  _floorLabel->layer()->setCornerRadius(3);
  _floorLabel->setClipsToBounds(true);
  _bigView->addSubview(_floorLabel);
  _floorCount = workdetail::addLabel(*_bigView, 12, "c7c7c7");
  _hotIV = ui::ImageView::create(graphics::Image::named("nv_workHot_03"));
  _bigView->addSubview(_hotIV);
  _timeLabel = workdetail::addLabel(*_bigView, 12, "c7c7c7");
  _commentButton = ui::Button::create();
  _commentButton->setImage(graphics::Image::named("nvwork_comment_10"));
  _commentButton->setImageEdgeInsets({0, 7.5, 0, 7.5});
  // With interaction off, this button is an icon and does not handle taps of its own.
  _commentButton->setUserInteractionEnabled(false);
  _bigView->addSubview(_commentButton);
  _deleteButton = ui::Button::create();
  _deleteButton->setImage(graphics::Image::named("nvwork_delete_07"));
  _deleteButton->setImageEdgeInsets({0, 7.5, 0, 7.5});
  _deleteButton->setTag(1001);
  // The delete button starts hidden, and setFrameModel places it without showing it. Whoever uses
  // the view decides about that, and attaches the action, through deleteButton(). The hidden state
  // also survives a change of frame model, so it has to be set again for each floor.
  _deleteButton->setHidden(true);
  _bigView->addSubview(_deleteButton);
  _contentLabel = ui::RichTextLabel::create();
  _bigView->addSubview(_contentLabel);
  _collectionFLButton = countButton("nvwork_xin_07", 3000);
  _bigView->addSubview(_collectionFLButton);
  _commentFLButton = countButton("nvwork_pinglun_", 3001);
  _bigView->addSubview(_commentFLButton);
  // The zero width does not matter, as the line gets its frame from lineViewF.
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, 0);
  _bigView->addSubview(_lineView);
}

// The frame model is stored before the check, so a null one, or one without a floor, replaces the
// old pointer while the views keep showing the previous floor.
void WorkHeaderView::setFrameModel(std::shared_ptr<WorkFloorFrameModel> frameModel) {
  _frameModel = std::move(frameModel);
  if (!_frameModel || !_frameModel->model()) return;
  const WorkFloorModel& model = *_frameModel->model();
  _headerIV->setFrame(_frameModel->headerImageViewF);
  _timeLabel->setFrame(_frameModel->timeF);
  _nikeNameLabel->setFrame(_frameModel->nikeNameLabelF);
  _floorLabel->setFrame(_frameModel->markNameLabelF);
  _hotIV->setFrame(_frameModel->hotIVF);
  _floorCount->setFrame(_frameModel->floorCountF);
  _commentButton->setFrame(_frameModel->commentBtnF);
  _deleteButton->setFrame(_frameModel->deleteBtnF);

  // Releases the previous text before fetching the next, so one view holds at most one object
  // marked as in use.
  if (_textObject) _textObject->setIsUsing(false);
  // Both the text and the width come from the frame model, the same source as contentF below, so
  // the laid-out lines and the label's frame go together.
  _textObject = SelectFaceString::getFacingCacheObject(_frameModel->mainCommentStr(), _frameModel->maxWidth());
  if (_textObject) {
    _textObject->setIsUsing(true);
    // Recolours the whole text before it is laid out, so the label receives a layout and a text
    // that agree.
    _textObject->attr.setForegroundColor(_textObject->attr.fullRange(), hex("363636"));
    _contentLabel->setTextLayout(graphics::TextLayout::create(_textObject->attr, _frameModel->maxWidth()),
                                 _textObject->attr);
  }
  // This stands outside the check above: the label is moved even if no text object was returned.
  _contentLabel->setFrame(_frameModel->contentF);

  _collectionFLButton->setFrame(_frameModel->collectionF);
  _commentFLButton->setFrame(_frameModel->commentCountF);
  _lineView->setFrame(_frameModel->lineViewF);
  _bigView->setFrame(_frameModel->bigViewF);

  _headerIV->showUIByDataDic(foundation::Value{
      {"headURL", model.headUrl}, {"levelImage", "icon_level_" + std::to_string(workrecord::integer(model.exp_lv_id))}});
  _nikeNameLabel->setText(model.nikeName);
  // The mark is hidden or shown on every call, because the view may have shown an owner's floor
  // before and another person's now.
  _floorLabel->setHidden(!WorkFloorFrameModel::isOwnersFloor(model));
  _floorCount->setText("第" + model.floorCount + "楼");
  _timeLabel->setText(WorkFloorFrameModel::timeWithStr(model.timeStr));

  // Takes the previous floor's pictures off the card before adding this floor's, which may be
  // fewer.
  for (const auto& view : _pictureViews) view->removeFromSuperview();
  _pictureViews.clear();
  // The loop stops at the shorter of the two lists, so a picture without a frame is skipped rather
  // than read past the end: 3 pictures with 2 frames give 2 views.
  for (std::size_t i = 0; i < model.commentPicArr.size() && i < _frameModel->pictureFrames.size(); ++i) {
    auto picture = ui::ImageView::create();
    picture->setFrame(_frameModel->pictureFrames[i]);
    picture->setAccessibilityIdentifier("floorPicture" + std::to_string(i));
    // The picture fills its frame while keeping its proportions, so parts may reach outside; the
    // clipping below cuts them off.
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(true);
    // The tag encodes the position: the first picture has 1000 and the third 1002.
    picture->setTag(kPictureTagBase + static_cast<int>(i));
    net::ImageViewLoader::setImageWithURL(picture, model.commentPicArr[i]->picThumbURL,
                                          graphics::Image::named("icon_plaza_new_moreimage"));
    // A copy per pass, so the handler still knows its picture after the loop has ended.
    const long index = static_cast<long>(i);
    picture->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, index](ui::GestureRecognizer&) {
          if (tapCommentImageBlock) tapCommentImageBlock(index);
        })));
    _bigView->addSubview(picture);
    _pictureViews.push_back(picture);
  }
  _collectionFLButton->setTitle(std::to_string(model.support));
  _commentFLButton->setTitle(std::to_string(model.reply_count));
}
