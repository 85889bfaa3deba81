// The moderator sheet of a post: pin or unpin, delete and ban for 15 days
// or 1 day (left out for the viewer's own post), delete, cancel. Each
// action sends its request and hands any reply to the delegate.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Forward.h"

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

class CirclePostSheetViewController : public ui::ActionSheetDelegate,
                                      public std::enable_shared_from_this<CirclePostSheetViewController> {
 public:
  // Built, not shown; type not 0 means the post is pinned.
  static std::shared_ptr<CirclePostSheetViewController> showPostCommentSheetWithUserid(const std::string& userid,
                                                                                       unsigned long type,
                                                                                       const std::string& circleID,
                                                                                       const std::string& postID);

  std::weak_ptr<CirclePostSheetDelegate> delegate;
  void show(const std::shared_ptr<ui::ViewController>& over);

  void clickedButtonAtIndex(ui::ActionSheet& sheet, long index) override;
  void willDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
  void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;

 private:
  CirclePostSheetViewController() = default;
  void prohibit(const std::string& day);

  std::string _userid;
  bool _pinned = false;
  std::string _circleID;
  std::string _postID;
  std::weak_ptr<ui::ViewController> _over;
  std::shared_ptr<ui::ActionSheet> _sheet;
  std::shared_ptr<CirclePostSheetViewController> _showing;
};
