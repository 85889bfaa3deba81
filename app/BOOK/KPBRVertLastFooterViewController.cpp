/*
 * Makes the last chapter's footer and stacks its header: author row, support bar, switch bar. The
 * base class calls layoutHeaderView from layoutSubViews and then hangs the other parts below the
 * header.
 */
#include "app/BOOK/KPBRVertLastFooterViewController.h"

#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<KPBRVertLastFooterViewController> KPBRVertLastFooterViewController::initWithBook(
    const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
    std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  std::shared_ptr<KPBRVertLastFooterViewController> footer(new KPBRVertLastFooterViewController());
  // Runs before the caller gets the footer, so the view can't load without its book and chapter.
  footer->configure(bookID, chapterID, status, rewardEnable, std::move(delegate));
  return footer;
}

void KPBRVertLastFooterViewController::viewDidLoad() {
  KPBRVertBaseFooterViewController::viewDidLoad();
  // Sent once per loaded view, not each time the footer comes on screen.
  AnalyticsEvents::kp_eventWithEventID(kShownEvent);
}

void KPBRVertLastFooterViewController::layoutHeaderView() {
  auto author = authorView();
  UIViewFrame::setTop(*author, 0);
  auto support = functionView();
  UIViewFrame::setTop(*support, author->frame().maxY() + 28);
  auto bar = swithChapterView();
  UIViewFrame::setTop(*bar, support->frame().maxY() + 16);
  UIViewFrame::setHeight(*headerView(), bar->frame().maxY());
  // Within layoutSubViews this is still the content's previous height; the final one is set there
  // afterwards, and the host is told again.
  UIViewFrame::setHeight(*view(), contentView()->frame().height());
  if (auto host = deleagate()) host->adjustFrame();
}
