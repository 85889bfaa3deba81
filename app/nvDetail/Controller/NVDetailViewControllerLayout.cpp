// The novel detail page: assembling the page, the layout pass that stacks
// its blocks, the header, the info block with the newest chapters, the
// illustrations strip, the tags, folding the introduction and the reward
// button.
#include <algorithm>
#include <string>

#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "app/nvDetail/IllustrationsCell.h"
#include "app/nvDetail/NVDetailAuthorCommentView.h"
#include "app/nvDetail/NVDetailFansView.h"
#include "app/nvDetail/NVDetailWorksView.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "app/nvDetail/NovelInfoView.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

graphics::Color nvLayoutColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

std::shared_ptr<ui::Label> nvLayoutLabel(const ui::Rect& frame, const std::string& text, double fontSize,
                                         std::string_view color) {
  auto label = ui::Label::create(frame);
  label->setText(text);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(nvLayoutColor(color));
  return label;
}

// The block comes back without a parent. The create methods put it on the scroll view through
// replaceBlock, so a rebuilt block can take over the place of the one it replaces.
std::shared_ptr<ui::View> nvLayoutBlock(const ui::Rect& frame, const std::string& identifier) {
  auto block = ui::View::create(frame);
  block->setBackgroundColor(graphics::Color::whiteColor());
  block->setAccessibilityIdentifier(identifier);
  return block;
}

// A bar button: picture 10 to the left of its grey 13-point title.
std::shared_ptr<ui::Button> nvLayoutBarButton(const std::string& title, const std::string& image,
                                              const std::string& identifier) {
  auto button = ui::Button::create();
  button->setTitle(title);
  button->titleLabel()->setFont(graphics::Font::systemFont(13));
  button->setTitleColor(nvLayoutColor("7c7c7c"));
  button->setImage(graphics::Image::named(image));
  button->setImageEdgeInsets({0, 0, 0, 10});
  button->setAccessibilityIdentifier(identifier);
  return button;
}

bool nvLayoutIsTablet() { return foundation::Device::current().model() == "iPad"; }

// The strip has to hold a 15 margin, the 18-point title, a 10 gap and the picture: 43 + 200 = 243
// on an iPad and 43 + 125 = 168 elsewhere, which leaves 7 points below the pictures in both cases.
// The picture sizes are set in createIllustrationsView, so change both together.
double nvLayoutIllustrationsHeight() { return nvLayoutIsTablet() ? 250 : 175; }

}  // namespace

// Can run again on a page that already exists: the scroll view is kept, and the blocks whose
// content is unchanged are kept with it. The create calls go from top to bottom because a block
// takes its first position from the one above it: the info block reads the header's bottom edge,
// the strip reads the info block's and the tags read the strip's.
void NVDetailViewController::createUI() {
  ui::StatusHUD::dismiss();
  if (!_bigScrollView) {
    _bigScrollView = ui::ScrollView::create({0, 0, screenWidth(), screenHeight() - 64});
    _bigScrollView->setAccessibilityIdentifier("nvDetailScrollView");
    _bigScrollView->setBackgroundColor(nvLayoutColor("f6f6f6"));
    _bigScrollView->setShowsVerticalScrollIndicator(false);
    view()->addSubview(_bigScrollView);
    // A new scroll view holds no blocks yet. With the old records left in place, the create
    // methods would find their content unchanged, return early and leave the page blank.
    _builtSections.clear();
  }
  {
    // The pass object lives only inside these braces, so it is gone before the closing
    // layoutSubViews runs.
    const BuiltSections::WholePage pass(_builtSections);
    createHeaderView();
    createNovelInfoView();
    createIllustrationsView();
    createTagView();
    createFansView();
    createAuthorAndCommentViewWithSelctedAuthorView(false);
    createSimilarWorksView();
    createSameAuthorWorksView();
  }
  // Blocks kept follow the ones built again above them.
  layoutSubViews();
  showBookInfoFailure();
}

// Moves the block vertically and leaves its x and size alone. With a block above that ends at 300
// and a gap of 9, the block starts at 309; with nothing above, the gap counts from the top of the
// page.
void NVDetailViewController::placeBlock(const std::shared_ptr<ui::View>& block, const std::shared_ptr<ui::View>& above,
                                        double gap) {
  ui::Rect frame = block->frame();
  frame.origin.y = above ? above->frame().maxY() + gap : gap;
  block->setFrame(frame);
}

