// The paged comic detail page: assembling the page, the header, the
// introduction with the chapter grid, and the tags.
#include <string>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/BOOK/Unlock/UnLockCountDownView.h"
#include "app/General/Categorys/CALayerShadow.h"
#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/ComicBook/UIViewLockStatusView.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

graphics::Color headerColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

std::shared_ptr<ui::Label> headerLabel(const ui::Rect& frame, double fontSize, std::string_view color) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(headerColor(color));
  label->setTextAlignment(graphics::TextAlignment::left);
  return label;
}

// A header button: picture shifted 10 to the left of its title.
std::shared_ptr<ui::Button> headerButton(const std::string& title, const std::string& image) {
  auto button = ui::Button::create();
  button->setTitle(title);
  button->setTitleColor(graphics::Color::black());
  button->setImage(graphics::Image::named(image));
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  // Left and right change by opposite amounts, which moves the picture without resizing it.
  button->setImageEdgeInsets({0, -10, 0, 10});
  return button;
}

}  // namespace

// Can be called again for a page already on screen: the scroll view is made once, and each section
// decides for itself whether it has to be rebuilt.
void BookDetailViewController::createUI() {
  ui::StatusHUD::dismiss();
  if (!_bigScrollView) {
    _bigScrollView = ui::ScrollView::create({0, 0, screenWidth(), screenHeight() - 64});
    _bigScrollView->setAccessibilityIdentifier("bookDetailScrollView");
    _bigScrollView->setBackgroundColor(headerColor("f6f6f6"));
    _bigScrollView->setShowsVerticalScrollIndicator(false);
    view()->addSubview(_bigScrollView);
    // A new scroll view has no sections yet. Records of earlier builds would make the create
    // methods skip sections that are not there.
    _builtSections.clear();
  }
  // A book that did not load is not shown under its failure picture.
  _bigScrollView->setHidden(_bookParts.showsFailure());
  // The scroll view may just have been added on top of the picture, so the picture is raised
  // again.
  if (auto picture = view()->viewWithTag(UIViewControllerKP_helper::kErrorImageTag)) view()->bringSubviewToFront(picture);

  // The order is that of the page from top to bottom, and it matters: the introduction reads the
  // bottom edge of the header, the tags that of the introduction, and the fans that of the tags or
  // the introduction.
  buildChangedSections([this] {
    createHeaderView();
    createNovelInfoView();
    createTagView();
    createFansView();
    createAuthorAndCommentViewWithSelctedAuthorView(false);
    createSameAuthorWorksView();
    createAdvertisementView();
    createSimilarWorksView();
  });
}

// Runs a set of create methods as one pass and then places the sections. The inner braces end the
// lifetime of pass before the placement starts. Without a scroll view, build is not called at all.
void BookDetailViewController::buildChangedSections(const std::function<void()>& build) {
  if (!_bigScrollView) return;
  {
    const BuiltSections::WholePage pass(_builtSections);
    build();
  }
  // Sections kept follow the ones rebuilt above them.
  placeSectionsBelowIntroduction();
}

// Swaps a rebuilt section in at the old one's position among the subviews, so the stacking order
// stays the same. The new view goes in before the old one is removed because the old one is the
// reference for the insertion. An old view with another parent is just removed, and the new one is
// appended.
void BookDetailViewController::putSection(const std::shared_ptr<ui::View>& section, const std::shared_ptr<ui::View>& old) {
  if (old && old->superview() == _bigScrollView) {
    _bigScrollView->insertSubviewAbove(section, old);
    old->removeFromSuperview();
  } else {
    if (old) old->removeFromSuperview();
    _bigScrollView->addSubview(section);
  }
}

