/*
 * Builds a tile's views once and then sizes and fills them for whichever work it is given. Setting
 * a work places the frames first and loads pictures and texts afterwards, because the avatar's
 * clipping reads its frame; a later layout pass repeats the placing from the stored work. The
 * static height calculation adds up the same gaps without needing a tile, so a change to the
 * layout's spacing must be made in both places. The ids that the callbacks report travel as user
 * info on the avatar and the praise button.
 */
#include "app/ComicSquare/View/PlazaCollectionViewCell.h"

#include <cstddef>

#include "app/General/Categorys/NSObjectExtension.h"
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Shared/Plaza/Model/PlazaCount.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kTextFontSize = 15;
constexpr std::size_t kTextLines = 2;
constexpr double kCounterIconInset = 8;
constexpr double kCounterDigitsGap = 3;

// One of two columns after a twelfth of the screen is set aside for spacing: a 360 point screen
// gives (360 - 30) / 2 = 165.
double columnWidth() {
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  return (screenWidth - screenWidth / 12) / 2;
}

// Measures without a line limit. The callers use just the width, as the test for whether there is
// text to show; the height of the label comes from shownTextHeight().
foundation::Size measureText(const std::string& text, double width) {
  if (text.empty()) return {0, 0};
  return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(kTextFontSize),
                                             {width, graphics::TextMeasure::kUnbounded});
}

// The text shows at most two lines: as high as those need.
double shownTextHeight(const std::string& text, double width) {
  if (text.empty()) return 0;
  return graphics::TextMeasure::labelSize(text, graphics::Font::systemFont(kTextFontSize), width, kTextLines).height;
}

// Scales the picture's height to the column: a 200 by 300 picture in a column of 165 is 300 * 165
// / 200 = 247.5 high. A width of 0 returns before the division and means that the work has no
// cover.
double coverHeight(const PlazaModelTheme& model, double column) {
  const float width = foundation::floatValue(foundation::Value(model.w));
  if (width == 0) return 0;
  return foundation::floatValue(foundation::Value(model.h)) * column / width;
}

std::shared_ptr<ui::Button> makeCounter(const char* picture) {
  auto button = ui::Button::create();
  button->setImage(graphics::Image::named(picture));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("5c5c5c"));
  button->titleLabel()->setFont(graphics::Font::systemFont(9));
  // The icon stands a little in from the tile's edge and the digits follow it.
  button->setImageEdgeInsets({0, kCounterIconInset, 0, 0});
  // Each inset moves its own part, so the digits repeat the icon's 8 and add the gap: 8 + 3 = 11.
  button->setTitleEdgeInsets({0, kCounterIconInset + kCounterDigitsGap, 0, 0});
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  // With touches off a tap on a counter goes to the tile and selects it.
  button->setUserInteractionEnabled(false);
  button->setBackgroundColor(graphics::Color::clear());
  return button;
}

std::shared_ptr<ui::Label> makeLabel(const char* colour) {
  auto label = ui::Label::create(ui::Rect{});
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  label->setFont(graphics::Font::systemFont(kTextFontSize));
  label->setTextAlignment(graphics::TextAlignment::left);
  label->setBackgroundColor(graphics::Color::clear());
  return label;
}

}  // namespace

std::shared_ptr<PlazaCollectionViewCell> PlazaCollectionViewCell::create(const ui::Rect& frame) {
  std::shared_ptr<PlazaCollectionViewCell> cell(new PlazaCollectionViewCell(frame));
  // build() cannot run in the constructor: weak_from_this() is empty until a shared_ptr owns the
  // tile, and the avatar's tap handler needs it.
  cell->build();
  return cell;
}

PlazaCollectionViewCell::PlazaCollectionViewCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

// Must agree with setmySquareFrameWithModel(). In a column of 180 a work with neither cover nor
// text gives 40 + 55 = 95: the avatar spans 10 to 50, the empty cover sits at 60, the counters
// span 70 to 85 and 10 remain below. With text the sum grows by the text's height, its gap of 10
// and one more point at the bottom.
double PlazaCollectionViewCell::heightForModel(const PlazaModelTheme& model, double column) {
  const double cover = coverHeight(model, column);
  const double author = column / 4.5;
  // The text keeps a margin of 10 on both sides, hence 20 less than the column.
  const foundation::Size text = measureText(model.content, column - 20);
  if (text.width == 0) return cover + author + 10 + 35 + 10;
  return cover + author + 10 + 10 + shownTextHeight(model.content, column - 20) + 35 + 11;
}

