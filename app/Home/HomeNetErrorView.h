// The network-error picture of the comic home's pages and lists: it covers
// its host with the picture "no_net_small_new.png" and the words
// "您的网络不给力啊亲,请点击重新加载"; a tap runs the reload block. A host
// shows at most one.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"

class HomeNetErrorView : public ui::ImageView {
 public:
  static constexpr long kTag = 9001;
  static constexpr const char* kText = "您的网络不给力啊亲,请点击重新加载";

  // Replaces the host's earlier picture with a new one over its bounds.
  static std::shared_ptr<HomeNetErrorView> showOnView(const std::shared_ptr<ui::View>& host,
                                                      std::function<void()> reload);
  static void removeFromView(const std::shared_ptr<ui::View>& host);

 protected:
  explicit HomeNetErrorView(const ui::Rect& frame) : ui::ImageView(frame) {}

 private:
  std::function<void()> _reload;
};
