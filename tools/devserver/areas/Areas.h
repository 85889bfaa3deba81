// The requests of the stand-in servers, one registration function per area
// of the app. A new area adds its file here and one line to
// registerAllAreas().
#pragma once

#include <memory>

namespace devserver {

class CircleStore;
class FixtureData;
class NovelComments;
class PersonWorks;
class PlazaWorkStore;
class RequestRouter;

// Start-up: image-server lists, splash advert, rate-prompt and remind
// configuration, the activation report.
void registerStartupRequests(RequestRouter& router);
// The comic home, its "more" lists, ranks, tags, recommendations and adverts.
void registerComicHomeRequests(RequestRouter& router);
// The comic detail pages: book information, chapters, similar works,
// comments and the author zone, rewards, the fans ranking, the share report
// and collecting.
void registerComicDetailRequests(RequestRouter& router);
// One chapter (its pages or its sale card) and a book's sale information.
void registerChapterRequests(RequestRouter& router);
// Buying chapters with coins and recharging coins.
void registerPayRequests(RequestRouter& router);
// The wallet: coin packs, balances, bills, reward props and rewarding.
void registerWalletRequests(RequestRouter& router);
// Pictures of the image servers (covers, pages, adverts, avatars).
void registerImageServer(RequestRouter& router);
// The drawn pictures of renamed people and new accounts.
void registerAvatarPictures(RequestRouter& router);
// The picture-upload endpoint.
void registerUploadServer(RequestRouter& router);
// What the comic readers send while reading: the read counter ("api.php" at
// the site root), reading points and a chapter's comment count.
void registerReaderVisitRequests(RequestRouter& router);
// The store's version lookup used by the version check.
void registerStoreLookup(RequestRouter& router);
// The barrage of the page pictures: reading and writing, kept per page.
void registerBarrageRequests(RequestRouter& router);
// The readers' chapter-end footer: grades, the author, posting a comment.
void registerFooterRequests(RequestRouter& router);
// Novel chapter archives of the offline downloads.
void registerDownloadRequests(RequestRouter& router);
// The comic and novel collections of each user and their update checks.
void registerCollectionRequests(RequestRouter& router);
// A plaza work's detail page: the work, its comment floors and replies,
// praise, collecting, sharing, reports, deletions and comment pictures, from
// the plaza's work store (registered by registerPlazaRequests). A circle
// post, which the personal pages list among a person's works, opens too.
void registerWorkDetailRequests(RequestRouter& router, const std::shared_ptr<PersonWorks>& works);
// The level asked by the picture comment bar of plaza works.
void registerPictureCommentRequests(RequestRouter& router);

// The pages the app opens in web views: daily update lists, the rights
// statement, the circle rules, notices and activity posters.
void registerWebPages(RequestRouter& router);

// The novel tab: banners, topics, zone titles, classes, rank boards and the
// collect-recommend list.
void registerNovelHomeRequests(RequestRouter& router);

// The novel lists: more lists, topics, an author's novels and
// the similar novels of the end-of-book page.
void registerNovelListRequests(RequestRouter& router);
// The novel reader: a book's chapter list, reading points and the read counter.
void registerNovelReaderRequests(RequestRouter& router);
// The novel detail page: information, chapters, illustrations, rewards.
void registerNovelDetailRequests(RequestRouter& router);
// The novel comments: lists, hot list, author zone, replies and the writes.
void registerNovelCommentRequests(RequestRouter& router, const std::shared_ptr<NovelComments>& comments);

// Comic comments: one comment, replies, praises and the hot comments.
void registerCommentRequests(RequestRouter& router);
void registerRankingRequests(RequestRouter& router);

// The message centre: unread counts, system notices, comment replies, own
// comments and praises on both servers (from the comic comment store and
// the novel comments), plaza comment messages (from the plaza's work store).
void registerMessageRequests(RequestRouter& router, const std::shared_ptr<PlazaWorkStore>& plazaStore,
                             const std::shared_ptr<NovelComments>& novelComments);

// The plaza of picture works: home, themes, stars, following, searches,
// the upload of published works, and the work pages, from one work store.
// After the profile area: a star follow is a user follow. A star's works
// are the person's works, circle posts among them.
void registerPlazaRequests(RequestRouter& router, const std::shared_ptr<PersonWorks>& works);

// The circles: hot posts, circle pages, joining, sign-ins, posts by circle,
// author and tag, a user's post count, praise, reports and pins, joined
// circles. The user's own post list and count are the person's works,
// plaza works among them.
void registerCircleRequests(RequestRouter& router, const std::shared_ptr<PersonWorks>& works);
// Circle photo posts: announcing a post, the storage token and the
// object-storage service that keeps its pictures; posts go to the circles.
void registerPhotoPostRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store);
// The image editor's materials: comics, their chapters and chapter pages.
void registerMaterialRequests(RequestRouter& router);
// Circle post comments and replies: lists, writing, deleting, reports,
// a moderator's delete-and-ban, and the user's circle messages.
void registerCircleCommentRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& posts);
// The people of a circle: master and assistant moderators, revoking,
// applying and the master's decisions on applications.
void registerCircleMemberRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store);
// Circle ranks: the hit state of a circle, spending tickets on it and the
// week's contribution rank.
void registerCircleRankRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store);
// A circle's reports for its moderators: pending and deleted lists,
// deleting, ignoring and restoring.
void registerCircleReportRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store);
// Circle moderation: the banned users of a circle and lifting bans, and the
// joined circles of the circle rank.
void registerCircleModerationRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store);

// The stores made here take the fixtures' data scale and reference time.
void registerAllAreas(RequestRouter& router, const FixtureData& fixtures);

}  // namespace devserver