void NVDetailViewController::replaceBlock(const std::shared_ptr<ui::View>& block, const std::shared_ptr<ui::View>& old) {
  // The new block goes in next to the old one before the old one leaves, because the old block
  // marks the position among its siblings. Removing it first would lose that position and put the
  // new block on top of the others.
  if (old && old->superview() == _bigScrollView) {
    _bigScrollView->insertSubviewAbove(block, old);
    old->removeFromSuperview();
  } else {
    // Without an old block on this scroll view there is no position to take over, so the new one
    // is appended last.
    if (old) old->removeFromSuperview();
    _bigScrollView->addSubview(block);
  }
}

// Restacks the blocks from their current heights and can be called at any time; the create methods
// and showNovelInfoDetail call it after changing a height. Example at width 360 with three
// chapters, no pictures and some tags: the header ends at 260, the info block runs from 269 to
// 525, the empty strip sits at 525 with no height, and the tags start at 534.
void NVDetailViewController::layoutSubViews() {
  if (!_bigScrollView) return;
  // An empty tags or rewards block stays on the page with no gap of its own. Giving it the usual 9
  // would double the space between its neighbours.
  const bool hasTags = !_tagOneArray.empty() || !_tagTwoArray.empty();
  const bool hasRewards = takesRewards() && (!_fansContributionArray.empty() || !_awardListArray.empty());
  struct Step {
    std::shared_ptr<ui::View> block;
    double gap;
  };
  const auto comments = _authorAndCommentView.lock();
  const Step steps[] = {
      {_infoView.lock(), 9},
      {_illustrationsView.lock(), _illustrationsArray.empty() ? 0.0 : 9.0},
      {_tipView.lock(), hasTags ? 9.0 : 0.0},
      {_fansView.lock(), hasRewards ? 9.0 : 0.0},
      {comments, 9},
  };
  std::shared_ptr<ui::View> last = _bookHeadView.lock();
  for (const Step& step : steps) {
    // A block that was not built, or has gone, is skipped, and the next one hangs from the last
    // block that was placed.
    if (!step.block) continue;
    placeBlock(step.block, last, step.gap);
    last = step.block;
  }
  if (comments) {
    _bigScrollView->setContentSize({screenWidth(), comments->frame().maxY() + 5});
    // The book strips go under the comments, which also sets the content size.
    const auto sameAuthor = _sameAuthorWorksView.lock();
    const auto similar = _similarWorksView.lock();
    NVDetailAuthorCommentView::placeBelowComments(*_bigScrollView, *comments, sameAuthor.get(), similar.get());
    // The block may have moved into view.
    if (auto block = _authorAndCommentView.lock()) block->checkRows();
    return;
  }
  if (auto similar = _similarWorksView.lock()) {
    placeBlock(similar, last, 9);
    last = similar;
  }
  // With no block at all the bottom counts as 0, so the content is just the 5-point margin high.
  const double bottom = last ? last->frame().maxY() : 0;
  _bigScrollView->setContentSize({screenWidth(), bottom + 5});
}

// --- Header ---

