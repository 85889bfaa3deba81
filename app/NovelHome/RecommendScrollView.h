// The "推 荐" page of the novel tab: one vertical scroll view stacking
// thirteen sections (banner carousel, the week's rank strip, topic pictures,
// recent updates and six book blocks). It sends no requests: the tab root
// sets the eleven model arrays, in the order of the setters below, after
// every complete load, and hears every tap through the delegate.
//
// Lengths follow the screen width W in units u = W / 720.
//
// A section shows at most what it is laid out for, however long its array:
// ten banners, three rows of two books in a block, six recent updates (the
// rest is behind the more buttons). The sideways rank strip builds only the
// cells in view.
#pragma once

#include <memory>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class NVHomeLunBoModel;
class NVHomeModel;
class NVHomeTitleModel;
class NVZheBenModel;
namespace ui {
class Button;
class CollectionView;
class Label;
class TableView;
}  // namespace ui

class RecommendScrollViewDelegate {
 public:
  virtual ~RecommendScrollViewDelegate() = default;
  // A carousel picture: its index in lunBoArr.
  virtual void selectedImageByIndex(long index) = 0;
  // A book of a grid or of the recent updates, as a dictionary of its fields.
  virtual void selectedCollectionViewItem(foundation::Value& item) = 0;
  // A topic picture: 0 to 5 (the button's tag − 100).
  virtual void selectedTopicByIndex(long index) = 0;
  // A block header's more tag: 500, 501, 503, 504, 505, 506 or 507.
  virtual void moreButtonClickByTagIndex(long tag) = 0;
};

class RecommendScrollView : public ui::ScrollView,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::BannerCarouselDelegate {
 public:
  template <class T>
  using Models = std::vector<std::shared_ptr<T>>;

  // Grid and button tags.
  static constexpr long kRankGridTag = 1000;
  static constexpr long kFineGridTag = 2000;
  static constexpr long kNewGridTag = 3000;
  static constexpr long kHaremGridTag = 5000;
  static constexpr long kOtomeGridTag = 6000;
  static constexpr long kCoterieGridTag = 7000;
  static constexpr long kCooperationGridTag = 8000;
  static constexpr long kFirstTopicTag = 100;
  // The recent updates, for setBlockFailure.
  static constexpr long kRecentBlockTag = 4000;

  static std::shared_ptr<RecommendScrollView> create(const foundation::Rect& frame);

  std::shared_ptr<RecommendScrollViewDelegate> recommendDelegate() const { return _recommendDelegate.lock(); }
  void setRecommendDelegate(std::weak_ptr<RecommendScrollViewDelegate> delegate) {
    _recommendDelegate = std::move(delegate);
  }

  // Each setter keeps its array unless given nullopt (nil) and rebuilds its
  // sections from the kept array.
  void setLunBoArr(std::optional<Models<NVHomeLunBoModel>> models);
  void setRankArr(std::optional<Models<NVZheBenModel>> models);
  void setJingPinArr(std::optional<Models<NVHomeModel>> models);
  void setZuijinArr(std::optional<Models<NVHomeModel>> models);
  void setRenqiArr(std::optional<Models<NVHomeModel>> models);
  void setHougongArr(std::optional<Models<NVHomeModel>> models);
  void setYinvArr(std::optional<Models<NVHomeModel>> models);
  void setTongrenArr(std::optional<Models<NVHomeModel>> models);
  void setHezuoArr(std::optional<Models<NVHomeModel>> models);
  // A block whose books did not come says so in its place, with the words
  // ("" for none) and a retry; nullopt when its books came.
  void setBlockFailure(long gridTag, std::optional<std::string> words, std::function<void()> retry);
  // Relabels the block titles by posid.
  void setZhuanquTitleArr(std::optional<Models<NVHomeTitleModel>> models);
  // Fills the topic buttons and captions by advertise_type.
  void setZhuanTiArr(std::optional<Models<NVHomeLunBoModel>> models);

  const Models<NVHomeLunBoModel>& lunBoArr() const { return _lunBoArr; }
  const Models<NVZheBenModel>& rankArr() const { return _rankArr; }
  const Models<NVHomeModel>& jingPinArr() const { return _jingPinArr; }
  const Models<NVHomeModel>& zuijinArr() const { return _zuijinArr; }
  const Models<NVHomeModel>& renqiArr() const { return _renqiArr; }
  const Models<NVHomeModel>& hougongArr() const { return _hougongArr; }
  const Models<NVHomeModel>& yinvArr() const { return _yinvArr; }
  const Models<NVHomeModel>& tongrenArr() const { return _tongrenArr; }
  const Models<NVHomeModel>& hezuoArr() const { return _hezuoArr; }

  const std::shared_ptr<ui::BannerCarousel>& cycleScrollView() const { return _cycleScrollView; }
  // The section containers, top to bottom (13).
  std::vector<std::shared_ptr<ui::View>> sectionViews() const;
  // The grid of a tag (nullptr while its block is empty), the recent table.
  std::shared_ptr<ui::CollectionView> gridWithTag(long tag) const;
  const std::shared_ptr<ui::TableView>& recentUpdateTable() const { return _recentUpdateTB; }

