// The row of the vertical-comic author lists: the comment row with an author
// badge on the avatar and, when the comment answers another, a grey box
// quoting "name: text" under the text. The praise button is hidden.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Shared/CommentKit/TMComments/TMCommentsListBaseCell.h"

class TMCommentAuthorCell : public TMCommentsListBaseCell {
 public:
  static constexpr const char* kDeletedReplyText = "该内容已被删除╮(╯▽╰)╭";

  static std::shared_ptr<TMCommentAuthorCell> initWithStyle(std::string reuseIdentifier);

  // m + 85 without a quote; m + r + 115 with one (r: quote height).
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth,
                                     const std::optional<std::string>& relpyStr, double replyWidth);
  // The height of the row for a record, the deleted-quote case included.
  static double heightForModel(const TMCommentModel& model);

  void setDataModel(std::shared_ptr<TMCommentModel> dataModel) override;

  const std::shared_ptr<ui::ImageView>& authorImageView() const { return _authorImageView; }
  const std::shared_ptr<ui::View>& replyView() const { return _replyView; }
  const std::shared_ptr<ui::RichTextLabel>& replyContentLabel() const { return _replyContentLabel; }

 protected:
  explicit TMCommentAuthorCell(std::string reuseIdentifier) : TMCommentsListBaseCell(std::move(reuseIdentifier)) {}
  void setup() override;
  void layoutCommentViews() override;

 private:
  std::shared_ptr<ui::ImageView> _authorImageView;
  std::shared_ptr<ui::View> _replyView;
  std::shared_ptr<ui::RichTextLabel> _replyContentLabel;
  bool _showsQuote = false;
};
