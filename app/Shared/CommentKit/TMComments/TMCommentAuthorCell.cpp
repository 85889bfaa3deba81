/*
 * Extends the shared comment row with an author badge and a grey box that quotes the answered
 * comment. The static height functions work from the texts alone, so a row can be sized before it
 * exists. Setting a model fills the base row, decides whether there is a quote, prepares its text
 * and then lays everything out; the layout step reads the flag and the quote height left by that
 * preparation. The layout may run again on its own, as it starts from the base row's positions
 * each time.
 */
#include "app/Shared/CommentKit/TMComments/TMCommentAuthorCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"

namespace {

constexpr double kAuthorCellBadgeSide = 20;
constexpr double kAuthorCellBoxGap = 12;
constexpr double kAuthorCellBoxPadding = 9;

// The quote a record shows: its reply text, the deleted notice, or none.
std::optional<std::string> authorCellQuote(const TMCommentModel& model) {
  // A mes_id below 1 means the comment answers nothing, so no quote is shown even if reply text is
  // present. The deleted flag is tested next and wins over the reply text.
  if (TMCommentRowViews::integerValue(model.mes_id) < 1) return std::nullopt;
  if (model.is_reply_del == "1") return std::string(TMCommentAuthorCell::kDeletedReplyText);
  return model.replyCommentStr();
}

}  // namespace

std::shared_ptr<TMCommentAuthorCell> TMCommentAuthorCell::initWithStyle(std::string reuseIdentifier) {
  std::shared_ptr<TMCommentAuthorCell> cell(new TMCommentAuthorCell(std::move(reuseIdentifier)));
  cell->setup();
  return cell;
}

void TMCommentAuthorCell::setup() {
  // The base setup has to come first, since the praise button hidden at the end belongs to the
  // base row's views.
  TMCommentsListBaseCell::setup();
  _authorImageView = ui::ImageView::create(ui::Rect{0, 0, kAuthorCellBadgeSide, kAuthorCellBadgeSide});
  _authorImageView->setImage(graphics::Image::named("icon_author"));
  contentView()->addSubview(_authorImageView);
  _replyView = ui::View::create();
  _replyView->setBackgroundColor(UIColorUtilitys::red(238, 238, 238, 1));
  contentView()->addSubview(_replyView);
  _replyContentLabel = ui::RichTextLabel::create();
  _replyContentLabel->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  _replyView->addSubview(_replyContentLabel);
  _views.praiseBtn->setHidden(true);
}

double TMCommentAuthorCell::heightForCellMainStr(const std::string& mainStr, double maxWidth,
                                                 const std::optional<std::string>& relpyStr, double replyWidth) {
  const double base = TMCommentsListBaseCell::heightForCellMainStr(mainStr, maxWidth);
  const double quote = relpyStr ? SelectFaceString::getHeightByCommentStr(*relpyStr, replyWidth) : 0;
  if (quote == 0) return base;
  // The quote adds its own height plus 30: padding of 9 above and below, and the gap of 12 between
  // text and box. A quote 20 high on a base of 125 gives 175. A quote of zero height adds nothing,
  // not even the gap.
  return quote + kAuthorCellBoxPadding * 2 + base + kAuthorCellBoxGap;
}

double TMCommentAuthorCell::heightForModel(const TMCommentModel& model) {
  return heightForCellMainStr(model.mainCommentStr(), model.maxWidth(), authorCellQuote(model),
                              model.replyMaxWidth().value_or(0));
}

