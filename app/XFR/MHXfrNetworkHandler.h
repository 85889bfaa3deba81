// The one handler of every facade request: owns the engine, keeps the live
// request items in registration order and counts those that show the HUD.
//
// "mh_xfr_show_hud" is posted when the count goes from 0 to 1 and
// "mh_xfr_hide_hud" when it goes from 1 to 0. An item is unregistered at most
// once, so the count never drops twice for one request. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/XFR/MHXfrBlocks.h"
#include "platform/foundation/Value.h"

class KPHTTPEngine;
class MHXfrNetworkItem;

class MHXfrNetworkHandler : public std::enable_shared_from_this<MHXfrNetworkHandler> {
 public:
  using Value = foundation::Value;
  using StartBlock = std::function<void()>;

  static constexpr const char* kShowHUDNotification = "mh_xfr_show_hud";
  static constexpr const char* kHideHUDNotification = "mh_xfr_hide_hud";

  // Made on first use and kept for the life of the process.
  static std::shared_ptr<MHXfrNetworkHandler> sharedInstance();
  // Replaces the shared handler (a recording one in tests); nullptr makes
  // the next sharedInstance() a fresh one.
  static void setSharedInstanceForTesting(std::shared_ptr<MHXfrNetworkHandler> handler);
  static std::shared_ptr<MHXfrNetworkHandler> create();
  virtual ~MHXfrNetworkHandler();

  const std::vector<std::shared_ptr<MHXfrNetworkItem>>& networkItems() const { return _networkItems; }
  const std::shared_ptr<KPHTTPEngine>& httpEngine() const { return _httpEngine; }
  std::uint64_t showHUDReqCount() const { return _showHUDReqCount; }

  // GET (1) or multipart POST (2) of the parameters; the reply reaches one of
  // the blocks. Returns the delegate's hash, 0 without a delegate.
  virtual std::uint64_t conURL(const std::string& url, int networkType, const Value& params, const void* delegate,
                               bool showHUD, MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock);
  // The picture upload: a multipart POST with one "userhead" part per picture.
  virtual std::uint64_t conURL(const std::string& url, int networkType, const Value& params,
                               MHXfrImageDictionary images, const void* delegate, bool showHUD,
                               MHXfrProgressBlock progressBlock, MHXfrSuccessBlock successBlock,
                               MHXfrFailureBlock failureBlock);
  // Makes an item that is neither registered nor started; no block is called.
  std::uint64_t downloadURL(const std::string& url, const void* delegate, StartBlock startBlock,
                            MHXfrSuccessBlock successBlock, MHXfrFailureBlock failureBlock);

  // Called by items only.
  void addItem(const std::shared_ptr<MHXfrNetworkItem>& item);
  void removeItem(const MHXfrNetworkItem& item);

  // Forgets the items of that delegate without stopping their transfers
  // (their blocks still run); true when it forgot one.
  bool cancelForDelegate(const void* delegate);
  // Drops the engine's callbacks that wait to be delivered.
  void cancelRequest();

  static std::uint64_t hashOf(const void* delegate);

 protected:
  MHXfrNetworkHandler();

 private:
  std::vector<std::shared_ptr<MHXfrNetworkItem>> _networkItems;
  std::shared_ptr<KPHTTPEngine> _httpEngine;
  std::uint64_t _showHUDReqCount = 0;
};
