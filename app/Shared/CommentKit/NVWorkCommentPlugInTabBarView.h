// The comment bar of the plaza work page: the comment input bar in the
// plaza look plus an add-picture button that opens a picture strip (up to
// nine pictures) in the face panel's place, for logged-in users of level 5
// or more. A comment may be pictures alone. The owner reads the pictures
// with getCommentImageArr, and after a successful post calls StopEdit and
// refreshAddPicView.
#pragma once

#include <vector>

#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "platform/graphics/Forward.h"

class AddCommentImageView;

class NVWorkCommentPlugInTabBarView : public CommentPlugInTabBarView {
 public:
  using Pictures = std::vector<std::shared_ptr<const graphics::Image>>;
  static constexpr int kPictureLevel = 5;
  static constexpr const char* kLevelMessage = "等级达到五级才可以发图片哦~";
  static constexpr const char* kLoginMessage = "请先登录";
  static constexpr const char* kLevelRequestPath = "app/?c=Pay&a=get_member_socre_read";

  static std::shared_ptr<NVWorkCommentPlugInTabBarView> create();

  const std::shared_ptr<ui::Button>& addPicButton() const { return _addPicButton; }
  const std::shared_ptr<ui::Label>& picCountLabel() const { return _picCountLabel; }
  const std::shared_ptr<AddCommentImageView>& commentImageView() const { return _commentImageView; }

  // The pictures to upload with the comment.
  const std::shared_ptr<Pictures>& getCommentImageArr() const { return _commentPicArr; }
  // Drops every picked picture.
  void refreshAddPicView();
  void SetPlazzaParam() override;

  // The level gate, then addCommentPic.
  void handleToAddButtonAction();
  void addCommentPic();
  void changePicCountLabelText(long count);

 protected:
  friend class BaseView;
  NVWorkCommentPlugInTabBarView() = default;

  void loadSubViews() override;
  void handleToCommentButtonAction() override;
  void sendComment() override;
  void handleToFaceButtonAction() override;
  void keyboardWillShow(double keyboardHeight) override;
  void keyboardWillHide() override;
  void layoutGrownRow() override;

 private:
  void requestLevelThenAddPicture();
  // Ends editing, shows one panel, hides the other and raises the bar.
  void raiseWithPanel(bool pictures);

  std::shared_ptr<ui::Button> _addPicButton;
  std::shared_ptr<ui::Label> _picCountLabel;
  std::shared_ptr<AddCommentImageView> _commentImageView;
  std::shared_ptr<Pictures> _commentPicArr = std::make_shared<Pictures>();
};