void NVDetailViewController::createHeaderView() {
  if (!_bigScrollView) return;
  // The cover address and the reward flag decide whether the header is built again. If neither
  // changed, the buttons are kept and just their state is brought up to date.
  if (!_builtSections.builds(headerSection, headerContent())) {
    judgeButtonState();
    return;
  }
  const auto old = _bookHeadView.lock();
  const double width = screenWidth();
  // The cover keeps a 72 to 43 shape: at width 360 it is 215 high, and with the 45-point bar the
  // header comes to 260.
  const double coverHeight = width * 43 / 72;
  auto header = nvLayoutBlock({0, 0, width, coverHeight + 45}, "nvDetailHeader");
  replaceBlock(header, old);
  // The member is a weak reference, as are those of the other blocks here, so a block lives
  // through its place in the scroll view. That is why the members are locked and checked before
  // use.
  _bookHeadView = header;

  auto cover = ui::ImageView::create(ui::Rect{0, 0, width, coverHeight});
  cover->setContentMode(ui::ContentMode::scaleAspectFill);
  // Aspect fill can make the picture larger than its frame, and without clipping it would spill
  // over the button bar.
  cover->setClipsToBounds(true);
  cover->setUserInteractionEnabled(true);
  cover->setAccessibilityIdentifier("nvDetailCover");
  const auto model = novelInfo();
  const std::string coverURL = model && model->thumb_big ? *model->thumb_big : std::string();
  auto placeholder = graphics::Image::named("icon_cover_home03");
  if (coverURL.empty()) {
    cover->setImage(placeholder);
  } else {
    net::ImageViewLoader::setImageWithURL(cover, coverURL, placeholder);
  }
  // The handler is tied to a weak reference to the page. The page's views hold their handlers, so
  // a strong one would make page and views keep each other alive.
  cover->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { tapBookHeadIV(); })));
  header->addSubview(cover);
  _bookHeadIV = cover;

  auto bar = ui::View::create({0, coverHeight, width, 45});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  header->addSubview(bar);

  auto collect = nvLayoutBarButton("收藏", "icon_collection_normal", "nvDetailCollect");
  collect->setTitle("已收藏", ui::ControlState::selected);
  collect->setImage(graphics::Image::named("icon_collection_high"), ui::ControlState::selected);
  collect->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { collectNovelBtnClick(); });
  auto share = nvLayoutBarButton("分享", "icon_share_normal", "nvDetailShare");
  share->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { shareNovel(); });
  bar->addSubview(collect);
  bar->addSubview(share);
  _collectBtn = collect;
  _shareBtn = share;

  const double headerHeight = header->frame().height();
  // At width 360 and header height 260 the circle covers x 270 to 340 and y 180 to 250, so it
  // straddles the cover's lower edge at 215. It is added to the header after the cover and the
  // bar, which puts it above both. The radius of 35 is half its side.
  auto round = ui::View::create({width - 90, headerHeight - 80, 70, 70});
  round->setBackgroundColor(nvLayoutColor("ffc107"));
  round->layer()->setCornerRadius(35);
  round->setClipsToBounds(true);
  round->layer()->setBorderWidth(4);
  round->layer()->setBorderColor(graphics::Color::whiteColor());
  round->setAccessibilityIdentifier("nvDetailRead");
  round->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { startToRead(); })));
  const foundation::Size textSize = graphics::TextMeasure::boundingSize(
      "开始阅读", graphics::Font::systemFont(12),
      {graphics::TextMeasure::kUnbounded, graphics::TextMeasure::kUnbounded});
  // Half the one-line width and twice its height make the four characters wrap into two lines of
  // two. If the text measures 48 by 15, the label is 24 by 30 with its centre at 35, 35, the
  // middle of the circle.
  auto readLabel = nvLayoutLabel({23, 20, textSize.width / 2, textSize.height * 2}, "开始阅读", 12, "645713");
  readLabel->setNumberOfLines(2);
  round->addSubview(readLabel);
  header->addSubview(round);
  _readView = round;
  _readLabel = readLabel;

  if (!takesRewards()) {
    // The two buttons take 90 + 70 = 160, and the rest of the space left of the circle is split
    // into three equal gaps. At width 360 the circle starts at 270, so a gap is 110 / 3, about
    // 36.7.
    const double gap = (round->frame().minX() - 160) / 3;
    collect->setFrame({gap, 0, 90, 45});
    share->setFrame({gap + collect->frame().maxX(), 0, 70, 45});
  } else {
    auto reward = nvLayoutBarButton("打赏", "icon_reward_normal", "nvDetailReward");
    reward->setTitleColor(nvLayoutColor("959595"), ui::ControlState::disabled);
    reward->setImage(graphics::Image::named("icon_reward_unabled"), ui::ControlState::disabled);
    reward->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { dashangBtnDidClick(); });
    // The 320 is the three buttons, 90 + 70 + 70, plus the 90 points the circle and its margin
    // take on the right. At width 360 the gap is 10: the buttons start at 10, 110 and 190, and the
    // last ends at 260, a gap before the circle.
    const double gap = (width - 320) / 4;
    collect->setFrame({gap, 0, 90, 45});
    share->setFrame({gap + collect->frame().maxX(), 0, 70, 45});
    reward->setFrame({gap + share->frame().maxX(), 0, 70, 45});
    bar->addSubview(reward);
    _dashangBtn = reward;
  }
  CALayerShadow::createShadow(*header->layer());
  // Newly made buttons start in their default state, so this has to come after they exist.
  judgeButtonState();
}

