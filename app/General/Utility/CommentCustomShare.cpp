/*
 * Shares a comment to one, two or three platforms in sequence, each later step starting from the
 * callback of the one before. A step usually shows its announcement, waits the same number of
 * seconds, shares, and passes a success flag to its result callback. Operations over several
 * platforms collect outcomes through record and close with finishOperation; single ones close with
 * finishSingle. The callbacks hold a shared pointer to the object, so it must be owned by one, as
 * create arranges, and it lives until the chain ends.
 */
#include "app/General/Utility/CommentCustomShare.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/General/Utility/KPSinaHelper.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/SocialShareService.h"
#include "platform/ui/ViewController.h"

namespace {

struct Words {
  const char* announcement;
  const char* success;
  const char* event;
};

Words wordsFor(CommentCustomShare::Platform platform) {
  switch (platform) {
    case CommentCustomShare::Platform::qzone:
      return {"正在分享到QQ空间", "分享到QQ空间成功", "event_discuss_share_success_qzone_num"};
    case CommentCustomShare::Platform::timeline:
      return {"正在分享到微信朋友圈", "分享到微信朋友圈成功", "event_discuss_share_success_circleoffriends_num"};
    case CommentCustomShare::Platform::weibo:
      break;
  }
  return {"正在分享到新浪微博", "分享到新浪微博成功", "event_discuss_share_success_weibo_num"};
}

sdk::SocialShareService& service() { return sdk::SocialShareService::shared(); }

}  // namespace

std::shared_ptr<CommentCustomShare> CommentCustomShare::create() {
  return std::shared_ptr<CommentCustomShare>(new CommentCustomShare());
}

std::string CommentCustomShare::weiboSentence() const {
  return "我在#Brimel漫画#里评论了#" + _title + "# :" + _commentContent + "  阅读请戳:" + _url;
}

// --- Operations ---

void CommentCustomShare::shareToThreePlatforms() {
  auto self = shared_from_this();
  const Result weiboLast = lastWeiboStep();
  // With both apps the order is QQ zone, moments, Weibo; with QQ alone it is QQ zone, Weibo; with
  // WeChat alone moments, Weibo; with neither, just Weibo.
  if (service().isQQInstalled()) {
    firstStep(Platform::qzone, [self, weiboLast](bool success) {
      self->record(Platform::qzone, success);
      // Checked once the QQ zone share has answered, not at the start, so an app installed or
      // removed meanwhile counts.
      if (!service().isWXAppInstalled()) {
        self->laterStep(Platform::weibo, weiboLast);
        return;
      }
      self->laterStep(Platform::timeline, [self, weiboLast](bool success) {
        self->record(Platform::timeline, success);
        // After WeChat moments, Weibo is shared at once with its announcement.
        self->announce(Platform::weibo, kLaterAnnouncement);
        self->share(Platform::weibo, weiboLast);
      });
    });
  } else if (service().isWXAppInstalled()) {
    shareThenWeibo(Platform::timeline);
  } else {
    after(kFirstAnnouncement, [self] {
      // Announced together with the share after the wait, unlike shareToSina, which announces
      // first and then waits.
      self->announce(Platform::weibo, kFirstAnnouncement);
      self->share(Platform::weibo, [self](bool success) { self->finishSingle(Platform::weibo, success); });
    });
  }
}

void CommentCustomShare::shareToSinaAndQQZone() {
  if (!service().isQQInstalled()) {
    // The fallback is a single share, so it ends in finishSingle instead of finishOperation.
    shareToSina();
    return;
  }
  shareThenWeibo(Platform::qzone);
}

void CommentCustomShare::shareToSinaAndWeChatFriend() {
  if (!service().isWXAppInstalled()) {
    shareToSina();
    return;
  }
  shareThenWeibo(Platform::timeline);
}

void CommentCustomShare::shareToQQZoneAndWeChatFriend() {
  auto self = shared_from_this();
  if (!service().isQQInstalled()) {
    shareToWeChatFriend();
    return;
  }
  firstStep(Platform::qzone, [self](bool success) {
    self->record(Platform::qzone, success);
    self->announce(Platform::timeline, kLaterAnnouncement);
    self->after(kLaterAnnouncement, [self] {
      // WeChat missing here ends the operation: nothing shared, no event.
      if (!service().isWXAppInstalled()) return;
      self->share(Platform::timeline, [self](bool success) {
        self->record(Platform::timeline, success);
        self->finishOperation();
      });
    });
  });
}

void CommentCustomShare::shareToSina() {
  auto self = shared_from_this();
  firstStep(Platform::weibo, [self](bool success) { self->finishSingle(Platform::weibo, success); });
}

void CommentCustomShare::shareToQQZone() {
  // Without QQ the call ends before any message or event.
  if (!service().isQQInstalled()) return;
  auto self = shared_from_this();
  firstStep(Platform::qzone, [self](bool success) { self->finishSingle(Platform::qzone, success); });
}

