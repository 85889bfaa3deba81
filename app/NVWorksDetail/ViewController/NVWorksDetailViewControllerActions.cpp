// Collect, praise and share of a work, and writing a comment (text, or
// pictures uploaded one after the other).
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"

#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/FilterRes.h"
#include "app/General/Views/FL_Button.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/NVWorksDetail/ViewController/WorkSharePanel.h"
#include "app/Shared/CommentKit/NVWorkCommentPlugInTabBarView.h"
#include "app/Shared/SendQueue/PageUploadReply.h"
#include "app/Shared/SendQueue/UploadPreparation.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/MHXfrUploadKey.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Text.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TextView.h"

using foundation::Value;

namespace {

// Counted in UTF-16 units, so a character outside the basic plane counts as two: three such emoji
// make six and pass, while four Chinese characters make four and are refused.
constexpr std::size_t kShortestComment = 5;

}  // namespace

// The index picks the count in the header: 0 is shares, 1 is comments and 2 is praise. Callers
// change their own number first and pass the new total. Without a header view the number is kept
// but not shown.
void NVWorksDetailViewController::setCount(long index, std::int64_t count) {
  if (_infoView) _infoView->setCount(index, count);
}

// --- Collect ---

void NVWorksDetailViewController::collect(ui::Button& button) {
  // The keyboard goes down before the login check, so it is closed in both cases.
  if (_commentBar && _commentBar->isEditing()) keyboardHide();
  if (isLoggedOut()) {
    isLogin();
    return;
  }
  // The reply arrives later, when the header may have been rebuilt. The weak pointer lets the
  // callback skip the button if it is gone, without keeping it alive.
  std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(button.sharedView());
  if (!button.isSelected()) {
    // The button turns selected only after the server answers with code zero. A refusal or a
    // network error leaves it as it was, so the next tap tries the same action again.
    MHXfrNetworkAPI::addWorkCollectByUserid(
        Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWorkCollect", "add_plaza_work_collect"),
        foundation::guard(weak_from_this(),
                          [this, weakButton](Value& reply) {
                            if (!MHXfrReply::isCodeZero(reply)) {
                              toast(foundation::stringValue(reply, "msg"));
                              return;
                            }
                            // This id names the collect entry, not the work. It has to be stored
                            // here because the delete request below sends it back.
                            _cid = foundation::stringValue(foundation::dictValue(reply, "data"), "cid");
                            if (auto collected = weakButton.lock()) collected->setSelected(true);
                            toast("已收藏至书架中");
                          }),
        foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("添加收藏失败"); }), false);
    return;
  }
  // An unknown collect id is sent as a null value, not as an empty string. Apart from that the
  // path mirrors the one above: the button is cleared only on code zero.
  MHXfrNetworkAPI::deleteWorkCollectByUserid(
      Value(_userid), _cid.empty() ? Value() : Value(_cid), Value("0"), Value("0"),
      requestURL("Plaza/PlazaWorkCollect", "del_plaza_work_collect"),
      foundation::guard(weak_from_this(),
                        [this, weakButton](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          if (auto collected = weakButton.lock()) collected->setSelected(false);
                          toast("您已取消收藏");
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("取消收藏失败"); }), false);
}

// --- Praise ---

void NVWorksDetailViewController::praise() {
  if (_commentBar && _commentBar->plugInTextField()->isFirstResponder()) _commentBar->plugInTextField()->resignFirstResponder();
  if (networkIsDown()) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // Either sign is enough to stop a second praise: _praised not being "0", or _isAddPraise, which
  // is set once a praise from this page has been accepted.
  if (_isAddPraise || _praised != "0") {
    toast(kAlreadyPraisedText);
    return;
  }
  MHXfrNetworkAPI::worksPraiseByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "add_plaza_works_praise"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) {
                            toast("点赞失败~");
                            return;
                          }
                          // Everything from here on depends on code zero. The flag is set first so
                          // that a further tap is turned away, and the names are fetched again
                          // because this reply is not used for them.
                          _isAddPraise = true;
                          changeSomepersonPraise();
                          toast("点赞成功~");
                          // The new count is worked out here and not read from the reply: 12
                          // becomes 13, is shown at index 2 and is handed to the opener's block,
                          // so header and opener show the same number.
                          ++_praiseCount;
                          if (auto button = _infoView ? _infoView->countButton(2) : nullptr) button->setSelected(true);
                          setCount(2, _praiseCount);
                          if (praiseFinishBlock) praiseFinishBlock(_praiseCount);
                          const Value& data = foundation::dictValue(reply, "data");
                          const Value& score = foundation::dictValue(data, "get_score");
                          // A level comes back only in some cases, and only then does a second
                          // toast follow the one for the praise itself.
                          if (const auto level = KPTaskSucessView::announceTaskScore(score)) {
                            toast(KPTaskSucessView::levelUpText(*level));
                          }
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { toast("点赞失败~"); }), false);
}

