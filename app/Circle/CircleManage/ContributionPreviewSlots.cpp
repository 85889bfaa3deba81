/*
 * Works out the preview strip as plain data, without touching a view: one function turns a place
 * into a slot, the other lists the slots with their entries and borders.
 */
#include "app/Circle/CircleManage/ContributionPreviewSlots.h"

#include <algorithm>

namespace {

const char* const kContributionPodiumBorders[] = {"faf21b", "c9c9c9", "e9803a"};

}  // namespace

std::optional<std::size_t> ContributionPreviewSlots::mySlotForPlace(long place, double screenWidth) {
  if (place < 1) return std::nullopt;
  std::size_t slot = static_cast<std::size_t>(place - 1);
  // Place 9 is slot 8 before the cap: a width of 375 brings it to 6, a width of 320 to 4.
  if (screenWidth > 330) slot = std::min<std::size_t>(slot, 6);
  if (screenWidth < 330) slot = std::min<std::size_t>(slot, 4);
  return slot;
}

std::vector<ContributionPreviewSlots::Slot> ContributionPreviewSlots::slots(std::size_t count, double screenWidth,
                                                                            std::optional<std::size_t> mySlot,
                                                                            long realRank) {
  const std::size_t shown = std::min<std::size_t>(count, screenWidth > 320 ? 7 : 5);
  std::vector<Slot> result;
  for (std::size_t index = 0; index < shown; ++index) {
    Slot slot;
    slot.entry = index;
    if (index < 3) slot.border = kContributionPodiumBorders[index];
    // The narrow strip's last slot shows the user when placed below it; an
    // entry that is not in the list leaves the slot's own.
    if (screenWidth < 330 && index == 4 && mySlot == 4u) {
      if (realRank == 6 && count > 5) slot.entry = 5;
      // With 10 contributors and rank 9, slot 4 shows entry 9, the last one. Slot 4 exists only
      // when count is at least 5, so count - 1 cannot wrap.
      if (realRank >= 7) slot.entry = count - 1;
    }
    // Comes after the podium border, so the user's colour replaces it in the first three slots. A
    // nullopt mySlot matches no index.
    if (mySlot == index) {
      slot.border = kMineColor;
      slot.isMine = true;
    }
    result.push_back(slot);
  }
  return result;
}
