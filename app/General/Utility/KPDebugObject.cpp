/*
 * Logs from the constructor and the destructor; create() calls new itself because make_shared
 * cannot reach the protected constructor.
 */
#include "app/General/Utility/KPDebugObject.h"

#include "platform/foundation/DebugLog.h"

std::shared_ptr<KPDebugObject> KPDebugObject::create() { return std::shared_ptr<KPDebugObject>(new KPDebugObject()); }

KPDebugObject::KPDebugObject() { foundation::debugLog("KPDebugObject 创建"); }

KPDebugObject::~KPDebugObject() { foundation::debugLog("KPDebugObject 销毁"); }
