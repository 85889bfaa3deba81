// The face panel of the first emoticon system: the two face sets as pages of
// animated faces with a delete key on every page, and two set buttons at the
// bottom left. It edits no text: a picked face token, or the delete key, goes
// to its owner through the two blocks, which the owner sets before use.
//
// Made hidden and empty: a page of faces is built when it first shows
// (showPages when the panel shows, then as a set or a page scrolls into
// view), and its faces are decoded off the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class PageControl;
class ScrollView;
}  // namespace ui

class ChatFaceView : public ui::View, public ui::ScrollViewDelegate {
 public:
  static constexpr double kHeight = 253;
  static constexpr double kPagesHeight = 223;

  static std::shared_ptr<ChatFaceView> create();

  std::function<void(const std::string& token)> goToFaceButtonBlock;
  std::function<void()> goToBackButtonBlock;
  void setGoToFaceButtonBlock(std::function<void(const std::string&)> block) { goToFaceButtonBlock = std::move(block); }
  void setGoToBackButtonBlock(std::function<void()> block) { goToBackButtonBlock = std::move(block); }

  const std::shared_ptr<ui::ScrollView>& faceView() const { return _faceView; }
  const std::shared_ptr<ui::ScrollView>& BrimelFaceScrollView() const { return _brimelFaceScrollView; }
  const std::shared_ptr<ui::ScrollView>& LoliFaceScrollView() const { return _loliFaceScrollView; }
  const std::shared_ptr<ui::PageControl>& BrimelPageContrl() const { return _brimelPageContrl; }
  const std::shared_ptr<ui::PageControl>& LoliPageContrl() const { return _loliPageContrl; }
  const std::shared_ptr<ui::Button>& BrimelFaceButton() const { return _brimelFaceButton; }
  const std::shared_ptr<ui::Button>& LoliFaceButton() const { return _loliFaceButton; }

  // Builds the pages of the set on show that are in view, once each; the
  // owner calls it when it shows the panel.
  void showPages();
  // Whether a page of a set (0 or 1) has been built.
  bool isPageBuilt(int type, long page) const;

  // Page counts of the two sets.
  static long brimelPageCount();
  static long loliPageCount();

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  ChatFaceView();

 private:
  struct FaceSet;
  void loadSubViews();
  static const FaceSet& faceSet(int type);
  std::shared_ptr<ui::ScrollView> makeSetPager(const FaceSet& set, double x);
  void showPagesOf(int type);
  void addPage(const FaceSet& set, ui::ScrollView& pager, long page);
  void handleFaceClickAction(ui::Button& button, int type);
  void handleBackClickAction();
  void handleChangeFaceAction(ui::Button& button);
  void pageTurn(ui::PageControl& control, ui::ScrollView& pager);
  void selectSet(int type);

  std::shared_ptr<ui::ScrollView> _faceView;
  std::shared_ptr<ui::ScrollView> _brimelFaceScrollView;
  std::shared_ptr<ui::ScrollView> _loliFaceScrollView;
  std::shared_ptr<ui::PageControl> _brimelPageContrl;
  std::shared_ptr<ui::PageControl> _loliPageContrl;
  std::shared_ptr<ui::Button> _brimelFaceButton;
  std::shared_ptr<ui::Button> _loliFaceButton;
  std::vector<bool> _builtPages[2];
};
