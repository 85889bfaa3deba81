/*
 * Shows a novel's record in six labels and folds or unfolds its introduction. create() builds the
 * labels once, setModel() fills them and decides whether the title is narrow, and layoutSubviews()
 * derives the frames from the resulting text sizes. A tap flips _isShowDetail, which sets the
 * introduction's line count and how its top is placed. The view tree owns the labels and the
 * members only watch them, so filling and layout both stop if one is gone.
 */
#include "app/nvDetail/NovelInfoView.h"

#include <algorithm>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

graphics::Color novelInfoGrey() { return UIColorUtilitys::red(152, 147, 143, 1); }

std::shared_ptr<ui::Label> novelInfoLabel(double fontSize, const graphics::Color& color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(color);
  return label;
}

// The title's width rules go by the screen; the view's own width only sets that of the
// introduction.
double novelInfoScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace

std::shared_ptr<NovelInfoView> NovelInfoView::create(const ui::Rect& frame) {
  std::shared_ptr<NovelInfoView> view(new NovelInfoView(frame));
  view->addSubviews();
  // The recognizer is added here and not in the constructor because weak_from_this() is empty
  // until a shared_ptr owns the view. The closure holds a raw pointer, so the view does not keep
  // itself alive through its own recognizer.
  view->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(view->weak_from_this(), [raw = view.get()](ui::GestureRecognizer&) { raw->tapToShowDetail(); })));
  return view;
}

NovelInfoView::NovelInfoView(const ui::Rect& frame) : ui::View(frame) {}

std::string NovelInfoView::statusText(const std::optional<std::string>& status_bz,
                                      const std::optional<std::string>& gx_type) {
  static const char* const kRhythms[] = {"每周更新", "一周两更", "一周三更", "隔日更新", "工作日更",
                                         "每日更新", "一周五更", "一周六更", "一周四更", "一日双更"};
  if (status_bz == "1") {
    // An absent rhythm counts as 0 and so falls outside the table. For example "3" picks index 2,
    // "一周三更", while "0" or "11" gives the plain "连载中".
    const int rhythm = gx_type ? foundation::intValue(Value(*gx_type)) : 0;
    return rhythm >= 1 && rhythm <= 10 ? kRhythms[rhythm - 1] : "连载中";
  }
  if (status_bz == "2") return "已停载";
  return "已完结";
}

void NovelInfoView::addSubviews() {
  auto title = novelInfoLabel(16, graphics::Color::black());
  title->setAccessibilityIdentifier("novelInfoTitle");
  auto status = novelInfoLabel(13, novelInfoGrey());
  status->setAccessibilityIdentifier("novelInfoStatus");
  auto author = novelInfoLabel(12, novelInfoGrey());
  author->setText("");
  author->setAccessibilityIdentifier("novelInfoAuthor");
  auto chatuAuthor = novelInfoLabel(12, novelInfoGrey());
  chatuAuthor->setText("");
  chatuAuthor->setAccessibilityIdentifier("novelInfoIllustrator");
  auto hot = novelInfoLabel(12, novelInfoGrey());
  hot->setText("");
  hot->setAccessibilityIdentifier("novelInfoViews");
  auto introduce = novelInfoLabel(13, UIColorUtilitys::red(180, 176, 174, 1));
  // Matches the initial _isShowDetail of false; tapToShowDetail() has to keep the two in step.
  introduce->setNumberOfLines(2);
  // Folded, a longer introduction ends in an ellipsis.
  introduce->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  introduce->setAccessibilityIdentifier("novelInfoIntroduce");
  // Adding the labels to the view is what keeps them alive, since the members set below are weak
  // and the local pointers end with this method.
  for (const auto& label : {title, status, author, chatuAuthor, hot, introduce}) addSubview(label);
  _titleLabel = title;
  _status_bzLabel = status;
  _authorLabel = author;
  _chatuAuthorLabel = chatuAuthor;
  _hotNumbLabel = hot;
  _introduceLabel = introduce;
}

