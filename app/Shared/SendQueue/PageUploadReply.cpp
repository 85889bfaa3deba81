/*
 * Sorts a page reply in two steps, the code first, so "status" is read just for accepted pages.
 */
#include "app/Shared/SendQueue/PageUploadReply.h"

#include "app/XFR/MHXfrReply.h"

PageUploadReply::Outcome PageUploadReply::outcome(const foundation::Value& reply) {
  if (!MHXfrReply::isCodeZero(reply)) return Outcome::refused;
  const bool more = foundation::intValue(foundation::dictValue(reply, "data"), "status") == 1;
  return more ? Outcome::nextPage : Outcome::finished;
}
