/*
 * Moves one callback into the table's header and the other into its footer, so a single call wires
 * both ends of the list.
 */
#include "app/Comments/KPComments/CommentListRefreshControls.h"

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

void CommentListRefreshControls::add(ui::TableView& table, std::function<void()> latest,
                                     std::function<void()> more) {
  table.setRefreshHeader(ui::RefreshHeader::create(std::move(latest)));
  table.setRefreshFooter(ui::RefreshFooter::create(std::move(more)));
  table.setBounces(true);
}
