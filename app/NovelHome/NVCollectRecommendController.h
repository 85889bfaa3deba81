// The novel picks shown in place of an empty novel bookcase. Until the novel
// home area provides its list, this screen shows the empty-list picture and
// caption; the bookcase tab creates it, lays its view over the novel page and
// calls viewWillAppear each time it shows it.
#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

class NVCollectRecommendController : public ui::ViewController {
 public:
  static std::shared_ptr<NVCollectRecommendController> create();

  void setScrollViewToTop(bool scrollsToTop) { _scrollViewToTop = scrollsToTop; }
  bool scrollViewToTop() const { return _scrollViewToTop; }

  void viewDidLoad() override;

 protected:
  NVCollectRecommendController() = default;

 private:
  bool _scrollViewToTop = false;
};