// Whatever data createHeaderView draws has to appear in this value. A field left out here could
// change without the header being built again.
Value NVDetailViewController::headerContent() const {
  const auto model = novelInfo();
  return Value{{"cover", model && model->thumb_big ? *model->thumb_big : std::string()}, {"rewards", takesRewards()}};
}

// --- Info block and the newest chapters ---

Value NVDetailViewController::infoContent() const {
  Value fields = Value::object();
  if (const auto model = novelInfo()) {
    const std::pair<const char*, const std::optional<std::string>*> shown[] = {
        {"title", &model->title},           {"thumb", &model->thumb},
        {"description", &model->descriptionOfMine}, {"author", &model->author},
        {"status_bz", &model->status_bz},   {"updatetime", &model->updatetime},
        {"update_chapter_name", &model->update_chapter_name}, {"views", &model->views},
        {"gx_type", &model->gx_type},       {"inset_author_name", &model->inset_author_name},
        {"author_userid", &model->author_userid}};
    for (const auto& [key, field] : shown) {
      // Fields the model lacks are left out rather than stored empty, so a missing field and an
      // empty one compare as different content.
      if (*field) fields[key] = **field;
    }
  }
  // The read marks belong to the content too: reading a chapter changes no novel field, yet its
  // row has to turn to the paler colour when the page is next built.
  return Value{{"model", fields},
               {"chapters", Value(_chapterArr)},
               {"read", NVDataBase::dataBase().selectedNVLocalReadedWithBookid(_bookid)}};
}

