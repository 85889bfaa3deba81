#include "app/nvDetail/NVDetailFansView.h"

#include "app/Rewards/AwardListModel.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<NVDetailFansView> NVDetailFansView::create(double width, Content content) {
  auto block = std::shared_ptr<NVDetailFansView>(new NVDetailFansView(width, std::move(content)));
  block->build();
  return block;
}

NVDetailFansView::NVDetailFansView(double width, Content content)
    : ui::View(ui::Rect{0, 0, width, 0}), _content(std::move(content)) {}

bool NVDetailFansView::showsBlock(const Content& content) {
  return !content.get_coin.empty() && content.get_coin != "0" &&
         (!content.fansContributionArray.empty() || !content.awardListArray.empty());
}

std::string NVDetailFansView::ageText(std::int64_t, std::int64_t) { return {}; }
std::string NVDetailFansView::nicknameText(const std::string& nickname) { return nickname; }
void NVDetailFansView::build() {}
void NVDetailFansView::addAwardRows() {}
void NVDetailFansView::startAnnouceTimer() {}
void NVDetailFansView::suspendAnnounceTimer() {}
void NVDetailFansView::startAnnouceAnimation() {}
