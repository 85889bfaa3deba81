// The root of the novel tab: a top bar with four page buttons and search
// over a pager of four pages: the daily-update web page, the recommend page
// (where the tab opens), the class grid and the rank board.
//
// At load it replays the home cache of this app version (or clears a cache
// of another version) and sends the fourteen home requests; eleven of them
// are counted, parsed and cached per app version in brimelNvHomeCache, and
// the eleventh good counted reply of a batch hands the lists to the
// recommend page. A pull on the recommend page starts a new batch; replies
// still on their way from an earlier batch do not count toward it. Every tap
// on a page opens its screen from here. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/NovelHome/ClassCollectionView.h"
#include "app/NovelHome/NVCustomerNavBarView.h"
#include "app/NovelHome/RecommendScrollView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {
class Button;
class ScrollView;
}  // namespace ui

class ClassModel;
class NVDataBase;
class DayUpdateWebView;
class NVHomeLunBoModel;
class NVHomeModel;
class NVHomeRankModel;
class NVHomeTitleModel;
class NVRankHomeTableView;
class NVZheBenModel;

class NVHomeViewController : public FatherViewController,
                             public NVCustomerNavBarViewDelegate,
                             public ui::ScrollViewDelegate,
                             public RecommendScrollViewDelegate,
                             public ClassCollectionViewDelegate {
 public:
  static constexpr double kTopBarHeight = 64;
  static constexpr long kPageButtonTag = 1000;  // + page
  static constexpr long kPagerTag = 2000;
  static constexpr long kRecommendPageTag = 3000;
  static constexpr int kCountedRequests = 11;

  static std::shared_ptr<NVHomeViewController> create();
  ~NVHomeViewController() override;

  // The page shown, 0 to 3, from the pager's offset.
  long currentPage() const;

  std::shared_ptr<NVCustomerNavBarView> customNavBarView() const { return _customNavBarView; }
  std::shared_ptr<ui::ScrollView> horizontalScrollView() const { return _horizontalScrollView; }
  std::shared_ptr<DayUpdateWebView> dayUpdateWebView() const { return _dayUpdateWebView; }
  std::shared_ptr<RecommendScrollView> recommendScrollView() const { return _recommendScrollView; }
  std::shared_ptr<ClassCollectionView> classView() const { return _classView; }
  std::shared_ptr<NVRankHomeTableView> rankHomeTableView() const { return _rankHomeTableView; }

  // The lists as last parsed (from the cache or the network).
  const std::vector<std::shared_ptr<NVHomeLunBoModel>>& lunBoArr() const { return _lunBoArr; }
  const std::vector<std::shared_ptr<NVHomeLunBoModel>>& zhuantiArr() const { return _zhuantiArr; }
  const std::vector<std::shared_ptr<NVHomeModel>>& jingPinArr() const { return _jingPinArr; }
  const std::vector<std::shared_ptr<NVHomeRankModel>>& rankArray() const { return _rankArray; }
  // Good counted replies of the current batch.
  std::int64_t requestFlag() const { return _requestFlag; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Sends the fourteen home requests as one batch.
  void toRequest();
  // The recommend page's pull: offline a toast; else a new batch.
  void refreshHeader();
  // Loads the novel site's daily list into the daily-update page.
  void getDayUpdateNewData();
  void scrollToRecommandView();

  // A tap on a bar button: select it and show its page.
  void selectPageByTag(long tag);
  // A row of the rank board.
  void didSelectRankBoard(const std::shared_ptr<NVHomeRankModel>& board);

  // NVCustomerNavBarViewDelegate
  void selectButtonItemClickedIndex(ui::Button& button) override;
  void searchButtonClicked() override;
  // ui::ScrollViewDelegate (the pager and the recommend page)
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  // RecommendScrollViewDelegate
  void selectedImageByIndex(long index) override;
  void selectedCollectionViewItem(foundation::Value& book) override;
  void selectedTopicByIndex(long index) override;
  void moreButtonClickByTagIndex(long tag) override;
  // ClassCollectionViewDelegate
  void seleteCollectionItemByIndex(long index) override;

 protected:
  NVHomeViewController();

 private:
  // The counted requests by their home-cache type (0-10).
  void sendCounted(unsigned requestType);
  void sendTagList();
  void sendRankBoards();
  // Parses the head of the reply's list under the cache type's model type
  // into its list.
  void parseIntoList(unsigned requestType, const foundation::Value& reply);
  void judgeFlag();
  void setArrForUI();
  // Replays the home cache; false when an entry was missing or did not read.
  // A replay that never finished empties the cache at the next start.
  bool noNetParsing();
  bool replayHomeCache(NVDataBase& dataBase);
  void endRecommendRefreshing();
  // A counted request did not come: its block says so in its place, and
  // the page's own failure shows when none came.
  void countedFailed(unsigned requestType, const std::string& serverMessage);
  void buildPages();
  void pushScreen(const std::shared_ptr<ui::ViewController>& screen, bool animated);
  // The novel detail page, given what is known of the book.
  void pushNovelDetail(const std::string& bookid, const foundation::Value& basicInfo);
  std::string getTopicNameByType(const std::string& posid) const;
  bool isOffline() const;
  void showOfflineToast();

  std::shared_ptr<NVCustomerNavBarView> _customNavBarView;
  std::shared_ptr<ui::ScrollView> _horizontalScrollView;
  std::shared_ptr<DayUpdateWebView> _dayUpdateWebView;
  std::shared_ptr<RecommendScrollView> _recommendScrollView;
  std::shared_ptr<ClassCollectionView> _classView;
  std::shared_ptr<NVRankHomeTableView> _rankHomeTableView;

  std::int64_t _requestFlag = 0;
  std::int64_t _batch = 0;
  std::set<unsigned> _failedRequests;
  std::vector<std::shared_ptr<NVHomeLunBoModel>> _lunBoArr;
  std::vector<std::shared_ptr<NVHomeLunBoModel>> _zhuantiArr;
  std::vector<std::shared_ptr<NVHomeModel>> _jingPinArr;
  std::vector<std::shared_ptr<NVHomeModel>> _zuijinArr;
  std::vector<std::shared_ptr<NVHomeModel>> _xinzuoArr;
  std::vector<std::shared_ptr<NVHomeModel>> _zhuanqu1;
  std::vector<std::shared_ptr<NVHomeModel>> _zhuanqu2;
  std::vector<std::shared_ptr<NVHomeModel>> _zhuanqu3;
  std::vector<std::shared_ptr<NVHomeModel>> _zhuanqu4;
  std::vector<std::shared_ptr<NVHomeTitleModel>> _topicTitleArr;
  std::vector<std::shared_ptr<NVZheBenModel>> _homeRankArr;
  std::vector<std::shared_ptr<NVHomeRankModel>> _rankArray;
  std::shared_ptr<ClassModel> _classModel;
  std::string _userid;
  std::string _appVersion;
};