void NVDetailViewController::createNovelInfoView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(infoSection, infoContent())) return;
  const double width = screenWidth();
  const auto headerView = _bookHeadView.lock();
  // A first position only; layoutSubViews at the end of this method settles the final one.
  const double top = headerView ? headerView->frame().maxY() + 9 : 9;
  auto old = _infoView.lock();
  const long count = static_cast<long>(_chapterArr.size());
  // At most three chapters are listed. The count is kept in a member because showNovelInfoDetail
  // needs the same row height when it folds the introduction.
  _chapterC = std::min<long>(count, 3);
  const double rows = 30.0 * static_cast<double>(_chapterC);

  // The 166 is 5 above the novel view, its folded height of 110, the 41-point chapter heading and
  // 10 below. With three rows the block is 256 high: the chapter part starts at 115 and ends at
  // 246.
  auto info = nvLayoutBlock({0, top, width, rows + 166}, "nvDetailInfo");
  replaceBlock(info, old);
  _infoView = info;

  auto novel = NovelInfoView::create({0, 5, width, 110});
  novel->setBackgroundColor(graphics::Color::whiteColor());
  novel->setModel(novelInfo());
  // The two callbacks below are stored in a view the page holds, so they keep the page weakly and
  // do nothing once it has gone.
  std::weak_ptr<NVDetailViewController> weakPage = self();
  novel->showDetailBlock = [weakPage](bool isShowDetail) {
    if (auto page = weakPage.lock()) page->showNovelInfoDetail(isShowDetail);
  };
  novel->authorNameClickBlock = [weakPage](const std::optional<std::string>&) {
    auto page = weakPage.lock();
    if (!page) return;
    // The passed name is ignored; the home page is opened by the author id from the novel's
    // dictionary.
    auto home = AppScreens::shared().personalHomePage(foundation::stringValue(page->_novelInfoPlistDic, "author_userid"));
    page->pushScreen(home);
  };
  info->addSubview(novel);
  _novelInfoView = novel;

  auto mulu = ui::View::create({0, novel->frame().maxY(), width, rows + 41});
  mulu->setBackgroundColor(graphics::Color::whiteColor());
  mulu->setAccessibilityIdentifier("nvDetailMulu");
  info->addSubview(mulu);
  _muluView = mulu;
  auto line = UIViewLineView::createLineViewWithXYWidth(10, 5, width - 20);
  mulu->addSubview(line);
  const double lineBottom = line->frame().maxY();
  mulu->addSubview(nvLayoutLabel({15, lineBottom + 5, 32, 26}, "目录", 15, "363636"));
  mulu->addSubview(nvLayoutLabel({55, lineBottom + 5, width - 237, 26},
                                 foundation::StringFormat::format("共%ld章", {count}), 13, "9c9795"));
  const auto model = novelInfo();
  const double updated = model && model->updatetime ? foundation::doubleValue(Value(*model->updatetime)) : 0;
  auto updateLabel = nvLayoutLabel({width - 180, lineBottom + 5, 150, 26},
                                   "更新于" + NSDateUility::getDateStringWithOutHour(updated), 13, "9c9795");
  updateLabel->setUserInteractionEnabled(true);
  updateLabel->setAccessibilityIdentifier("nvDetailUpdateTime");
  updateLabel->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { seeMoreChapter(); })));
  mulu->addSubview(updateLabel);
  auto arrow = ui::ImageView::create(ui::Rect{width - 30, lineBottom + 12, 10, 12});
  arrow->setImage(graphics::Image::named("nv_icon_more"));
  arrow->setContentMode(ui::ContentMode::scaleAspectFit);
  arrow->setUserInteractionEnabled(true);
  arrow->setAccessibilityIdentifier("nvDetailMuluArrow");
  arrow->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { seeMoreChapter(); })));
  mulu->addSubview(arrow);

  const Value readMarks = NVDataBase::dataBase().selectedNVLocalReadedWithBookid(_bookid);
  for (long j = 0; j < _chapterC; ++j) {
    // Rows run backwards from the end of the list: with 12 chapters they show indexes 11, 10 and
    // 9. The index cannot fall below 0, since j stays under the smaller of the count and 3.
    const Value chapter = _chapterArr[static_cast<std::size_t>(count - 1 - j)];
    const std::string sid = foundation::stringValue(chapter, "sid");
    const std::string cid = foundation::stringValue(chapter, "cid");
    bool read = false;
    if (readMarks.is_array()) {
      // A row counts as read when both ids match the same mark. If the database hands back
      // something other than an array, no row counts as read.
      read = std::any_of(readMarks.begin(), readMarks.end(), [&](const Value& mark) {
        return foundation::stringValue(mark, "sid") == sid && foundation::stringValue(mark, "cid") == cid;
      });
    }
    auto row = nvLayoutLabel({15, 30.0 * static_cast<double>(j) + 41, width - 30, 30},
                             foundation::stringValue(chapter, "name"), 13, read ? "cfcdc9" : "8a8884");
    row->userInfo() = chapter;
    row->setUserInteractionEnabled(true);
    row->setAccessibilityIdentifier("nvDetailChapterRow" + std::to_string(j));
    // The handler holds its own copy of the chapter, since the loop variable is gone by the time
    // of a tap.
    row->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this, chapter](ui::GestureRecognizer&) { chapterLabelDidClicked(chapter); })));
    mulu->addSubview(row);
  }
  CALayerShadow::createShadow(*info->layer());
  // The block's height depends on the number of chapters, so the blocks below have to move after a
  // rebuild.
  layoutSubViews();
}

// --- Illustrations ---

