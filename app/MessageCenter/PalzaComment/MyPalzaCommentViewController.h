// "广场评论": the comments others wrote on the user's plaza works ("作品回复")
// and the replies to the user's plaza comments ("评论回复"), in two paged
// tables under two tabs. A red dot marks a tab whose page brought an unread
// entry; a tap on an entry opens the plaza comment detail and drops the
// entry when the comment is deleted there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui
class MessageTabStrip;
class WorkReplyModel;

class MyPalzaCommentViewController : public FatherViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  using Entries = std::vector<std::shared_ptr<WorkReplyModel>>;

  static constexpr const char* kTitle = "广场评论";
  static constexpr const char* kOfflineText = "网络连接失败，请检查网络设置";
  static constexpr const char* kNoMoreText = "没有更多消息了";
  static constexpr const char* kDetailNotAvailableText = "广场评论详情即将上线，敬请期待";
  static constexpr const char* kDeletedCommentKey = "key_CommentID";
  static constexpr long kWorksTag = 1000;
  static constexpr long kRepliesTag = 1001;
  static constexpr long kPagerTag = 2000;

  static std::shared_ptr<MyPalzaCommentViewController> create();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getUserCommentRequestByStart(const std::string& start);
  void getCommentReplyUserRequestByStart(const std::string& start);
  void workRefreshHeader();
  void workRefreshFooter();
  void comRefreshHeader();
  void comRefreshFooter();
  void selectItemButtonClick(ui::Button& button);

  const Entries& workDataArr() const { return _workDataArr; }
  const Entries& commentDataArr() const { return _commentDataArr; }
  const std::shared_ptr<ui::TableView>& workReplyTableView() const { return _workReplyTableView; }
  const std::shared_ptr<ui::TableView>& commentReplyTableView() const { return _commentReplyTableView; }
  const std::shared_ptr<ui::View>& workReplyIsReadView() const { return _workReplyIsReadView; }
  const std::shared_ptr<ui::View>& commentReplyIsReadView() const { return _commentReplyIsReadView; }
  const std::shared_ptr<ui::ScrollView>& bigScrollView() const { return _bigScrollView; }

  long numberOfRowsInSection(ui::TableView& tableView, long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  MyPalzaCommentViewController() = default;

 private:
  enum class List { works, replies };

  void buildTabBar();
  void buildPages();
  std::shared_ptr<ui::TableView> makeTable(double x, const char* identifier);
  void request(List list, const std::string& start);
  bool pullWithoutNetwork(List list);
  void applyPage(List list, const foundation::Value& reply);
  void endOfList(List list);
  void stopControls(List list);
  std::shared_ptr<ui::TableView> tableFor(List list) const;
  Entries& entriesFor(List list);

  std::string _userid = "0";
  Entries _workDataArr;
  Entries _commentDataArr;
  foundation::Value _workEndid = 0;
  foundation::Value _commentEndid = 0;
  std::shared_ptr<MessageTabStrip> _tabs;
  std::shared_ptr<ui::View> _workReplyIsReadView;
  std::shared_ptr<ui::View> _commentReplyIsReadView;
  std::shared_ptr<ui::ScrollView> _bigScrollView;
  std::shared_ptr<ui::TableView> _workReplyTableView;
  std::shared_ptr<ui::TableView> _commentReplyTableView;
};