  // ui::CollectionViewDataSource / Delegate
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  // ui::TableViewDataSource / Delegate (the recent updates)
  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // ui::BannerCarouselDelegate
  void didSelectItemAtIndex(ui::BannerCarousel& carousel, long index) override;

 protected:
  explicit RecommendScrollView(const foundation::Rect& frame);

 private:
  struct BlockFailure {
    std::string words;
    std::function<void()> retry;
  };
  // Adds the failure of the block under its header; the block's height.
  double addBlockFailure(long gridTag, ui::View& container, double top);
  std::map<long, BlockFailure> _blockFailures;
  void buildAll();
  void createCarousel();
  void createRankStrip();
  void createFineBlock();
  void createBigTopic(bool second);
  void createRecentUpdates();
  void createNewWorks();
  void createTopicPair(bool second);
  void createBookBlock(long gridTag);
  // A header and a two-column grid of the block's books, items itemHeight
  // high, bottomGap under the grid; kept in slot, label and grid.
  void createGridBlock(long gridTag, std::shared_ptr<ui::View>& slot, const std::shared_ptr<ui::View>& above,
                       std::shared_ptr<ui::Label>& label, std::shared_ptr<ui::CollectionView>& grid, double itemHeight,
                       double bottomGap);
  void updateContentSize();

  double sectionTop(const std::shared_ptr<ui::View>& above) const;
  std::shared_ptr<ui::View> replaceSection(std::shared_ptr<ui::View>& slot, double top, double height);
  std::shared_ptr<ui::Label> addBlockHeader(ui::View& container, const std::string& icon, const std::string& title,
                                            long moreTag);
  std::shared_ptr<ui::CollectionView> makeTwoColumnGrid(long tag, double top, std::size_t count, double itemHeight);
  std::shared_ptr<ui::Button> makeTopicButton(const foundation::Rect& frame, long tag);
  const Models<NVHomeModel>* blockModels(long gridTag) const;
  // The books a block and the recent updates show: the head of their arrays.
  std::size_t blockCount(long gridTag) const;
  std::size_t recentCount() const;
  void moreButtonClick(long tag);
  void topicButtonClick(long tag);

  std::weak_ptr<RecommendScrollViewDelegate> _recommendDelegate;

  Models<NVHomeLunBoModel> _lunBoArr;
  Models<NVZheBenModel> _rankArr;
  Models<NVHomeModel> _jingPinArr;
  Models<NVHomeModel> _zuijinArr;
  Models<NVHomeModel> _renqiArr;
  Models<NVHomeModel> _hougongArr;
  Models<NVHomeModel> _yinvArr;
  Models<NVHomeModel> _tongrenArr;
  Models<NVHomeModel> _hezuoArr;
  Models<NVHomeTitleModel> _zhuanquTitleArr;
  Models<NVHomeLunBoModel> _zhuanTiArr;

  double _unit = 0;
  double _bgViewH = 0;
  double _bgViewTopGap = 0;
  double _ivTopGap = 0;
  double _ivLeftGap = 0;
  double _ivWitdh = 0;

  std::shared_ptr<ui::View> _carouselView;
  std::shared_ptr<ui::View> _secondView;
  std::shared_ptr<ui::View> _fineView;
  std::shared_ptr<ui::View> _bigTopicView;
  std::shared_ptr<ui::View> _recentUpdateView;
  std::shared_ptr<ui::View> _newWorkView;
  std::shared_ptr<ui::View> _middleView;
  std::shared_ptr<ui::View> _haremView;
  std::shared_ptr<ui::View> _secBigTopicView;
  std::shared_ptr<ui::View> _otomeView;
  std::shared_ptr<ui::View> _secMiddleView;
  std::shared_ptr<ui::View> _coterieView;
  std::shared_ptr<ui::View> _cooperationView;

  std::shared_ptr<ui::CollectionView> _rankCollection;
  std::shared_ptr<ui::CollectionView> _fineCollection;
  std::shared_ptr<ui::CollectionView> _newCollection;
  std::shared_ptr<ui::CollectionView> _haremCollection;
  std::shared_ptr<ui::CollectionView> _otomeCollection;
  std::shared_ptr<ui::CollectionView> _coterieCollection;
  std::shared_ptr<ui::CollectionView> _cooperationCollection;
  std::shared_ptr<ui::TableView> _recentUpdateTB;
  std::shared_ptr<ui::BannerCarousel> _cycleScrollView;

  std::shared_ptr<ui::Label> _skipLabel;
  std::shared_ptr<ui::Label> _fineLabel;
  std::shared_ptr<ui::Label> _xinzuoLabel;
  std::shared_ptr<ui::Label> _recentUpdateLabel;
  std::shared_ptr<ui::Label> _haremLabel;
  std::shared_ptr<ui::Label> _otomeLabel;
  std::shared_ptr<ui::Label> _coterieLabel;
  std::shared_ptr<ui::Label> _cooperationLabel;
  std::shared_ptr<ui::Label> _bigContentLB;
  std::shared_ptr<ui::Label> _seContentLB;
};
