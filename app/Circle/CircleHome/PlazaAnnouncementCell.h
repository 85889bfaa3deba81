// One circle post as a row of the post lists: the author's avatar, name and
// time, the source circle when asked, the text with link words for web
// addresses, up to three pictures, up to three tags, the comment and praise
// counts, and an action button whose kind the list sets (delete or report,
// the moderator arrow, or none). The row sends no request: it hands avatar,
// praise, tag and action taps to its list through the blocks, and keeps its
// counts in step with the praise and comment notifications. Its controls'
// ids end in the post's id, so rows of one list tell them apart.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/General/Utility/FacingViewBaseCell.h"
#include "platform/foundation/Subscription.h"

class PlazaAnnounceModel;
class ZYButton;
namespace ui {
class Button;
class ImageView;
class Label;
class LinkLabel;
}  // namespace ui

class PlazaAnnouncementCell : public FacingViewBaseCell {
 public:
  static constexpr const char* kReuseIdentifier = "PlazaAnnouncementCell";
  static constexpr const char* kPraiseNotification = "circlePraiseCancelPraise";
  static constexpr const char* kWriteCommentNotification = "circlePostsDetailWriteComment";
  static constexpr const char* kDeleteCommentNotification = "circlePostsDetailDeleteComment";
  // The action button's kinds.
  static constexpr unsigned kDeleteOrReport = 0;
  static constexpr unsigned kNoAction = 3;

  static std::shared_ptr<PlazaAnnouncementCell> create(const std::string& reuseIdentifier = kReuseIdentifier);

  void setType(unsigned type) { _type = type; }
  unsigned type() const { return _type; }
  void setIsShowFrom(bool isShowFrom) { _isShowFrom = isShowFrom; }
  void setPlazaModel(const std::shared_ptr<PlazaAnnounceModel>& model);
  const std::shared_ptr<PlazaAnnounceModel>& plazaModel() const { return _plazaModel; }

  std::function<void(const std::string& userid)> tapAvatarBlock;
  std::function<void()> praiseBlock;
  std::function<void(long index)> tagBlock;
  std::function<void(const std::string& postID)> delOrRepOrAdministerBlock;

  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView; }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel; }
  std::shared_ptr<ui::Label> fromThi() const { return _fromThi; }
  std::shared_ptr<ui::LinkLabel> contentLabel() const { return _contentLabel; }
  std::shared_ptr<ui::View> albumView() const { return _albumView; }
  std::shared_ptr<ui::View> bottomToolView() const { return _bottomToolView; }
  std::shared_ptr<ZYButton> delOrRepOrAdministerBtn() const { return _delOrRepOrAdministerBtn; }
  std::shared_ptr<ZYButton> praiseButton() const { return _praiseButton; }
  std::shared_ptr<ui::Label> praiseCountLabel() const { return _praiseCountLabel; }
  std::shared_ptr<ui::Label> commentCountLabel() const { return _commentCountLabel; }

  // The praise button as the post has it, while the row shows that post
  // (a praise the server did not take).
  void showPraiseOf(const std::string& postID);

  // The screen that shows the row.
  std::shared_ptr<ui::ViewController> viewController() const;

 protected:
  explicit PlazaAnnouncementCell(const std::string& reuseIdentifier);

 private:
  void configUI();
  // A control's id in this row: its name and the post's id ("postAvatar.12").
  std::string rowId(const std::string& name) const;
  void observeEvents();
  void fillContent();
  void placeActionButton();
  std::shared_ptr<ui::View> createAlbumWithNum(std::size_t count, const foundation::Value& pictures);
  void createBottomToolBarWithTags(const foundation::Value& tags);
  void openPicture(long index);
  void openLink(const std::string& address);
  void praiseButtonTapped();
  void actionButtonTapped();
  bool sendsToLoginWhenLoggedOut();
  void showCounts();
  void circlePraiseCancelPraise(const foundation::Value& event);
  void changeCommentCount(const foundation::Value& event, const char* postKey, long delta);

  unsigned _type = kNoAction;
  bool _isShowFrom = false;
  std::shared_ptr<PlazaAnnounceModel> _plazaModel;
  std::shared_ptr<ui::View> _backView;
  std::shared_ptr<ui::ImageView> _headImageView;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::Label> _fromThi;
  std::shared_ptr<ui::LinkLabel> _contentLabel;
  std::shared_ptr<ui::View> _albumView;
  std::shared_ptr<ui::View> _bottomToolView;
  std::shared_ptr<ZYButton> _delOrRepOrAdministerBtn;
  std::shared_ptr<ZYButton> _praiseButton;
  std::shared_ptr<ui::Label> _praiseCountLabel;
  std::shared_ptr<ui::Label> _commentCountLabel;
  std::vector<foundation::Subscription> _observations;
};