void NVDetailViewController::createIllustrationsView() {
  if (!_bigScrollView) return;
  // The host is compared along with the pictures, so the strip is also built again when the same
  // records come with a different host.
  if (!_builtSections.builds(illustrationsSection, Value{{"pictures", Value(_illustrationsArray)}, {"host", _hostStr}})) {
    return;
  }
  const double width = screenWidth();
  auto old = _illustrationsView.lock();
  const auto info = _infoView.lock();
  const double infoBottom = info ? info->frame().maxY() : 0;
  auto strip = nvLayoutBlock({0, infoBottom, width, 0}, "nvDetailIllustrations");
  replaceBlock(strip, old);
  _illustrationsView = strip;
  // The empty strip stays on the page with zero height, so the tags still have a block to take
  // their position from.
  if (_illustrationsArray.empty()) return;

  strip->setFrame({0, infoBottom + 9, width, nvLayoutIllustrationsHeight()});
  auto title = nvLayoutLabel({15, 15, width - 30, 18}, "插图", 15, "363636");
  strip->addSubview(title);
  // The way to the full list is offered only when there are more pictures than the strip shows.
  // The arrow has no recognizer of its own; the title reaches to width - 15 and so lies beneath
  // it.
  if (static_cast<long>(_illustrationsArray.size()) > kMaxIllustrationsShown) {
    title->setUserInteractionEnabled(true);
    title->setAccessibilityIdentifier("nvDetailIllustrationsTitle");
    title->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { seeMoreIllustrations(); })));
    auto arrow = ui::ImageView::create(ui::Rect{width - 30, 15, 10, 12});
    arrow->setImage(graphics::Image::named("nv_icon_more"));
    arrow->setContentMode(ui::ContentMode::scaleAspectFit);
    arrow->setAccessibilityIdentifier("nvDetailIllustrationsArrow");
    strip->addSubview(arrow);
  }
  const foundation::Size item = nvLayoutIsTablet() ? foundation::Size{144, 200} : foundation::Size{90, 125};
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::horizontal);
  layout->setMinimumLineSpacing(5);
  layout->setItemSize(item);
  layout->setSectionInset({0, 15, 0, 15});
  auto pictures = ui::CollectionView::create({0, title->frame().maxY() + 10, width, item.height}, layout);
  pictures->setBackgroundColor(graphics::Color::whiteColor());
  pictures->setTag(kIllustrationsTag);
  pictures->setAlwaysBounceHorizontal(true);
  pictures->setShowsHorizontalScrollIndicator(false);
  pictures->setAccessibilityIdentifier("nvDetailIllustrationsGrid");
  pictures->registerClass<IllustrationsCell>("illustrationsCell");
  auto page = self();
  // The page is handed over weakly as data source and delegate, since the view tree below it must
  // not own it.
  pictures->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(page));
  pictures->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(page));
  strip->addSubview(pictures);
  CALayerShadow::createShadow(*strip->layer());
  layoutSubViews();
}

// --- Tags ---

void NVDetailViewController::createTagView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(tagsSection, Value{{"one", Value(_tagOneArray)}, {"two", Value(_tagTwoArray)}})) return;
  const double width = screenWidth();
  auto old = _tipView.lock();
  const auto strip = _illustrationsView.lock();
  const double above = strip ? strip->frame().maxY() : 0;
  auto tags = nvLayoutBlock({0, above, width, 0}, "nvDetailTags");
  replaceBlock(tags, old);
  _tipView = tags;
  if (_tagOneArray.empty() && _tagTwoArray.empty()) return;

  const bool bothRows = !_tagOneArray.empty() && !_tagTwoArray.empty();
  tags->setFrame({0, above + 9, width, bothRows ? 123.0 : 89.0});
  auto title = nvLayoutLabel({15, 15, 100, 18}, "作品标签", 15, "363636");
  tags->addSubview(title);
  std::size_t shown = 0;
  auto addRow = [&](const std::vector<Value>& row, double y) {
    const double n = static_cast<double>(row.size());
    // Spreads the tags so that the outer ones keep 25 points from the edges. At width 375 with
    // four tags the step is (375 - 50 - 300) / 3 + 75, about 83.3, and the last tag ends at 350. A
    // single tag takes the fixed step, which avoids dividing by zero, and sits at 25.
    const double pitch = row.size() >= 2 ? (width - 50 - 75 * n) / (n - 1) + 75 : 75;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Value& tag = row[i];
      auto button = ui::Button::create(ui::Rect{25 + pitch * static_cast<double>(i), y, 75, 25});
      button->setBackgroundImage(graphics::Image::named("nv_icon_tag"));
      button->layer()->setCornerRadius(4);
      button->setClipsToBounds(true);
      button->setTitle("    " + foundation::stringValue(tag, "labelname"));
      button->setTitleColor(nvLayoutColor("645713"));
      button->titleLabel()->setFont(graphics::Font::systemFont(12));
      const Value info{{"label_id", foundation::stringValue(tag, "label_id")},
                       {"labelname", foundation::stringValue(tag, "labelname")},
                       {"type", "2"}};
      button->userInfo() = info;
      // The counter lives outside the lambda and runs on through both rows, so no two tags share
      // an identifier.
      button->setAccessibilityIdentifier("nvDetailTag" + std::to_string(shown++));
      button->onClick = foundation::guard(weak_from_this(), [this, info](ui::Control&) { tipButtonAction(info); });
      // Two tags would otherwise stand at opposite edges. At width 375 the second moves from 275
      // to 150, which is where the middle one of three tags stands, so rows of two and three line
      // up.
      if (row.size() == 2 && i == 1) {
        ui::Rect frame = button->frame();
        frame.origin.x = (view()->bounds().width() - frame.width()) / 2;
        button->setFrame(frame);
      }
      tags->addSubview(button);
    }
  };
  // The title ends at 33, so the rows start at 43 and 75. With tags 25 high that leaves 7 points
  // between them.
  addRow(_tagOneArray, title->frame().maxY() + 10);
  addRow(_tagTwoArray, title->frame().maxY() + 42);
  CALayerShadow::createShadow(*tags->layer());
  layoutSubViews();
}

