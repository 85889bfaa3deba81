/*
 * Turns three independent toggles into a single call on the share object, one per combination, so
 * that ticking several does not start several separate shares.
 */
#include "app/Shared/CommentKit/CommentShareChoice.h"

#include "app/General/Utility/CommentCustomShare.h"

bool CommentShareChoice::shareTo(CommentCustomShare& share, bool sina, bool qqZone, bool weChatFriend) {
  // Larger combinations come first: if sina alone were tested earlier, sina plus qqZone would stop
  // there.
  if (sina && qqZone && weChatFriend) {
    share.shareToThreePlatforms();
  } else if (sina && qqZone) {
    share.shareToSinaAndQQZone();
  } else if (sina && weChatFriend) {
    share.shareToSinaAndWeChatFriend();
  } else if (qqZone && weChatFriend) {
    share.shareToQQZoneAndWeChatFriend();
  } else if (sina) {
    share.shareToSina();
  } else if (qqZone) {
    share.shareToQQZone();
  } else if (weChatFriend) {
    share.shareToWeChatFriend();
  } else {
    return false;
  }
  return true;
}
