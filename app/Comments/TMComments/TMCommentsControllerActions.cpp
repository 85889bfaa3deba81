// Writing, reporting and deleting on the all-comments page.
#include <algorithm>

#include "app/Comments/KPComments/CommentDeleteReport.h"
#include "app/Comments/TMComments/TMCommentsController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"
#include "app/XFR/MHXfrCommentMessageRequests.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using foundation::Value;

namespace {

// Tells the filter state from the title on screen, so the header's text must stay equal to the
// constants it is compared with. A missing header or label counts as no match, which sends the
// callers to their fallback.
bool tmCommentsHeaderReads(const std::shared_ptr<TMCommentsHeaderView>& header, const char* title) {
  return header && header->titleLabel() && header->titleLabel()->text() == title;
}

}  // namespace

// Builds the comment sheet on first use and hands out the same one while it lives. The member is
// only a weak pointer: once added, the window's view tree keeps the sheet, and after it is gone
// the next call builds a new one.
std::shared_ptr<TMEmoticonTextView> TMCommentsController::emoKeyBoard() {
  if (auto sheet = _emoKeyBoard.lock()) return sheet;
  auto sheet = TMEmoticonTextView::initWithFrame(
      {0, 0, view()->bounds().width(), ui::Screen::mainScreen().bounds().height()});
  // The text view reports back through textViewDidChange, which enforces the length limit.
  sheet->textView()->setDelegate(std::weak_ptr<ui::TextViewDelegate>(sharedSelf()));
  sheet->textView()->setPlaceholder("说点什么吧");
  sheet->titleLabel()->setText("发表评论");
  sheet->whatToCommentLabel()->setText(chapterTitle);
  sheet->submitButton()->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { submitButtonClick(); });
  // Added to the window rather than the page's view. With no window yet, the sheet lives only as
  // long as the caller holds the returned pointer.
  if (auto window = view()->window()) window->addSubview(sheet);
  _emoKeyBoard = sheet;
  return sheet;
}

std::string TMCommentsController::whatToCommentText() const {
  // The first two entries are the filter's own, so index 2 is the first real chapter and a size
  // above 2 proves that it exists.
  if (tmCommentsHeaderReads(headerView(), kAllCommentsTitle) && chapterArray && chapterArray->size() > 2) {
    return (*chapterArray)[2]->name;
  }
  return chapterTitle;
}

// Picks the chapter a new comment is posted to. With two filter entries followed by chapters c1,
// c2 and c3, the all-comments title gives c1 and the any-chapter title gives c3, the last entry.
// Any other title, or a list without a real chapter, gives the page's own chapterid.
std::string TMCommentsController::chapterIdToPost() const {
  const auto header = headerView();
  if (chapterArray && chapterArray->size() >= 3) {
    if (tmCommentsHeaderReads(header, kAllCommentsTitle)) return (*chapterArray)[2]->cid;
    if (tmCommentsHeaderReads(header, kAnyChapterTitle)) return chapterArray->back()->cid;
  }
  return chapterid;
}

// Opens the sheet for a logged-in user; a user id that reads as 0 goes to the login page instead.
void TMCommentsController::commentBtnClick() {
  if (foundation::intValue(Value(UserManager::userid())) == 0) {
    PleaseGotoLogin();
    return;
  }
  const std::string what = whatToCommentText();
  auto sheet = emoKeyBoard();
  // Set on each opening, because a sheet that is still alive is reused and its label may name an
  // earlier chapter.
  sheet->whatToCommentLabel()->setText(what);
  sheet->textView()->becomeFirstResponder();
}

void TMCommentsController::textViewDidChange(ui::TextView& textView) {
  // Exactly 140 units pass. At 141 the text is cut to the first 140, so the shortened text meets
  // this check without being cut again.
  if (textView.attributedText().length() <= static_cast<std::size_t>(kMaxCommentLength)) return;
  UIViewControllerKP_helper::showCenterWindowMessage(*this, "最多输入140个字哦~", 1);
  textView.setAttributedText(textView.attributedText().substring({0, static_cast<std::size_t>(kMaxCommentLength)}));
  // An empty range at 140 puts the caret behind the last kept character, and the scroll then
  // brings it into view.
  const foundation::text::Range caret{static_cast<std::size_t>(kMaxCommentLength), 0};
  textView.setSelectedRange(caret);
  textView.scrollRangeToVisible(caret);
}

