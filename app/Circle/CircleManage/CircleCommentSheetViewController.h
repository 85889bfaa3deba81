// The moderator sheet of a comment or reply: delete and ban for 15 days or
// 1 day (both left out for the viewer's own comment), delete, cancel. Each
// action checks the network, sends "add_prohibit" and hands any reply to
// the delegate, whatever its code.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Forward.h"

class CircleCommentSheetDelegate {
 public:
  virtual ~CircleCommentSheetDelegate() = default;
  virtual void circleCommentSheetChooseDeleteAndProhibit_15DayWithReturnData(const foundation::Value& /*reply*/,
                                                                            const std::string& /*commentID*/) {}
  virtual void circleCommentSheetChooseDeleteAndProhibit_1DayWithReturnData(const foundation::Value& /*reply*/,
                                                                           const std::string& /*commentID*/) {}
  virtual void circleCommentSheetChooseDeleteWithReturnData(const foundation::Value& /*reply*/,
                                                            const std::string& /*commentID*/) {}
  virtual void circleCommentSheetWillDisappear() {}
};

class CircleCommentSheetViewController : public ui::ActionSheetDelegate,
                                         public std::enable_shared_from_this<CircleCommentSheetViewController> {
 public:
  // Built, not shown: the caller sets the delegate and calls show().
  static std::shared_ptr<CircleCommentSheetViewController> showCircleCommentSheetWithUserid(
      const std::string& userid, const std::string& commentID);

  std::weak_ptr<CircleCommentSheetDelegate> delegate;
  // Shows the sheet over the screen (its toasts too); it keeps itself until
  // it closes.
  void show(const std::shared_ptr<ui::ViewController>& over);

  void clickedButtonAtIndex(ui::ActionSheet& sheet, long index) override;
  void willDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
  void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;

 private:
  CircleCommentSheetViewController() = default;
  void prohibit(const std::string& day);

  std::string _userid;
  std::string _commentID;
  bool _ownComment = false;
  std::weak_ptr<ui::ViewController> _over;
  std::shared_ptr<ui::ActionSheet> _sheet;
  std::shared_ptr<CircleCommentSheetViewController> _showing;
};
