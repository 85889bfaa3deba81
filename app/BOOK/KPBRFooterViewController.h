// The readers' chapter-end footer: a white scroll view with the author row
// and its serial-state line, the ad banner and the comments section. The
// paged comic's tail page shows its subclass. Built here as far as the tail
// page needs it; the vertical reader's footer pieces (support bar, interest
// books, the score and author requests) come with that reader.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class KPBRFooterViewControllerDelegate {
 public:
  virtual ~KPBRFooterViewControllerDelegate() = default;
  // {"sharedUrl", "bookTitle", "coverUrl"}.
  virtual foundation::Value getShareInfo() = 0;
  // {"thumb", "title", "updatetime"}.
  virtual foundation::Value getCollectionInfo() = 0;
  // Optional: the footer changed its height.
  virtual void adjustFrame() {}
};

class KPBRFooterViewController : public ui::ViewController {
 public:
  static constexpr const char* kInProgressText = "作者大大正在爆肝赶稿中";
  static constexpr const char* kStoppedText = "作者大大已停载";
  static constexpr const char* kFinishedText = "完结撒花*★,°*:.☆(￣▽￣)/$:*.°★*";

  // status: 0 in progress, 1 stopped, 2 finished (others: no line).
  static std::shared_ptr<KPBRFooterViewController> initWithBook(const std::string& bookID, const std::string& chapterID,
                                                                unsigned long status, bool rewardEnable,
                                                                std::weak_ptr<KPBRFooterViewControllerDelegate> delegate);
  ~KPBRFooterViewController() override;

  const std::string& bookID() const { return _bookID; }
  const std::string& chapterID() const { return _chapterID; }
  unsigned long status() const { return _status; }
  bool rewardEnable() const { return _rewardEnable; }
  std::shared_ptr<KPBRFooterViewControllerDelegate> deleagate() const { return _delegate.lock(); }
  // The ad record: a dictionary with "thumb"; empty for none.
  const foundation::Value& ADInfo() const { return _ADInfo; }
  void setADInfo(foundation::Value info) { _ADInfo = std::move(info); }
  std::shared_ptr<ui::ScrollView> scrollView() const { return _scrollView.lock(); }
  std::shared_ptr<ui::View> commentsView() const { return _commentsView.lock(); }
  std::shared_ptr<ui::Label> commentsTitleLabel() const { return _commentsTitleLabel.lock(); }
  // The serial-state line of the author row (none for another status).
  std::shared_ptr<ui::Label> serialStateLabel() const { return _serialStateLabel.lock(); }

  void viewDidLoad() override;
  // Lays the sections out again.
  void layoutSubViews();
  // The ad request; the base asks for ad position "3".
  virtual void fetchADInfo();

  // Hooks that subclasses fill with their analytics.
  virtual void MOBShareBtn() {}
  virtual void MOBCollectBtn() {}
  virtual void MOBCommentBtn() {}
  virtual void MOBScoreBtn() {}
  virtual void MOBRwardBtn() {}
  virtual void MOBInterest(long /*position*/) {}

 protected:
  KPBRFooterViewController() = default;
  void configure(const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
                 std::weak_ptr<KPBRFooterViewControllerDelegate> delegate);
  // Answers an ad reply: a list means no ad, a dictionary is the ad.
  void takeADReply(const foundation::Value& reply);

 private:
  std::string _bookID;
  std::string _chapterID;
  unsigned long _status = 0;
  bool _rewardEnable = false;
  std::weak_ptr<KPBRFooterViewControllerDelegate> _delegate;
  foundation::Value _ADInfo = foundation::Value::object();
  std::weak_ptr<ui::ScrollView> _scrollView;
  std::weak_ptr<ui::View> _header;
  std::weak_ptr<ui::Label> _serialStateLabel;
  std::weak_ptr<ui::ImageView> _banner;
  std::weak_ptr<ui::View> _commentsView;
  std::weak_ptr<ui::Label> _commentsTitleLabel;
  foundation::Subscription _collectionObservation;
};