// Asks for the whole work again but takes only its list of praising users; the counts in that
// reply are not read. A refusal or network error is passed over silently and leaves the names
// shown before, since the praise itself has already been reported.
void NVWorksDetailViewController::changeSomepersonPraise() {
  MHXfrNetworkAPI::getWorkInfoByUserid(
      Value(_userid), Value(_works_id), Value("0"), Value("0"), requestURL("Plaza/PlazaWork", "get_plaza_work_info"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          _workPraiseArr = foundation::arrayValue(foundation::dictValue(reply, "data"), "work_praise");
                          if (_infoView) _infoView->setPraiseNames(_workPraiseArr);
                        }),
      [](const net::NetError&) {}, false);
}

// --- Share ---

void NVWorksDetailViewController::share() {
  std::shared_ptr<const graphics::Image> picture;
  if (_infoView && !_infoView->imageViewArr().empty()) picture = _infoView->imageViewArr().front()->image();
  WorkSharePanel::show(self(), _userid, _works_id, std::move(picture),
                       foundation::guard(weak_from_this(), [this](const std::string& platform) { shareSucceeded(platform); }));
}

// Runs after the panel reports a finished share. The count goes up at once, without waiting for
// the server: 4 becomes 5 in the header and in the opener's block, whatever the reply says. The
// reply only decides whether the success toast appears.
void NVWorksDetailViewController::shareSucceeded(const std::string& platform) {
  MHXfrNetworkAPI::shareSuccessByUserid(
      Value(_userid), Value(_works_id), Value(platform), Value("0"), Value("0"),
      requestURL("Plaza/PlazaWork", "plaza_share_success"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          if (MHXfrReply::isCodeZero(reply)) toast("分享成功");
                        }),
      [](const net::NetError&) {}, false);
  ++_shareCount;
  setCount(0, _shareCount);
  if (sharedFinishBlock) sharedFinishBlock(_shareCount);
}

// --- Writing ---

void NVWorksDetailViewController::keyboardHide() {
  if (_commentBar) _commentBar->StopEdit();
}

// Sorts a comment into one of two paths. Text without pictures goes to writeComment in a single
// request; anything with pictures goes through plazaReadyRequestByArr, which uploads them one by
// one. Both end in commentPosted. Being offline or logged out stops it before the pictures are
// read.
void NVWorksDetailViewController::postCommentText(const std::string& text) {
  auto resign = [this] {
    if (_commentBar && _commentBar->plugInTextField()->isFirstResponder()) _commentBar->plugInTextField()->resignFirstResponder();
  };
  if (networkIsDown()) {
    resign();
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (isLoggedOut()) {
    resign();
    isLogin();
    return;
  }
  // Takes a copy of the list of pictures. The prepare request announces the size of this copy and
  // the uploads walk through it, so the two agree even if the comment bar changes meanwhile.
  _compicArr = _commentBar && _commentBar->getCommentImageArr() ? *_commentBar->getCommentImageArr()
                                                                 : std::vector<std::shared_ptr<const graphics::Image>>{};
  const std::size_t length = foundation::text::utf16Length(text);
  if (!text.empty() && _compicArr.empty()) {
    if (length < kShortestComment) {
      UIViewControllerKP_helper::showCenterMessage(*this, kShortCommentText, 1.5);
      return;
    }
    writeComment(text);
    return;
  }
  // Pictures may stand alone: blank text next to at least one picture is sent as an empty string
  // and skips the length rule.
  if (isBlankString(text) && !_compicArr.empty()) {
    plazaReadyRequestByArr("");
    return;
  }
  // Two cases reach this check: text beside pictures, and no text with no pictures. Three
  // characters with a picture are refused, and so is an empty comment, whose length is 0.
  if (length < kShortestComment) {
    UIViewControllerKP_helper::showCenterMessage(*this, kShortCommentText, 1.5);
    return;
  }
  plazaReadyRequestByArr(text);
}

// The common end of both ways of writing. The count is raised locally, then the floors are loaded
// again from the first page, which replaces the list, so the new comment comes from the server and
// is not inserted by hand.
void NVWorksDetailViewController::commentPosted(const char* message) {
  toast(message);
  ++_commentCount;
  setCount(1, _commentCount);
  keyboardHide();
  reloadFloorsFresh();
}

void NVWorksDetailViewController::writeComment(const std::string& text) {
  ui::StatusHUD::show();
  // The string sent is the filter's result, not the text as typed. The length was checked before
  // this step, on the typed text.
  const std::string filtered = FilterListMgr::shareInstance().GetFilterStrAndRes(text)->ResStr;
  MHXfrNetworkAPI::plazaWriteCommentByUserid(
      Value(_userid), Value(_works_id), Value(filtered), Value("0"), Value("0"), Value("0"),
      requestURL("Plaza/PlazaComment", "plaza_write_comment"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          ui::StatusHUD::dismiss();
                          if (MHXfrReply::isCodeZero(reply)) {
                            commentPosted("评论成功~");
                            return;
                          }
                          // A refused comment adds nothing to the count and does not reload the
                          // floors; the server's own message is shown.
                          keyboardHide();
                          showTipViewWithMessage(foundation::stringValue(reply, "msg"));
                        }),
      foundation::guard(weak_from_this(), [](const net::NetError&) { ui::StatusHUD::dismiss(); }), false);
}