void PlazaCollectionViewCell::build() {
  auto content = contentView();
  content->setBackgroundColor(graphics::Color::whiteColor());

  auto head = ui::ImageView::create(ui::Rect{});
  head->setUserInteractionEnabled(true);
  // The handler is tied to a weak reference, because the tile owns the avatar and a strong one
  // held by its recognizer would keep the tile alive for good.
  head->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { headImageViewClick(); })));
  // The members are weak pointers, so the view tree is what owns the subviews. Each must be added
  // to its parent before the local pointer goes out of scope.
  content->addSubview(head);
  _headImageView = head;

  auto author = makeLabel("6c6b6b");
  content->addSubview(author);
  _authorLabel = author;
  auto from = makeLabel("c7c7c7");
  content->addSubview(from);
  _fromLabel = from;

  auto thumb = ui::ImageView::create(ui::Rect{});
  content->addSubview(thumb);
  _thumbImageView = thumb;

  auto text = makeLabel("3c3c3c");
  text->setNumberOfLines(kTextLines);
  // A longer text ends in an ellipsis on its second line.
  text->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  content->addSubview(text);
  _contentLabel = text;

  auto share = makeCounter("icon_square_share");
  content->addSubview(share);
  _sharedButton = share;
  auto comments = makeCounter("icon_plaza_home_comments");
  content->addSubview(comments);
  _commentsButton = comments;
  auto praise = makeCounter("icon_plaza_home_heart");
  content->addSubview(praise);
  _praiseButton = praise;

  auto page = ui::Button::create();
  page->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
  page->setImage(graphics::Image::named("icon_plaza_home_page"));
  page->setTitleColor(graphics::Color::whiteColor());
  page->titleLabel()->setFont(graphics::Font::systemFont(10));
  // The pages mark and the count follow each other inside the badge.
  page->setImageEdgeInsets({3, 2, 3, 0});
  page->setTitleEdgeInsets({0, 4, 0, 0});
  page->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  page->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  page->setUserInteractionEnabled(false);
  // As a child of the cover the badge disappears with it when a work has none, and its frame is in
  // the cover's coordinates.
  thumb->addSubview(page);
  _pageButton = page;
}

void PlazaCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  contentView()->layer()->setCornerRadius(8);
  contentView()->setClipsToBounds(true);
  // The frames depend on the tile's bounds, so they are worked out again once the bounds are
  // final. Before the first work there is nothing to place.
  if (_mySquareModel) setmySquareFrameWithModel(*_mySquareModel);
}

// Places the views from top to bottom, each starting from the lower edge of the one before, so the
// order of the steps matters.
void PlazaCollectionViewCell::setmySquareFrameWithModel(const PlazaModelTheme& model) {
  // A tile handed out before the waterfall placed it has the column's width.
  const double cw = bounds().width() > 0 ? bounds().width() : columnWidth();
  const double side = cw / 4.5;
  auto head = headImageView();
  head->setFrame({10, 10, side, side});
  head->layer()->setCornerRadius(side / 2);
  head->setClipsToBounds(true);
  // Name and theme line share the avatar's height, half each. They start at side + 20 and are cw -
  // side - 20 wide, which ends them at the tile's right edge.
  authorLabel()->setFrame({head->frame().maxX() + 10, 10, cw - side - 20, side / 2});
  fromLabel()->setFrame({head->frame().maxX() + 10, 10 + side / 2, cw - side - 20, side / 2});

  auto thumb = thumbImageView();
  const double coverTop = head->frame().maxY() + 10;
  const double cover = coverHeight(model, columnWidth());
  // The same test as in coverHeight(), so a cover is hidden exactly when its height is given as 0
  // for lack of a width.
  const bool hasCover = foundation::floatValue(foundation::Value(model.w)) != 0;
  // Without a cover the frame is empty but keeps its top, so the text and counters below can still
  // measure from its lower edge.
  thumb->setFrame({0, coverTop, hasCover ? cw : 0, hasCover ? cover : 0});
  thumb->setHidden(!hasCover);
  // The badge of 30 by 15 ends 3 points short of the cover's right and bottom edges.
  pageButton()->setFrame({thumb->frame().width() - 33, thumb->frame().height() - 18, 30, 15});

  auto text = contentLabel();
  const foundation::Size measured = measureText(model.content, cw - 20);
  text->setFrame({10, thumb->frame().maxY() + 10, cw - 20, shownTextHeight(model.content, cw - 20)});
  text->setHidden(measured.width == 0);
  // Without text the counters hang from the cover. The empty text frame already lies 10 below it,
  // so using that would add the gap twice.
  const double reference = measured.width == 0 ? thumb->frame().maxY() : text->frame().maxY();
  const double counterTop = reference + 10;
  sharedButton()->setFrame({0, counterTop, cw / 3, 15});
  commentsButton()->setFrame({cw / 3, counterTop, cw / 3, 15});
  praiseButton()->setFrame({2 * cw / 3, counterTop, cw / 3, 15});
}

