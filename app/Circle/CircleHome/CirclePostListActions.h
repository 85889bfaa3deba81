// What a circle post list does with the taps of its rows: the author's home
// page, praise, a tag's post list, and the action button (delete one's own
// post after a confirmation, report another's post with a reason, or the
// moderator's sheet), plus opening screens from the lists. A list screen
// implements CirclePostListHost and hands each row to configureRow().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Circle/CircleManage/CirclePostSheetViewController.h"
#include "platform/ui/Forward.h"

struct AppRoute;
class PlazaAnnounceModel;
class PlazaAnnouncementCell;

// The list screen is also the delegate of the moderator's post sheet: the
// sheet's replies become toasts and list changes here.
class CirclePostListHost : public CirclePostSheetDelegate {
 public:
  ~CirclePostListHost() override = default;
  // The list screen itself.
  virtual std::shared_ptr<ui::ViewController> postListScreen() = 0;
  // The user deleted their own post: drop its row (the post may be gone
  // from the list already).
  virtual void ownPostDeleted(const std::shared_ptr<PlazaAnnounceModel>& post) = 0;
  // A dialog about a post opened or closed.
  virtual void postDialogShown() {}
  virtual void postDialogClosed() {}
  // A moderator deleted the post: drop the first post with the same number
  // and reload.
  virtual void moderatorRemovedPost(const std::string& /*postId*/) {}
  // A moderator pinned or unpinned a post.
  virtual void moderatorPinChanged() {}

  // CirclePostSheetDelegate
  void circlePostSheetSetAnnouncementWithReturnData(const foundation::Value& reply) override;
  void circlePostSheetUnsetAnnouncementWithReturnData(const foundation::Value& reply) override;
  void circlePostSheetChooseDeleteAndProhibit_15DayWithReturnData(const foundation::Value& reply,
                                                                 const std::string& postId) override;
  void circlePostSheetChooseDeleteAndProhibit_1DayWithReturnData(const foundation::Value& reply,
                                                                const std::string& postId) override;
  void circlePostSheetChooseDeleteWithReturnData(const foundation::Value& reply, const std::string& postId) override;
  void circlePostSheetWillDisappear() override { postDialogClosed(); }

 private:
  void pinChanged(const foundation::Value& reply, const std::string& tip);
  void removedByModerator(const foundation::Value& reply, const std::string& postId, const std::string& tip);
};

class CirclePostListActions {
 public:
  static constexpr const char* kReportTitle = "举报原因选择";
  static constexpr const char* kReportedText = "举报成功，我们会尽快核实";
  static constexpr const char* kDeletedText = "删除成功";
  static constexpr const char* kDeleteFailedText = "删除失败";

  // What differs between the lists.
  struct RowOptions {
    bool avatarOpensHome = true;
    bool actionButton = true;
    // The reasons as the report alert lists them, by cause "0".."3".
    std::vector<std::string> reportReasons = {"色情", "广告", "灌水", "其他"};
    // A report refused with any code shows the server's "msg" (else only 50).
    bool reportShowsEveryMessage = false;
    // The role that decides the action button; empty: the post's own.
    std::string role;
  };

  static void configureRow(PlazaAnnouncementCell& cell, const std::shared_ptr<PlazaAnnounceModel>& post,
                           const std::shared_ptr<CirclePostListHost>& host, const RowOptions& options);

  // Pushes a screen, animated; nothing for none.
  static void pushScreen(ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen);
  // Pushes what a route opens, or says the page is coming.
  static void openRoute(ui::ViewController& from, const AppRoute& route);
  static void openPostDetail(ui::ViewController& from, const std::string& postID);
  static void openTag(ui::ViewController& from, const std::string& tagID, const std::string& tagName);
  // Sends the praise the row already shows; a refusal, or a praise that does
  // not reach the server, puts the row's button back as its post has it.
  static void praise(const std::string& postID, const std::weak_ptr<PlazaAnnouncementCell>& row);
  // Shows the offline toast and answers true when the network is down
  // (or, when asked, not known yet).
  static bool refusesWhenOffline(ui::ViewController& screen, bool unknownCountsAsOffline = false);

 private:
  static void actOnPost(const std::shared_ptr<PlazaAnnounceModel>& post, const std::shared_ptr<CirclePostListHost>& host,
                        const RowOptions& options);
  static void confirmDelete(const std::shared_ptr<PlazaAnnounceModel>& post,
                            const std::shared_ptr<CirclePostListHost>& host);
  static void askReportReason(const std::shared_ptr<PlazaAnnounceModel>& post,
                              const std::shared_ptr<CirclePostListHost>& host, const RowOptions& options);
  static void report(const std::string& postID, const std::string& cause,
                     const std::weak_ptr<CirclePostListHost>& host, bool showsEveryMessage);
};