void TMCommentAuthorCell::setDataModel(std::shared_ptr<TMCommentModel> dataModel) {
  // A null model leaves the row showing what it had.
  if (!dataModel) return;
  TMCommentsListBaseCell::setDataModel(dataModel);
  const TMCommentModel& model = *dataModel;
  _authorImageView->setHidden(TMCommentRowViews::integerValue(model.user_type) == 0);

  const std::optional<std::string> quote = authorCellQuote(model);
  _showsQuote = quote.has_value();
  _replyView->setHidden(!_showsQuote);
  _replyContentLabel->setHidden(!_showsQuote);
  // The comment count button gives way to the quote; a row shows one or the other.
  _views.commentNumBtn->setHidden(_showsQuote);
  if (_showsQuote) {
    const double width = model.replyMaxWidth().value_or(0);
    std::shared_ptr<FacingCacheObject> object = model.is_reply_del == "1"
                                                    ? SelectFaceString::getFacingCacheObject(*quote, width)
                                                    : replyCommentCacheObject();
    // The notice's layout object is stored in the row in place of the reply's.
    if (object && model.is_reply_del == "1") setReplyCommentCacheObject(object);
    if (object) {
      // The whole quote is coloured first, so that the darker name set below is not painted over.
      TMCommentRowViews::colourText(*object, "999999", false);
      const std::string name = foundation::stringValue(model.reply_data, "username");
      const std::string& text = object->attr.string();
      // The first match of the name is taken. An empty name is skipped because find would match it
      // at 0, and the deleted notice carries no name to mark.
      const std::size_t byte = name.empty() || model.is_reply_del == "1" ? std::string::npos : text.find(name);
      if (byte != std::string::npos) {
        // find counts bytes while the attributed string counts UTF-16 units, so both ends are
        // converted: a name of two Chinese characters is 6 bytes in UTF-8 but has length 2 here.
        object->attr.setForegroundColor(
            {foundation::text::utf16Index(text, byte), foundation::text::utf16Length(name)},
            UIColorUtilitys::changeColorToRGB("666666"));
      }
      // Only the height matters at this point: layoutCommentViews reads it back to size the grey
      // box, then gives the label its real position. The frame must therefore be set before that
      // call.
      _replyContentLabel->setFrame({0, 0, width, object->height()});
      _replyContentLabel->setTextLayout(graphics::TextLayout::create(object->attr, width), object->attr);
    }
  }
  layoutCommentViews();
}

void TMCommentAuthorCell::layoutCommentViews() {
  TMCommentsListBaseCell::layoutCommentViews();
  // A layout pass that comes before setup has made the badge stops after the base part.
  if (!_authorImageView) return;
  const double width = bounds().width();
  const ui::Rect avatar = _views.headImageView->frame();
  // The badge's centre lies 2 inside the avatar's right edge, and its bottom hangs 2 below the
  // avatar. For an avatar ending at 50 both ways, the badge starts at x 38 and y 32.
  _authorImageView->setFrame({avatar.maxX() - 2 - kAuthorCellBadgeSide / 2, avatar.maxY() + 2 - kAuthorCellBadgeSide,
                              kAuthorCellBadgeSide, kAuthorCellBadgeSide});
  const ui::Rect text = _views.contentLabel->frame();
  if (_showsQuote) {
    const double quoteHeight = _replyContentLabel->frame().height();
    // With text ending at 50 and a quote 20 high, the box starts at 62, is 38 high and ends at
    // 100.
    _replyView->setFrame({text.x(), text.maxY() + kAuthorCellBoxGap, text.width(), quoteHeight + 2 * kAuthorCellBoxPadding});
    _replyContentLabel->setFrame({TMCommentRowViews::kMargin, kAuthorCellBoxPadding,
                                  std::max(0.0, text.width() - 2 * TMCommentRowViews::kMargin), quoteHeight});
    const ui::Rect from = _views.fromLabel->frame();
    // The base row placed this label without knowing of the box, so it is moved below it, in line
    // with the avatar.
    _views.fromLabel->setFrame({avatar.x(), _replyView->frame().maxY() + TMCommentRowViews::kTextFromGap, from.width(),
                                from.height()});
  }
  // Read again because the quote branch may have moved the label; the count button shares its
  // bottom edge.
  const ui::Rect from = _views.fromLabel->frame();
  const ui::Rect count = _views.commentNumBtn->frame();
  _views.commentNumBtn->setFrame({width - TMCommentRowViews::kMargin - count.width(), from.maxY() - count.height(),
                                  count.width(), count.height()});
}
