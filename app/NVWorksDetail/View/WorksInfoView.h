// The header of a plaza work's page: the author's avatar with level badge,
// name and time, the collect button, the work's text, its pictures one below
// the other with the theme badge on the last, the line of users who praised
// it and the share, comment and praise count buttons. It only draws and
// hands taps to its delegate; the screen changes the buttons afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class FL_Button;
class LevelHeaderView;
class WorkDataModel;
class WorkPicModel;
class WorksDetailModel;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class WorksInfoViewDelegate {
 public:
  virtual ~WorksInfoViewDelegate() = default;
  virtual void tapImageClickedByIndex(long /*index*/) {}
  // 0 share, 1 comment, 2 praise.
  virtual void buttonClickedByIndex(long /*index*/) {}
  virtual void praiseLabelTap() {}
  virtual void collectedButtonClickByButton(ui::Button& /*button*/) {}
};

class WorksInfoView : public ui::View {
 public:
  static constexpr int kPictureTagBase = 1000;
  static constexpr int kCountButtonTagBase = 2000;
  static constexpr int kShareTag = 2000;
  static constexpr int kCommentTag = 2001;
  static constexpr int kPraiseTag = 2002;
  static constexpr int kCollectTag = 6000;

  static std::shared_ptr<WorksInfoView> initWithDetailModel(const WorksDetailModel& detail,
                                                            const std::vector<std::shared_ptr<WorkPicModel>>& pictures,
                                                            const std::string& cdn, const WorkDataModel& data,
                                                            const foundation::Value& praiseArr);

  // "%@,%@等赞过", "%@赞过" or "" for the "nickname" of a praise list.
  static std::string praiseNamesText(const foundation::Value& praiseArr);
  static std::string timeWithStr(const std::string& seconds);
  // The base, the path before its first "." with "_s", "." and the next
  // piece; a path without "." keeps its full address.
  static std::string getThumb_sURL(const std::string& base, const std::string& thumbUrl);

  std::shared_ptr<ui::View> bigView() const { return _bigView; }
  std::shared_ptr<LevelHeaderView> headerImageView() const { return _headerImageView; }
  std::shared_ptr<ui::Label> contentLabel() const { return _contentLabel; }
  std::shared_ptr<ui::Label> praisePersonLabel() const { return _praisePersonLabel; }
  std::shared_ptr<ui::Button> collectButton() const { return _collectButton; }
  std::shared_ptr<FL_Button> countButton(long index) const;
  const std::vector<std::shared_ptr<ui::ImageView>>& imageViewArr() const { return _imageViewArr; }

  // Shows the counts through the one formatter.
  void setCount(long index, std::int64_t count);
  // Rewrites the praise names line from a praise list (an empty list keeps it).
  void setPraiseNames(const foundation::Value& praiseArr);

  std::shared_ptr<WorksInfoViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<WorksInfoViewDelegate> delegate) { _delegate = std::move(delegate); }
  std::function<void(const std::string& userid)> tapCommentAvatarBlock;

 protected:
  WorksInfoView() = default;

 private:
  void build(const WorksDetailModel& detail, const std::vector<std::shared_ptr<WorkPicModel>>& pictures,
             const std::string& cdn, const WorkDataModel& data, const foundation::Value& praiseArr);

  std::weak_ptr<WorksInfoViewDelegate> _delegate;
  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<LevelHeaderView> _headerImageView;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<ui::View> _middleView;
  std::shared_ptr<ui::Label> _praisePersonLabel;
  std::shared_ptr<ui::Button> _collectButton;
  std::vector<std::shared_ptr<FL_Button>> _countButtons;
  std::vector<std::shared_ptr<ui::ImageView>> _imageViewArr;
};