void BookDetailViewController::createHeaderView() {
  if (!_bigScrollView) return;
  // The reward type and coin values are compared beside the book because they change the header
  // too: _remindType can replace the book's own update type in the state line, and _get_coin
  // decides whether there is a reward button. The button states are not part of this value, so
  // they are refreshed even when the header is kept.
  if (!_builtSections.builds(headerSection,
                             Value{{"book", _novelInfoPlistDic}, {"remind", _remindType}, {"coin", _get_coin}})) {
    judgeButtonState();
    return;
  }
  auto old = _bookHeadView.lock();
  const double width = screenWidth();
  const double coverWidth = BookDetailLayout::coverWidth(width);
  const double coverHeight = BookDetailLayout::coverHeight(width);
  auto header = ui::View::create({0, 4, width, BookDetailLayout::headerHeight(width)});
  header->setBackgroundColor(graphics::Color::whiteColor());
  header->setAccessibilityIdentifier("bookHeadView");
  // _bookHeadView is a weak pointer, so it is the scroll view that keeps the header alive from
  // here on.
  putSection(header, old);
  _bookHeadView = header;

  auto cover = ui::ImageView::create(ui::Rect{10, 10, coverWidth, coverHeight});
  cover->setTag(kCoverTag);
  cover->setContentMode(ui::ContentMode::scaleAspectFill);
  cover->setClipsToBounds(true);
  // Needed for the tap recognizer added below, since image views ignore touches by default.
  cover->setUserInteractionEnabled(true);
  cover->setAccessibilityIdentifier("bookCover");
  UIImageViewWebImageClip::setImageWithURLStr(*cover, foundation::stringValue(_novelInfoPlistDic, "thumb"),
                                              graphics::Image::named("icon_cover"), 4, 0.5, headerColor("d5d4d7"),
                                              {coverWidth, coverHeight});
  cover->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { tapImageView(); })));
  header->addSubview(cover);
  const double textLeft = cover->frame().maxX() + 10;

  // The width makes the title end 85 before the right edge whatever the cover size, as textLeft is
  // coverWidth + 20. On a width of 375 the title ends at 290 and the score runs from 330 to 365.
  auto title = headerLabel({textLeft, 10, width - 20 - coverWidth - 85, 17}, 16, "000000");
  if (foundation::hasKey(_novelInfoPlistDic, "title"))
    title->setText(foundation::stringValue(_novelInfoPlistDic, "title"));
  header->addSubview(title);

  auto score = headerLabel({width - 45, 10, 35, 20}, 20, "ff5a3f");
  score->setTextAlignment(graphics::TextAlignment::right);
  score->setText(
      foundation::StringFormat::format("%.1f", {foundation::doubleValue(_novelInfoPlistDic, "average_score")}));
  header->addSubview(score);

  // The text lines are chained: each takes its y from the bottom of the previous label plus this
  // gap, and the read button follows the last one. Changing one label's height moves everything
  // below it in the column.
  const double gap = BookDetailLayout::headerLineGap(width);
  // Since textLeft is 10 to the right of the cover, these lines end 10 before the right edge of
  // the page.
  const double lineWidth = width - cover->frame().maxX() - 20;

  // Author.
  auto author = headerLabel({textLeft, title->frame().maxY() + gap, lineWidth, 15}, 13, "5c5c5c");
  const std::string authorName = foundation::stringValue(_novelInfoPlistDic, "author");
  const std::string authorText = foundation::hasKey(_novelInfoPlistDic, "author") ? "作者：" + authorName : "作者：";
  const std::string authorUserid = foundation::stringValue(_novelInfoPlistDic, "author_userid");
  // An empty id or "0" means there is no author page to open, so the name stays plain text.
  // Otherwise it is underlined and takes taps, and the attributed text has to carry the font and
  // colour itself.
  if (!authorUserid.empty() && authorUserid != "0") {
    graphics::AttributedString underlined(authorText, graphics::TextAttributes()
                                                          .withFont(graphics::Font::systemFont(13))
                                                          .withForegroundColor(headerColor("5c5c5c"))
                                                          .withUnderlineStyle(graphics::UnderlineStyle::single));
    author->setAttributedText(underlined);
    author->userInfo() = Value{{"author", authorName}};
    author->setUserInteractionEnabled(true);
    author->setAccessibilityIdentifier("authorLabel");
    author->addGestureRecognizer(ui::TapGestureRecognizer::create(
        foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { authorLabelClick(); })));
  } else {
    author->setText(authorText);
  }
  header->addSubview(author);

  // Serial state and update date.
  _status_bz = foundation::stringValue(_novelInfoPlistDic, "status_bz");
  // A non-empty _remindType wins over the gx_type that came with the book.
  const std::string stateWord = BookDetailLayout::serialStateWord(
      _status_bz, _remindType.empty() ? foundation::stringValue(_novelInfoPlistDic, "gx_type") : _remindType);
  auto state = headerLabel({textLeft, author->frame().maxY() + gap, lineWidth, 15}, 13, "5c5c5c");
  if (foundation::hasKey(_novelInfoPlistDic, "updatetime")) {
    const std::string date =
        NSDateUility::serverTimeString(foundation::doubleValue(_novelInfoPlistDic, "updatetime"), "yyyy-MM-dd");
    const std::string text = foundation::StringFormat::format("%@    %@更新", {stateWord, date});
    // With status "1" the whole line has one colour. For other values the state word is coloured,
    // red for "2" and blue for the rest.
    if (_status_bz != "1") {
      graphics::AttributedString colored(text, graphics::TextAttributes()
                                                   .withFont(graphics::Font::systemFont(13))
                                                   .withForegroundColor(headerColor("5c5c5c")));
      // The range starts at 0 because the format puts the state word first, and it counts UTF-16
      // units, not bytes: a word of two common Chinese characters has length 2 here but takes 6
      // bytes in UTF-8. Moving the word within the format means moving this range.
      colored.setForegroundColor({0, foundation::text::utf16Length(stateWord)},
                                 headerColor(_status_bz == "2" ? "ff3939" : "00b7ee"));
      state->setAttributedText(colored);
    } else {
      state->setText(text);
    }
  } else {
    // Without an update time the state word stands alone and uncoloured, whatever the status.
    state->setText(stateWord + " ");
  }
  header->addSubview(state);

  // Counts.
  auto counts = headerLabel({textLeft, state->frame().maxY() + gap, lineWidth, 15}, 13, "666666");
  // The views key decides for the whole line: hit_num is not shown without it. If only hit_num is
  // missing, its place stays empty while the popularity is still given.
  if (foundation::hasKey(_novelInfoPlistDic, "views")) {
    const Value* hits = foundation::find(_novelInfoPlistDic, "hit_num");
    counts->setText(foundation::StringFormat::format(
        "点击：%@   人气：%@", {hits ? NSStringHelper::unitConversionWithStr(*hits) : std::string(),
                                NSStringHelper::unitConversionWithStr(_novelInfoPlistDic["views"])}));
  } else {
    counts->setText("点击：   人气：");
  }
  header->addSubview(counts);

  // Read button.
  auto read = ui::Button::create(ui::Rect{textLeft, counts->frame().maxY() + 12, 120, 33});
  read->setImage(graphics::Image::named("icon_bookDetail_read"));
  // Title, picture and colour are set for both states up front, so switching between starting and
  // continuing only takes a change of the selected flag.
  read->setImage(graphics::Image::named("icon_bookDetail_read"), ui::ControlState::selected);
  read->setImageEdgeInsets({0, -10, 0, 10});
  read->setTitle(std::string("开始阅读"));
  read->setTitle(std::string("继续阅读"), ui::ControlState::selected);
  read->setTitleColor(headerColor("695415"));
  read->setTitleColor(headerColor("695415"), ui::ControlState::selected);
  read->titleLabel()->setFont(graphics::Font::systemFont(13));
  read->titleLabel()->setTextAlignment(graphics::TextAlignment::left);
  read->setBackgroundColor(headerColor("ffc107"));
  read->layer()->setCornerRadius(6);
  read->setAccessibilityIdentifier("readButton");
  read->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { continueReadButtonClick(); });
  header->addSubview(read);
  _readBtn = read;

  // Collect, share and reward.
  auto collect = headerButton("收藏", "icon_collection_normal");
  collect->setImage(graphics::Image::named("icon_collection_high"), ui::ControlState::selected);
  collect->setTitle(std::string("已收藏"), ui::ControlState::selected);
  collect->setTitleColor(graphics::Color::black(), ui::ControlState::selected);
  collect->setAccessibilityIdentifier("collectButton");
  collect->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { collectBtnClick(); });
  _collectBtn = collect;
  auto share = headerButton("分享", "icon_share_normal");
  share->setTag(kShareButtonTag);
  share->setAccessibilityIdentifier("shareButton");
  share->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { shareButtonClick(); });
  // Built in both cases but added to the header only when the book has a coin value; otherwise
  // nothing holds it and it is gone when this method returns.
  auto reward = headerButton("打赏", "icon_reward_normal");
  reward->setTitleColor(headerColor("959595"), ui::ControlState::disabled);
  reward->setAccessibilityIdentifier("rewardButton");
  reward->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { dashangBtnDidClick(); });

  const double rowY = cover->frame().maxY() + 6;
  // One physical pixel, for example a third of a point on a screen of scale 3.
  const double pixel = 1 / ui::Screen::mainScreen().scale();
  std::vector<double> dividers;
  if (_get_coin.empty() || _get_coin == "0") {
    // Two buttons are centred on the quarters of the width. At 375 they start at 41.25 and 228.75,
    // with the divider at 187.5.
    collect->setFrame({width / 4 - 52.5, rowY, 105, 35});
    share->setFrame({width * 3 / 4 - 52.5, rowY, 105, 35});
    header->addSubview(collect);
    header->addSubview(share);
    dividers = {width / 2};
  } else {
    // The space left by three buttons of 105 is split into six margins, one on either side of each
    // button. At a width of 375 the margin is 10, the buttons start at 10, 135 and 260, and the
    // dividers stand at 125 and 250. Below a width of 315 the margin turns negative and the
    // buttons overlap.
    const double a = (width - 315) / 6;
    collect->setFrame({a, rowY, 105, 35});
    share->setFrame({(width - 105) / 2, rowY, 105, 35});
    reward->setFrame({share->frame().maxX() + 2 * a, rowY, 105, 35});
    header->addSubview(collect);
    header->addSubview(share);
    header->addSubview(reward);
    dividers = {width / 3, width * 2 / 3};
  }
  for (double x : dividers) {
    auto divider = ui::View::create({x, rowY + 5, pixel, 35 - 10});
    divider->setBackgroundColor(headerColor("dfdfdf"));
    header->addSubview(divider);
  }
  header->addSubview(UIViewLineView::createLineViewWithXYWidth(0, cover->frame().maxY() + 4, width));
  CALayerShadow::createShadow(*header->layer());
  // Comes last because it works on the state of the header's buttons, which have just been
  // replaced by new ones in their default state.
  judgeButtonState();
}

