#include "tools/devserver/areas/Areas.h"

#include "tools/devserver/areas/AccountRequests.h"

namespace devserver {

void registerAllAreas(RequestRouter& router) {
  registerStartupRequests(router);
  registerAccountRequests(router);
  registerComicHomeRequests(router);
  registerChapterRequests(router);
  registerPayRequests(router);
  registerImageServer(router);
  registerUploadServer(router);
  registerStoreLookup(router);
}

}  // namespace devserver
