// The page after the last page of a novel ("书籍推荐"): collect the novel,
// go to its comments, reward its author, and "您可能感兴趣的小说", similar
// novels that open their detail pages.
//
// The novel reader makes it with create(), sets bookId (the finished
// novel) and novelInfoPlistDic (the book information the reader was opened
// with; "get_coin" and "author" are read from it) and pushes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Shared/Props/PropsSheet.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"

namespace ui {
class Button;
class ScrollView;
}  // namespace ui

class NVRecommendViewController : public FatherViewController, public PropsSheetDelegate {
 public:
  static constexpr const char* kCollectFailedToast = "添加收藏失败";
  static constexpr const char* kUncollectFailedToast = "取消收藏失败";

  static std::shared_ptr<NVRecommendViewController> create();

  const std::string& bookId() const { return _bookId; }
  void setBookId(std::string bookId) { _bookId = std::move(bookId); }
  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  void setNovelInfoPlistDic(foundation::Value info) { _novelInfoPlistDic = std::move(info); }
  const std::string& userid() const { return _userid; }

  const std::shared_ptr<ui::ScrollView>& bigScrollView() const { return _bigScrollView; }
  std::shared_ptr<ui::View> headerView() const { return _headerView.lock(); }
  std::shared_ptr<ui::View> interestWorksView() const { return _interestWorksView.lock(); }
  const std::vector<foundation::Value>& sameBooksArray() const { return _sameBooksArray; }
  std::shared_ptr<ui::Button> collectBtn() const { return _collectBtn.lock(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The back and home buttons of this page.
  void createCustomBackItem() override;

  void collectBtnClicked();
  void commentsBtnClicked();
  void dashangBtnClicked();
  void refreshInterestWorks();
  void workViewClicked(const ui::View& workView);
  void loginFinish();

  // PropsSheetDelegate
  void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) override;

 protected:
  NVRecommendViewController() = default;

 private:
  void layoutNavagationBar();
  void toRequest();
  void sameBooksFailed(const std::string& serverMessage);
  void createUI();
  void createHeaderView();
  void createInterestWorksView();
  void judgeButtonState();
  void addCollect();
  void delCollect();
  void getCollect();
  void backVC();
  void backToHomeViewController();

  std::string _bookId;
  foundation::Value _novelInfoPlistDic;
  std::string _userid;
  std::shared_ptr<ui::ScrollView> _bigScrollView;
  std::weak_ptr<ui::View> _headerView;
  std::weak_ptr<ui::View> _interestWorksView;
  std::vector<foundation::Value> _sameBooksArray;
  std::weak_ptr<ui::Button> _collectBtn;
  std::weak_ptr<PropsSheet> _propssheet;
  foundation::Subscription _loginObserver;
};
