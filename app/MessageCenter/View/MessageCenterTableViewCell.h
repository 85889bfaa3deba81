// A row of the message centre: a white card 54 high with a round icon, the
// kind's title, a red badge with the unread count and a hairline under it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/MessageCenter/Model/MessageCenterModel.h"
#include "platform/ui/TableViewCell.h"

class MessageCenterTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "messageCell";
  static constexpr double kRowHeight = 54;

  static std::shared_ptr<MessageCenterTableViewCell> create(std::string reuseIdentifier = kReuseIdentifier);

  // Title, icon and count; no count or 0 hides the badge, otherwise it is
  // 18, 27 or 35 wide for 1, 2 or more characters.
  void fill(const std::string& title, const std::string& iconName, std::optional<std::int64_t> count);
  // The count could not be had: the badge's place says so, and a tap there
  // runs retry, until the next fill.
  // name: what tells the retry apart from the other rows' (ReplyStates::valueRetryId).
  void showCountFailure(std::function<void()> retry, const std::string& name);
  // Hides the separator on the row numbered lineNumber.
  void setLineViewVisibleAtIndexPath(long row, long lineNumber);
  // Keeps the record (none keeps the one before); a read one hides the badge.
  void setMessageModel(std::shared_ptr<const MessageCenterModel> model);
  const std::shared_ptr<const MessageCenterModel>& messageModel() const { return _messageModel; }

  const std::shared_ptr<ui::View>& bigView() const { return _bigView; }
  const std::shared_ptr<ui::ImageView>& leftImageView() const { return _leftImageView; }
  const std::shared_ptr<ui::Label>& titleNameLabel() const { return _titleNameLabel; }
  const std::shared_ptr<ui::Label>& isReadView() const { return _isReadView; }
  std::shared_ptr<ui::View> lineView() const { return _lineView.lock(); }

 protected:
  explicit MessageCenterTableViewCell(std::string reuseIdentifier);

 private:
  void showUIHUD();

  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<ui::ImageView> _leftImageView;
  std::shared_ptr<ui::Label> _titleNameLabel;
  std::shared_ptr<ui::Label> _isReadView;
  std::weak_ptr<ui::View> _lineView;
  std::shared_ptr<const MessageCenterModel> _messageModel;
};
