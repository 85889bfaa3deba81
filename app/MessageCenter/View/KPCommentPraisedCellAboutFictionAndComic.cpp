#include "app/MessageCenter/View/KPCommentPraisedCellAboutFictionAndComic.h"

#include <algorithm>

#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/MessageCenter/Model/CommentPraisedModel.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "app/Routes/AppScreens.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

std::shared_ptr<KPCommentPraisedCellAboutFictionAndComic> KPCommentPraisedCellAboutFictionAndComic::create(
    std::string reuseIdentifier) {
  std::shared_ptr<KPCommentPraisedCellAboutFictionAndComic> cell(
      new KPCommentPraisedCellAboutFictionAndComic(std::move(reuseIdentifier)));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  cell->showUIHUD();
  return cell;
}

KPCommentPraisedCellAboutFictionAndComic::KPCommentPraisedCellAboutFictionAndComic(std::string reuseIdentifier)
    : FacingViewBaseCell(std::move(reuseIdentifier)) {}

double KPCommentPraisedCellAboutFictionAndComic::heightForCellMainStr(const std::string& mainStr, double maxWidth) {
  return SelectFaceString::getHeightByCommentStr(mainStr, maxWidth) + 158;
}

void KPCommentPraisedCellAboutFictionAndComic::showUIHUD() {
  const double width = MessageText::screenWidth();
  auto content = contentView();
  auto head = ui::ImageView::create();
  head->setUserInteractionEnabled(true);
  head->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { headImageViewClick(); })));
  auto name = MessageViews::label({}, 13, "333333");
  auto level = ui::ImageView::create();
  level->setContentMode(ui::ContentMode::scaleAspectFit);
  level->setClipsToBounds(true);
  auto appellation = MessageViews::label({}, 11, "00b7ee");
  appellation->layer()->setBorderColor(MessageViews::color("00b7ee"));
  appellation->layer()->setBorderWidth(1);
  appellation->layer()->setCornerRadius(7);
  appellation->setTextAlignment(graphics::TextAlignment::center);
  auto time = MessageViews::label({}, 10, "bbbbbb");
  auto tip = MessageViews::label({}, 13, "666666");
  tip->setText("赞了你的评论");
  auto box = ui::View::create();
  box->layer()->setCornerRadius(4);
  box->setBackgroundColor(MessageViews::color("eeeeee"));
  box->addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
    if (replyViewClickBlock) replyViewClickBlock();
  })));
  auto author = MessageViews::label({}, 13, "333333");
  author->setBackgroundColor(graphics::Color::clear());
  auto text = ui::RichTextLabel::create();
  text->setBackgroundColor(graphics::Color::clear());
  text->setUserInteractionEnabled(false);
  box->addSubview(author);
  box->addSubview(text);
  auto from = MessageViews::label({}, 10, "bbbbbb");
  auto line = UIViewLineView::createLineViewWithXYWidth(0, 0, width);
  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(head), std::shared_ptr<ui::View>(name), std::shared_ptr<ui::View>(level),
        std::shared_ptr<ui::View>(appellation), std::shared_ptr<ui::View>(time), std::shared_ptr<ui::View>(tip), box,
        std::shared_ptr<ui::View>(from), line}) {
    content->addSubview(view);
  }
  _headImageView = head;
  _nameLabel = name;
  _levelImageView = level;
  _appellationLabel = appellation;
  _timeLabel = time;
  _praisedTipLabel = tip;
  _contentAndPraisePersonView = box;
  _praisePersonLabel = author;
  _contentLabel = text;
  _fromLabel = from;
  _lineView = line;
}

void KPCommentPraisedCellAboutFictionAndComic::setComicDataModel(const CommentPraisedModel& model) {
  configFaceObjectWithDataModel(model);
  const double width = MessageText::screenWidth();
  const auto layout = mainCommentCacheObject();
  const double textHeight = layout ? layout->height() : 0;
  auto head = _headImageView.lock();
  auto name = _nameLabel.lock();
  auto level = _levelImageView.lock();
  auto appellation = _appellationLabel.lock();
  auto time = _timeLabel.lock();
  auto tip = _praisedTipLabel.lock();
  auto box = _contentAndPraisePersonView.lock();
  auto author = _praisePersonLabel.lock();
  auto text = _contentLabel.lock();
  auto from = _fromLabel.lock();

  head->setFrame({12, 12, 30, 30});
  head->layer()->setCornerRadius(15);
  head->setClipsToBounds(true);
  head->userInfo() = Value{{"userid", model.userid}};
  net::ImageViewLoader::setImageWithURL(head, model.head, graphics::Image::named("icon_personal_works"));

  const double nameWidth = std::min(MessageViews::textWidth(model.nickname, 13), width - 210);
  name->setFrame({head->frame().maxX() + 10, 12, nameWidth, 20});
  name->setText(model.nickname);
  time->setFrame({name->frame().minX(), name->frame().maxY() + 5, 180, 10});
  time->setText(model.event_time);
  level->setFrame({name->frame().maxX() + 5, 12, 30, 15});
  level->setImage(graphics::Image::named("icon_level_" + model.exp_lv_id));
  appellation->setText(model.title_id);
  // A shorter title does not show: without width its border would still
  // draw a sliver after the level badge.
  const bool titled = foundation::text::utf16Length(model.title_id) >= 2;
  appellation->setHidden(!titled);
  if (titled) {
    appellation->setFrame({level->frame().maxX() + 5, 12, 45, 15});
  } else {
    appellation->setFrame({level->frame().maxX(), 12, 0, 15});
  }
  tip->setFrame({12, head->frame().maxY() + 10, 180, 20});
  author->setFrame({12, 10, width - 48, 20});
  author->setText(model.target_nickname);
  text->setFrame({12, author->frame().maxY() + 6, width - 48, textHeight});
  if (layout) {
    text->setTextLayout(layout->layout, layout->attr);
  } else {
    text->setTextLayout(nullptr);
  }
  box->setFrame({12, tip->frame().maxY() + 10, width - 24, text->frame().maxY() + 10});
  from->setFrame({12, box->frame().maxY() + 8, width - 24, 12});
  from->setText("来自《" + model.title + "》");
}

void KPCommentPraisedCellAboutFictionAndComic::headImageViewClick() {
  auto head = _headImageView.lock();
  if (!head) return;
  auto screen = UIViewViewController::getVC(*this);
  auto navigation = screen ? screen->navigationController() : nullptr;
  if (!navigation) return;
  auto home = AppScreens::shared().personalHomePage(foundation::stringValue(head->userInfo(), "userid"));
  if (home) navigation->pushViewController(home, true);
}
