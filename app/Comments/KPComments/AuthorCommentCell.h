// A table row for one author-zone comment, placed from the frames of an
// AuthorCommentFrameModel. A tap on the grey block of the answered comment
// hands its "reply" and "id" to the owner's callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class AuthorCommentFrameModel;

// The cell measures nothing itself: give it a frame model whose setModel has already run for the
// table's width. The usual order is create, then the callback, then setFrameModel for each comment
// shown.
class AuthorCommentCell : public ui::TableViewCell {
 public:
  // The last author avatar any row was given (kept; rows without one show the placeholder).
  static constexpr const char* kAuthorHeadKey = "key_AuthorHead";

  // Returns a cell with its views already built; the constructor alone leaves them null.
  static std::shared_ptr<AuthorCommentCell> create(std::string reuseIdentifier = {});

  // Null until the first setFrameModel.
  const std::shared_ptr<AuthorCommentFrameModel>& frameModel() const { return _frameModel; }
  // Shares ownership of the frame model but copies its frames and texts to the views during the
  // call. If the same object is measured again later, call this again to show the result.
  void setFrameModel(std::shared_ptr<AuthorCommentFrameModel> frameModel);

  // Optional; an empty one makes taps do nothing. setFrameModel does not reset it, so it stays
  // with the cell through reuse, and anything it captures for one particular row must be replaced
  // by the owner.
  std::function<void(const std::string& reply, const std::string& commentid)> jumpToCommentsReplyControllerBlock;

  const std::shared_ptr<ui::ImageView>& headIV() const { return _headIV; }
  const std::shared_ptr<ui::ImageView>& authorSignIV() const { return _authorSignIV; }
  const std::shared_ptr<ui::Label>& authorNameLabel() const { return _authorNameLabel; }
  const std::shared_ptr<ui::Label>& createTimeLabel() const { return _createTimeLabel; }
  const std::shared_ptr<ui::Button>& authorContentBtn() const { return _authorContentBtn; }
  const std::shared_ptr<ui::View>& commentView() const { return _commentView; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return _userNameLabel; }
  const std::shared_ptr<ui::Label>& userFloorNumLabel() const { return _userFloorNumLabel; }
  const std::shared_ptr<ui::Label>& userContentLabel() const { return _userContentLabel; }
  const std::shared_ptr<ui::ImageView>& subCommentIV() const { return _subCommentIV; }
  const std::shared_ptr<ui::Label>& authorCommentNumLabel() const { return _authorCommentNumLabel; }
  const std::shared_ptr<ui::Label>& authorFloorNumLabel() const { return _authorFloorNumLabel; }

 protected:
  explicit AuthorCommentCell(std::string reuseIdentifier);

 private:
  void configUI();
  void jumpToController();

  std::shared_ptr<AuthorCommentFrameModel> _frameModel;
  // This and the view pointers below are assigned once in configUI and kept for the cell's life;
  // the content view holds its own references to the same objects.
  std::shared_ptr<ui::ImageView> _headIV;
  std::shared_ptr<ui::ImageView> _authorSignIV;
  std::shared_ptr<ui::Label> _authorNameLabel;
  std::shared_ptr<ui::Label> _createTimeLabel;
  std::shared_ptr<ui::Button> _authorContentBtn;
  std::shared_ptr<ui::View> _commentView;
  std::shared_ptr<ui::Label> _userNameLabel;
  std::shared_ptr<ui::Label> _userFloorNumLabel;
  std::shared_ptr<ui::Label> _userContentLabel;
  std::shared_ptr<ui::ImageView> _subCommentIV;
  std::shared_ptr<ui::Label> _authorCommentNumLabel;
  std::shared_ptr<ui::Label> _authorFloorNumLabel;
};
