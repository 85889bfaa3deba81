// The moderator sheet of a comment or reply: delete and ban its author for
// 15 days or 1 day (left out on the viewer's own comment), delete, cancel.
// A row acts at once: it checks the network, sends "add_prohibit" and hands
// the reply, whatever its code, to the delegate with the comment id.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertController.h"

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

class CircleCommentSheetViewController : public ui::AlertController {
 public:
  // Built, not shown: the caller sets the delegate and calls show().
  static std::shared_ptr<CircleCommentSheetViewController> showCircleCommentSheetWithUserid(
      const std::string& userid, const std::string& commentID);

  std::weak_ptr<CircleCommentSheetDelegate> delegate;
  // Presents the sheet, animated, from getCurrentVC().
  void show();
  static std::shared_ptr<ui::ViewController> getCurrentVC();

  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  CircleCommentSheetViewController();
  void build(const std::string& userid);
  void addRow(const std::string& title, const std::string& day);
  void choose(const std::string& day);
  void deliver(const std::string& day, const foundation::Value& reply) const;

  // Held while it shows, and until the chosen row has run after closing.
  std::shared_ptr<CircleCommentSheetViewController> _showing;
  std::string _commentID;
};
