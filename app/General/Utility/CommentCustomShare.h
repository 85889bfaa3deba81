// Shares a posted comment to the platforms the user ticked (QZone, WeChat
// moments, Weibo), one after another, announcing each step with a centred
// message on the screen, skipping platforms whose app is missing, and
// counting an analytics event per confirmed share and one for the whole
// operation. The scheduled steps and the share answers keep the object (and
// its screen) alive until the last answer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

class CommentCustomShare : public std::enable_shared_from_this<CommentCustomShare> {
 public:
  enum class Platform { qzone, timeline, weibo };

  static constexpr double kFirstAnnouncement = 2;
  static constexpr double kLaterAnnouncement = 3;
  static constexpr double kSuccessMessage = 2;
  static constexpr const char* kOperationEvent = "event_discuss_share_success_num";

  static std::shared_ptr<CommentCustomShare> create();

  // One operation per posted comment, chosen by the ticked toggles.
  void shareToThreePlatforms();
  void shareToSinaAndQQZone();
  void shareToSinaAndWeChatFriend();
  void shareToQQZoneAndWeChatFriend();
  void shareToSina();
  void shareToQQZone();
  void shareToWeChatFriend();

  // 我在#Brimel漫画#里评论了#<title># :<comment>  阅读请戳:<url>
  std::string weiboSentence() const;

  const std::string& url() const { return _url; }
  void setUrl(std::string url) { _url = std::move(url); }
  const std::string& text() const { return _text; }
  void setText(std::string text) { _text = std::move(text); }
  const std::string& commentContent() const { return _commentContent; }
  void setCommentContent(std::string comment) { _commentContent = std::move(comment); }
  const std::string& title() const { return _title; }
  void setTitle(std::string title) { _title = std::move(title); }
  const std::shared_ptr<const graphics::Image>& image() const { return _image; }
  void setImage(std::shared_ptr<const graphics::Image> image) { _image = std::move(image); }
  const std::shared_ptr<ui::ViewController>& showViewController() const { return _showViewController; }
  void setShowViewController(std::shared_ptr<ui::ViewController> controller) {
    _showViewController = std::move(controller);
  }

 protected:
  CommentCustomShare() = default;

 private:
  using Result = std::function<void(bool success)>;

  // first, then Weibo, ending the operation.
  void shareThenWeibo(Platform first);
  // Records the Weibo share and ends the operation.
  Result lastWeiboStep();
  // Announce now and share after the announcement's time.
  void firstStep(Platform platform, Result result);
  void laterStep(Platform platform, Result result);
  void announce(Platform platform, double seconds);
  void share(Platform platform, Result result);
  void after(double seconds, std::function<void()> block);
  // A step of an operation over several platforms ended.
  void record(Platform platform, bool success);
  // The last step of such an operation ended.
  void finishOperation();
  // A single-platform operation ended.
  void finishSingle(Platform platform, bool success);
  bool& flag(Platform platform);

  std::string _url;
  std::string _text;
  std::string _commentContent;
  std::string _title;
  std::shared_ptr<const graphics::Image> _image;
  std::shared_ptr<ui::ViewController> _showViewController;
  bool _qzoneDone = false;
  bool _timelineDone = false;
  bool _weiboDone = false;
};
