// The end page of a comic chapter: a screen-wide scroll view stacking the
// author row with its reward button and the support bar (collect, comment,
// share, score), an ad banner, the chapter's latest comments and a row of
// interest books. It runs what those start: sharing, collecting, the comment
// sheet, star grading, the reward sheet, the author's home page, an interest
// book or the ad target. A base class: the paged tail page and the vertical
// reader's footers derive from it, supply the comment panel and fill the
// analytics hooks. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BOOK/KPBRFunctionView.h"
#include "app/BOOK/KPFooterAuthorView.h"
#include "app/BOOK/KPInsterestBookView.h"
#include "app/Shared/Props/PropsSheet.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
class InsterestBookModel;
class TMEmoticonTextView;

class KPBRFooterViewControllerDelegate {
 public:
  virtual ~KPBRFooterViewControllerDelegate() = default;
  // {"sharedUrl", "bookTitle", "chapterTitle" (a chapter's footer only),
  // "coverUrl", "chapterID" (a chapter's footer only)}.
  virtual foundation::Value getShareInfo() = 0;
  // Handed unchanged to the collect call: {"thumb", "title", "updatetime"}.
  virtual foundation::Value getCollectionInfo() = 0;
  // Previous and next chapter (the vertical footers' bar).
  virtual void preBtnClicked(ui::Button& /*button*/) {}
  virtual void nextBtnClicked(ui::Button& /*button*/) {}
  // After every layout pass: the footer's content height may have changed.
  virtual void adjustFrame() {}
  // An overlay of the footer (keyboard, grading pop-up, reward sheet)
  // appeared or went away.
  virtual void maskViewDidAppear() {}
  virtual void maskViewDidDisappear() {}
};

