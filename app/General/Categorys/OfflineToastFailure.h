// A request's failure answered as most screens answer a lost network: the
// offline toast on the screen, while the screen lives.
#pragma once

#include "app/XFR/MHXfrFailureBlock.h"
#include "platform/ui/Forward.h"

class OfflineToastFailure {
 public:
  static MHXfrFailureBlock on(ui::ViewController& screen);
};
