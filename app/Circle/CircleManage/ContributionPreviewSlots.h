// Which contributors the rank detail's preview strip shows, in which
// avatar slot, with which border, and which slot is the user's own ("我").
// Wide screens show seven slots, screens of 320 points five; on screens
// narrower than 330 points the last slot shows the user's own entry when the
// user is placed below it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ContributionPreviewSlots {
 public:
  struct Slot {
    std::size_t entry = 0;             // index into the contributors
    std::optional<std::string> border;  // hex colour of a 2-point border
    bool isMine = false;               // carries "我"
  };

  static constexpr const char* kMineColor = "ffc107";

  // The slot of the user's place (from 1), capped to the last slot the
  // screen width shows; nullopt for a place below 1.
  static std::optional<std::size_t> mySlotForPlace(long place, double screenWidth);
  // The slots for count contributors; mySlot and realRank as the preview
  // reply set them.
  static std::vector<Slot> slots(std::size_t count, double screenWidth, std::optional<std::size_t> mySlot,
                                 long realRank);
};
