// A row of the older comment list: the header (writer, time, floor, and in
// the author zone the author's text) over the grey body, and an operation
// button that sends "operateBtn_click" with its payload up the responder
// chain: {"commentid", "userid", "type": "delete"} on the user's own comment,
// {"commentid", "type": "jubao"} on another user's (all comments only).
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
}

class CommentsBodyView;
class CommentsHeaderView;

class CommentsCell : public ui::TableViewCell {
 public:
  static constexpr const char* kOperateEvent = "operateBtn_click";
  static constexpr int kAuthorZoneType = 1;
  static constexpr int kAllCommentsType = 2;

  // The user id is the logged-in user's when the cell is made.
  static std::shared_ptr<CommentsCell> initWithStyle(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // Shows the comment in the mode (1 author zone, 2 all comments).
  void layoutWithDictionary(const foundation::Value& comment, int cellType);
  // The operation button's tap.
  void handleOpreate();

  const foundation::Value& contentDic() const { return _contentDic; }
  const std::shared_ptr<CommentsBodyView>& bodyView() const { return _bodyView; }
  const std::shared_ptr<CommentsHeaderView>& headerView() const { return _headerView; }
  const std::shared_ptr<ui::Button>& operateBtn() const { return _operateBtn; }
  const std::string& userId() const { return _userId; }

  void layoutSubviews() override;

 protected:
  CommentsCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  enum class BodyPlace { none, belowTime, belowText };

  void makeSubviews();
  void setOperation(const std::string& type, const foundation::Value& comment, const char* picture);
  // Places the header and the operation button.
  void layoutviews();

  foundation::Value _contentDic;
  std::shared_ptr<CommentsBodyView> _bodyView;
  std::shared_ptr<CommentsHeaderView> _headerView;
  std::shared_ptr<ui::Button> _operateBtn;
  std::string _userId;
  BodyPlace _bodyPlace = BodyPlace::none;
};
