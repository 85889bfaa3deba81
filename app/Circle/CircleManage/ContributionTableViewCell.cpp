/*
 * Builds the row's subviews once and refills them each time the row is used again. initWithStyle()
 * creates the row and then its subviews; refreshUIByisShowZibbPiaoCha() sets frames, texts and
 * visibility from one dictionary, and stores the user id that a later tap on the avatar reports.
 * Because rows are reused, whatever differs between the own row and the others has to be set or
 * hidden on every refresh.
 */
#include "app/Circle/CircleManage/ContributionTableViewCell.h"

#include "app/Circle/CircleManage/PlazaHitTexts.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

std::shared_ptr<ui::Label> contributionRowLabel(double fontSize, const char* color, graphics::TextAlignment alignment) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(PlazaHitTexts::color(color));
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

std::shared_ptr<ContributionTableViewCell> ContributionTableViewCell::initWithStyle(ui::TableViewCellStyle style,
                                                                                    const std::string& reuseIdentifier) {
  auto cell = std::shared_ptr<ContributionTableViewCell>(new ContributionTableViewCell(style, reuseIdentifier));
  // Has to follow construction: weak_from_this() is still empty inside the constructor, and the
  // avatar's tap action is tied to it.
  cell->showUIHUD();
  return cell;
}

ContributionTableViewCell::ContributionTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void ContributionTableViewCell::showUIHUD() {
  _rankImageView = ui::ImageView::create(ui::Rect{});
  _rankLabel = contributionRowLabel(12, "999999", graphics::TextAlignment::center);
  _headImageView = ui::ImageView::create(ui::Rect{});
  _headImageView->setClipsToBounds(true);
  _headImageView->setUserInteractionEnabled(true);
  // One action for the life of the row: it reports whichever user is shown.
  _headImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { avatarTapped(); })));
  _cricleName = contributionRowLabel(13, "333333", graphics::TextAlignment::left);
  _zibbPiaoChaLabel = contributionRowLabel(12, "999999", graphics::TextAlignment::left);
  _zibbPiaoNumLabel = contributionRowLabel(12, PlazaHitTexts::kTicketColor, graphics::TextAlignment::center);
  _zibbPiaoLabel = contributionRowLabel(12, "999999", graphics::TextAlignment::center);
  _underlineView = ui::View::create();
  _underlineView->setBackgroundColor(PlazaHitTexts::color("dfdfdf"));
  auto content = contentView();
  for (const std::shared_ptr<ui::View>& view :
       std::initializer_list<std::shared_ptr<ui::View>>{_rankImageView, _rankLabel, _headImageView, _cricleName,
                                                        _zibbPiaoChaLabel, _zibbPiaoNumLabel, _zibbPiaoLabel,
                                                        _underlineView}) {
    content->addSubview(view);
  }
}

void ContributionTableViewCell::avatarTapped() {
  // The id is read at the time of the tap, so a reused row reports the user it shows now. Without
  // a block the tap does nothing.
  if (_tapCommentAvatarBlock) _tapCommentAvatarBlock(_userid);
}

void ContributionTableViewCell::refreshUIByisShowZibbPiaoCha(bool isShowZibbPiaoCha, const foundation::Value& dic) {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The medal and the place number lie on the same spot, x 12 to 37 and x 15 to 33, so only one of
  // them may be visible at a time.
  _rankImageView->setFrame({12, 25, 25, 25});
  _rankLabel->setFrame({15, 27, 18, 20});
  _headImageView->setFrame({49, 7, 60, 60});
  _userid = foundation::stringValue(dic, "userid");
  // The own row may repeat a user of the rank below it.
  _headImageView->setAccessibilityIdentifier("contributionAvatar." + (isShowZibbPiaoCha ? "mine" : _userid));
  _zibbPiaoChaLabel->setHidden(!isShowZibbPiaoCha);

  // The later frames are measured from the avatar, which must be placed first: its right edge is
  // 49 + 60 = 109, so the name starts at 121.
  const ui::Rect avatar = _headImageView->frame();
  UIImageViewWebImageClip::setImageWithURLStr(*_headImageView, foundation::stringValue(dic, "head"),
                                              graphics::Image::named("icon_mine_avatar"), avatar.width() / 2, 0.5,
                                              PlazaHitTexts::color("dfdfdf"), avatar.size);

  _cricleName->setText(foundation::stringValue(dic, "nickname"));
  // The own row has a second line, so its name is a short label near the top, y 23 to 33. In the
  // other rows the label takes the full height above the separator.
  _cricleName->setFrame(isShowZibbPiaoCha ? ui::Rect{avatar.maxX() + 12, 23, 100, 10}
                                          : ui::Rect{avatar.maxX() + 12, 0, 100, 73.5});

  const std::string place = foundation::stringValue(dic, "id");
  const long rank = foundation::intValue(foundation::Value(place));
  // Place "2" shows the picture "circle_gx2" and hides the number; place "12" hides the picture
  // and shows "12". Both hidden flags are set each time, since a reused row may have shown the
  // other kind.
  const bool medal = rank >= 1 && rank <= 3;
  _rankImageView->setHidden(!medal);
  _rankLabel->setHidden(medal);
  if (medal) {
    _rankImageView->setImage(graphics::Image::named("circle_gx" + place));
  } else {
    _rankLabel->setText(place);
  }

  if (isShowZibbPiaoCha) {
    _zibbPiaoChaLabel->setText(
        PlazaHitTexts::gapText(foundation::stringValue(dic, "count"), PlazaHitTexts::Spacing::tight));
    // Placed from the name's frame set above: 33 + 8 = 41, level with the ticket caption on the
    // right.
    _zibbPiaoChaLabel->setFrame({avatar.maxX() + 12, _cricleName->frame().maxY() + 8, 200, 10});
  }

  _zibbPiaoLabel->setText("Zibb票");
  _zibbPiaoNumLabel->setText(foundation::stringValue(dic, "use_ticket"));
  // A width of 40 starting 52 from the right edge leaves a margin of 12: on a 375-point screen the
  // column runs from 323 to 363.
  _zibbPiaoNumLabel->setFrame({width - 52, 23, 40, 10});
  _zibbPiaoLabel->setFrame({width - 52, _zibbPiaoNumLabel->frame().maxY() + 8, 40, 10});
  // 73.5 + 0.5 fills the row height of 74 exactly, so a change to kRowHeight has to be carried
  // over here.
  _underlineView->setFrame({0, 73.5, width, 0.5});
}
