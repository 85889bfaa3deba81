/*
 * Hosts a web page and turns its events into blocks for the owner. A load starts in
 * getDayUpdateNewData() and ends in either the finish or the failure callback, and both run
 * webDidFinishBlock, set _isFinish and stop the pull header. Links are checked before they load,
 * and those with book parameters are diverted to infoDicBlock. The same object is also the scroll
 * view's delegate and reports the scroll direction by comparing successive offsets.
 */
#include "app/NovelHome/DayUpdateWebView.h"

#include <string_view>
#include <vector>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

// Has no leading slash, so the site address put before it must end in one.
constexpr const char* kDayUpdatePath = "index.php?m=web_app&c=index&a=dw_list";
constexpr double kScrollDownDistance = 40;

// Keeps empty parts: "a&&b" gives "a", "" and "b", and empty text gives one empty part. The parts
// are views into text, which must outlive them.
std::vector<std::string_view> dayUpdateSplit(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(separator, begin);
    parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return parts;
}

// "scheme://authority/" of an address.
std::string dayUpdateSiteRoot(const std::string& address) {
  const std::size_t scheme = address.find("://");
  const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const std::size_t slash = address.find('/', hostStart);
  return (slash == std::string::npos ? address : address.substr(0, slash)) + "/";
}

}  // namespace

std::shared_ptr<DayUpdateWebView> DayUpdateWebView::create(const ui::Rect& frame) {
  std::shared_ptr<DayUpdateWebView> page(new DayUpdateWebView(frame));
  page->setup();
  return page;
}

DayUpdateWebView::DayUpdateWebView(const ui::Rect& frame) : ui::View(frame) {}

std::string DayUpdateWebView::novelDayUpdateURL() {
  std::string site = MHXfrSettings::shared().novelBase();
  // The empty test comes first because back() on an empty string is undefined.
  if (site.empty() || site.back() != '/') site += '/';
  return site + kDayUpdatePath;
}

std::string DayUpdateWebView::comicDayUpdateURL() {
  // Any path in the comic base is dropped here, whereas novelDayUpdateURL() keeps the novel base's
  // path.
  return dayUpdateSiteRoot(MHXfrSettings::shared().comicBase()) + kDayUpdatePath + "&wi=1";
}

void DayUpdateWebView::setup() {
  _webView = ui::WebView::create(bounds());
  _webView->setAccessibilityIdentifier("dayUpdateWebView");
  // Needs a shared owner, which is why create() calls setup() after construction.
  auto self = std::static_pointer_cast<DayUpdateWebView>(sharedView());
  _webView->setDelegate(std::weak_ptr<ui::WebViewDelegate>(self));
  _webView->scrollView()->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self));
  addSubview(_webView);
}

std::shared_ptr<ui::ScrollView> DayUpdateWebView::scrollView() const { return _webView->scrollView(); }

void DayUpdateWebView::layoutSubviews() {
  ui::View::layoutSubviews();
  _webView->setFrame(bounds());
}

void DayUpdateWebView::getDayUpdateNewData() {
  net::Request request(comicDayUpdateURL());
  request.cachePolicy = net::CachePolicy::UseProtocolCachePolicy;
  request.timeoutInterval = kOwnLoadTimeout;
  _webView->loadRequest(request);
  _isFinish = false;
}

void DayUpdateWebView::refreshView() { getDayUpdateNewData(); }

// Parameters: the address is cut at every "?" and the part before the first
// is dropped; each later part holds "key=value" pairs joined by "&". A pair
// without "=" adds nothing; a value keeps any further "=".
void DayUpdateWebView::getParametersWithUrl(const std::string& url) {
  // Starts afresh so that no parameter of an earlier link remains.
  _parametersDic = Value::object();
  const std::vector<std::string_view> parts = dayUpdateSplit(url, '?');
  // "p?a=1&b=x=y&c?d=2" gives a = "1", b = "x=y" and d = "2"; c is skipped. A repeated key keeps
  // its last value, and values are stored without percent-decoding.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    for (std::string_view pair : dayUpdateSplit(parts[i], '&')) {
      const std::size_t equals = pair.find('=');
      if (equals == std::string_view::npos) continue;
      _parametersDic[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    }
  }
  auto protector = sharedView();
  if (infoDicBlock) infoDicBlock(_parametersDic);
}

