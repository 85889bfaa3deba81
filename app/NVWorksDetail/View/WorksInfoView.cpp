/*
 * Lays out the head of a work's page in a single pass: author, time and collect button, the text,
 * the pictures, a badge with the theme, the names of those who praised, and three count buttons.
 * Each block is placed from the bottom edge of the one above, so build must keep its order.
 * Afterwards the counts and the praise names can be changed in place, without a new layout. Most
 * taps go to the delegate, which is looked up when the tap happens; the author's avatar uses a
 * block instead.
 */
#include "app/NVWorksDetail/View/WorksInfoView.h"
#include "app/NVWorksDetail/WorkDetailLook.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Views/FL_Button.h"
#include "app/General/Views/LevelHeaderView.h"
#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/NVWorksDetail/Model/WorkDataModel.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/NVWorksDetail/Model/WorksDetailModel.h"
#include "app/Shared/Plaza/Model/WorkRecordText.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

using workdetail::hex;
using workdetail::screenWidth;

namespace {

// The first count characters of a text, by composed characters.
std::string cut(const std::string& text, std::size_t limit, std::size_t keep) {
  // Counts whole visible characters, so a cut does not split an emoji or a multi-byte character.
  // With limit 20 and keep 18, a name of 20 characters stays whole and one of 21 becomes its first
  // 18 plus "..". keep must not be greater than limit, or the loop could read past the end.
  const auto characters = foundation::text::composedCharacters(text);
  if (characters.size() <= limit) return text;
  std::string kept;
  for (std::size_t i = 0; i < keep; ++i) kept += characters[i];
  return kept + "..";
}

}  // namespace

std::shared_ptr<WorksInfoView> WorksInfoView::initWithDetailModel(const WorksDetailModel& detail,
                                                                  const std::vector<std::shared_ptr<WorkPicModel>>& pictures,
                                                                  const std::string& cdn, const WorkDataModel& data,
                                                                  const Value& praiseArr) {
  // build needs an owning shared_ptr for weak_from_this(), so it cannot run in the constructor. It
  // is also meant to run once per view, as it adds views without removing earlier ones.
  auto view = std::shared_ptr<WorksInfoView>(new WorksInfoView());
  view->build(detail, pictures, cdn, data, praiseArr);
  return view;
}

// No praise gives an empty text, one person gives the name with 赞过, and two or more give the first
// two names with 等赞过. A list of "aa", "bb" and "cc" reads "aa,bb等赞过". A single name may be longer,
// up to 20 characters, while two share the line with up to 10 each.
std::string WorksInfoView::praiseNamesText(const Value& praiseArr) {
  if (!praiseArr.is_array() || praiseArr.empty()) return {};
  if (praiseArr.size() == 1) return cut(foundation::stringValue(praiseArr[0], "nickname"), 20, 18) + "赞过";
  return cut(foundation::stringValue(praiseArr[0], "nickname"), 10, 8) + "," +
         cut(foundation::stringValue(praiseArr[1], "nickname"), 10, 8) + "等赞过";
}

std::string WorksInfoView::timeWithStr(const std::string& seconds) { return WorkFloorFrameModel::timeWithStr(seconds); }

// Builds the address of the small picture by putting "_s" before the extension: "p/12.jpg" becomes
// base + "p/12_s.jpg". The name is split at the first dot and the extension ends before a second
// one, so "12.jpg.webp" gives "12_s.jpg". A name without a dot is appended unchanged. No slash is
// added, so base has to bring its own.
std::string WorksInfoView::getThumb_sURL(const std::string& base, const std::string& thumbUrl) {
  const auto dot = thumbUrl.find('.');
  if (dot == std::string::npos) return base + thumbUrl;
  const auto next = thumbUrl.find('.', dot + 1);
  return base + thumbUrl.substr(0, dot) + "_s." + thumbUrl.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
}

