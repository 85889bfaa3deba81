/*
 * Draws one recommended book in a reusable table row. create constructs the cell and then calls
 * build, which makes the subviews once; setModel refills them for another book, and layoutSubviews
 * computes the frames from the row height and the measured texts. setCollected keeps the button's
 * fill and border in step with its selected state. A tap goes from the button through
 * collectBtnClick to the delegate, together with the _index that setModel copied from the model.
 */
#include "app/Shared/BookLists/KPCollectRecommendCell.h"

#include <algorithm>

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIFontSize.h"
#include "app/Shared/BookLists/HomeCover.h"
#include "app/Shared/BookLists/KPCollectRecommendModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kCollectCellMargin = 12;
constexpr double kTagSpacing = 9;
constexpr double kButtonWidth = 55;
constexpr double kButtonHeight = 23;

graphics::Color collectCellHex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }

std::shared_ptr<ui::Label> makeLabel(const std::string& text, double fontSize, std::string_view color) {
  auto label = ui::Label::create();
  label->setText(text);
  label->setFont(UIFontSize::customFontSize(fontSize));
  label->setTextColor(collectCellHex(color));
  return label;
}

// Measures in a practically unlimited box, so the label's current frame does not limit the result.
double fittedHeight(const std::shared_ptr<ui::Label>& label) { return label->sizeThatFits({1e6, 1e6}).height; }

}  // namespace

std::shared_ptr<KPCollectRecommendCell> KPCollectRecommendCell::create(ui::TableViewCellStyle style,
                                                                       std::string reuseIdentifier) {
  std::shared_ptr<KPCollectRecommendCell> cell(new KPCollectRecommendCell(style, std::move(reuseIdentifier)));
  // build is virtual, and a call from the constructor would not reach a subclass's override. It
  // also uses sharedView, so it waits until the cell has an owner.
  cell->build();
  return cell;
}

double KPCollectRecommendCell::rowHeight(double screenWidth) { return screenWidth * 23 / 90; }

KPCollectRecommendCell::KPCollectRecommendCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void KPCollectRecommendCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  const double screenWidth = ui::Screen::mainScreen().bounds().width();

  _thumbImageView = HomeCover::makeCoverView();
  // Replaces the filling mode set by makeCoverView, so the whole picture shows in the row without
  // being cropped.
  _thumbImageView->setContentMode(ui::ContentMode::scaleAspectFit);
  _titleLabel = makeLabel("名称", 15, "333333");
  _authorLabel = makeLabel("作者", 12, "757575");
  _popularityLabel = makeLabel("人气", 12, "757575");

  _collectButton = ui::Button::create();
  _collectButton->titleLabel()->setFont(UIFontSize::customFontSize(11));
  _collectButton->setTitle(" 收藏 ", ui::ControlState::normal);
  _collectButton->setTitleColor(collectCellHex("ffc107"), ui::ControlState::normal);
  _collectButton->setTitle(" 已收藏 ", ui::ControlState::selected);
  _collectButton->setTitleColor(collectCellHex("999999"), ui::ControlState::selected);
  _collectButton->layer()->setBorderWidth(1);
  _collectButton->layer()->setCornerRadius(3);
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*_collectButton, 10, 5, 10, 5);
  // The cell owns the button and the button owns this closure; a strong pointer here would form a
  // cycle and keep the cell alive for good.
  std::weak_ptr<ui::View> weakSelf = sharedView();
  _collectButton->onClick = [weakSelf](ui::Control& sender) {
    auto self = std::static_pointer_cast<KPCollectRecommendCell>(weakSelf.lock());
    if (self) self->collectBtnClick(static_cast<ui::Button&>(sender));
  };
  // Has to come after the title colours are set, because the uncollected border takes the button's
  // current title colour.
  setCollected(false);

  _lineView = ui::View::create();
  _lineView->setBackgroundColor(collectCellHex("dddddd"));
  // One device pixel high: at a screen scale of 2 this is 0.5 points.
  _lineView->setFrame({0, 0, screenWidth, 1 / ui::Screen::mainScreen().scale()});

  for (long i = 0; i < kTagCount; ++i) {
    auto tag = makeLabel("标签", 10, "757575");
    // Half this height as the corner radius gives round ends: a 360 wide screen gives height 16
    // and radius 8. The width stays 0 until layoutSubviews measures the text.
    const double height = screenWidth / 22.5;
    tag->setFrame({0, 0, 0, height});
    tag->setTextAlignment(graphics::TextAlignment::center);
    tag->layer()->setBorderWidth(0.5);
    tag->layer()->setBorderColor(collectCellHex("b3b3b3"));
    tag->layer()->setCornerRadius(height / 2);
    tag->setClipsToBounds(true);
    _labelsArray.push_back(tag);
  }

  auto content = contentView();
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _thumbImageView, _titleLabel, _authorLabel, _popularityLabel, _collectButton, _lineView}) {
    content->addSubview(view);
  }
  for (const auto& tag : _labelsArray) content->addSubview(tag);
}

