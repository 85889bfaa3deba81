/*
 * Builds the pieces of a book row and reads the two parts of a list reply that the screens page
 * by. Nothing is kept between calls, so each result depends on the arguments, the screen size or
 * the clock. A screen takes its books from replyItems and its paging mark from replyEnd, both out
 * of the same reply, and can hand that mark to showEndOrMore. showEndOrMore works only on a table
 * that already has a footer, such as the one addRefreshing installs.
 */
#include "app/Ranking/RankingRows.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageGx_type.h"
#include "app/General/Views/RefreshFooterEnd.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using foundation::Value;

double RankingRows::screenWidth() { return ui::Screen::mainScreen().bounds().width(); }
double RankingRows::screenHeight() { return ui::Screen::mainScreen().bounds().height(); }

std::shared_ptr<ui::Label> RankingRows::label(double fontSize, std::string_view color, std::string text) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  label->setTextAlignment(graphics::TextAlignment::left);
  label->setText(std::move(text));
  return label;
}

std::string RankingRows::badgeImageName(const std::string& status_bz, const Value& gx_type, bool hasStatus) {
  const int gxType = foundation::intValue(gx_type);
  // A type of 0 or 11, a status other than "1" or no status at all skips this branch. A type in
  // range for which no name comes back falls through to the serial badge as well.
  if (hasStatus && status_bz == "1" && gxType >= 1 && gxType <= 10) {
    if (auto name = UIImageGx_type::imageNameWithGx_type(Value(static_cast<std::int64_t>(gxType)))) return *name;
  }
  // A missing status is passed as nullopt and not as "", so the lookup can tell it from a blank
  // one.
  return UIImageGx_type::imageNameWithStatus(hasStatus ? std::optional<std::string>(status_bz) : std::nullopt);
}

std::shared_ptr<const graphics::Image> RankingRows::badgeImage(const std::string& status_bz, const Value& gx_type,
                                                               bool hasStatus) {
  return graphics::Image::named(badgeImageName(status_bz, gx_type, hasStatus));
}

graphics::AttributedString RankingRows::valueLine(const std::string& value, std::string_view word,
                                                  const graphics::Font& font, std::string_view valueColor,
                                                  std::string_view wordColor) {
  graphics::TextAttributes plain;
  plain.font = font;
  plain.foregroundColor = UIColorUtilitys::changeColorToRGB(valueColor);
  const std::string text = value + std::string(word);
  graphics::AttributedString line(text, plain);
  // The copy keeps the font, so the word differs from the value only in its colour.
  graphics::TextAttributes grey = plain;
  grey.foregroundColor = UIColorUtilitys::changeColorToRGB(wordColor);
  // The range counts UTF-16 units and not the bytes of the string. For the value "12万" and the
  // word "人气" it starts at 3 and is 2 long, while bytes would give 5 and 6 and colour the wrong
  // part.
  const std::size_t start = foundation::text::utf16Length(value);
  line.setAttributes({start, foundation::text::utf16Length(word)}, grey);
  return line;
}

std::string RankingRows::updateAgeText(const Value& updatetime, std::int64_t now) {
  const std::int64_t time = foundation::integerValue(updatetime);
  const std::int64_t age = now - time;
  if (age < 600) return "刚刚";
  // Whole division drops the rest: an age of 600 gives 10 minutes and 3599 gives 59, while 3600
  // goes on to the date.
  if (age < 3600) return std::to_string(age / 60) + "分钟前";
  return NSDateUility::serverTimeString(static_cast<double>(time), "MM-dd HH:mm");
}

std::string RankingRows::updateAgeText(const Value& updatetime) {
  return updateAgeText(updatetime, static_cast<std::int64_t>(foundation::RunLoop::main().now()));
}

Value RankingRows::replyEnd(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  // Both tests come before the index, so a reply without "data", or a "data" without "end", gives
  // a null value and no failed lookup.
  return data.is_object() && data.contains("end") ? data["end"] : Value();
}

Value RankingRows::replyItems(const Value& reply) {
  const Value& data = foundation::dictValue(reply, "data");
  const Value& items = foundation::arrayValue(data, "data");
  return items.is_array() ? items : Value::array();
}

void RankingRows::addRefreshing(ui::ScrollView& table, std::function<void()> refresh, std::function<void()> more) {
  table.setRefreshHeader(ui::RefreshHeader::create(std::move(refresh)));
  auto footer = ui::RefreshFooter::create(std::move(more));
  footer->setFooterHidden(true);
  table.setRefreshFooter(footer);
}

void RankingRows::showEndOrMore(ui::ScrollView& table, const Value& end, bool hasRows) {
  auto footer = table.refreshFooter();
  if (!footer) return;
  if (MHXfrReply::isLastPage(end)) {
    RefreshFooterEnd::showEnd(*footer, hasRows);
  } else {
    RefreshFooterEnd::reopen(*footer);
  }
}
