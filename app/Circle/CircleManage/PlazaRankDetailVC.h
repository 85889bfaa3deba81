// A circle's rank detail "排行详情" for the logged-in user: the circle's place
// this week with its tickets and the gap to the circle above, the user's
// tickets with "使用" that spends them all on the circle, a preview of the
// week's contributors (the user's own avatar marked "我") leading to the
// contribution rank, and the daily tasks. The opener sets plazaid and the
// hit-list state it asked for before pushing it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"

class PlazaDailyTaskView;
class PlazaHitAndTaskModel;
class ZYButton;

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class PlazaRankDetailVC : public FatherViewController {
 public:
  static std::shared_ptr<PlazaRankDetailVC> create();
  ~PlazaRankDetailVC() override;

  const std::string& plazaid() const { return _plazaid; }
  void setPlazaid(std::string plazaid) { _plazaid = std::move(plazaid); }
  const std::shared_ptr<PlazaHitAndTaskModel>& model() const { return _model; }
  void setModel(std::shared_ptr<PlazaHitAndTaskModel> model) { _model = std::move(model); }

  // The scroll content's height for a screen height.
  static double contentHeightForScreenHeight(double height);

  void loadView() override;
  void viewDidLoad() override;

  void layoutSubviews();
  std::shared_ptr<ui::View> contributionViewWithNums(const std::vector<foundation::Value>& nums);
  std::shared_ptr<PlazaDailyTaskView> viewForDailyTaskWithSignStatus(const std::string& signStatus,
                                                                     const std::string& commentStatus,
                                                                     const std::string& postStatus);
  void contributionRankDetailData();
  void useButtonClick();
  void examineButtonClick();
  void rightBarButtonClick();

  std::shared_ptr<ui::ScrollView> scrollView() const { return _scrollView; }
  std::shared_ptr<ui::View> weekendRankView() const { return _weekendRankView; }
  std::shared_ptr<ui::Label> hitRankNumLabel() const { return _hitRankNumLabel; }
  std::shared_ptr<ui::Label> workTitleLabel() const { return _workTitleLabel; }
  std::shared_ptr<ui::Label> vitalityLabel() const { return _vitalityLabel; }
  std::shared_ptr<ui::Label> gapVitalityLabel() const { return _gapVitalityLabel; }
  std::shared_ptr<ui::Button> useButton() const { return _useButton; }
  std::shared_ptr<ui::Label> zibbTicketMultiple() const { return _zibbTicketMultiple; }
  std::shared_ptr<ui::View> contributionView() const { return _contributionView; }
  std::shared_ptr<PlazaDailyTaskView> dailyTaskView() const { return _dailyTaskView; }
  const std::optional<std::size_t>& myRank() const { return _myRank; }
  const std::vector<foundation::Value>& allRankArr() const { return _allRankArr; }

 protected:
  PlazaRankDetailVC() = default;

 private:
  void showPreview(const foundation::Value& data);
  void placeContributionView();
  // The circle ranking comes with the rank screen.
  void openCircleRank();

  std::string _plazaid;
  std::shared_ptr<PlazaHitAndTaskModel> _model;
  std::vector<foundation::Value> _allRankArr;
  std::optional<std::size_t> _myRank;
  long _realRank = 0;
  std::shared_ptr<ui::ScrollView> _scrollView;
  std::shared_ptr<ui::View> _weekendRankView;
  std::shared_ptr<ui::ImageView> _titleImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::ImageView> _workPic;
  std::shared_ptr<ui::Label> _hitRankNumLabel;
  std::shared_ptr<ui::Label> _workTitleLabel;
  std::shared_ptr<ui::Label> _vitalityLabel;
  std::shared_ptr<ui::Label> _gapVitalityLabel;
  std::shared_ptr<ui::Button> _useButton;
  std::shared_ptr<ui::Label> _zibbTicketMultiple;
  std::shared_ptr<ui::ImageView> _zibbTicketPic;
  std::shared_ptr<ui::Label> _dailyTaskLabel;
  std::shared_ptr<ui::Label> _sloganLabel;
  std::shared_ptr<ui::View> _lineView;
  std::shared_ptr<ui::View> _contributionView;
  std::shared_ptr<PlazaDailyTaskView> _dailyTaskView;
};