// --- Folding the introduction ---

void NVDetailViewController::showNovelInfoDetail(bool isShowDetail) {
  // Changes the frames of the existing views instead of building them again, so the novel view
  // keeps its own folded or unfolded state.
  const double width = screenWidth();
  const auto model = novelInfo();
  const std::string description = model && model->descriptionOfMine ? *model->descriptionOfMine : std::string();
  const double d = graphics::TextMeasure::boundingSize(description, graphics::Font::systemFont(13),
                                                       {width - 30, graphics::TextMeasure::kUnbounded})
                       .height;
  const double rows = 30.0 * static_cast<double>(_chapterC);
  auto novel = _novelInfoView.lock();
  auto mulu = _muluView.lock();
  auto info = _infoView.lock();
  // The three frames depend on each other, so if one view is missing none of them is changed.
  if (!novel || !mulu || !info) return;
  ui::Rect frame = novel->frame();
  frame.size.height = isShowDetail ? d + 81.4 : 110;
  novel->setFrame(frame);
  mulu->setFrame({mulu->frame().minX(), novel->frame().maxY(), mulu->frame().width(), rows + 41});
  frame = info->frame();
  // The 56 is the part around the novel view and the rows: 5 above, 41 for the chapter heading and
  // 10 below; folded, 110 + 56 gives the 166. With a text height of 100 and three rows, the block
  // grows from 256 to 327.4, just as much as the novel view grows from 110 to 181.4.
  frame.size.height = isShowDetail ? d + 81.4 + 56 + rows : rows + 166;
  info->setFrame(frame);
  // The shadow is made again because the block now has a different size.
  CALayerShadow::createShadow(*info->layer());

  if (auto strip = _illustrationsView.lock()) {
    const bool shown = !_illustrationsArray.empty();
    strip->setFrame({0, info->frame().maxY() + (shown ? 9.0 : 0.0), width, shown ? nvLayoutIllustrationsHeight() : 0});
  }
  if (auto tags = _tipView.lock()) {
    const auto strip = _illustrationsView.lock();
    const double above = strip ? strip->frame().maxY() : info->frame().maxY();
    const bool bothRows = !_tagOneArray.empty() && !_tagTwoArray.empty();
    const bool anyRow = !_tagOneArray.empty() || !_tagTwoArray.empty();
    tags->setFrame({0, above + (anyRow ? 9.0 : 0.0), width, anyRow ? (bothRows ? 117.0 : 85.0) : 0.0});
    CALayerShadow::createShadow(*tags->layer());
  }
  // Carries the change on to the rewards, the comments and the book strips, and updates the
  // content height.
  layoutSubViews();
}

// --- Reward ---

void NVDetailViewController::dashangBtnDidClick() {
  // The checks go from general to specific: without a network neither the login nor the reward
  // could go on, and the sheet needs a user id. An id whose number is not above zero counts as
  // logged out and leads to the login screen.
  if (networkIsDown()) {
    UIViewControllerKP_helper::showMessage(*this, kNetworkFailureText);
    return;
  }
  if (foundation::intValue(Value(UserManager::userid())) <= 0) {
    pushScreen(AppScreens::shared().login());
    return;
  }
  auto sheet = PropsSheet::initWithUserID(UserManager::userid(), 1, _bookid, 1,
                                          foundation::stringValue(_novelInfoPlistDic, "author"));
  sheet->setDelegate(std::weak_ptr<PropsSheetDelegate>(self()));
  sheet->showInView(self());
  _propssheet = sheet;
}

// The reward sheet calls this with a charge screen it has already made, because the page is the
// one that can push it.
void NVDetailViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) {
  pushScreen(chargeScreen);
}