// Checks the network first, then the text, and leaves the sheet open when either check fails, so
// the user can try again.
void TMCommentsController::submitButtonClick() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showCenterWindowMessage(*this, UIViewControllerKP_helper::kOfflineText, 1);
    return;
  }
  // Locks the member instead of calling emoKeyBoard(), which would build a new sheet. Without a
  // sheet the text is empty and is refused below.
  auto sheet = _emoKeyBoard.lock();
  const std::string text = sheet ? sheet->textView()->emoticonsText() : std::string();
  if (UIViewControllerKP_helper::isEmpty(text)) {
    UIViewControllerKP_helper::showCenterWindowMessage(*this, "评论内容不能为空", 2);
    return;
  }
  // The text was copied out above, so dismissing the sheet does not affect what is sent.
  postCommentWithContent(text);
  if (sheet) sheet->dismiss();
  _emoKeyBoard.reset();
}

// Sends the comment and, on success, loads the first page again instead of adding a row by hand.
// The spinner started here is stopped in both the reply and the network-error callback; a new exit
// path must do the same.
void TMCommentsController::postCommentWithContent(const std::string& content) {
  showSpinner();
  // Read before the request goes out, so changing the filter while waiting does not move the
  // comment to another chapter.
  const std::string chapterId = chapterIdToPost();
  MHXfrCommentMessageRequests::writeCommentByUserid(
      Value(UserManager::userid()), Value(bookid), Value(chapterId), Value(content), Value("0"), Value("0"),
      Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          hideSpinner();
                          // A refused comment shows the server's own words and leaves the list as
                          // it is.
                          if (!MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showCenterWindowMessage(
                                *this, foundation::stringValue(reply, "msg"), 1);
                            return;
                          }
                          UIViewControllerKP_helper::showMessage(*this, "评论成功", 1);
                          downloadNewData();
                          AnalyticsEvents::kp_eventWithEventID("event_discuss_num");
                          if (auto sheet = _emoKeyBoard.lock()) {
                            sheet->textView()->setAttributedText({});
                            sheet->dismiss();
                          }
                          _emoKeyBoard.reset();
                          AppScreens::shared().askForPraiseAfterComment(sharedSelf());
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { hideSpinner(); }), false);
}

void TMCommentsController::reportComment(const std::string& commentid) {
  auto alert = CommentDeleteReport::reportAlert(std::weak_ptr<ui::AlertViewDelegate>(sharedSelf()));
  // The alert callback gets only the alert and a button index, so the comment id travels in
  // userInfo under the key that clickedButtonAtIndex reads.
  alert->userInfo() = Value{{"commentid", commentid}};
  alert->show();
}

void TMCommentsController::deleteComment(const std::string& commentid) {
  auto alert = CommentDeleteReport::deleteAlert(std::weak_ptr<ui::AlertViewDelegate>(sharedSelf()));
  alert->userInfo() = Value{{"commentid", commentid}};
  alert->show();
}

// Shared answer for both alerts, told apart by tag: the delete tag deletes, any other tag reports.
// Index 0 and below do nothing.
void TMCommentsController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
  if (index <= 0) return;
  const std::string commentid = foundation::stringValue(alert.userInfo(), "commentid");
  if (alert.tag() == kDeleteAlertTag) {
    deleteCommentWithCommentID(commentid);
  } else {
    // Report types count from 0 while the buttons that act start at 1, so button 1 sends "0" and
    // button 3 sends "2".
    reportCommentWithCommentIDAndReportType(commentid, foundation::StringFormat::format("%ld", {index - 1}));
  }
}

void TMCommentsController::deleteCommentWithCommentID(const std::string& commentid) {
  showSpinner();
  MHXfrCommentMessageRequests::delCommentByUserid(
      Value(UserManager::userid()), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this, commentid](Value& reply) {
                          hideSpinner();
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          UIViewControllerKP_helper::showMessage(*this, "删除成功");
                          // The row goes only after the server has confirmed with code zero; until
                          // then the list is unchanged.
                          removeCommentRow(commentid);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { hideSpinner(); }), false);
}

// Sends the report with the type chosen in the alert. The list stays as it is, and only a
// code-zero reply shows the thank-you message.
void TMCommentsController::reportCommentWithCommentIDAndReportType(const std::string& commentid,
                                                                   const std::string& type) {
  showSpinner();
  MHXfrCommentMessageRequests::reportCommentByUserid(
      Value(UserManager::userid()), Value(type), Value(commentid), Value("0"), Value("0"), "",
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          hideSpinner();
                          if (MHXfrReply::isCodeZero(reply)) {
                            UIViewControllerKP_helper::showMessage(*this, "举报成功，我们会尽快核实");
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { hideSpinner(); }), false);
}

// Does nothing when the page is not inside a navigation controller.
void TMCommentsController::PleaseGotoLogin() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().login(), true);
  }
}