void CommentCustomShare::shareToWeChatFriend() {
  if (!service().isWXAppInstalled()) return;
  auto self = shared_from_this();
  firstStep(Platform::timeline, [self](bool success) { self->finishSingle(Platform::timeline, success); });
}

// --- Steps ---

void CommentCustomShare::shareThenWeibo(Platform first) {
  auto self = shared_from_this();
  // A failed first share does not stop the chain: record stores false and Weibo still follows.
  firstStep(first, [self, first](bool success) {
    self->record(first, success);
    self->laterStep(Platform::weibo, self->lastWeiboStep());
  });
}

CommentCustomShare::Result CommentCustomShare::lastWeiboStep() {
  auto self = shared_from_this();
  // Closes the operation, so it must be the last result: finishOperation reads the flags that the
  // earlier steps have set by then.
  return [self](bool success) {
    self->record(Platform::weibo, success);
    self->finishOperation();
  };
}

void CommentCustomShare::firstStep(Platform platform, Result result) {
  announce(platform, kFirstAnnouncement);
  auto self = shared_from_this();
  // Capturing self lets the object outlive the wait even if the caller drops it.
  after(kFirstAnnouncement, [self, platform, result = std::move(result)] { self->share(platform, result); });
}

void CommentCustomShare::laterStep(Platform platform, Result result) {
  announce(platform, kLaterAnnouncement);
  auto self = shared_from_this();
  after(kLaterAnnouncement, [self, platform, result = std::move(result)] { self->share(platform, result); });
}

void CommentCustomShare::announce(Platform platform, double seconds) {
  // Without a controller the text is skipped while the share itself goes on.
  if (_showViewController) {
    UIViewControllerKP_helper::showCenterMessage(*_showViewController, wordsFor(platform).announcement, seconds);
  }
}

void CommentCustomShare::after(double seconds, std::function<void()> block) {
  foundation::dispatch::after(seconds, std::move(block));
}

void CommentCustomShare::share(Platform platform, Result result) {
  // Reduces the response code to a plain success flag; a code other than kResponseSuccess counts
  // as failure, whatever its cause.
  auto answer = [result = std::move(result)](int responseCode) { result(responseCode == sdk::kResponseSuccess); };
  switch (platform) {
    case Platform::qzone:
      // Title and address are set on the service before the post, as postSNS takes neither as an
      // argument.
      service().setShareTitle(sdk::SharePlatform::qzone, _title);
      service().setShareUrl(sdk::SharePlatform::qzone, _url);
      service().postSNS(sdk::SharePlatform::qzone, _text, _image, _showViewController, answer);
      break;
    case Platform::timeline:
      service().setShareUrl(sdk::SharePlatform::wechatTimeline, _url);
      service().postSNS(sdk::SharePlatform::wechatTimeline, _text, _image, _showViewController, answer);
      break;
    case Platform::weibo:
      // Weibo uses the composed sentence, which already holds the title and address, instead of
      // _text. Its bool is turned into a response code so that the common answer callback can take
      // it.
      KPSinaHelper::shareWeiboWithText(weiboSentence(), _image, [answer](bool success) {
        answer(success ? sdk::kResponseSuccess : sdk::kResponseFailure);
      });
      break;
  }
}

bool& CommentCustomShare::flag(Platform platform) {
  switch (platform) {
    case Platform::qzone:
      return _qzoneDone;
    case Platform::timeline:
      return _timelineDone;
    case Platform::weibo:
      break;
  }
  return _weiboDone;
}

void CommentCustomShare::record(Platform platform, bool success) {
  // Stored before the early return, so a failure overwrites an earlier true for the platform.
  flag(platform) = success;
  if (!success) return;
  const Words words = wordsFor(platform);
  AnalyticsEvents::kp_eventWithEventID(words.event);
  if (_showViewController) {
    UIViewControllerKP_helper::showCenterMessage(*_showViewController, words.success, kSuccessMessage);
  }
}

void CommentCustomShare::finishOperation() {
  // One success is enough and the event goes out once: QQ zone succeeding and Weibo failing gives
  // the QQ zone event, then one operation event. With all three flags false nothing is sent.
  if (_qzoneDone || _timelineDone || _weiboDone) AnalyticsEvents::kp_eventWithEventID(kOperationEvent);
}

void CommentCustomShare::finishSingle(Platform platform, bool success) {
  // A successful single share sends its platform event and the operation event together, without
  // touching the flags.
  if (!success) return;
  const Words words = wordsFor(platform);
  AnalyticsEvents::kp_eventWithEventID(words.event);
  AnalyticsEvents::kp_eventWithEventID(kOperationEvent);
  if (_showViewController) {
    UIViewControllerKP_helper::showCenterMessage(*_showViewController, words.success, kSuccessMessage);
  }
}
