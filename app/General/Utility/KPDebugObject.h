// An object that writes a debug line when it is made and when it goes.
#pragma once

#include <memory>

class KPDebugObject {
 public:
  static std::shared_ptr<KPDebugObject> create();
  virtual ~KPDebugObject();

 protected:
  KPDebugObject();
};
