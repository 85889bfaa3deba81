// The views that a comment row and the main-comment header share, with
// their looks, their placement and the filling common to both: avatar,
// name, pinned mark, level, title badge, time, text, city, praise, reply
// count, report-or-delete and the top separator.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace ui {
class Button;
class ImageView;
class Label;
class RichTextLabel;
class View;
}  // namespace ui

class FacingCacheObject;

class TMCommentRowViews {
 public:
  static constexpr double kMargin = 12;
  static constexpr double kAvatarSide = 30;
  static constexpr double kAvatarTextGap = 10;
  static constexpr double kTextFromGap = 11;
  // Everything but the text: 12 + 30 + 10 above it, 11 + 10 + 12 below.
  static constexpr double kHeightBesideText = 85;

  // Builds the views; content takes all of them but the pinned mark, which
  // goes on pinnedHost.
  static TMCommentRowViews make(ui::View& content, ui::View& pinnedHost);

  // Places the views in a row of the width. nameGapAfterTag: the gap
  // between the pinned mark and the name when the mark shows.
  void layout(double width, double nameGapAfterTag) const;

  // The common filling of one person and comment.
  struct Person {
    std::string userid;
    std::string username;
    std::string head;
    std::string timeText;
    std::string top_index;
    std::string commentid;
    foundation::Value user_lv_title;
    foundation::Value user_title;
  };
  // The avatar is named by the comment: "commentAvatar.<commentid>".
  void showPerson(const Person& person) const;
  // Praise and reply-count titles and the praise state.
  void showCounts(const std::string& reply_count, const std::string& support, const std::string& is_praise) const;
  // Shows the object's text laid out at the wrap width, as high as the
  // object's own layout (the height the row was measured with).
  void showText(FacingCacheObject& object, double wrapWidth) const;
  // Colours the object's whole text (and sets font 12 when withFont).
  static void colourText(FacingCacheObject& object, const std::string& colour, bool withFont);

  // "0" unless the text reads 1 or more.
  static std::string countTitle(const std::string& count);
  // The text read as an integer (0 for absent or non-numbers).
  static long integerValue(const std::string& text);
  // Whether userid is the signed-in user's.
  static bool isOwn(const std::string& userid);

  std::shared_ptr<ui::ImageView> headImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> topLabel;
  std::shared_ptr<ui::ImageView> levelImageView;
  std::shared_ptr<ui::Label> appellationLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::RichTextLabel> contentLabel;
  std::shared_ptr<ui::Label> fromLabel;
  std::shared_ptr<ui::Button> praiseBtn;
  std::shared_ptr<ui::Button> commentNumBtn;
  std::shared_ptr<ui::Button> reportOrDeleteBtn;
  std::shared_ptr<ui::View> lineView;
};
