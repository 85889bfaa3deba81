#include "app/General/Views/LoadMoreRetry.h"

#include "platform/ui/RefreshFooter.h"

void LoadMoreRetry::offer(const std::shared_ptr<ui::RefreshFooter>& footer) {
  if (!footer) return;
  footer->setTitle(kFailedText, ui::RefreshState::idle);
  footer->resetNoMoreData();
  footer->endRefreshing();
}

void LoadMoreRetry::clear(const std::shared_ptr<ui::RefreshFooter>& footer) {
  if (footer && isOffered(footer)) footer->setTitle(kIdleText, ui::RefreshState::idle);
}

bool LoadMoreRetry::isOffered(const std::shared_ptr<ui::RefreshFooter>& footer) {
  return footer && footer->title(ui::RefreshState::idle) == kFailedText;
}
