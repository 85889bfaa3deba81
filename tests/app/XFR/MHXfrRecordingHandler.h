// A request handler that records the requests handed to it instead of
// sending them, so a test can read the URL, type and parameters of a facade
// call and answer it by calling its blocks.
//
//   auto handler = MHXfrRecordingHandler::install();
//   MHXfrNetworkAPI::getBookInfoByBookID("12", "5", "0", "0", url, onReply, onError, false);
//   EXPECT_EQ(handler->last().params["id"], "12");
//   handler->last().reply({{"code", 0}});
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/Value.h"
#include "platform/net/NetError.h"

class MHXfrRecordingHandler : public MHXfrNetworkHandler {
 public:
  struct Call {
    std::string url;
    int networkType = 0;
    foundation::Value params;
    const void* delegate = nullptr;
    bool showHUD = false;
    bool upload = false;
    MHXfrImageDictionary images;
    MHXfrProgressBlock progressBlock;
    MHXfrSuccessBlock successBlock;
    std::optional<MHXfrFailureBlock> failureBlock;

    // Answers as the handler would: the success block with the reply.
    void reply(foundation::Value envelope) const {
      if (successBlock) successBlock(envelope);
    }
    void fail(const net::NetError& error) const {
      if (failureBlock) (*failureBlock)(error);
    }
  };

  // A recording handler as the shared one; sharedInstance() gives it until
  // the test installs another or resets it.
  static std::shared_ptr<MHXfrRecordingHandler> install() {
    auto handler = std::shared_ptr<MHXfrRecordingHandler>(new MHXfrRecordingHandler());
    MHXfrNetworkHandler::setSharedInstanceForTesting(handler);
    return handler;
  }

  std::uint64_t conURL(const std::string& url, int networkType, const foundation::Value& params,
                       const void* delegate, bool showHUD, MHXfrSuccessBlock successBlock,
                       MHXfrFailureBlock failureBlock) override {
    Call call;
    call.url = url;
    call.networkType = networkType;
    call.params = params;
    call.delegate = delegate;
    call.showHUD = showHUD;
    call.successBlock = std::move(successBlock);
    call.failureBlock = std::move(failureBlock);
    calls.push_back(std::move(call));
    return hashOf(delegate);
  }

  std::uint64_t conURL(const std::string& url, int networkType, const foundation::Value& params,
                       MHXfrImageDictionary images, const void* delegate, bool showHUD,
                       MHXfrProgressBlock progressBlock, MHXfrSuccessBlock successBlock,
                       MHXfrFailureBlock failureBlock) override {
    conURL(url, networkType, params, delegate, showHUD, std::move(successBlock), std::move(failureBlock));
    calls.back().upload = true;
    calls.back().images = std::move(images);
    calls.back().progressBlock = std::move(progressBlock);
    return hashOf(delegate);
  }

  // The last request; an empty Call (no URL) when there was none.
  const Call& last() const {
    static const Call kNone;
    return calls.empty() ? kNone : calls.back();
  }

  std::vector<Call> calls;

 protected:
  MHXfrRecordingHandler() = default;
};
