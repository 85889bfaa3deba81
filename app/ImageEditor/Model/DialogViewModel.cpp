/*
 * Writes a speech bubble to a keyed archive and reads it back; both methods must use the same keys
 * and types, or stored drafts lose the field.
 */
#include "app/ImageEditor/Model/DialogViewModel.h"

// Sizes and angles are stored as 32-bit floats, as drafts always were.
void DialogViewModel::encodeWithCoder(foundation::ArchiveWriter& coder) const {
  coder.encodeInteger("dialogViewIndex", index);
  coder.encodeString("dialogViewText", text);
  coder.encodeFloat("dialogViewFontSize", static_cast<float>(fontSize));
  coder.encodeFloat("dialogViewScale", static_cast<float>(scale));
  coder.encodeFloat("dialogViewLabelArg", static_cast<float>(arg));
  coder.encodePoint("dialogViewCenter", center);
}

void DialogViewModel::initWithCoder(const foundation::ArchiveReader& coder) {
  index = coder.decodeInteger("dialogViewIndex");
  text = coder.decodeString("dialogViewText");
  // The value widens from float to double, so 0.1 returns as about 0.1000000015; don't compare it
  // exactly.
  fontSize = coder.decodeFloat("dialogViewFontSize");
  scale = coder.decodeFloat("dialogViewScale");
  arg = coder.decodeFloat("dialogViewLabelArg");
  center = coder.decodePoint("dialogViewCenter");
}
