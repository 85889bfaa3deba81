// The book header of the vertical-comic detail page: the cover with title
// and score, author, update rhythm and counts laid over it, the action bar
// (collect 801, read 802, share 803 and, with rewards on, reward 804), a
// 10-point spacer, and under it the fans-and-rewards roller. The collect
// button is handled here and follows "bookCollectionStatusChanged"; the
// other buttons go to the delegate. The cover picture view has tag 950.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class AwardListModel;
class RewardRollingView;

class TMBookHeaderViewDelegate {
 public:
  virtual ~TMBookHeaderViewDelegate() = default;
  // Read, share or reward; the button's tag tells which.
  virtual void tMBookHeaderViewActionButtonDidClick(ui::Button& button) = 0;
};

class TMBookHeaderView : public ui::View {
 public:
  static constexpr long kCoverTag = 950;
  static constexpr long kCollectTag = 801;
  static constexpr long kReadTag = 802;
  static constexpr long kShareTag = 803;
  static constexpr long kRewardTag = 804;
  static constexpr double kActionBarHeight = 70;
  static constexpr double kSpacerHeight = 10;

  // The height only holds until the content is built: the header is then
  // W * 5/8 + 80 high.
  static std::shared_ptr<TMBookHeaderView> create(double height, foundation::Value infoDict, std::string bookId);

  // The update rhythm shown for "status_bz" and "gx_type".
  static std::string updateRhythmText(const foundation::Value& infoDict);

  // Places a new roller under the action bar (replacing an earlier one) and
  // sizes it for what it shows.
  void addRewardRollingViewWithFansArray(std::vector<foundation::Value> fansArray,
                                         std::vector<std::shared_ptr<AwardListModel>> awardArray,
                                         std::string totalContribute);
  // The collect and read buttons from the stored collection and history.
  void judgeActionButtonsState();
  void refreshCollectBtnStatusByHasbeenCollected(bool collected);

  std::shared_ptr<TMBookHeaderViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TMBookHeaderViewDelegate> delegate) { _delegate = std::move(delegate); }
  std::shared_ptr<ui::ViewController> handleVC() const { return _handleVC.lock(); }
  void setHandleVC(const std::shared_ptr<ui::ViewController>& screen) { _handleVC = screen; }

  const foundation::Value& infoDict() const { return _infoDict; }
  const std::string& bookId() const { return _bookId; }
  const std::shared_ptr<ui::Button>& collectBtn() const { return _collectBtn; }
  const std::shared_ptr<ui::Button>& readBtn() const { return _readBtn; }
  const std::shared_ptr<ui::View>& liveView() const { return _liveView; }
  std::shared_ptr<ui::View> actionView() const { return _actionView.lock(); }
  std::shared_ptr<RewardRollingView> fansView() const { return _fansView.lock(); }
  // The screen whose view holds the header, or nullptr.
  std::shared_ptr<ui::ViewController> viewController() const;

 protected:
  TMBookHeaderView(const ui::Rect& frame, foundation::Value infoDict, std::string bookId);

 private:
  void setup();
  void createHeadView();
  double buildCoverTexts(double coverBottom);
  std::shared_ptr<ui::Label> gxLabel(double titleCenterY);
  void buildActionBar(double coverBottom);
  std::shared_ptr<ui::Button> createActionButton(const std::string& normalTitle, const std::string& selectedTitle,
                                                 const std::string& normalImage, const std::string& selectedImage,
                                                 const std::string& disabledImage, long tag);
  void actionButtonDidClick(ui::Button& button);
  void collectedStateChanged(const foundation::Value& userInfo);

  foundation::Value _infoDict;
  std::string _bookId;
  std::shared_ptr<ui::Button> _collectBtn;
  std::shared_ptr<ui::Button> _readBtn;
  std::shared_ptr<ui::View> _liveView;
  std::weak_ptr<ui::View> _actionView;
  std::weak_ptr<RewardRollingView> _fansView;
  std::weak_ptr<TMBookHeaderViewDelegate> _delegate;
  std::weak_ptr<ui::ViewController> _handleVC;
  foundation::Subscription _collectSubscription;
};