bool DayUpdateWebView::shouldStartLoadWithRequest(ui::WebView& /*webView*/, const net::Request& request,
                                                  ui::WebNavigationType /*type*/) {
  // The text may stand anywhere in the address, not just in a parameter name. Returning false
  // below cancels the navigation, so the current page stays.
  if (request.url.find("bookid") == std::string::npos) return true;
  getParametersWithUrl(request.url);
  return false;
}

void DayUpdateWebView::webViewDidFinishLoad(ui::WebView& /*webView*/) {
  auto protector = sharedView();
  setHidden(false);
  endRefreshHeader();
  // The picture leaves the screen but stays in the member, so a later failure can add it again
  // without building it.
  if (_errorImageView) _errorImageView->removeFromSuperview();
  // Runs before _isFinish is set, so a block that reads isFinish() during a load still sees false;
  // the failure path keeps the same order.
  if (webDidFinishBlock) webDidFinishBlock();
  _isFinish = true;
}

void DayUpdateWebView::didFailLoadWithError(ui::WebView& /*webView*/, const std::string& /*error*/) {
  auto protector = sharedView();
  if (webDidFinishBlock) webDidFinishBlock();
  _isFinish = true;
  auto header = scrollView()->refreshHeader();
  // The header's state has to be read before endRefreshHeader() resets it. Otherwise a failed pull
  // would look idle too and would cover the page with the error picture instead of showing the
  // toast alone.
  if (!header || header->state() == ui::RefreshState::idle) loadWithError();
  endRefreshHeader();
  if (auto screen = viewController()) UIViewControllerKP_helper::showMessage(*screen, kLoadFailedToast);
}

void DayUpdateWebView::loadWithError() {
  if (!_errorImageView) {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    _errorImageView = ui::ImageView::create(graphics::Image::named(kErrorPicture));
    _errorImageView->setAccessibilityIdentifier("dayUpdateErrorImage");
    // Leaves 64 free above and 49 below: a screen height of 667 gives a picture 554 high.
    _errorImageView->setFrame({0, 64, screen.width(), screen.height() - 64 - 49});
    _errorImageView->setUserInteractionEnabled(true);
    // The page owns the picture and, through it, this tap handler; a strong capture would form a
    // cycle and keep the page alive.
    std::weak_ptr<ui::View> weakSelf = sharedView();
    _errorImageView->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
      if (auto self = std::static_pointer_cast<DayUpdateWebView>(weakSelf.lock())) self->refreshView();
    }));
    const ui::Rect picture = _errorImageView->frame();
    auto label = ui::Label::create({0, 0, picture.width(), 30});
    label->setCenter({picture.width() / 2, picture.height() * 3 / 4});
    label->setText(kErrorText);
    label->setFont(graphics::Font::systemFont(15));
    label->setTextAlignment(graphics::TextAlignment::center);
    label->setTextColor(graphics::Color::rgb255(120, 120, 120));
    _errorImageView->addSubview(label);
  }
  addSubview(_errorImageView);
}

void DayUpdateWebView::endRefreshHeader() {
  if (auto header = scrollView()->refreshHeader()) header->endRefreshing();
}

std::shared_ptr<ui::ViewController> DayUpdateWebView::viewController() const {
  return UIViewViewController::getVC(*this);
}

void DayUpdateWebView::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  // The start of the drag, from which scrollViewDidScroll() measures the distance.
  _beginY = scrollView.contentOffset().y;
  scrollView.setScrollsToTop(true);
}

void DayUpdateWebView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Narrowed to float to match _previousOffsetY, so that an unchanged offset compares equal.
  const auto y = static_cast<float>(scrollView.contentOffset().y);
  if (y == _previousOffsetY) return;
  auto protector = sharedView();
  // With a drag begun at 100, an offset rising to 139 does nothing, while 140 and each further
  // rise run scrollDownBlock. A drop of at least 1 from the last offset runs scrollUpBlock, with
  // no regard to where the drag began.
  if (y > _previousOffsetY && y - _beginY >= kScrollDownDistance) {
    if (scrollDownBlock) scrollDownBlock();
  } else if (_previousOffsetY - y >= 1) {
    if (scrollUpBlock) scrollUpBlock();
  }
  _previousOffsetY = y;
}
