// What the comment row and the main-comment header do on their taps: check
// the network before a request, send a praise, and open the login screen or
// a writer's home page on the screen that shows them.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Forward.h"

class TMCommentRowActions {
 public:
  // Whether the network lets a request go; when it does not, the view's
  // screen shows a toast.
  static bool checkNetwork(const ui::View& view);

  // POST give_comment_praise on the comic or the novel API; complete runs on
  // code 0 only. finished, when given, runs first on every reply or failure.
  static void postComicPraise(const std::string& commentid, const std::string& type, std::function<void()> complete,
                              std::function<void()> finished = nullptr);
  static void postNovelPraise(const std::string& commentid, const std::string& type, std::function<void()> complete);

  // Pushes the login screen onto the view's screen.
  static void pushLogin(const ui::View& view);
  // Pushes the user's home page onto the view's screen.
  static void pushPersonalHome(const ui::View& view, const std::string& userid);
};
