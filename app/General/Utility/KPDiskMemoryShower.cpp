/*
 * Shows the free disk space in one centred label, alone or beside the size of chapters or the
 * space used. Each refresh asks DiskMemoryWatcher for the free bytes, records whether the given
 * size fits, and passes the sentence with its numbers to showText, which restyles and refits the
 * label that createUI made.
 */
#include "app/General/Utility/KPDiskMemoryShower.h"

#include <cstdio>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Utility/DiskMemoryWatcher.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kDiskShowerFontSize = 12;

}  // namespace

std::shared_ptr<KPDiskMemoryShower> KPDiskMemoryShower::initWithFrame(const ui::Rect& frame, bool lineViewHidden) {
  std::shared_ptr<KPDiskMemoryShower> shower(new KPDiskMemoryShower(frame));
  shower->createUI();
  if (!lineViewHidden) shower->addSubview(UIViewLineView::createLineViewWithXYWidth(0, 0, frame.width()));
  return shower;
}

KPDiskMemoryShower::KPDiskMemoryShower(const ui::Rect& frame) : ui::View(frame) {}

void KPDiskMemoryShower::createUI() {
  auto label = ui::Label::create();
  label->setAccessibilityIdentifier("diskMemoryLabel");
  addSubview(label);
  // The view tree owns the label and this is only a weak reference, so users of label() check it
  // for null first.
  _label = label;
  const std::string free = DiskMemoryWatcher::getFreeSizeString();
  showText("剩余空间" + free, {free});
}

void KPDiskMemoryShower::showText(const std::string& text, const std::vector<std::string>& emphasised) {
  auto label = this->label();
  if (!label) return;
  graphics::TextAttributes plain;
  plain.font = graphics::Font::systemFont(kDiskShowerFontSize);
  plain.foregroundColor = UIColorUtilitys::changeColorToRGB("666666");
  graphics::AttributedString attributed(text, plain);
  graphics::TextAttributes strong;
  strong.font = graphics::Font::boldSystemFont(kDiskShowerFontSize);
  strong.foregroundColor = UIColorUtilitys::changeColorToRGB("ffc107");
  for (const auto& number : emphasised) {
    // The first place the number occurs gets the emphasis.
    const std::size_t byte = text.find(number);
    // find() reports an empty string at position 0, so an empty number needs its own test.
    if (number.empty() || byte == std::string::npos) continue;
    // find() counts UTF-8 bytes while attribute ranges count UTF-16 units: after "剩余空间" the number
    // begins at byte 12 but at unit 4.
    const std::size_t start = foundation::text::utf16Length(text.substr(0, byte));
    attributed.setAttributes({start, foundation::text::utf16Length(number)}, strong);
  }
  label->setAttributedText(attributed);
  // One line at its natural width: the old width must not cut a longer line.
  label->setFrame({label->frame().origin, label->sizeThatFits({0, 0})});
  // Centring comes after the resize, since setFrame kept the old origin for a label of a new size.
  label->setCenter({bounds().width() / 2, bounds().height() / 2});
}

void KPDiskMemoryShower::refreshWithChapterCount(long count, std::int64_t size) {
  // One reading serves both the text and _enough, so the two cannot disagree.
  const double freeBytes = DiskMemoryWatcher::refresh();
  const std::string free = DiskMemoryWatcher::sizeString(freeBytes);
  // The comparison is strict: a size equal to the free space does not count as fitting.
  _enough = static_cast<double>(size) < freeBytes;
  if (count > 0) {
    const std::string sizeText = sizeStringWithSize(static_cast<double>(size));
    showText(std::to_string(count) + "个章节共" + sizeText + "  剩余空间" + free, {free, sizeText});
  } else {
    showText("剩余空间" + free, {free});
  }
}

void KPDiskMemoryShower::refreshWithSize(double size) {
  const double freeBytes = DiskMemoryWatcher::refresh();
  const std::string free = DiskMemoryWatcher::sizeString(freeBytes);
  _enough = size < freeBytes;
  const std::string used = size == 0 ? "0M" : sizeStringWithSize(size);
  showText("已用空间" + used + "  剩余空间" + free, {used, free});
  if (auto label = this->label()) label->setNeedsLayout();
  setNeedsLayout();
  setNeedsDisplay();
}

std::string KPDiskMemoryShower::sizeStringWithSize(double bytes) { return DiskMemoryWatcher::sizeString(bytes); }

// Takes a fresh reading and leaves the _enough of any bar as it is.
bool KPDiskMemoryShower::enoughWithSize(double bytes) { return bytes < DiskMemoryWatcher::refresh(); }