void KPCollectRecommendCell::setModel(const std::shared_ptr<KPCollectRecommendModel>& model) {
  _model = model;
  // A null model leaves the texts, the cover and _index of the previous book in place.
  if (!model) return;
  _index = model->index;
  HomeCover::load(_thumbImageView, model->thumb);
  _titleLabel->setText(model->title);
  _authorLabel->setText(model->author);
  _popularityLabel->setText(NSStringHelper::unitConversionWithStr(foundation::Value(model->views)) + " 人气");
  // The flag is kept as text, so it is read as a number first: "1" selects the button, "0" does
  // not.
  setCollected(foundation::intValue(foundation::Value(model->isCollect)) != 0);

  // A reused row may show more tags than the new book has, so all are hidden before the needed
  // ones are filled. Labels beyond the three tags are dropped.
  for (const auto& tag : _labelsArray) tag->setHidden(true);
  const std::size_t shown = std::min<std::size_t>(_labelsArray.size(), model->label.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const foundation::Value& entry = foundation::at(model->label, i);
    // A label entry may be an object holding "labelname" or the plain text itself.
    const std::string name = entry.is_object() ? foundation::stringValue(entry, "labelname")
                                               : foundation::stringValue(entry);
    // The tag's width is measured from its text, so these spaces are the padding inside its
    // border.
    _labelsArray[i]->setText("  " + name + "  ");
    _labelsArray[i]->setHidden(false);
  }
  // Tag widths and positions depend on the new texts and on which tags are hidden.
  setNeedsLayout();
}

void KPCollectRecommendCell::setCollected(bool collected) {
  // The selected state is set first because currentTitleColor below depends on it. Once collected,
  // the border takes the fill colour and no longer stands out.
  _collectButton->setSelected(collected);
  const graphics::Color background = collected ? collectCellHex("dfdfdf") : graphics::Color::whiteColor();
  _collectButton->setBackgroundColor(background);
  _collectButton->layer()->setBorderColor(collected ? background : _collectButton->currentTitleColor());
}

void KPCollectRecommendCell::collectBtnClick(ui::Button& button) {
  // Holds the cell until the call returns, since the delegate may reload the list and release it.
  auto protector = sharedView();
  if (auto delegate = _delegate.lock()) delegate->didCollectBtnClick(button, _index);
}

void KPCollectRecommendCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  // Before the content view has a height, the standard row height stands in for it.
  const double rowHeight = bounds.height() > 0 ? bounds.height() : KPCollectRecommendCell::rowHeight(screenWidth);
  // The cover's height, with 6 points left above and below. A 360 wide screen gives a 92 high row,
  // so a is 80, the cover is 133.3 by 80, and the texts start at 12 + 133.3 + 12 = 157.3.
  const double a = std::max(0.0, rowHeight - kCollectCellMargin);

  _thumbImageView->setFrame({kCollectCellMargin, 6, 5 * a / 3, a});
  _collectButton->setFrame(
      {bounds.width() - kCollectCellMargin - kButtonWidth, (bounds.height() - kButtonHeight) / 2, kButtonWidth, kButtonHeight});

  const double left = _thumbImageView->frame().maxX() + kCollectCellMargin;
  const double width = std::max(0.0, bounds.width() - kCollectCellMargin - left);
  const double tagHeight = screenWidth / 22.5;
  const double titleHeight = fittedHeight(_titleLabel);
  const double authorHeight = fittedHeight(_authorLabel);
  const double popularityHeight = fittedHeight(_popularityLabel);
  // Spreads the three texts and the tags over the cover's height. With a = 80, text heights 18, 15
  // and 15 and tags of 16, 16 points remain and the gap is 5.3. Texts too tall for the space get
  // no gap and run past the cover's lower edge.
  const double gap = std::max(0.0, (a - titleHeight - authorHeight - popularityHeight - tagHeight) / 3);

  double y = _thumbImageView->frame().y();
  _titleLabel->setFrame({left, y, width, titleHeight});
  y += titleHeight + gap;
  _authorLabel->setFrame({left, y, width, authorHeight});
  y += authorHeight + gap;
  _popularityLabel->setFrame({left, y, width, popularityHeight});
  y += popularityHeight + gap;
  double x = left;
  for (const auto& tag : _labelsArray) {
    const double tagWidth = tag->sizeThatFits({1e6, tagHeight}).width;
    tag->setFrame({x, y, tagWidth, tagHeight});
    // A hidden tag takes no room, so the next one would start at the same x.
    if (!tag->isHidden()) x += tagWidth + kTagSpacing;
  }
}
