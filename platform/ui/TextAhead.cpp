/*
 * Collects the labels that change during one turn of the main loop into a batch, then reads their
 * texts on the main thread and lays them out on the global queue. Views are held weakly, so a
 * noted label can still go away; the text handed to the background is moved into the task, which
 * touches no view.
 */
#include "platform/ui/TextAhead.h"

#include <atomic>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/BackingStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WorkUnderWay.h"

namespace ui {

namespace {

std::atomic<bool> textAheadEnabled{true};

// Each batch from its noting until its text is laid out (or dropped).
WorkUnderWay& batchesUnderWay() {
  static WorkUnderWay* batches = new WorkUnderWay;  // for the whole run
  return *batches;
}

}  // namespace

struct TextAhead::Batch {
  std::vector<std::weak_ptr<const View>> labels;
  std::unordered_set<const View*> noted;
  std::shared_ptr<const void> pending = batchesUnderWay().start();
};

// Weak, so the queued main-loop task is the batch's owner: once that task is gone, lock gives null
// and the next schedule starts a new batch.
std::weak_ptr<TextAhead::Batch>& TextAhead::openBatch() {
  static std::weak_ptr<Batch> batch;
  return batch;
}

void TextAhead::setEnabled(bool enabled) { textAheadEnabled = enabled; }

bool TextAhead::isEnabled() { return textAheadEnabled; }

bool TextAhead::isIdle() { return batchesUnderWay().isIdle(); }

void TextAhead::schedule(const Label& label) {
  if (!isEnabled() || !label.window()) return;
  std::shared_ptr<const View> view = label.sharedView();
  if (!view) return;
  std::shared_ptr<Batch> batch = openBatch().lock();
  if (!batch) {
    batch = std::make_shared<Batch>();
    openBatch() = batch;
    foundation::dispatch::main().async([batch] { layOut(*batch); });
  }
  // A label changed several times in one turn is listed once, and its text is read later, in
  // layOut, so the last change counts.
  if (batch->noted.insert(view.get()).second) batch->labels.push_back(view);
  label.layer()->backingStore()->noteMadeAhead(batch->pending);
}

void TextAhead::layOut(const Batch& batch) {
  // Closes the batch before reading it: a label scheduled from here on opens a new one.
  if (openBatch().lock().get() == &batch) openBatch().reset();
  std::vector<Label::TextToLayOut> texts;
  for (const auto& weak : batch.labels) {
    const auto view = weak.lock();
    if (!view || view->isHidden() || !view->window()) continue;
    const auto& label = static_cast<const Label&>(*view);
    if (auto text = label.textToLayOut()) texts.push_back(std::move(*text));
  }
  if (texts.empty()) return;
  // The batch counts as pending until this work is done or dropped.
  foundation::dispatch::global().async([texts = std::move(texts), pending = batch.pending] {
    for (const Label::TextToLayOut& text : texts) (void)graphics::TextLayout::create(text.text, text.width, text.rows);
  });
}

}  // namespace ui
