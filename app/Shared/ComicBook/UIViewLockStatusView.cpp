/*
 * Chooses and builds the badge view for a chapter's lock status. getViewWithStatus first merges
 * the book-wide limited-free flag into the status, then picks from one of two badge sets by book
 * type: bare icons for paged comics, a grey plate with an icon for vertical ones, and a text label
 * for limited free in both. Nothing is kept between calls except one cached colour.
 */
#include "app/Shared/ComicBook/UIViewLockStatusView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/ComicBook/KPUnlockProtocol.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

constexpr double kVerticalBadgeWidth = 31;
constexpr double kBadgeHeight = 15;

std::shared_ptr<ui::View> lockPicture(const char* name, double width, double height) {
  auto picture = ui::ImageView::create(graphics::Image::named(name));
  picture->setFrame({0, 0, width, height});
  // The picture's name doubles as the accessibility identifier, so renaming a picture also changes
  // what a lookup by identifier finds.
  picture->setAccessibilityIdentifier(name);
  return picture;
}

std::shared_ptr<ui::View> limitedFreeLabel(double width) {
  auto label = ui::Label::create({0, 0, width, kBadgeHeight});
  label->setText("限免");
  label->setBackgroundColor(UIViewLockStatusView::unlockOnLimitedTimeColor());
  label->setTextColor(graphics::Color::whiteColor());
  label->setFont(graphics::Font::systemFont(11));
  label->setTextAlignment(graphics::TextAlignment::center);
  return label;
}

// Subviews are added back to front: the progress bar goes in before the icon, so the icon stays
// visible on top of it. Without a progress value no bar is made.
std::shared_ptr<ui::View> verticalLockBadge(const char* picture, const std::optional<std::string>& progress) {
  auto badge = ui::View::create({0, 0, kVerticalBadgeWidth, kBadgeHeight});
  badge->setBackgroundColor(UIColorUtilitys::changeColorToRGB("b5b5b5", 0.7));
  if (progress) {
    // The percentage becomes a width in points: "50" gives 50 / 100 * 31 = 15.5, half the badge.
    const double width = foundation::doubleValue(foundation::Value(*progress)) / 100.0 * kVerticalBadgeWidth;
    auto bar = ui::View::create({0, 0, width, kBadgeHeight});
    bar->setAccessibilityIdentifier("lockProgressBar");
    bar->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
    badge->addSubview(bar);
  }
  auto icon = lockPicture(picture, 13, 11);
  // Replaces the frame at the origin that lockPicture set. With 9 points on either side of 13 and
  // 2 above and below 11, the icon sits centred in the 31 by 15 badge.
  icon->setFrame({9, 2, 13, 11});
  badge->addSubview(icon);
  return badge;
}

}  // namespace

const graphics::Color& UIViewLockStatusView::unlockOnLimitedTimeColor() {
  static const graphics::Color color = UIColorUtilitys::changeColorToRGB("43a682");
  return color;
}

std::shared_ptr<ui::View> UIViewLockStatusView::getViewWithStatus(unsigned status, const std::string& bookType,
                                                                  bool isBookLimitFree,
                                                                  const std::optional<std::string>& unlock_schedule) {
  // A free chapter stays free, and so without a badge, even in a limited-free book; locked,
  // unlocked and downloaded all turn into limited free.
  const unsigned effective = status != KPChapterLockStatusFree && isBookLimitFree ? KPChapterLockStatusLimitedFree
                                                                                  : status;
  // The type is compared as a number after conversion, not as the text "0".
  const bool paged = foundation::intValue(foundation::Value(bookType)) == 0;
  if (paged) {
    switch (effective) {
      case KPChapterLockStatusLocked:
        return lockPicture("icon_unlock_status_lock", 14, 13);
      case KPChapterLockStatusLimitedFree:
        return limitedFreeLabel(32);
      case KPChapterLockStatusUnlocked:
        return lockPicture("icon_unlock_status_unlock", 14, 13);
      case KPChapterLockStatusDownloaded:
        return lockPicture("icon_download_status_gray", 14, 13);
      default:
        return nullptr;
    }
  }
  switch (effective) {
    case KPChapterLockStatusLocked:
      return verticalLockBadge("icon_unlock_status_TM_lock_06", unlock_schedule);
    case KPChapterLockStatusLimitedFree:
      return limitedFreeLabel(kVerticalBadgeWidth);
    case KPChapterLockStatusUnlocked:
      // An unlocked chapter gets no progress bar, even when the caller passes an unlock_schedule.
      return verticalLockBadge("icon_unlock_status_TM_unlock_06", std::nullopt);
    // Free, downloaded and unknown statuses end here. Downloaded has an icon for paged comics
    // only.
    default:
      return nullptr;
  }
}
