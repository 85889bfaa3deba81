// The novel tab's daily-update page: a web view of the server's daily list
// of updated novels. A link whose address contains "bookid" is not followed:
// its parameters go to infoDicBlock instead. A failed load while the pull
// header is idle shows an error picture whose tap loads the page again; the
// next finished load takes it away. The page starts hidden and shows itself
// at its first finished load. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

namespace ui {
class ImageView;
}

class DayUpdateWebView : public ui::View, public ui::WebViewDelegate, public ui::ScrollViewDelegate {
 public:
  using InfoDicBlock = std::function<void(const foundation::Value& parameters)>;
  using Block = std::function<void()>;

  static constexpr const char* kLoadFailedToast = "网络数据请求失败";
  static constexpr const char* kErrorPicture = "no_net_small_new.png";
  static constexpr const char* kErrorText = "您的网络不给力啊亲,请点击重新加载";
  static constexpr double kOwnLoadTimeout = 15;

  static std::shared_ptr<DayUpdateWebView> create(const ui::Rect& frame);

  // The daily list on the novel site ("index.php?m=web_app&c=index&a=dw_list").
  static std::string novelDayUpdateURL();
  // The same list on the comic site, with "&wi=1": the page's own address.
  static std::string comicDayUpdateURL();

  std::shared_ptr<ui::WebView> webView() const { return _webView; }
  std::shared_ptr<ui::ScrollView> scrollView() const;

  bool isFinish() const { return _isFinish; }
  void setIsFinish(bool finished) { _isFinish = finished; }
  const std::string& webUrl() const { return _webUrl; }
  void setWebUrl(std::string url) { _webUrl = std::move(url); }
  const foundation::Value& parametersDic() const { return _parametersDic; }
  std::shared_ptr<ui::ImageView> errorImageView() const { return _errorImageView; }

  InfoDicBlock infoDicBlock;
  Block scrollDownBlock;
  Block scrollUpBlock;
  Block webDidFinishBlock;

  // Loads the comic site's daily list (no network check).
  void getDayUpdateNewData();
  // The error picture's tap.
  void refreshView();
  // Splits the address into parameters (see the source) and hands them to
  // infoDicBlock.
  void getParametersWithUrl(const std::string& url);
  void loadWithError();
  // Puts the pull header of the scroll view back to idle.
  void endRefreshHeader();
  // The screen showing this page, or nullptr.
  std::shared_ptr<ui::ViewController> viewController() const;

  // ui::WebViewDelegate
  bool shouldStartLoadWithRequest(ui::WebView& webView, const net::Request& request,
                                  ui::WebNavigationType type) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const std::string& error) override;
  // ui::ScrollViewDelegate
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  void layoutSubviews() override;

 protected:
  explicit DayUpdateWebView(const ui::Rect& frame);

 private:
  void setup();

  std::shared_ptr<ui::WebView> _webView;
  std::shared_ptr<ui::ImageView> _errorImageView;
  double _beginY = 0;
  // The vertical offset at the last scroll, for the direction test.
  float _previousOffsetY = 0;
  bool _isFinish = false;
  std::string _webUrl;
  foundation::Value _parametersDic = foundation::Value::object();
};
