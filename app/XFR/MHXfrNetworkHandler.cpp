/*
 * Turns each facade call into a network item and keeps the book of live items that decides when
 * the HUD shows and hides. The conURL and downloadURL methods build an item and return its
 * delegate hash, while addItem and removeItem are the only places that change the list and the HUD
 * count. Both must stay in step, since a missed removal would leave the HUD count above zero.
 */
#include "app/XFR/MHXfrNetworkHandler.h"

#include <algorithm>

#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrLogMask.h"
#include "app/XFR/MHXfrNetworkItem.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// A function-local static is built on first call, so the slot is ready even if another static
// initialiser asks for it.
std::shared_ptr<MHXfrNetworkHandler>& sharedSlot() {
  static std::shared_ptr<MHXfrNetworkHandler> shared;
  return shared;
}

}  // namespace

std::shared_ptr<MHXfrNetworkHandler> MHXfrNetworkHandler::sharedInstance() {
  auto& shared = sharedSlot();
  if (!shared) shared = create();
  return shared;
}

void MHXfrNetworkHandler::setSharedInstanceForTesting(std::shared_ptr<MHXfrNetworkHandler> handler) {
  sharedSlot() = std::move(handler);
}

std::shared_ptr<MHXfrNetworkHandler> MHXfrNetworkHandler::create() {
  return std::shared_ptr<MHXfrNetworkHandler>(new MHXfrNetworkHandler());
}

MHXfrNetworkHandler::MHXfrNetworkHandler() : _httpEngine(KPHTTPEngine::create()) {}

MHXfrNetworkHandler::~MHXfrNetworkHandler() = default;

// The hash is the delegate's address, so it identifies the object only while that object lives; a
// later object at the same address gets the same number.
std::uint64_t MHXfrNetworkHandler::hashOf(const void* delegate) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(delegate));
}

std::uint64_t MHXfrNetworkHandler::conURL(const std::string& url, int networkType, const Value& params,
                                          const void* delegate, bool showHUD, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock) {
  auto item = MHXfrNetworkItem::initWithtype(networkType, url, params, delegate, hashOf(delegate), showHUD,
                                             std::move(successBlock), std::move(failureBlock));
  return item->hashValue();
}

std::uint64_t MHXfrNetworkHandler::conURL(const std::string& url, int networkType, const Value& params,
                                          MHXfrImageDictionary images, const void* delegate, bool showHUD,
                                          MHXfrProgressBlock progressBlock, MHXfrSuccessBlock successBlock,
                                          MHXfrFailureBlock failureBlock) {
  foundation::DebugLog::write(__FILE__, __LINE__, "网络请求接口url:" + MHXfrLogMask::url(url));
  auto item = MHXfrNetworkItem::initUploadWithtype(networkType, url, params, std::move(images), delegate,
                                                   hashOf(delegate), showHUD, std::move(progressBlock),
                                                   std::move(successBlock), std::move(failureBlock));
  return item->hashValue();
}

std::uint64_t MHXfrNetworkHandler::downloadURL(const std::string& url, const void* delegate, StartBlock startBlock,
                                               MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock) {
  foundation::DebugLog::write(__FILE__, __LINE__, "网络下载url:" + MHXfrLogMask::url(url));
  auto item = MHXfrNetworkItem::initDownloadWithtype(2, url, delegate, hashOf(delegate), std::move(startBlock),
                                                     std::move(successBlock), std::move(failureBlock));
  return item->hashValue();
}

// With two HUD items, the count goes 0, 1, 2 and only the first step posts. The post comes before
// push_back, so an observer does not yet find the new item in networkItems().
void MHXfrNetworkHandler::addItem(const std::shared_ptr<MHXfrNetworkItem>& item) {
  if (item->showHUD()) {
    const std::uint64_t before = _showHUDReqCount++;
    if (before == 0) foundation::NotificationCenter::defaultCenter().post(kShowHUDNotification);
  }
  _networkItems.push_back(item);
}

// Matches by address and returns early for an item that is not registered, which keeps a second
// removal from lowering the count again. The list and the count are updated before the hide
// notification, so observers see the state without the item.
void MHXfrNetworkHandler::removeItem(const MHXfrNetworkItem& item) {
  auto found = std::find_if(_networkItems.begin(), _networkItems.end(),
                            [&](const std::shared_ptr<MHXfrNetworkItem>& registered) {
                              return registered.get() == &item;
                            });
  if (found == _networkItems.end()) return;
  const std::shared_ptr<MHXfrNetworkItem> removed = *found;  // alive until the notification went out
  _networkItems.erase(found);
  if (removed->showHUD() && _showHUDReqCount > 0) {
    const std::uint64_t before = _showHUDReqCount--;
    if (before == 1) foundation::NotificationCenter::defaultCenter().post(kHideHUDNotification);
  }
}

// Matches are gathered first because removeItem erases from _networkItems, which would invalidate
// a loop running over it. The copies also keep the items alive meanwhile. A null delegate matches
// the items that were made without one.
bool MHXfrNetworkHandler::cancelForDelegate(const void* delegate) {
  const std::uint64_t hash = hashOf(delegate);
  std::vector<std::shared_ptr<MHXfrNetworkItem>> matching;
  for (const auto& item : _networkItems) {
    if (item->hashValue() == hash) matching.push_back(item);
  }
  for (const auto& item : matching) removeItem(*item);
  return !matching.empty();
}

// Touches neither _networkItems nor the HUD count directly; those change only through addItem and
// removeItem.
void MHXfrNetworkHandler::cancelRequest() { _httpEngine->cancelAllOperations(); }
