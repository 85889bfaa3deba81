// The row both report lists share: a time line on the left (the item's
// time beside its author's avatar, lines joining the avatars of
// neighbouring rows) and a white card on the right with the author's name,
// a post or comment mark and the reported text. Subclasses add their
// buttons at the card's foot. The tappable parts' ids end in the report's id
// ("reportCard.7").
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TableViewCell.h"

class CircleReportListModel;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class CircleReportCardCell : public ui::TableViewCell {
 public:
  static constexpr double kButtonWidth = 70;
  static constexpr double kButtonHeight = 30;
  static constexpr double kButtonInset = 26;

  // The row's height for a record: its text's height plus the card's fixed
  // parts.
  static double getCellHeightWithModel(const CircleReportListModel& model);
  // "MM-dd" over "HH:mm" in China's time, whatever the phone's zone.
  static std::string timeText(const std::string& seconds);

  virtual void setModel(const std::shared_ptr<CircleReportListModel>& model);
  const std::shared_ptr<CircleReportListModel>& model() const { return _model; }

  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel; }
  std::shared_ptr<ui::ImageView> thumbView() const { return _thumbView; }
  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView; }
  std::shared_ptr<ui::View> topVerticalLineView() const { return _topVerticalLineView; }
  std::shared_ptr<ui::View> bottomVerticalLineView() const { return _bottomVerticalLineView; }
  std::shared_ptr<ui::View> whiteBackgroundView() const { return _whiteBackgroundView; }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel; }
  std::shared_ptr<ui::ImageView> typeImageView() const { return _typeImageView; }
  std::shared_ptr<ui::Label> reasonLabel() const { return _reasonLabel; }

  void layoutSubviews() override;

 protected:
  explicit CircleReportCardCell(const std::string& reuseIdentifier);
  void initializeUI();
  void makeConstraints();
  // A card button: picture and title side by side, a thin round border; its
  // id is name and the report's id.
  std::shared_ptr<ui::Button> addCardButton(const std::string& imageName, const std::string& title,
                                            const std::string& name);
  // Puts a card button at the card's foot, kButtonInset from its left or
  // right edge.
  void placeAtCardFoot(ui::Button& button, bool leftSide);

  // Places the subclass's buttons once the card has its frame.
  virtual void layoutCardButtons() {}
  virtual void thumbImageViewDidClick() {}
  virtual void whiteBackgroundViewDidClick() {}

 private:
  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::ImageView> _thumbView;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::View> _topVerticalLineView;
  std::shared_ptr<ui::View> _bottomVerticalLineView;
  std::shared_ptr<ui::View> _whiteBackgroundView;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::ImageView> _typeImageView;
  std::shared_ptr<ui::Label> _reasonLabel;
  std::shared_ptr<CircleReportListModel> _model;
  std::vector<std::pair<std::shared_ptr<ui::Button>, std::string>> _cardButtons;
};