void NovelInfoView::setModel(const std::shared_ptr<NovelInfoModel>& model) {
  _model = model;
  // A null model is shown as an empty record, which clears the texts of an earlier novel. The
  // author and popularity labels then keep just their prefixes, and the status reads "已完结" because
  // an absent status_bz matches neither "1" nor "2".
  const auto blank = NovelInfoModel::create();
  const NovelInfoModel& record = model ? *model : *blank;
  auto title = _titleLabel.lock();
  auto status = _status_bzLabel.lock();
  auto author = _authorLabel.lock();
  auto chatuAuthor = _chatuAuthorLabel.lock();
  auto hot = _hotNumbLabel.lock();
  auto introduce = _introduceLabel.lock();
  if (!title || !status || !author || !chatuAuthor || !hot || !introduce) return;

  // 1. Title, narrowed to 14 points when it is wider than the screen minus 135.
  const std::string titleText = record.title.value_or(std::string());
  title->setText(titleText);
  // Measured at 16 points without a width limit, whatever font the label has now, so the result
  // does not depend on the previous title. On a 375-point screen the limit is 240: a title 250
  // wide drops to 14 points, one exactly 240 wide stays at 16.
  const double titleWidth = graphics::TextMeasure::boundingSize(
                                titleText, graphics::Font::systemFont(16),
                                {graphics::TextMeasure::kUnbounded, graphics::TextMeasure::kUnbounded})
                                .width;
  _narrowTitle = titleWidth > novelInfoScreenWidth() - 135;
  title->setFont(graphics::Font::systemFont(_narrowTitle ? 14 : 16));

  // 2. Serial status or update rhythm.
  status->setText(statusText(record.status_bz, record.gx_type));
  // The colours split by the same three cases as statusText(), so a status added there needs its
  // branch here too.
  if (record.status_bz == "1") {
    status->setTextColor(novelInfoGrey());
  } else if (record.status_bz == "2") {
    status->setTextColor(UIColorUtilitys::changeColorToRGB("ff3939"));
  } else {
    status->setTextColor(UIColorUtilitys::changeColorToRGB("00b7ee"));
  }

  // 3. Author, underlined and tappable when linked to an account.
  const std::string authorText = record.author ? "作者：" + *record.author : std::string("作者：");
  const bool linked = record.author_userid && *record.author_userid != "0";
  if (linked) {
    author->setAttributedText(graphics::AttributedString(
        authorText, graphics::TextAttributes()
                        .withFont(graphics::Font::systemFont(12))
                        .withForegroundColor(novelInfoGrey())
                        .withUnderlineStyle(graphics::UnderlineStyle::single)));
    // The label carries the name for authorLabelClick(). The "author" key is left out when the
    // record has none, which lets the click report an absent name and not an empty one.
    Value info{{"author_userid", *record.author_userid}};
    if (record.author) info["author"] = *record.author;
    author->userInfo() = info;
    author->setUserInteractionEnabled(true);
    author->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { authorLabelClick(); })));
  } else {
    author->setText(authorText);
  }

  // 4. Illustrator.
  chatuAuthor->setText(FatherViewController::isBlankString(record.inset_author_name)
                           ? std::string()
                           : "插图：" + *record.inset_author_name);

  // 5. Popularity.
  hot->setText(record.views ? "人气：" + NSStringHelper::unitConversionWithStr(Value(*record.views))
                            : std::string("人气："));

  // 6. Introduction.
  introduce->setText(record.descriptionOfMine.value_or(std::string()));
  // The frames depend on the text sizes, so new texts need a new layout pass even when the view's
  // size stays the same.
  setNeedsLayout();
}

// The order matters: each frame is computed from one set just before it. The title places the
// status and the author, the author places the illustrator and the popularity, and the popularity
// places the introduction.
void NovelInfoView::layoutSubviews() {
  ui::View::layoutSubviews();
  auto title = _titleLabel.lock();
  auto status = _status_bzLabel.lock();
  auto author = _authorLabel.lock();
  auto chatuAuthor = _chatuAuthorLabel.lock();
  auto hot = _hotNumbLabel.lock();
  auto introduce = _introduceLabel.lock();
  if (!title || !status || !author || !chatuAuthor || !hot || !introduce) return;
  const double width = bounds().width();
  // A narrowed title gets a fixed width instead of its text's. On a 375-point screen that is 237,
  // so the status label runs from 258 to 327 and stays on the screen.
  const double titleWidth =
      _narrowTitle ? novelInfoScreenWidth() - 138 : std::max(0.0, title->intrinsicContentSize().width);
  title->setFrame({15, 10, titleWidth, 17.5});
  status->setFrame({title->frame().maxX() + 6, 10, 69, 17});
  const foundation::Size authorSize = author->intrinsicContentSize();
  author->setFrame({15, title->frame().maxY() + 6, std::max(0.0, authorSize.width), std::max(0.0, authorSize.height)});
  const foundation::Size chatuSize = chatuAuthor->intrinsicContentSize();
  chatuAuthor->setFrame({author->frame().maxX() + 8, author->frame().minY(), std::max(0.0, chatuSize.width),
                         std::max(0.0, chatuSize.height)});
  const foundation::Size hotSize = hot->intrinsicContentSize();
  hot->setFrame({15, author->frame().maxY() + 5, std::max(0.0, hotSize.width), std::max(0.0, hotSize.height)});
  const double introduceWidth = std::max(0.0, width - 30);
  // Measured with the label's current line count, 2 when folded and 0 when unfolded, so
  // tapToShowDetail() must change that count before the layout runs.
  const foundation::Size introduceSize = graphics::TextMeasure::labelSize(
      introduce->text(), introduce->font(), introduceWidth, static_cast<std::size_t>(introduce->numberOfLines()));
  // Folded, the two lines stay inside the block even where lines run taller
  // than the block's fixed height allows for.
  double introduceTop = hot->frame().maxY() + 10;
  // The usual gap of 10 shrinks when the text would pass the bottom edge, but the introduction
  // never moves above the end of the popularity label. With that end at 70, a height of 110 and a
  // text 36 high, the top moves from 80 to 74; with a height of 100 it stops at 70. Unfolded, the
  // gap stays at 10.
  if (!_isShowDetail) introduceTop = std::max(hot->frame().maxY(), std::min(introduceTop, bounds().height() - introduceSize.height));
  introduce->setFrame({15, introduceTop, introduceWidth, introduceSize.height});
}

// The callback runs before the layout, so a frame it gives the view is already in place when
// layoutSubviews() reads the bounds. setNeedsLayout() makes layoutIfNeeded() do its work even if
// the callback leaves the size alone.
void NovelInfoView::tapToShowDetail() {
  _isShowDetail = !_isShowDetail;
  if (showDetailBlock) showDetailBlock(_isShowDetail);
  if (auto introduce = _introduceLabel.lock()) introduce->setNumberOfLines(_isShowDetail ? 0 : 2);
  setNeedsLayout();
  layoutIfNeeded();
}

// Reads the name from the label's userInfo and not from the model. Without a callback nothing
// happens; without a stored name the callback receives nullopt.
void NovelInfoView::authorLabelClick() {
  if (!authorNameClickBlock) return;
  auto author = _authorLabel.lock();
  std::optional<std::string> name;
  if (author && foundation::hasKey(author->userInfo(), "author")) {
    name = foundation::stringValue(author->userInfo(), "author");
  }
  authorNameClickBlock(name);
}
