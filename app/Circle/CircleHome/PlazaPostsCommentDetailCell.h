// The row of one reply on a comment's page: author, action button and the
// reply's text, written "回复 name: text" (with "回复" in grey) when it
// answers another reply. A tap on the row is the page's own selection.
#pragma once

#include <memory>
#include <string>

#include "app/Circle/CircleHome/PlazaCommentRowCell.h"
#include "platform/foundation/Geometry.h"

class RowHeightCache;

class PlazaPostsCommentDetailCell : public PlazaCommentRowCell {
 public:
  static constexpr const char* kReuseIdentifier = "section1";
  static constexpr const char* kLoadMoreReuseIdentifier = "loadMoreCell";

  static std::shared_ptr<PlazaPostsCommentDetailCell> create(const std::string& reuseIdentifier = kReuseIdentifier);

  // The row height of a reply: its shown text at 15 points plus 74, plus 25
  // with the strip.
  static double rowHeight(const PlazaPostsDetailCommentModel& model, bool withStrip);
  // The same with the text's height kept in a list's cache under the
  // reply's id, measured again when its text or the width changes.
  static double rowHeight(const PlazaPostsDetailCommentModel& model, bool withStrip, RowHeightCache& kept);
  // The size of a text in the system font of this size, within a width of 300.
  static foundation::Size calculationWidthWithStr(const std::string& text, double fontSize);

 protected:
  explicit PlazaPostsCommentDetailCell(const std::string& reuseIdentifier) : PlazaCommentRowCell(reuseIdentifier) {}
  void layoutRow(double S) override;

 private:
  void build();
};
