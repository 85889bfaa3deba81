// The paged novel list behind the recommend page's more headers and topic
// pictures, and behind a personal home page's novels ("TA的小说").
//
// The opener sets the mode and pushes the page:
//   isTopic        requestType (the topic's advertise type), titleName
//   isClass        labelTag, userid, titleName; adds the 最近/人气/完结 filter
//   isAuthorWorks  author_bookid (a novel of the author), titleName
//   otherwise      requestType: "19" fine picks, "18" recent updates, "0" the
//                  label rank, any other text that main-recommend list
// The flags are tested in that order. The first page is requested on
// opening; the load-more footer asks for the next one from the reply's "end".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrNewestRequest.h"
#include "platform/foundation/Value.h"

class NVListModel;
class NVListTableView;
namespace ui {
class Button;
}

class RecommendViewController : public FatherViewController {
 public:
  static constexpr const char* kTimeoutToast = "请求超时";

  static std::shared_ptr<RecommendViewController> create();

  const std::string& requestType() const { return _requestType; }
  void setRequestType(std::string type) { _requestType = std::move(type); }
  const std::string& titleName() const { return _titleName; }
  void setTitleName(std::string title) { _titleName = std::move(title); }
  bool isTopic() const { return _isTopic; }
  void setIsTopic(bool topic) { _isTopic = topic; }
  bool isClass() const { return _isClass; }
  void setIsClass(bool classMode) { _isClass = classMode; }
  bool isAuthorWorks() const { return _isAuthorWorks; }
  void setIsAuthorWorks(bool authorWorks) { _isAuthorWorks = authorWorks; }
  const std::string& author_bookid() const { return _author_bookid; }
  void setAuthor_bookid(std::string bookid) { _author_bookid = std::move(bookid); }
  const std::string& labelTag() const { return _labelTag; }
  void setLabelTag(std::string tag) { _labelTag = std::move(tag); }
  const std::optional<std::string>& userid() const { return _userid; }
  void setUserid(std::optional<std::string> userid) { _userid = std::move(userid); }

  const std::shared_ptr<NVListTableView>& recommendTableView() const { return _recommendTableView; }
  const std::vector<std::shared_ptr<NVListModel>>& dataArray() const { return _dataArray; }
  // The class filter: "0" 最近, "1" 人气, "2" 完结.
  const std::string& type() const { return _type; }

  void viewDidLoad() override;

  // Load-more footer actions of the modes.
  void topicRefreshFooter();
  void classRefreshFooter();
  void authorWorksRefreshFooter();
  void refreshFooter();

  // Class filter.
  void rightButtonClick();
  void hiddenSelectView();
  void imageSelectCheck(ui::Button& button);

 protected:
  RecommendViewController() = default;

 private:
  enum class ListKind { mainRecommend, mainUpdate, tagBooks, labelRank };

  void createTableView();
  void sendFirstPage();
  void layoutRightBaritem();
  void layoutCheckView();

  void getTopicListRequestByType(const std::string& type, bool isFresh, const std::string& start);
  void requestByType(const std::string& type, const std::string& start, bool isFresh);
  void updateRequestByStart(const std::string& start, bool isFresh);
  void getTagListRequestByTag(const std::string& tag, bool isFresh, const std::string& start, const std::string& type);
  void getBookInfoRankIsFresh(bool isFresh);
  void getAuthorWorksRequest();

  void handleListReply(ListKind kind, bool isFresh, const foundation::Value& reply);
  void handleTopicReply(bool isFresh, const foundation::Value& reply);
  void handleAuthorWorksReply(const foundation::Value& reply);
  // A page failed (a transport failure says kTimeoutToast): with no rows
  // the failure shows, else the rows stay.
  void handleFailure(bool firstPage, const std::string& words);
  void showsContent();
  bool authorWorksFirstPage() const;
  void appendItems(const foundation::Value& items);
  void showRows();
  void endFooterRefreshing();
  void footerNoMoreData();
  std::string endidText() const;

  std::string _requestType;
  std::string _titleName;
  bool _isTopic = false;
  bool _isClass = false;
  bool _isAuthorWorks = false;
  std::string _author_bookid;
  std::string _labelTag;
  std::optional<std::string> _userid;

  std::shared_ptr<NVListTableView> _recommendTableView;
  std::vector<std::shared_ptr<NVListModel>> _dataArray;
  foundation::Value _endid;
  std::string _type;
  MHXfrNewestRequest _tagBooks;
  std::shared_ptr<ui::View> _selectView;
  std::shared_ptr<ui::Button> _rightButton;
};
