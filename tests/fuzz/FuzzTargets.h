// The fuzz targets: each takes any bytes and feeds them to one reader of
// outside data the way the app does. None may crash, leak or misbehave on
// any input; where a reader's result must hold a property, the target
// aborts when it does not. A libFuzzer program calls one of them (see
// CMakeLists.txt), and FuzzSeedTest.cpp runs every file of each corpus
// through the same function in the ordinary build.
#pragma once

#include <string_view>

namespace fuzz {

// The property-list reader (XML and binary) and keyed archives.
void propertyList(std::string_view bytes);
// A novel chapter's zip archive, unpacked as a download does, and its "1.json".
void chapterArchive(std::string_view bytes);
// A reply of the servers' {"code","data","msg"} envelope, read through the
// request layer and every safe accessor.
void replyEnvelope(std::string_view bytes);
// A page's barrage reply, turned into on-screen comments.
void barrageReply(std::string_view bytes);
// A chapter's page list reply, as the page browser and the chapter download read it.
void pageListReply(std::string_view bytes);
// A word list and a text for the sensitive-word masker: the lines before
// the first NUL byte are the words, the rest is the text.
void sensitiveWords(std::string_view bytes);
// Resume data of a paused download, handed to the session to continue.
void resumeData(std::string_view bytes);
// A web page's bytes, made ready, parsed and laid out as the web view does.
void webPage(std::string_view bytes);

// Picture files from outside, one decoder each: PNG, JPEG, WebP (still and
// animated) and GIF. What a decoder gives is a whole picture of the size
// the file declares; a file declaring more than the limits is refused
// before anything of that size is allocated.
void pngPicture(std::string_view bytes);
void jpegPicture(std::string_view bytes);
void webpPicture(std::string_view bytes);
void gifPicture(std::string_view bytes);
// Any picture file loaded as an animated picture, frame by frame.
void animatedPicture(std::string_view bytes);
// A thumbnail of a picture file (side and scale in the first two bytes).
void thumbnail(std::string_view bytes);
// A picture file decoded for showing at a size (given in the first five bytes).
void displayPicture(std::string_view bytes);
// The Content-Range header of a download's range answer.
void contentRange(std::string_view bytes);

// A link the app is opened with: split, routed as a universal link, told
// apart as a return link and opened as a web page.
void appLink(std::string_view bytes);
// A push payload, routed as a tap on the notice.
void pushPayload(std::string_view bytes);
// A post's text with its web addresses turned into links.
void postText(std::string_view bytes);
// A page of the message centre: the unread count and every list's records.
void messageCenter(std::string_view bytes);
// A page of a circle or plaza list: posts, comments, notices, works and
// where the next page starts.
void plazaReply(std::string_view bytes);
// A reply of the editor's material lists: chapters, pages and entries.
void editorMaterial(std::string_view bytes);
// The editor's template library, its panels laid onto a page.
void templateLibrary(std::string_view bytes);
// A draft of the image editor read back from the drafts box: its index and
// page files, split at "--page--".
void editorDraft(std::string_view bytes);
// A wallet, bill, recharge, reward, chest or task reply.
void walletReply(std::string_view bytes);
// The body of a message an in-app web page posts to the app.
void webBridge(std::string_view bytes);
// The store stand-in's kept payment queue, read by a fresh store.
void storeQueue(std::string_view bytes);
// An upload's storage token, preparation or page reply.
void uploadReply(std::string_view bytes);

// A page of the people pages (first byte): a user's home page, fans or
// users followed.
void personalReply(std::string_view bytes);
// A page of comments or of a comment's replies, read by every comment record.
void commentReply(std::string_view bytes);
// A plaza work's detail: information, pictures, tags, comment floors and a comment.
void workDetailReply(std::string_view bytes);
// A reply of the plaza search: hot words, themes, stars and materials.
void plazaSearchReply(std::string_view bytes);
// A login reply, taken by the user manager and read back from the archive.
void loginReply(std::string_view bytes);
// A chapter list: download picker tiles, vertical comic chapters, a novel's book tree.
void chapterListReply(std::string_view bytes);
// A reply through the book-detail caches, or a kept row read back (first byte).
void bookDetailCache(std::string_view bytes);
// A file of the pictures' disk cache (a URL cache entry), asked for by its request.
void urlCacheEntry(std::string_view bytes);
// The store's lookup reply, taken by the version check.
void storeLookupReply(std::string_view bytes);
// A reply of the rank, class and search screens, read as those screens read it.
void rankingReply(std::string_view bytes);
// A page of comments read by the comment screens that read replies themselves.
void commentPageReply(std::string_view bytes);

}  // namespace fuzz
