// A base for views that build their subviews once and refresh parts of
// themselves when one of their own properties changes.
//
//   class CommentBar : public BaseView {
//    public:
//     void setCount(int count) { _count = count; didChangeValueForKey("count"); }
//    protected:
//     void loadSubViews() override { ... }
//     std::vector<std::string> observableKeypaths() const override { return {"count"}; }
//     void updateUIForKeypath(const std::string& keyPath) override { ... }
//   };
//   auto bar = BaseView::getInstance<CommentBar>();
//
// Setters report their change with didChangeValueForKey; while the view
// observes that key path, updateUIForKeypath runs on the main thread (at once
// when the change came on it, else on a later turn of the main loop).
// Clean-up belongs in the subclass's destructor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class BaseView : public ui::View {
 public:
  // A new T made with its default constructor, its subviews loaded.
  template <class T>
  static std::shared_ptr<T> getInstance() {
    std::shared_ptr<T> view(new T());
    view->loadBaseViewSubviews();
    return view;
  }

  ~BaseView() override;

  bool initBaseViewCompletion() const { return _initBaseViewCompletion; }

  // Registers the observation (once), then loadSubViews.
  void loadBaseViewSubviews();
  void registerForKVO();
  void unregisterFromKVO();
  bool isObserving(const std::string& keyPath) const;
  void observeValueForKeyPath(const std::string& keyPath);

 protected:
  BaseView() = default;

  virtual void loadSubViews() {}
  // The key paths of this view's own properties to observe; none by default.
  virtual std::vector<std::string> observableKeypaths() const { return {}; }
  virtual void updateUIForKeypath(const std::string& /*keyPath*/) {}

  // Called by setters after a property changed.
  void didChangeValueForKey(const std::string& keyPath);

 private:
  bool _initBaseViewCompletion = false;
  std::vector<std::string> _observedKeyPaths;
};
