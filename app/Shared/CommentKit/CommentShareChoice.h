// The one share operation that matches the ticked Weibo, QQ zone and WeChat
// moments toggles of a comment input.
#pragma once

class CommentCustomShare;

class CommentShareChoice {
 public:
  // Starts the matching operation; false (and nothing started) when no
  // toggle is ticked.
  static bool shareTo(CommentCustomShare& share, bool sina, bool qqZone, bool weChatFriend);
};