// Builds the introduction in its folded form, with the chapter grid below the text. The height
// depends on the number of chapters, so the grid must be rebuilt and the sections below moved when
// that number changes.
void BookDetailViewController::createNovelInfoView() {
  if (!_bigScrollView) return;
  if (!_builtSections.builds(introductionSection, introductionContent())) return;
  auto old = _infoView.lock();
  const double width = screenWidth();
  const std::size_t count = _bookChapterArray.size();
  auto header = _bookHeadView.lock();
  // Without a header the section is placed as if a header of height 0 stood at y 4, where
  // createHeaderView puts the real one.
  auto info = ui::View::create(
      {0, (header ? header->frame().maxY() : 4) + 9, width, BookDetailLayout::infoHeight(width, count)});
  info->setBackgroundColor(graphics::Color::whiteColor());
  info->setAccessibilityIdentifier("infoView");
  putSection(info, old);
  _infoView = info;
  // The label below is created with the folded height, so the flag has to say folded as well, or
  // the first tap would act on the wrong state.
  _labelSpreadAction = false;

  _descriptionLabel = ui::Label::create({10, 5, width - 20, BookDetailLayout::kCollapsedDescriptionHeight});
  _descriptionLabel->setTextColor(graphics::Color::black());
  _descriptionLabel->setFont(graphics::Font::systemFont(13));
  _descriptionLabel->setText(foundation::stringValue(_novelInfoPlistDic, "description"));
  // With no limit on the number of lines, the height of the frame alone decides how much text is
  // visible.
  _descriptionLabel->setNumberOfLines(0);
  // Folded, the introduction ends in "..." until a tap unfolds it.
  _descriptionLabel->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  _descriptionLabel->setTextAlignment(graphics::TextAlignment::left);
  _descriptionLabel->setUserInteractionEnabled(true);
  _descriptionLabel->setAccessibilityIdentifier("descriptionLabel");
  _descriptionLabel->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { handleSpreadTapAction(); })));
  info->addSubview(_descriptionLabel);

  // The grid starts right below the folded text. The fixed 45 fits only that state, which is the
  // one every rebuild begins with.
  auto chapters = ui::View::create({0, 45, width, BookDetailLayout::chapterAreaHeight(width, count)});
  chapters->setBackgroundColor(graphics::Color::whiteColor());
  info->addSubview(chapters);
  _chapterSubView = chapters;
  // Fills the grid before the arrow is added, so the arrow lies above the chapter buttons.
  loadChapterViewInView(chapters);
  auto spread = ui::ImageView::create(ui::Rect{(width - 16.5) / 2, 0, 16.5, 10.5});
  spread->setImage(graphics::Image::named("icon_expand"));
  spread->setUserInteractionEnabled(true);
  spread->setAccessibilityIdentifier("spreadImageView");
  spread->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { handleSpreadTapAction(); })));
  chapters->addSubview(spread);
  _spreadImageView = spread;
  CALayerShadow::createShadow(*info->layer());
  // A rebuilt introduction is collapsed again: the sections below follow it.
  placeSectionsBelowIntroduction();
}

