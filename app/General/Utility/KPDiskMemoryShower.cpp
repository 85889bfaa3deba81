#include "app/General/Utility/KPDiskMemoryShower.h"

#include "app/General/Utility/DiskMemoryWatcher.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPDiskMemoryShower> KPDiskMemoryShower::initWithFrame(const ui::Rect& frame, bool) {
  std::shared_ptr<KPDiskMemoryShower> shower(new KPDiskMemoryShower(frame));
  shower->createUI();
  return shower;
}

KPDiskMemoryShower::KPDiskMemoryShower(const ui::Rect& frame) : ui::View(frame) {}

void KPDiskMemoryShower::createUI() {}
void KPDiskMemoryShower::refreshWithChapterCount(long, std::int64_t) {}
void KPDiskMemoryShower::refreshWithSize(double) {}
std::string KPDiskMemoryShower::sizeStringWithSize(double bytes) { return DiskMemoryWatcher::sizeString(bytes); }
bool KPDiskMemoryShower::enoughWithSize(double bytes) { return bytes < DiskMemoryWatcher::refresh(); }
void KPDiskMemoryShower::showText(const std::string&, const std::vector<std::string>&) {}
