#include "tools/devserver/areas/Areas.h"

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/areas/AccountRequests.h"
#include "tools/devserver/areas/CircleStore.h"
#include "tools/devserver/areas/NovelComments.h"
#include "tools/devserver/areas/PersonWorks.h"
#include "tools/devserver/areas/PlazaWorkStore.h"
#include "tools/devserver/areas/ProfileRequests.h"

namespace devserver {

void registerAllAreas(RequestRouter& router, const FixtureData& fixtures) {
  registerStartupRequests(router);
  registerWebPages(router);
  registerAccountRequests(router);
  registerComicHomeRequests(router);
  registerComicDetailRequests(router);
  registerChapterRequests(router);
  registerPayRequests(router);
  registerWalletRequests(router);
  registerImageServer(router);
  registerAvatarPictures(router);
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
  // The novel comment messages name the comments of the novel lists.
  const auto novelComments = std::make_shared<NovelComments>();
  registerNovelCommentRequests(router, novelComments);
  registerPictureCommentRequests(router);
  registerCommentRequests(router);
  // The plaza comment messages name the comments of the plaza's works.
  const auto plazaStore = std::make_shared<PlazaWorkStore>();
  registerMessageRequests(router, plazaStore, novelComments);
  registerRankingRequests(router);
  const auto circleStore = std::make_shared<CircleStore>(fixtures.dataScale(), fixtures.referenceTime());
  // A person's works are his plaza works and circle posts, counted as listed.
  const auto personWorks = std::make_shared<PersonWorks>(plazaStore, circleStore);
  registerCircleRequests(router, personWorks);
  registerCircleCommentRequests(router, circleStore);
  registerCircleMemberRequests(router, circleStore);
  registerCircleRankRequests(router, circleStore);
  registerCircleReportRequests(router, circleStore);
  registerCircleModerationRequests(router, circleStore);
  registerProfileRequests(router, personWorks);
  // After the profile: the plaza answers theme follows and hands star
  // follows to the user follows.
  registerPlazaRequests(router, personWorks);
  registerPhotoPostRequests(router, circleStore);
  registerMaterialRequests(router);
}

}  // namespace devserver
