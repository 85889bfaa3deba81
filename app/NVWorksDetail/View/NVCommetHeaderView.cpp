/*
 * Builds the subviews of a comment header once, then fills and stacks them from top to bottom each
 * time a model is set. Every frame is derived from the one placed before it, so the order of the
 * steps in setModel matters: avatar, name, floor and time, text, pictures, line, and last the
 * white card around them. The emoticon text comes from a cache object whose in-use flag this view
 * raises while showing it and lowers on replacement and on destruction. The model is held weakly,
 * so a tap looks it up again at that moment.
 */
#include "app/NVWorksDetail/View/NVCommetHeaderView.h"
#include "app/NVWorksDetail/WorkDetailLook.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/FL_Button.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/NVWorksDetail/Model/NVCommentDetailModel.h"
#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using workdetail::hex;
using workdetail::screenWidth;

std::shared_ptr<NVCommetHeaderView> NVCommetHeaderView::create() {
  // Creation takes two steps because build hands weak_from_this() to its handlers, and that
  // pointer is empty until a shared_ptr owns the view.
  auto view = std::shared_ptr<NVCommetHeaderView>(new NVCommetHeaderView());
  view->build();
  return view;
}

NVCommetHeaderView::~NVCommetHeaderView() {
  if (_textObject) _textObject->setIsUsing(false);
}

void NVCommetHeaderView::build() {
  _bigView = ui::View::create();
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bigView);
  _headerIV = LevelHeaderView::create();
  _headerIV->setClipsToBounds(true);
  _headerIV->setAccessibilityIdentifier("commentHeaderAvatar");
  // The handler is stored inside a child of this view, so it carries a raw this with a weak
  // pointer beside it; a shared_ptr captured here would form a cycle and keep the view alive.
  _headerIV->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        // The user id is read at tap time, so it belongs to the model set last; if that model has
        // been freed or no block is set, the tap does nothing.
        auto model = _model.lock();
        if (model && tapCommentAvatarBlock) tapCommentAvatarBlock(model->hUserid);
      })));
  _bigView->addSubview(_headerIV);
  _nikeNameLabel = workdetail::addLabel(*_bigView, 14, "6c6b6b");
  _nikeNameLabel->setNumberOfLines(0);
  _floorCount = workdetail::addLabel(*_bigView, 12, "c7c7c7");
  _timeLabel = workdetail::addLabel(*_bigView, 12, "c7c7c7");
  _contentLabel = ui::RichTextLabel::create();
  _bigView->addSubview(_contentLabel);
  _praiseFLButton = FL_Button::fl_shareButton();
  _praiseFLButton->setAccessibilityIdentifier("commentPraiseButton");
  _praiseFLButton->setStatus(1);
  _praiseFLButton->setImage(graphics::Image::named("nvwork_xin_07"));
  _praiseFLButton->setImage(graphics::Image::named("work_selected"), ui::ControlState::selected);
  _praiseFLButton->titleLabel()->setFont(graphics::Font::systemFont(13));
  _praiseFLButton->setTitleColor(hex("c7c7c7"));
  _praiseFLButton->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak_from_this(), [this](ui::Control&) {
                               if (praiseButtonBlock) praiseButtonBlock(*_praiseFLButton);
                             }));
  _bigView->addSubview(_praiseFLButton);
  const double w = ui::Screen::mainScreen().bounds().width();
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, w - 18);
  _bigView->addSubview(_lineView);
}

void NVCommetHeaderView::setPraiseCount(std::int64_t count) { _praiseFLButton->setTitle(workcount::headerText(count)); }

