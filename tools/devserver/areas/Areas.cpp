#include "tools/devserver/areas/Areas.h"

#include "tools/devserver/areas/AccountRequests.h"
#include "tools/devserver/areas/ProfileRequests.h"

namespace devserver {

void registerAllAreas(RequestRouter& router) {
  registerStartupRequests(router);
  registerAccountRequests(router);
  registerComicHomeRequests(router);
  registerComicDetailRequests(router);
  registerChapterRequests(router);
  registerPayRequests(router);
  registerWalletRequests(router);
  registerImageServer(router);
  registerUploadServer(router);
  registerStoreLookup(router);
  registerReaderVisitRequests(router);
  registerBarrageRequests(router);
  registerFooterRequests(router);
  registerDownloadRequests(router);
  registerCollectionRequests(router);
  registerNovelHomeRequests(router);
  registerNovelListRequests(router);
  registerNovelReaderRequests(router);
  registerNovelDetailRequests(router);
  registerNovelCommentRequests(router);
  registerPictureCommentRequests(router);
  registerCommentRequests(router);
  registerWorkDetailRequests(router);
  registerMessageRequests(router);
  registerRankingRequests(router);
  registerPlazaRequests(router);
  registerCircleCommentRequests(router);
  // After the plaza: following a user answers the concern requests both send.
  registerProfileRequests(router);
}

}  // namespace devserver