// Gathers what the grid draws beyond the chapters themselves. The pages read come from the
// database at the time of the call, so a chapter read since the last build changes the value; the
// last page moves the continue mark, and the limited free state goes into the lock badges.
Value BookDetailViewController::introductionContent() const {
  Value readPages = Value::array();
  for (const BookDetailItem& row : DataBase::sharedDataBase().selectReadedHistoryDataWithBookid(bookId())) {
    readPages.push_back(row.page);
  }
  return Value{{"chapters", Value(_bookChapterArray)},
               {"description", foundation::stringValue(_novelInfoPlistDic, "description")},
               {"last", _hisPage},
               {"read", readPages},
               {"limitFree", isLimitFree()},
               {"unfolded", _labelSpreadAction}};
}

// Fills the container with one button for each visible chapter and then the button for the full
// list. It removes nothing, so it expects a fresh container, as createNovelInfoView gives it; a
// second call on the same one would stack a second grid on the first.
void BookDetailViewController::loadChapterViewInView(const std::shared_ptr<ui::View>& container) {
  if (!container) return;
  container->setBackgroundColor(graphics::Color::whiteColor());
  const double width = screenWidth();
  const std::size_t count = _bookChapterArray.size();
  // The grid may have more cells than there are chapters. With 10 chapters and room for 12, the
  // smaller number stops the loop at 10 and keeps the index inside the array.
  const std::size_t shown = std::min(count, BookDetailLayout::kGridColumns * BookDetailLayout::chapterRows(count));
  // Fetched once for the whole grid, so the loop searches this list and does not query the
  // database for each button.
  const std::vector<BookDetailItem> read = DataBase::sharedDataBase().selectReadedHistoryDataWithBookid(bookId());
  for (std::size_t i = 0; i < shown; ++i) {
    const Value& chapter = _bookChapterArray[i];
    Value record = Value{{"cid", foundation::stringValue(chapter, "cid")}};
    // Price and lock type go together: a chapter without lock_type gets neither, and one with a
    // lock type but no price gets an explicit null as its price.
    if (foundation::hasKey(chapter, "lock_type")) {
      record["price"] = chapter.contains("price") ? chapter["price"] : Value();
      record["lock_type"] = chapter["lock_type"];
    }
    const ui::Rect frame = BookDetailLayout::chapterButtonFrame(width, i);
    auto button = ui::Button::create(frame);
    button->setTitle(BookDetailLayout::chapterButtonTitle(foundation::stringValue(chapter, "name")));
    button->setTitleColor(headerColor("5c5c5c"));
    button->titleLabel()->setFont(graphics::Font::systemFont(13));
    button->setBackgroundImage(graphics::Image::named("icon_btn_section_bg"));
    button->setBackgroundColor(graphics::Color::clear());
    button->setTag(static_cast<long>(i));
    button->userInfo() = record;
    button->setAccessibilityIdentifier("chapter_" + std::to_string(i));
    const long tag = static_cast<long>(i);
    // The handler gets the position in _bookChapterArray, not the chapter. The buttons are
    // therefore valid only for the array they were built from, which is why introductionContent
    // includes the chapters.
    button->onClick = foundation::guard(weak_from_this(), [this, tag](ui::Control&) { handlePageAction(tag); });
    container->addSubview(button);

    const std::string cid = foundation::stringValue(chapter, "cid");
    // Ids are compared as numbers, not as text. The check for an empty _hisPage comes first so
    // that a book never opened is not converted to a number and matched with a chapter.
    if (!_hisPage.empty() && foundation::intValue(Value(cid)) == foundation::intValue(Value(_hisPage))) {
      auto mark = ui::ImageView::create(ui::Rect{0, 0, 15, 15});
      mark->setImage(graphics::Image::named("icon_continue"));
      mark->setAccessibilityIdentifier("continueMark");
      button->addSubview(mark);
    }
    for (const BookDetailItem& row : read) {
      if (foundation::intValue(Value(row.page)) == foundation::intValue(Value(cid))) {
        auto readMark = ui::ImageView::create(ui::Rect{0, 0, frame.width(), frame.height()});
        readMark->setImage(graphics::Image::named("icon_btn_section_readed"));
        // Index 0 puts the read picture beneath the continue mark and the other subviews. The
        // break after it keeps a chapter with several history rows from getting the picture more
        // than once.
        button->insertSubview(readMark, 0);
        break;
      }
    }
    // A downloaded chapter counts as status 4 whatever its lock type, so it also never gets the
    // unlock ring further down.
    const long status =
        foundation::stringValue(chapter, "downLoad") == "YES" ? 4 : foundation::intValue(chapter, "lock_type");
    if (auto badge = chapterBadge(status)) {
      ui::Rect badgeFrame = badge->frame();
      if (status == 2) {
        badgeFrame.origin.x = frame.width() - 26;
      } else {
        // Places the badge by its right edge, 7 beyond the button, and below by its bottom edge, 9
        // under the button's top. A badge of 20 by 14 on a button 80 wide goes to x 67 and y -5.
        // Status 2 is placed by its left edge instead, 26 before the right side, with its bottom
        // at 7. As the badge sticks out, the button must not clip its contents.
        badgeFrame.origin.x = frame.width() + 7 - badgeFrame.width();
      }
      badgeFrame.origin.y = (status == 2 ? 7 : 9) - badgeFrame.height();
      badge->setFrame(badgeFrame);
      button->addSubview(badge);
    }
    const std::string schedule = foundation::stringValue(chapter, "unlock_schedule");
    foundation::debugLog("----解锁百分比  " + schedule);
    if (status == 1 && foundation::intValue(Value(schedule)) >= 1) {
      if (auto ring = unlockRing(schedule)) {
        // The ring is centred on the button's right edge, 12 to either side, and reaches 10 above
        // its top. The coordinates are those of the container, so the ring is added there and not
        // to the button.
        ring->setFrame({frame.maxX() - 12, frame.y() - 10, 24, 24});
        container->addSubview(ring);
      }
    }
  }

  auto more = ui::Button::create(BookDetailLayout::allChaptersButtonFrame(width, count));
  more->setTitle(std::string("查看全部章节"));
  more->setTitleColor(headerColor("696969"));
  more->setBackgroundColor(headerColor("eeeeee"));
  more->layer()->setBorderWidth(0.5);
  more->layer()->setBorderColor(headerColor("d8d7cd"));
  more->layer()->setCornerRadius(3);
  more->titleLabel()->setFont(graphics::Font::systemFont(16));
  // The button is made for any number of chapters and merely hidden when it is not needed.
  more->setHidden(!BookDetailLayout::showsAllChaptersButton(count));
  more->setAccessibilityIdentifier("allChaptersButton");
  more->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { handleGoToMoreChapterButtonAction(); });
  container->addSubview(more);
}

