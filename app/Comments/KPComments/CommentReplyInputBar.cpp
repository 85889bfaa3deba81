/*
 * Keeps one input bar for a thread screen through a weak reference, so show() makes a new bar when
 * the old one is gone, and hide() and the destructor then do nothing.
 */
#include "app/Comments/KPComments/CommentReplyInputBar.h"

#include <utility>

#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/KPComments/CommentInputBarHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

CommentReplyInputBar::~CommentReplyInputBar() {
  if (auto bar = _bar.lock()) bar->removeFromSuperview();
}

void CommentReplyInputBar::show(ui::ViewController& screen, const std::string& prompt,
                                std::function<void(const std::string&)> send) {
  auto bar = _bar.lock();
  if (!bar) {
    const ui::Rect bounds = ui::Screen::mainScreen().bounds();
    bar = BaseView::getInstance<CommentPlugInTabBarView>();
    bar->setFrame({0, bounds.height() - kHeight, bounds.width(), kHeight});
    if (!prompt.empty()) bar->SetPlaceHolderText(prompt);
    bar->setGoToCommentButtonBlock(std::move(send));
    _bar = bar;
    CommentInputBarHost::hostView(screen)->addSubview(bar);
  }
  // For a bar that already existed this is the only step: the prompt and send passed in are not
  // used.
  bar->setHidden(false);
}

void CommentReplyInputBar::hide() {
  if (auto bar = _bar.lock()) {
    bar->setHidden(true);
    bar->plugInTextField()->resignFirstResponder();
  }
}
