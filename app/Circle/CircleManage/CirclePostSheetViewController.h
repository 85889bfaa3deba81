// The moderator sheet of a post: pin or unpin, delete and ban its author
// for 15 days or 1 day (left out on the viewer's own post), delete, cancel.
// A row acts at once: it checks the network, sends its request and hands
// the reply, whatever its code, to the delegate. The pending request keeps
// the sheet alive after it has closed; the delegate is held weakly.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertController.h"

class CirclePostSheetDelegate {
 public:
  virtual ~CirclePostSheetDelegate() = default;
  virtual void circlePostSheetSetAnnouncementWithReturnData(const foundation::Value& /*reply*/) {}
  virtual void circlePostSheetUnsetAnnouncementWithReturnData(const foundation::Value& /*reply*/) {}
  virtual void circlePostSheetChooseDeleteAndProhibit_15DayWithReturnData(const foundation::Value& /*reply*/,
                                                                         const std::string& /*postId*/) {}
  virtual void circlePostSheetChooseDeleteAndProhibit_1DayWithReturnData(const foundation::Value& /*reply*/,
                                                                        const std::string& /*postId*/) {}
  virtual void circlePostSheetChooseDeleteWithReturnData(const foundation::Value& /*reply*/,
                                                         const std::string& /*postId*/) {}
  virtual void circlePostSheetWillDisappear() {}
};

class CirclePostSheetViewController : public ui::AlertController {
 public:
  static constexpr const char* kPinTitle = "设为置顶";
  static constexpr const char* kUnpinTitle = "取消置顶";
  static constexpr const char* kBan15Title = "删除并禁言15天";
  static constexpr const char* kBan1Title = "删除并禁言1天";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kCancelTitle = "取消";

  // Built, not shown: the caller sets the delegate and calls show(). A
  // type other than 0 means the post is pinned.
  static std::shared_ptr<CirclePostSheetViewController> showPostCommentSheetWithUserid(const std::string& userid,
                                                                                       unsigned long type,
                                                                                       const std::string& circleID,
                                                                                       const std::string& postID);

  std::weak_ptr<CirclePostSheetDelegate> delegate;
  // Presents the sheet, animated, from getCurrentVC().
  void show();
  static std::shared_ptr<ui::ViewController> getCurrentVC();

  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  enum class Row { pin, unpin, ban15, ban1, remove };

  CirclePostSheetViewController();
  void build(const std::string& userid, bool pinned);
  void addRow(const std::string& title, Row row);
  void choose(Row row);
  void deliver(Row row, const foundation::Value& reply) const;

  // Held while it shows, and until the chosen row has run after closing.
  std::shared_ptr<CirclePostSheetViewController> _showing;
  std::string _circleID;
  std::string _postID;
};