// Even without tags a view is put in, at height 0 and without the gap of 9, so an old row of tags
// disappears when the new list is empty.
void BookDetailViewController::createTagView() {
  if (!_bigScrollView) return;
  // Only the tags are compared. A change in the introduction's height does not rebuild this
  // section; it is moved by the placement that follows each pass.
  if (!_builtSections.builds(tagsSection, Value(_tagTwoArray))) return;
  auto old = _tipView.lock();
  const double width = screenWidth();
  auto info = _infoView.lock();
  const double infoBottom = info ? info->frame().maxY() : 0;
  auto tags = ui::View::create();
  putSection(tags, old);
  _tipView = tags;
  if (_tagTwoArray.empty()) {
    tags->setFrame({0, infoBottom, width, 0});
    return;
  }
  tags->setFrame({0, infoBottom + 9, width, 80});
  tags->setBackgroundColor(graphics::Color::whiteColor());
  auto title = headerLabel({15, 15, 100, 18}, 15, "1e1e1e");
  title->setText("作品标签");
  tags->addSubview(title);
  for (std::size_t j = 0; j < _tagTwoArray.size(); ++j) {
    const Value& tag = _tagTwoArray[j];
    // The frame depends on the total as well as the position, so adding or removing one tag can
    // move the others.
    auto button = ui::Button::create(BookDetailLayout::tagFrame(width, j, _tagTwoArray.size()));
    button->setBackgroundImage(graphics::Image::named("nv_icon_tag"));
    button->layer()->setCornerRadius(4);
    button->setClipsToBounds(true);
    button->setTitle("    " + foundation::stringValue(tag, "labelname"));
    button->setTitleColor(headerColor("645713"));
    button->titleLabel()->setFont(graphics::Font::systemFont(12));
    const Value info{{"label_id", foundation::stringValue(tag, "label_id")},
                     {"labelname", foundation::stringValue(tag, "labelname")},
                     {"type", "3"}};
    button->userInfo() = info;
    button->setAccessibilityIdentifier("tag_" + std::to_string(j));
    // The closure keeps its own copy of info, so a tap still reports the tag shown on the button
    // even if _tagTwoArray has been replaced since.
    button->onClick = foundation::guard(weak_from_this(), [this, info](ui::Control&) { tipButtonAction(info); });
    tags->addSubview(button);
  }
  CALayerShadow::createShadow(*tags->layer());
}

// A status of 0 or less means no badge. The check also protects the cast below, where -1 would
// turn into a very large unsigned number.
std::shared_ptr<ui::View> BookDetailViewController::chapterBadge(long status) const {
  if (status <= 0) return nullptr;
  return UIViewLockStatusView::getViewWithStatus(static_cast<unsigned>(status), "0", isLimitFree(), std::nullopt);
}

std::shared_ptr<ui::View> BookDetailViewController::unlockRing(const std::string& unlockSchedule) const {
  // Gives the ring its size only; loadChapterViewInView sets the position afterwards, and decides
  // before calling whether the schedule warrants a ring.
  auto ring = UnLockCountDownView::create({0, 0, 24, 24});
  ring->setUnLockTime(unlockSchedule);
  return ring;
}