class KPBRFooterViewController : public ui::ViewController,
                                 public KPFooterAuthorViewDelegate,
                                 public KPBRFunctionViewDelegate,
                                 public KPInsterestBookViewDelegate,
                                 public PropsSheetDelegate,
                                 public ui::TextViewDelegate {
 public:
  static constexpr const char* kInProgressText = KPFooterAuthorView::kInProgressText;
  static constexpr const char* kStoppedText = KPFooterAuthorView::kStoppedText;
  static constexpr const char* kFinishedText = KPFooterAuthorView::kFinishedText;
  static constexpr const char* kShareTextWithChapter =
      "在 #Brimel漫画# 发现了一部超赞漫画 # %@ #  %@ ,快吃我安利!!  阅读请戳: %@ @Brimel_漫画";
  static constexpr const char* kShareTextWithoutChapter =
      "在 #Brimel漫画# 发现了一部超赞漫画 # %@ #,快吃我安利!!  阅读请戳: %@ @Brimel_漫画";
  static constexpr const char* kActivityPath = "huodong/11cnzy/";
  static constexpr const char* kInterestHeading = "您可能感兴趣的漫画";
  static constexpr std::size_t kCommentLimit = 140;
  static constexpr double kBannerRatio = 180.0 / 672.0;

  // status: the book's "status_bz" minus 1 (0 without one); rewardEnable:
  // its "get_coin" read as a bool. chapterID: empty on the paged tail page.
  static std::shared_ptr<KPBRFooterViewController> initWithBook(const std::string& bookID, const std::string& chapterID,
                                                                unsigned long status, bool rewardEnable,
                                                                std::weak_ptr<KPBRFooterViewControllerDelegate> delegate);
  ~KPBRFooterViewController() override;

  // --- Fields ---
  bool rewardEnable() const { return _rewardEnable; }
  std::shared_ptr<KPBRFooterViewControllerDelegate> deleagate() const { return _delegate.lock(); }
  unsigned long status() const { return _status; }
  const std::string& bookID() const { return _bookID; }
  const std::string& chapterID() const { return _chapterID; }
  double averageScore() const { return _averageScore; }
  unsigned long totalScoreNumber() const { return _totalScoreNumber; }
  unsigned long myScore() const { return _myScore; }
  // Null until an ad reply came; an empty dictionary for a reply without an ad.
  const foundation::Value& ADInfo() const { return _ADInfo; }
  void setADInfo(foundation::Value info) { _ADInfo = std::move(info); }
  const std::vector<std::shared_ptr<InsterestBookModel>>& interestBooks() const { return _interestBooks; }
  const foundation::Value& authorInfo() const { return _authorInfo; }

  // --- Views, made on first read ---
  std::shared_ptr<ui::ScrollView> contentView();
  std::shared_ptr<ui::View> headerView();
  std::shared_ptr<KPFooterAuthorView> authorView();
  virtual std::shared_ptr<KPBRFunctionView> functionView();
  std::shared_ptr<ui::ImageView> ADBanner();
  std::shared_ptr<ui::View> commentsView();
  std::shared_ptr<ui::Label> commentsTitleLabel();
  // Concrete footers make their comment panel here; the base has none.
  virtual std::shared_ptr<ui::ViewController> commentVC() { return _commentVC; }
  // Null while there are no interest books.
  std::shared_ptr<ui::View> interestBooksView();
  // The open comment sheet.
  std::shared_ptr<TMEmoticonTextView> emoKeyBoard() const { return _emoKeyBoard.lock(); }
  // The author row's serial-state line.
  std::shared_ptr<ui::Label> serialStateLabel();

  // --- Steps, each overridable ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Re-stacks every section; callable at any time.
  virtual void layoutSubViews();
  virtual void layoutHeaderView();
  void fetchApi();
  virtual void fetchBookScoreInfo();
  virtual void fetchAuthorInfo();
  virtual void fetchADInfo();
  virtual void fetchInterestBooks();

  // --- Analytics hooks, filled by the concrete footers ---
  virtual void MOBShareBtn() {}
  virtual void MOBCollectBtn() {}
  virtual void MOBCommentBtn() {}
  virtual void MOBScoreBtn() {}
  virtual void MOBRwardBtn() {}
  virtual void MOBInterest(long /*position*/) {}

  // --- KPBRFunctionViewDelegate ---
  void shareBtnClicked(ui::Button& button) override;
  void collectionBtnClicked(ui::Button& button) override;
  void commentBtnClicked(ui::Button& button) override;
  void scoreBtnHandler(ui::Button& button) override;
  // --- KPFooterAuthorViewDelegate (the reward button of the author row) ---
  void rewardBtnClikced(ui::Button& button) override;
  void avatarViewTapHandler() override;
  // --- KPInsterestBookViewDelegate ---
  void clickIntrestBook(const std::shared_ptr<InsterestBookModel>& model, long tag) override;
  // --- PropsSheetDelegate ---
  void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) override;
  void propsSheetWillDisappear(PropsSheet& sheet) override;
  // --- The comment sheet's text view ---
  void textViewDidChange(ui::TextView& textView) override;

  void adImageViewHandler();
  void submitButtonClick();
  void postGrade(unsigned long grade);
  void postCommentWithContent(const std::string& content);

 protected:
  KPBRFooterViewController() = default;
  void configure(const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
                 std::weak_ptr<KPBRFooterViewControllerDelegate> delegate);
  void setCommentVC(std::shared_ptr<ui::ViewController> panel) { _commentVC = std::move(panel); }
  // After the comment panel changed its height: it sits under the comments
  // title and the comments view ends with it.
  void fitCommentPanelUnderTitle();
  // Answers an ad reply: a list means no ad, a dictionary is the ad.
  void takeADReply(const foundation::Value& reply);
  // The ad request with its position: "3" in the base, "2" on the tail page.
  void requestAD(const std::string& typeMap, bool relayoutOnFailure);
  void collectedStateChanged(const foundation::Value& userInfo);

 private:
  void keyboardWillShow();
  void keyboardWillHide();
  void applyScoreRule();
  void showGradeView(unsigned long gradeType);
  std::shared_ptr<ui::ViewController> hostController() const;

  bool _rewardEnable = false;
  std::weak_ptr<KPBRFooterViewControllerDelegate> _delegate;
  std::weak_ptr<ui::ScrollView> _contentView;
  std::weak_ptr<ui::View> _headerView;
  std::weak_ptr<KPFooterAuthorView> _authorView;
  std::weak_ptr<KPBRFunctionView> _functionView;
  std::weak_ptr<ui::ImageView> _ADBanner;
  std::weak_ptr<ui::View> _commentsView;
  std::weak_ptr<ui::Label> _commentsTitleLabel;
  std::shared_ptr<ui::ViewController> _commentVC;
  std::weak_ptr<ui::View> _interestBooksView;
  unsigned long _status = 0;
  std::string _bookID;
  std::string _chapterID;
  double _averageScore = 0;
  unsigned long _totalScoreNumber = 0;
  unsigned long _myScore = 0;
  foundation::Value _ADInfo;
  std::vector<std::shared_ptr<InsterestBookModel>> _interestBooks;
  std::weak_ptr<TMEmoticonTextView> _emoKeyBoard;
  foundation::Value _authorInfo = foundation::Value::object();
  foundation::Subscription _collectionObservation;
  std::vector<foundation::Subscription> _keyboardObservations;
};