// First of two steps. The server is told how many pictures will come, together with the text and
// the work. Its answer supplies the ids and the upload address that each picture request needs, so
// no upload can start before it. The progress display stays up from here until the last picture is
// in or a step fails.
void NVWorksDetailViewController::plazaReadyRequestByArr(const std::string& text) {
  ui::StatusHUD::showWithMaskType(ui::StatusHUDMaskType::clear);
  _picIndex = 0;
  MHXfrNetworkAPI::commentPrepareUploadByUserid(
      Value(_userid), Value(std::to_string(_compicArr.size())), Value(text), Value(_works_id), Value("0"), Value("0"),
      Value("0"), Value("0"), requestURL("Plaza/PlazaCommentPic", "comment_prepare_upload"),
      foundation::guard(weak_from_this(),
                        [this](Value& reply) {
                          const auto preparation = UploadPreparation::read(reply);
                          if (!preparation) {
                            keyboardHide();
                            toast(foundation::stringValue(reply, "msg"));
                            ui::StatusHUD::dismiss();
                            return;
                          }
                          // All four values must be stored before the upload starts:
                          // startUploadCommentPic builds its key from _compicID and sends the
                          // others with the picture.
                          _src_server_id = preparation->srcServerID;
                          _compicID = preparation->worksID;
                          _testStr = preparation->test;
                          _up_serverUrl = preparation->upServer;
                          startUploadCommentPic();
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          toast("评论失败");
                          ui::StatusHUD::dismiss();
                          keyboardHide();
                        }),
      false);
}

// Sends the one picture at _picIndex and calls itself again from the reply, so there is never more
// than one picture request of a comment on its way. The server's answer, not the local count, says
// whether to go on or finish.
void NVWorksDetailViewController::startUploadCommentPic() {
  // Stops before _compicArr is read with an index outside it, which also covers an empty list.
  if (_picIndex < 0 || static_cast<std::size_t>(_picIndex) >= _compicArr.size()) return;
  // The list counts from 0 but the server's pages from 1: _picIndex 0 is sent as page "1" under
  // the name "compic_1", and the third picture as "compic_3". The key is made from the same page
  // number, so it has to be rebuilt for each picture.
  const long number = _picIndex + 1;
  const std::string page = std::to_string(number);
  const std::string key = MHXfrUploadKey::keyFor(_userid, _compicID, page);
  MHXfrImageDictionary pictures{{"compic_" + page, _compicArr[static_cast<std::size_t>(_picIndex)]}};
  // Shared by a refusal and a network error. The index returns to 0, so a new attempt begins with
  // the first picture and not in the middle.
  auto fail = [this](const std::string& message) {
    ui::StatusHUD::dismiss();
    keyboardHide();
    toast(message);
    _picIndex = 0;
  };
  MHXfrNetworkAPI::uploadWorksByUserid(
      Value(_userid), Value(page), Value(_compicID), Value(key), std::move(pictures), Value(_testStr),
      Value(_src_server_id), Value("0"), Value("0"), _up_serverUrl, nullptr,
      [](std::int64_t, std::int64_t, double) {},
      foundation::guard(weak_from_this(),
                        [this, fail](Value& reply) {
                          switch (PageUploadReply::outcome(reply)) {
                            case PageUploadReply::Outcome::refused:
                              fail(foundation::stringValue(reply, "msg"));
                              return;
                            case PageUploadReply::Outcome::nextPage:
                              // The index has to move on before the call, or the same picture
                              // would be sent again.
                              ++_picIndex;
                              startUploadCommentPic();
                              return;
                            case PageUploadReply::Outcome::finished:
                              finishPictureUpload();
                              return;
                          }
                        }),
      foundation::guard(weak_from_this(), [fail](const net::NetError&) { fail("评论失败"); }), false);
}

void NVWorksDetailViewController::finishPictureUpload() {
  ui::StatusHUD::dismiss();
  _picIndex = 0;
  if (_commentBar) _commentBar->refreshAddPicView();
  commentPosted("评论成功");
}
