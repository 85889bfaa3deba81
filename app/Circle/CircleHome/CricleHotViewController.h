// "热门": the hot posts of all circles under a banner carousel of promoted
// items, paged by pulling up and refreshed by pulling down; logging in or
// out loads the first page again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Circle/CircleHome/CirclePostListViewController.h"
#include "platform/foundation/Subscription.h"

namespace ui {
class BannerCarousel;
}

class CricleHotViewController : public CirclePostListViewController {
 public:
  static std::shared_ptr<CricleHotViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void requestData();
  void loadMoreHotDataRequestByEndid(const std::string& endid);
  void getBannerRequest();
  void cycleScrollViewDidSelectItemAtIndex(long index);
  // Runs with the retry of the page's failure too: the tab asks again what
  // else failed with the posts.
  void setRetryAlso(std::function<void()> retry) { _retryAlso = std::move(retry); }

  std::shared_ptr<ui::BannerCarousel> cycleScrollView() const { return _cycleScrollView; }
  const std::vector<foundation::Value>& bannerArr() const { return _bannerArr; }

 protected:
  CricleHotViewController() = default;
  void refreshHeader() override;
  void refreshFooter() override;
  unsigned rowType(const PlazaAnnounceModel& post) const override;
  bool showsSource() const override { return true; }
  double rowWithoutPictures() const override;

 private:
  void createBanner();
  // A page of posts did not come: with none the failure shows over the page.
  void pageFailed(const std::string& serverMessage, bool first);
  void bannerFailed(const std::string& serverMessage);
  // The failure in the banner's place; none takes it away.
  void showBannerFailure(const std::optional<std::string>& serverMessage);

  std::string _endid;
  std::shared_ptr<ui::View> _circleTableHeadView;
  std::shared_ptr<ui::BannerCarousel> _cycleScrollView;
  std::vector<foundation::Value> _bannerArr;
  std::shared_ptr<ui::View> _bannerFailure;
  std::function<void()> _retryAlso;
  std::vector<foundation::Subscription> _loginObservations;
};