// A null work is stored, which stops later layout passes from placing anything, and the views keep
// their current content.
void PlazaCollectionViewCell::setMySquareModel(std::shared_ptr<PlazaModelTheme> model) {
  _mySquareModel = std::move(model);
  if (!_mySquareModel) return;
  const PlazaModelTheme& work = *_mySquareModel;
  // Has to precede the avatar's loading, which takes its radius and size from the frame set here.
  setmySquareFrameWithModel(work);

  const std::string cover =
      work.cdn.empty() ? std::string() : NSStringUtilitys::getSmallPicUrlWithUrlStr(work.cdn + work.thumb, "s");
  net::ImageViewLoader::setImageWithURL(thumbImageView(), cover, graphics::Image::named("icon_cover"));

  auto head = headImageView();
  const double side = head->frame().width();
  UIImageViewWebImageClip::setImageWithURLStr(*head, work.head, graphics::Image::named("icon_mine_avatar"), side / 2,
                                              0, graphics::Color::whiteColor(), {side, side});
  // The tap handler is attached once and the tile may show many works, so the current author's id
  // is kept on the view and read at the tap.
  NSObjectExtension::setUserInfo(head, foundation::Value{{"id", work.userid}});

  authorLabel()->setText(work.author);
  contentLabel()->setText(work.content);
  fromLabel()->setText("来自: " + work.title);

  sharedButton()->setTitle(work.shareText());
  // An absent comment number clears the title, so a reused tile does not keep the digits of its
  // previous work.
  commentsButton()->setTitle(work.hasCommentNum ? std::optional<std::string>(PlazaCount::commentText(work.comment_num))
                                                 : std::nullopt);
  praiseButton()->setTitle(work.praiseText());
  pageButton()->setTitle(work.page_count + "P");
  NSObjectExtension::setUserInfo(praiseButton(), foundation::Value{{"id", work.ID}});
}

// The names follow the place and not the work, so a tile that moves to another place needs this
// call again.
void PlazaCollectionViewCell::setTileIndex(long index) {
  const std::string name = "plazaTile_" + std::to_string(index);
  setAccessibilityIdentifier(name);
  headImageView()->setAccessibilityIdentifier(name + "_avatar");
  sharedButton()->setAccessibilityIdentifier(name + "_share");
  commentsButton()->setAccessibilityIdentifier(name + "_comment");
  praiseButton()->setAccessibilityIdentifier(name + "_praise");
}

void PlazaCollectionViewCell::headImageViewClick() {
  if (!_headImageBlock) return;
  _headImageBlock(foundation::stringValue(NSObjectExtension::userInfo(headImageView()), "id"));
}

// build() attaches no action to the praise button, so the caller starts this. The block receives
// the id stored with the latest work; without a block nothing happens.
void PlazaCollectionViewCell::praiseButtonClick() {
  if (_myPraiseBlock) _myPraiseBlock(foundation::stringValue(NSObjectExtension::userInfo(praiseButton()), "id"));
}
