#include "app/General/Views/RefreshFooterRetry.h"

#include "platform/ui/RefreshFooter.h"

std::string RefreshFooterRetry::failureTitle(const std::string& serverMessage) {
  return (serverMessage.empty() ? std::string(kFailedText) : serverMessage) + kRetryText;
}

void RefreshFooterRetry::showFailure(ui::RefreshFooter& footer, const std::string& serverMessage) {
  footer.setTitle(failureTitle(serverMessage), ui::RefreshState::idle);
  footer.setFooterHidden(false);
  footer.resetNoMoreData();
  footer.endRefreshing();
}

void RefreshFooterRetry::clearFailure(ui::RefreshFooter& footer, const std::string& idleTitle) {
  footer.setTitle(idleTitle, ui::RefreshState::idle);
}

bool RefreshFooterRetry::isShowingFailure(const ui::RefreshFooter& footer) {
  return footer.title(ui::RefreshState::idle).ends_with(kRetryText);
}

void RefreshFooterRetry::clearShownFailure(ui::RefreshFooter& footer) {
  if (isShowingFailure(footer)) clearFailure(footer);
}
