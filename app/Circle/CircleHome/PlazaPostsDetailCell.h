// The row of one top-level comment under a circle post: author, action
// button, text, floor "%@楼" and the reply count with its icon. The count
// follows replies written and deleted on the comment's page through the
// two reply notifications.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Circle/CircleHome/PlazaCommentRowCell.h"
#include "platform/foundation/Subscription.h"

class RowHeightCache;

class PlazaPostsDetailCell : public PlazaCommentRowCell {
 public:
  static constexpr const char* kReuseIdentifier = "PlazaPostDetailCell";
  static constexpr const char* kLoadMoreReuseIdentifier = "PlazaLoadMoreBtnCell";
  static constexpr const char* kWriteReplyNotification = "circlePostsDetailWriteCommentReply";
  static constexpr const char* kDeleteReplyNotification = "circlePostsDetailDeleteCommentReply";

  static std::shared_ptr<PlazaPostsDetailCell> create(const std::string& reuseIdentifier = kReuseIdentifier);

  // The row height of a comment: its text at 15 points plus 97, or plus 122
  // with the strip.
  static double rowHeight(const std::string& content, bool withStrip);
  // The same with the text's height kept in a list's cache under the
  // comment's id, measured again when the text or the width changes.
  static double rowHeight(const std::string& commentID, const std::string& content, bool withStrip,
                          RowHeightCache& kept);

  std::function<void(const std::string& userid)> tapCommentAvatarBlock;

  std::shared_ptr<ui::Label> floorLabel() const { return _floorLabel; }
  std::shared_ptr<ui::Label> commentCountLabel() const { return _commentCountLabel; }

 protected:
  explicit PlazaPostsDetailCell(const std::string& reuseIdentifier) : PlazaCommentRowCell(reuseIdentifier) {}
  void layoutRow(double S) override;

 private:
  void build();
  void layoutReplyCount();

  std::shared_ptr<ui::Label> _floorLabel;
  std::shared_ptr<ui::Label> _commentCountLabel;
  std::shared_ptr<ui::ImageView> _commentButton;
  foundation::Subscription _writeReplySubscription;
  foundation::Subscription _deleteReplySubscription;
};
