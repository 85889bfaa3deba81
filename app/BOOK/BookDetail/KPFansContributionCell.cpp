/*
 * Builds the row's views once and refills them for each record. initWithStyle constructs the cell
 * and then runs build, which places the views from left to right, each frame taken from the one
 * before. setModel later writes a record's texts and avatar into those same views, so a reused
 * cell needs no new layout. Colours and fonts set here are starting values that the table's owner
 * may change through the label accessors.
 */
#include "app/BOOK/BookDetail/KPFansContributionCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<ui::Label> fansCellLabel(const ui::Rect& frame, const graphics::Font& font, std::string_view color,
                                         graphics::TextAlignment alignment) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

std::shared_ptr<KPFansContributionCell> KPFansContributionCell::initWithStyle(ui::TableViewCellStyle style,
                                                                              std::string reuseIdentifier) {
  std::shared_ptr<KPFansContributionCell> cell(new KPFansContributionCell(style, std::move(reuseIdentifier)));
  cell->build();
  return cell;
}

KPFansContributionCell::KPFansContributionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// The layout is computed once from the main screen's width, not from the cell's own. At a width of
// 320 the white background runs from 5 to 315, which leaves 5 points free on both sides.
void KPFansContributionCell::build() {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto content = contentView();
  auto background = ui::View::create({5, 0, width - 10, kRowHeight});
  background->setBackgroundColor(graphics::Color::whiteColor());
  content->addSubview(background);
  _bgView = background;

  auto avatar = ui::ImageView::create(ui::Rect{10, 5, 50, 50});
  avatar->layer()->setBorderWidth(2.5);
  avatar->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  // Half of the 50 point side, which makes the picture a circle; clipping is needed for the image
  // to follow it.
  avatar->layer()->setCornerRadius(25);
  avatar->setClipsToBounds(true);
  content->addSubview(avatar);
  _avatarIV = avatar;

  auto name = fansCellLabel({avatar->frame().maxX() + 10, 15, 116, 20}, graphics::Font::systemFont(13), "666666",
                            graphics::TextAlignment::left);
  content->addSubview(name);
  _usernameLabel = name;
  auto fanTitle = fansCellLabel({name->frame().x(), name->frame().maxY(), 100, 15}, graphics::Font::systemFont(9),
                                "999999", graphics::TextAlignment::left);
  content->addSubview(fanTitle);
  _chengweiLabel = fanTitle;
  // The 31 points kept free are the 26 of the word label and the 5 point margin. At width 320 the
  // name ends at 186, so this label is 103 wide and ends at 289, where the word begins.
  auto contribution = fansCellLabel({name->frame().maxX(), 20, width - name->frame().maxX() - 31, 20},
                                    graphics::Font::systemFont(20), "ffc107", graphics::TextAlignment::right);
  content->addSubview(contribution);
  _contributeLabel = contribution;
  auto word = fansCellLabel({contribution->frame().maxX(), 20, 26, 20}, graphics::Font::systemFont(12), "ffc107",
                            graphics::TextAlignment::left);
  word->setText("贡献");
  content->addSubview(word);
  _contriLabel = word;
  // Spans the contribution and its word, so the rank ends at the same right edge: 186 to 315 at
  // width 320.
  auto rank = fansCellLabel({name->frame().maxX(), 0, word->frame().maxX() - name->frame().maxX(), 20},
                            graphics::Font::boldSystemFont(13), "666666", graphics::TextAlignment::right);
  content->addSubview(rank);
  _indexLabel = rank;
  auto line = UIViewLineView::createLineViewWithXYWidth(5, 59, width - 10);
  content->addSubview(line);
  _lineView = line;
}

// A null model is stored but leaves the views as they were. The fixed word label is not touched
// here, since build has already given it its text.
void KPFansContributionCell::setModel(std::shared_ptr<KPTuhaoRankModel> model) {
  _model = std::move(model);
  if (!_model) return;
  if (auto avatar = _avatarIV.lock()) {
    // The named image is handed over as the placeholder for the avatar.
    net::ImageViewLoader::setImageWithURL(avatar, _model->head, graphics::Image::named("icon_mine_avatar"));
  }
  if (auto name = _usernameLabel.lock()) name->setText(_model->nickname);
  if (auto rank = _indexLabel.lock()) rank->setText(_model->rank_id);
  if (auto fanTitle = _chengweiLabel.lock()) fanTitle->setText(_model->cur_title);
  if (auto contribution = _contributeLabel.lock()) contribution->setText(_model->contribute);
}
