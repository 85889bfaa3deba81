// The plaza home waterfall's header: the advert carousel, the hot-theme and
// star strips, the upload progress bar and the failed-upload row.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BannerCarousel.h"
#include "platform/ui/CollectionReusableView.h"

class PlazaHorizontalView;
class PlazaModelAdvertise;
class PlazaModelDashenList;
class PlazaModelThemeList;

// Owns its views for its whole life and keeps the lists apart from them. It is also the carousel's
// delegate, which is how banner taps reach didSelectItemAtIndex.
class PlazaCollectionHeader : public ui::CollectionReusableView, public ui::BannerCarouselDelegate {
 public:
  // The values index _rowFailures and the table of retry ids, and the range checks rely on
  // advertRow being the lowest and starRow the highest. A new row needs a place in all of them.
  enum Row : int { advertRow = 0, themeRow = 1, starRow = 2 };

  static std::shared_ptr<PlazaCollectionHeader> create(const ui::Rect& frame);

  // The sending bar's height: 16.5 on an iPad, else 11.5.
  static double sendingBarHeight();

  // This setter and the next two only replace the stored list; call reloadRows with the matching
  // row to show it.
  void setAdvertArray(std::vector<std::shared_ptr<PlazaModelAdvertise>> adverts) { _advertArray = std::move(adverts); }
  void setThemeArray(std::vector<std::shared_ptr<PlazaModelThemeList>> themes) { _themeArray = std::move(themes); }
  void setStarArray(std::vector<std::shared_ptr<PlazaModelDashenList>> stars) { _starArray = std::move(stars); }
  const std::vector<std::shared_ptr<PlazaModelAdvertise>>& advertArray() const { return _advertArray; }
  const std::vector<std::shared_ptr<PlazaModelThemeList>>& themeArray() const { return _themeArray; }
  const std::vector<std::shared_ptr<PlazaModelDashenList>>& starArray() const { return _starArray; }
  void reloadRows(int row);
  // A strip whose list did not come says so in its place with a retry;
  // no words take the failure away.
  void setRowFailure(int row, const std::optional<std::string>& words, std::function<void()> retry);
  // Null both for a row outside the enum and for one whose slot is empty.
  std::shared_ptr<ui::View> rowFailure(int row) const;
  void setReloadButtonBlock(std::function<void()> block) { _reloadButtonBlock = std::move(block); }
  void reloadButtonClick();

  std::shared_ptr<ui::BannerCarousel> cycleScrollView() const { return _cycleScrollView; }
  std::shared_ptr<PlazaHorizontalView> projectView1() const { return _projectView1; }
  std::shared_ptr<PlazaHorizontalView> projectView2() const { return _projectView2; }
  // Hidden when built, as is reloadView, and the header does not unhide either; the caller does so
  // through these getters.
  std::shared_ptr<ui::View> sendLodingView() const { return _sendLodingView; }
  // The caller sets x and width to show progress. Each layout pass puts y back to 0 and the height
  // back to the bar's.
  std::shared_ptr<ui::View> grayView() const { return _grayView; }
  std::shared_ptr<ui::View> reloadView() const { return _reloadView; }
  std::shared_ptr<ui::Label> failureNum() const { return _failureNum; }

  void didSelectItemAtIndex(ui::BannerCarousel& carousel, long index) override;
  void layoutSubviews() override;

 protected:
  // Leaves the view pointers null until build has run, and layoutSubviews uses them unchecked, so
  // headers are made through create.
  explicit PlazaCollectionHeader(const ui::Rect& frame);

 private:
  void build();
  ui::Rect rowFailureFrame(int row) const;

  std::shared_ptr<ui::BannerCarousel> _cycleScrollView;
  std::shared_ptr<PlazaHorizontalView> _projectView1;
  std::shared_ptr<PlazaHorizontalView> _projectView2;
  std::shared_ptr<ui::View> _sendLodingView;
  std::shared_ptr<ui::View> _grayView;
  std::shared_ptr<ui::View> _reloadView;
  std::shared_ptr<ui::Button> _reloadButton;
  std::shared_ptr<ui::ImageView> _warningView;
  std::shared_ptr<ui::Label> _failureNum;
  std::vector<std::shared_ptr<PlazaModelAdvertise>> _advertArray;
  std::vector<std::shared_ptr<PlazaModelThemeList>> _themeArray;
  std::vector<std::shared_ptr<PlazaModelDashenList>> _starArray;
  // Run by reloadButtonClick when the failed-upload row is tapped; may be empty.
  std::function<void()> _reloadButtonBlock;
  // One slot for each Row value, null while that row has no failure view.
  std::array<std::shared_ptr<ui::View>, 3> _rowFailures;
};