// The index follows the order of creation: 0 share, 1 comment, 2 praise. The sign is tested before
// the cast, since a negative number would turn into a huge unsigned one; outside the range the
// result is null.
std::shared_ptr<FL_Button> WorksInfoView::countButton(long index) const {
  return index >= 0 && static_cast<std::size_t>(index) < _countButtons.size() ? _countButtons[static_cast<std::size_t>(index)]
                                                                            : nullptr;
}

// An index without a button is ignored. The number passes through the same formatter as in build,
// so updated and initial counts look alike.
void WorksInfoView::setCount(long index, std::int64_t count) {
  if (auto button = countButton(index)) button->setTitle(workcount::headerText(count));
}

// An empty list or a value that is not an array leaves the label as it is.
void WorksInfoView::setPraiseNames(const Value& praiseArr) {
  if (!praiseArr.is_array() || praiseArr.empty()) return;
  // build switches taps off when nobody has praised yet, so they have to be switched on once names
  // arrive.
  _praisePersonLabel->setUserInteractionEnabled(true);
  _praisePersonLabel->setText(praiseNamesText(praiseArr));
}

void WorksInfoView::build(const WorksDetailModel& detail, const std::vector<std::shared_ptr<WorkPicModel>>& pictures,
                          const std::string& cdn, const WorkDataModel& data, const Value& praiseArr) {
  const double w = ui::Screen::mainScreen().bounds().width();
  // At a screen width of 360 the side is 37, which puts the avatar's right edge at 47 and its
  // bottom at 52; the numbers in the comments below use this width.
  const double a = w * 74 / 720;
  _bigView = ui::View::create();
  _bigView->setBackgroundColor(graphics::Color::whiteColor());
  addSubview(_bigView);

  _headerImageView = LevelHeaderView::create({10, 10, a, a + 5});
  _headerImageView->setAccessibilityIdentifier("workAuthorAvatar");
  _headerImageView->setClipsToBounds(true);
  _headerImageView->showUIByDataDic(
      Value{{"headURL", detail.headURL}, {"levelImage", "icon_level_" + std::to_string(workrecord::integer(detail.exp_lv_id))}});
  // detail is a reference that need not outlive this call, so the handler gets its own copy of the
  // id.
  const std::string owner = detail.userid;
  _headerImageView->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this, owner](ui::GestureRecognizer&) {
        if (tapCommentAvatarBlock) tapCommentAvatarBlock(owner);
      })));
  _bigView->addSubview(_headerImageView);
  const ui::Rect avatar = _headerImageView->frame();

  // The name runs from 57 to 290 (360 - 47 - 80 = 233 wide), which keeps it clear of the collect
  // button starting at 318.
  auto name = ui::Label::create({avatar.maxX() + 10, 12, w - avatar.maxX() - 80,
                                 WorkFloorFrameModel::calculationWidthWithStr(detail.author, 15).height});
  name->setFont(graphics::Font::systemFont(15));
  name->setNumberOfLines(0);
  name->setTextColor(hex("6c6b6b"));
  name->setText(detail.author);
  _bigView->addSubview(name);

  const std::string time = timeWithStr(detail.time);
  // The text is measured at size 14, the font size set below; the two have to be changed together.
  auto timeLabel = ui::Label::create({{name->frame().x(), name->frame().maxY() + 2},
                                      WorkFloorFrameModel::calculationWidthWithStr(time, 14)});
  timeLabel->setFont(graphics::Font::systemFont(14));
  timeLabel->setTextColor(hex("c7c7c7"));
  timeLabel->setText(time);
  _bigView->addSubview(timeLabel);

  _collectButton = ui::Button::create({w - 42, 12, 21, 21});
  _collectButton->setAccessibilityIdentifier("workCollectButton");
  _collectButton->setTag(kCollectTag);
  _collectButton->setBackgroundImage(graphics::Image::named("nvwork_nshouc_03"));
  _collectButton->setBackgroundImage(graphics::Image::named("nvwork_shouc_03"), ui::ControlState::selected);
  // The starting state comes from the data. The tap handler does not flip it: it passes the button
  // to the delegate, which can change the state.
  _collectButton->setSelected(data.isCollected());
  _collectButton->addTarget(ui::ControlEvents::touchUpInside,
                            foundation::guard(weak_from_this(), [this](ui::Control&) {
                              if (auto target = delegate()) target->collectedButtonClickByButton(*_collectButton);
                            }));
  _bigView->addSubview(_collectButton);

  _contentLabel = ui::Label::create({15, avatar.maxY() + 10, w - 48, 0});
  _contentLabel->setFont(graphics::Font::systemFont(14));
  _contentLabel->setTextColor(hex("363636"));
  _contentLabel->setNumberOfLines(0);
  _contentLabel->setText(detail.content);
  // sizeToFit finds the height of the wrapped text but may also shrink the width, so the next step
  // restores the full width and keeps the measured height.
  _contentLabel->sizeToFit();
  _contentLabel->setFrame({15, avatar.maxY() + 10, w - 48, _contentLabel->frame().height()});
  _bigView->addSubview(_contentLabel);
  const double textBottom = _contentLabel->frame().maxY();

  // The first picture starts 11 below the text and later ones 10 below their predecessor.
  // lastBottom begins at the text's end, so it has a value even without pictures.
  double top = textBottom + 11;
  double lastBottom = textBottom;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const double width = w - 18;
    auto picture = ui::ImageView::create();
    picture->setFrame({0, top, width, pictures[i]->pictureHeight(width)});
    picture->setAccessibilityIdentifier("workPicture" + std::to_string(i));
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    picture->setClipsToBounds(true);
    picture->setUserInteractionEnabled(true);
    picture->setTag(kPictureTagBase + static_cast<int>(i));
    // Loads the small version from the content host, with a stock image as the placeholder.
    net::ImageViewLoader::setImageWithURL(picture, getThumb_sURL(cdn, pictures[i]->picThumbURL),
                                          graphics::Image::named("icon_plaza_new_moreimage"));
    // The handler outlives the loop, so it captures a copy of the position, which is what the
    // delegate receives.
    const long index = static_cast<long>(i);
    picture->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, index](ui::GestureRecognizer&) {
          if (auto target = delegate()) target->tapImageClickedByIndex(index);
        })));
    _bigView->addSubview(picture);
    _imageViewArr.push_back(picture);
    lastBottom = picture->frame().maxY();
    top = lastBottom + 10;
  }

  // Over the pictures (or, without any, a badge-high strip under the text).
  const double middleHeight = pictures.empty() ? 15 : lastBottom - textBottom - 11;
  // The strip covers the pictures exactly. With text ending at 100 and two pictures 200 high, they
  // span 111 to 311 and 321 to 521, and the height is 521 - 100 - 11 = 410.
  _middleView = ui::View::create({0, textBottom + 11, w - 18, middleHeight});
  _middleView->setBackgroundColor(graphics::Color::clear());
  // This view lies on top of the pictures, so it must not take touches, or their taps would not
  // arrive.
  _middleView->setUserInteractionEnabled(false);
  _bigView->addSubview(_middleView);
  auto from = ui::Label::create();
  from->setFont(graphics::Font::systemFont(13));
  from->setText(" 来自 ");
  from->setTextColor(graphics::Color::whiteColor());
  from->setBackgroundColor(hex("f79f1a"));
  // Both labels are measured first, because the badge's width is the sum of theirs. Their heights
  // are replaced by the fixed 15 afterwards.
  from->sizeToFit();
  auto theme = ui::Label::create();
  theme->setFont(graphics::Font::systemFont(13));
  theme->setText(" " + data.theme + " ");
  theme->setTextColor(hex("ffc107"));
  theme->setBackgroundColor(graphics::Color::whiteColor());
  theme->sizeToFit();
  // The badge sits at the bottom left of the strip, over the last picture: at 395 in a strip of
  // 410, and at 0 when there are no pictures. Clipping lets the rounded corners cut the two
  // labels' square backgrounds.
  auto badge = ui::View::create({0, middleHeight - 15, from->frame().width() + theme->frame().width(), 15});
  badge->setClipsToBounds(true);
  badge->layer()->setCornerRadius(3);
  badge->layer()->setBorderWidth(0.5);
  badge->layer()->setBorderColor(hex("f59b09"));
  from->setFrame({0, 0, from->frame().width(), 15});
  theme->setFrame({from->frame().maxX(), 0, theme->frame().width(), 15});
  badge->addSubview(from);
  badge->addSubview(theme);
  _middleView->addSubview(badge);

  // The row keeps its height of 15 even with no names, so setPraiseNames can fill it later without
  // moving anything below.
  _praisePersonLabel = ui::Label::create({0, _middleView->frame().maxY() + 5, w - 28, 15});
  _praisePersonLabel->setAccessibilityIdentifier("workPraiseNames");
  _praisePersonLabel->setTextAlignment(graphics::TextAlignment::right);
  _praisePersonLabel->setFont(graphics::Font::systemFont(12));
  _praisePersonLabel->setTextColor(hex("757575"));
  _praisePersonLabel->setText(praiseNamesText(praiseArr));
  // Taps are enabled under the same condition that gives praiseNamesText something to show.
  _praisePersonLabel->setUserInteractionEnabled(praiseArr.is_array() && !praiseArr.empty());
  _praisePersonLabel->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) {
        if (auto target = delegate()) target->praiseLabelTap();
      })));
  _bigView->addSubview(_praisePersonLabel);

  auto line = UIViewLineView::createLineViewWithXYWidth(0, _praisePersonLabel->frame().maxY() + 5, w - 18);
  _bigView->addSubview(line);

  // The three arrays are read in parallel, so their order must match. That order also fixes the
  // tags, the index sent to the delegate and the index taken by countButton and setCount.
  const char* images[] = {"nvwork_share_03", "nvwork_pinglun_", "nvwork_xin_07"};
  const char* identifiers[] = {"workShareButton", "workCommentButton", "workPraiseButton"};
  // The counts are text in the model, so they are converted to numbers before formatting.
  const std::int64_t counts[] = {workcount::number(detail.share_count), workcount::number(detail.comment_num),
                                 workcount::number(detail.praise)};
  // The card's width is split evenly: (360 - 18) / 3 = 114, so the buttons start at 0, 114 and
  // 228.
  const double buttonWidth = (w - 18) / 3;
  for (int i = 0; i < 3; ++i) {
    auto button = FL_Button::fl_shareButton();
    button->setStatus(2);
    button->setFrame({buttonWidth * i, line->frame().maxY() + 5, buttonWidth, 20});
    button->setAccessibilityIdentifier(identifiers[i]);
    button->setTag(kCountButtonTagBase + i);
    button->titleLabel()->setFont(graphics::Font::systemFont(13));
    button->setTitleColor(hex("c7c7c7"));
    button->setImage(graphics::Image::named(images[i]));
    // Only the praise button has a second image for the selected state.
    if (i == 2) button->setImage(graphics::Image::named("work_selected"), ui::ControlState::selected);
    button->setTitle(workcount::headerText(counts[i]));
    const long index = i;
    button->addTarget(ui::ControlEvents::touchUpInside,
                      foundation::guard(weak_from_this(), [this, index](ui::Control&) {
                        if (auto target = delegate()) target->buttonClickedByIndex(index);
                      }));
    _bigView->addSubview(button);
    // Adding in loop order is what makes a button's place in the vector equal to its index.
    _countButtons.push_back(button);
  }
  // The card closes 5 below the count buttons. back() relies on the loop above having filled the
  // vector.
  _bigView->setFrame({0, 0, w - 18, _countButtons.back()->frame().maxY() + 5});
}