// Passing null forgets the model but leaves the old text, pictures and frames on show, because the
// method returns before touching them.
void NVCommetHeaderView::setModel(const std::shared_ptr<NVCommentDetailModel>& model) {
  _model = model;
  if (!model) return;
  const double w = ui::Screen::mainScreen().bounds().width();
  // The avatar scales with the screen: at a width of 360 the side is 360 * 74 / 720 = 37, and the
  // frame is 5 taller than it is wide.
  const double a = w * 74 / 720;
  _headerIV->setFrame({10, 10, a, a + 5});
  _headerIV->showUIByDataDic(foundation::Value{
      {"headURL", model->hHeadUrl}, {"levelImage", "icon_level_" + std::to_string(workrecord::integer(model->hExp_lv_id))}});
  const double nameHeight = WorkFloorFrameModel::calculationWidthWithStr(model->hUsername, 15).height;
  _nikeNameLabel->setFrame({_headerIV->frame().maxX() + 10, 12, 150, nameHeight});
  _nikeNameLabel->setText(model->hUsername);
  const std::string floor = "第" + model->hFloor_id + "楼";
  _floorCount->setFrame({{_nikeNameLabel->frame().x(), _nikeNameLabel->frame().maxY() + 2},
                         WorkFloorFrameModel::calculationWidthWithStr(floor, 12)});
  _floorCount->setText(floor);
  _timeLabel->setFrame({{_floorCount->frame().maxX() + 20, _nikeNameLabel->frame().maxY() + 2},
                        WorkFloorFrameModel::calculationWidthWithStr(WorkFloorFrameModel::timeWithStr(model->hCreat_at), 12)});
  _timeLabel->setText(NSDateUility::commentDateWithTimestamp(foundation::Value(model->hCreat_at)));
  // The text column starts under the name and stops 31 short of the screen width. At 360 the
  // avatar ends at 47, the name starts at 57, and the column is 360 - 57 - 31 = 272 wide.
  const double c = w - _nikeNameLabel->frame().x() - 31;
  // The old text object is given up before a new one is asked for, so that its in-use flag does
  // not stay raised once this view has dropped it.
  if (_textObject) _textObject->setIsUsing(false);
  _textObject = SelectFaceString::getFacingCacheObject(model->hContent, c);
  double textHeight = 0;
  if (_textObject) {
    _textObject->setIsUsing(true);
    // The colour goes into the attributed text before the layout is made from it, since both are
    // handed to the label together.
    _textObject->attr.setForegroundColor(_textObject->attr.fullRange(), hex("363636"));
    _contentLabel->setTextLayout(graphics::TextLayout::create(_textObject->attr, c), _textObject->attr);
    textHeight = _textObject->height();
  }
  // Without a text object the height stays 0, and the pictures then follow directly under the time
  // row.
  _contentLabel->setFrame({_nikeNameLabel->frame().x(), _timeLabel->frame().maxY() + 6, c, textHeight});
  // A model may be set more than once, so the earlier picture views leave the card first;
  // otherwise they would stay beneath the new ones.
  for (const auto& view : _pictureViews) view->removeFromSuperview();
  _pictureViews.clear();
  // top is where the next picture goes and bottom is where the content ends so far. With text
  // ending at 100 and one picture 200 high, the picture spans 110 to 310, bottom is 310 and a
  // second one would start at 320. With no pictures bottom stays at the text's end.
  double top = _contentLabel->frame().maxY() + 10;
  double bottom = _contentLabel->frame().maxY();
  for (std::size_t i = 0; i < model->hCommentPicArr.size(); ++i) {
    auto picture = ui::ImageView::create();
    picture->setFrame({_contentLabel->frame().x(), top, c, model->hCommentPicArr[i]->pictureHeight(c)});
    picture->setAccessibilityIdentifier("commentPicture" + std::to_string(i));
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(true);
    picture->setTag(1000 + static_cast<int>(i));
    net::ImageViewLoader::setImageWithURL(picture, model->hCommentPicArr[i]->picThumbURL,
                                          graphics::Image::named("icon_plaza_new_moreimage"));
    // The index is copied into the handler, so each picture reports its own position in
    // hCommentPicArr.
    const long index = static_cast<long>(i);
    picture->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, index](ui::GestureRecognizer&) {
          if (tapCommentImageBlock) tapCommentImageBlock(index);
        })));
    _bigView->addSubview(picture);
    _pictureViews.push_back(picture);
    bottom = picture->frame().maxY();
    top = bottom + 10;
  }
  _praiseFLButton->setFrame({w - 72, 12, 40, 20});
  setPraiseCount(model->hSupport);
  // The line is one device pixel thick, for example 0.5 on a screen of scale 2, and sits 10 below
  // the last picture or the text.
  _lineView->setFrame({0, bottom + 10, w - 18, 1 / ui::Screen::mainScreen().scale()});
  // The card is sized last because its height comes from the line. This method leaves the view's
  // own frame alone, so the finished height is to be read from bigView().
  _bigView->setFrame({0, 0, w - 18, _lineView->frame().maxY() + 1});
}
