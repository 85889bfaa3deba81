// "作品详情", the older page of one plaza work: the author, the text and the
// pictures, praise, collect, report or delete, sharing, and the work's short
// tags (at most five characters) that users give, praise and, the owner,
// delete. No screen of the app opens it; a screen holding a work id may.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextFieldDelegate.h"

class MarkButton;
class WorkDataModel;
class WorkPicModel;
class WorkPraiseModel;
class WorksDetailModel;
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
}  // namespace ui

// Three parallel lists hold the tags, and createMarkView turns them into buttons whose view tags
// encode their positions. A tap comes back through markButtonClick, which decodes the position
// into praise, delete, add or delete mode. Praise, delete and add each send a request, and only a
// reply with code zero changes the lists or the praise state and rebuilds the tag area. The
// handlers are bound through weak_from_this, so the object has to be owned by a shared_ptr.
class WorksDetailViewController : public FatherViewController,
                                  public ui::TextFieldDelegate,
                                  public ui::AlertViewDelegate {
 public:
  static constexpr const char* kTitle = "作品详情";
  static constexpr const char* kDeletedNotification = "deleteMyWorkView";
  static constexpr int kPictureTagBase = 3000;
  static constexpr int kDeleteMoreTag = 4000;
  static constexpr int kReportMoreTag = 4001;
  static constexpr int kDeleteAlertTag = 1000;
  static constexpr int kReportAlertTag = 1001;
  // The button in slot i has the view tag 1000 + i. With 3 tags, 1000 to 1002 are the tags, 1003
  // is the add button and 1004 the delete-mode button.
  static constexpr int kTagButtonBase = 1000;
  // The badge of slot i has the view tag 2000 + i, so a button and its badge can be looked up
  // separately in the same parent view.
  static constexpr int kTagBadgeBase = 2000;
  // The limit is inclusive: the add button is still shown beside 7 tags and is left out from the
  // eighth on.
  static constexpr std::size_t kMostTagsWithAddButton = 7;
  static constexpr const char* kPraisedText = "你已经表达过你的喜欢了๑乛◡乛๑";

  static std::shared_ptr<WorksDetailViewController> create();
  ~WorksDetailViewController() override;

  void setWorks_id(std::string worksID) { _works_id = std::move(worksID); }
  void setSeletedRow(long row) { _seletedRow = row; }
  std::function<void()> praiseButtonHandler;

  std::shared_ptr<ui::ScrollView> bigScrollView() const { return _bigScrollView; }
  std::shared_ptr<ui::View> bigMarkView() const { return _bigMarkView; }
  std::shared_ptr<ui::View> bottomView() const { return _bottomView; }
  std::shared_ptr<ui::TextField> inputTextFiled() const { return _inputTextFiled; }
  std::shared_ptr<ui::Button> zanButton() const { return _zanButton; }
  std::shared_ptr<ui::Label> zanCountLabel() const { return _zanCountLabel; }
  std::shared_ptr<ui::Button> starButton() const { return _starButton; }
  std::shared_ptr<ui::Button> moreButton() const { return _moreButton; }
  const std::vector<std::shared_ptr<ui::ImageView>>& imageViewArray() const { return _imageViewArray; }
  const std::vector<std::string>& tagArr() const { return _tagArr; }
  const std::vector<std::string>& tagCountArr() const { return _tagCountArr; }
  // The tag-area button with that view tag; nullptr when none.
  std::shared_ptr<MarkButton> markButtonWithTag(int tag) const;

  // " X（3）" style title of tag i, by the title rule.
  std::string tagTitle(std::size_t index, int buttonTag) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  bool shouldChangeCharactersInRange(ui::TextField& textField, foundation::text::Range range,
                                     const std::string& string) override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

  // A tap on the page outside its controls.
  void keyboardHide();
  void sendMarkButtonClick();

 protected:
  WorksDetailViewController() = default;

 private:
  std::shared_ptr<WorksDetailViewController> self();
  std::string requestURL(const std::string& controller, const std::string& action) const;
  void toast(const std::string& text);
  void goToLogoinViewVC();
  bool loggedOut() const;

  // The page.
  void requestFinished();
  void applyWork(const foundation::Value& reply);
  void createNavRightButton();
  void showUIHUD();
  void rightBtnClick();
  void zanButtonClick();
  void moreButton(int tag);
  void shareButtonClick();
  void tapBtnAction(long index);
  void report(long reason);
  void deleteWork();

  // The tags.
  void createMarkView();
  void markButtonClick(MarkButton& button);
  void showOrHideMarkDeleteViewByIsSelect(bool select);
  void addPraiseForMarkTagid(MarkButton& button);
  void deleteMarkByTagid(std::size_t index);
  void keyboardWillShow(double keyboardHeight);
  void showBottomView();
  void hideBottomView();
  void changeScrollView();
  void moveBottomView(double top);
  void colourTitle(MarkButton& button, const std::string& title);

  std::string _works_id;
  long _seletedRow = 0;
  // The text "0" stands for no logged-in user: praising a tag or opening the input bar then leads
  // to the login page instead.
  std::string _userid = "0";
  std::string _cdn;
  std::string _cid;
  std::shared_ptr<WorksDetailModel> _worksDetailModel;
  std::shared_ptr<WorkDataModel> _workDataModel;
  std::vector<std::shared_ptr<WorkPicModel>> _picArr;
  std::vector<std::shared_ptr<WorkPraiseModel>> _praiseArr;
  std::vector<std::string> _bigPicArray;
  std::vector<std::shared_ptr<ui::ImageView>> _imageViewArray;

  // Position i in these three lists describes one tag, so entries must be added and erased in all
  // three together. A change also needs createMarkView afterwards, because the button tags are
  // derived from the list size.
  std::vector<std::string> _tagArr;
  std::vector<std::string> _tagidArr;
  std::vector<std::string> _tagCountArr;
  // Set once a tag sent from this page is accepted. It blocks a second one without reloading the
  // work, whose own taged value was read earlier.
  bool _isClickedMarkBtn = false;
  // This flag and the next two fields make tagTitle show one more praise than the stored count for
  // the button just praised; _tagCountArr itself stays as it was.
  bool _isAddPriseSeccuss = false;
  int _addPraiseTag = 0;
  std::string _addPraiseTitle;
  // Id of the tag praised last from this page; a further tap on that tag only shows kPraisedText.
  std::string _addPriseForMarkID;

  std::shared_ptr<ui::ScrollView> _bigScrollView;
  std::shared_ptr<ui::View> _bigMarkView;
  // The last button laid out in the tag area, which may be a tag, the add button or the
  // delete-mode button.
  std::shared_ptr<MarkButton> _markButton;
  // Grey filler below the tag area, created again by createMarkView when the tags end high enough
  // on the screen.
  std::shared_ptr<ui::View> _bottomGaryView;
  std::shared_ptr<ui::View> _lineView;
  // The input bar. It is moved between a hidden, a resting and an above-keyboard position by
  // changing its top only.
  std::shared_ptr<ui::View> _bottomView;
  std::shared_ptr<ui::TextField> _inputTextFiled;
  std::shared_ptr<ui::Button> _zanButton;
  std::shared_ptr<ui::Label> _zanCountLabel;
  std::shared_ptr<ui::Button> _starButton;
  std::shared_ptr<ui::Button> _moreButton;
  foundation::Subscription _keyboardObserver;
};
