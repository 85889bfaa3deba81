// The base of the one-time guide overlays: a picture laid over a screen the
// first time the user meets a feature. Once dismissed, its key is remembered
// in the user defaults and the overlay is never made again. While shown it
// carries the tag 500; a host holds at most one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class BaseCoverView : public ui::View {
 public:
  static constexpr long kShownTag = 500;

  // nullptr on a system older than 8.0.
  static std::shared_ptr<BaseCoverView> create();

  // Lays the overlay on its host (fatherView, else the key window), replacing
  // an overlay shown there before.
  void show();
  // Marks the key as shown and takes the overlay away, then calls onExit.
  void exit();
  // Called once the user has dismissed the overlay for good.
  std::function<void()> onExit;

  const std::string& key() const { return _key; }
  void setKey(std::string key) { _key = std::move(key); }
  std::shared_ptr<ui::View> fatherView() const { return _fatherView.lock(); }
  void setFatherView(const std::shared_ptr<ui::View>& view) { _fatherView = view; }

  // Whether the running system is 8.0 or later (version texts compared as numbers).
  static bool systemSupportsOverlays();

 protected:
  explicit BaseCoverView(const ui::Rect& frame);
  std::shared_ptr<ui::View> host() const;

 private:
  std::string _key;
  std::weak_ptr<ui::View> _fatherView;
};
