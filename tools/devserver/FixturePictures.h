// The pictures of the image servers, drawn with the graphics layer: covers,
// chapter pages, splash adverts, banners, rank boards and avatars. Each is
// drawn once, on first request or by drawAtStart(), and kept as encoded bytes
// in a store that the pictures of servers over the same data may share.
//
// Paths (after the image server's segment; the plaza servers' "cdn/2015/"
// and "cdn/2016/" in front of them are ignored):
//   cover/<bookId>.jpg      page/<chapterId>/<n>.jpg (n from 1; also .webp)
//   chapter/<chapterId>.jpg (and its small form chapter/<chapterId>_s.jpg)
//   splash/<id>.jpg         banner/<id>.jpg
//   rank/<type>.jpg         avatar/<userId>.png (a reader or a member)
//   rank/novel/<type>.jpg   (the novel server's boards, numbered apart)
//   prop/<n>.png (n from 1 to 6)
//   work/<w>x<h>/<name>.jpg (and <name>_s.jpg): a plaza work's picture, w and h up to 900
// Areas serve the pictures of their own data (circles, plaza works) on
// routes of their own, drawn with badge() and kept through picture(path, draw).
#pragma once

#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class FixtureData;
struct FixtureChapter;

// The picture qualities of a chapter page: the page address as the chapter
// reply names it ("page/<chapterId>/<n>.jpg", or ".webp"), or with "_n" or
// "_l" before the extension.
enum class PageQuality { high, normal, smooth };

class FixturePictures {
 public:
  struct PixelSize {
    int width = 0;
    int height = 0;
  };
  // A page's size in pixels, as the chapter reply gives it.
  static PixelSize pagePixelSize(PageQuality quality = PageQuality::high);
  // The bytes a page picture is served with at a quality, in either form:
  // the drawn picture padded to this size, so a chapter's size is known
  // without drawing it.
  static std::size_t pageByteCount(std::string_view chapterId, int number, PageQuality quality);
  // The bytes of all of a chapter's pages at a quality.
  static std::size_t chapterByteCount(const FixtureChapter& chapter, PageQuality quality);
  // A JPEG or WebP picture grown to size bytes with data that decoders
  // skip (comment segments, an unknown chunk); unchanged when it is not
  // smaller than size or cannot be grown to it exactly.
  static std::string paddedPicture(std::string bytes, std::size_t size);
  struct Picture {
    std::string bytes;
    std::string contentType;
  };

  // Pictures drawn from one set of data, by path, up to byteLimit bytes:
  // past it the least recently served go (a picture is drawn again the
  // same), so serving every picture of a large data set keeps memory flat.
  class Store {
   public:
    static constexpr std::size_t kByteLimit = std::size_t{64} << 20;

    explicit Store(std::size_t byteLimit = kByteLimit) : _byteLimit(byteLimit) {}

    std::optional<Picture> find(std::string_view path) const;
    void keep(std::string_view path, const Picture& picture);
    std::size_t count() const;
    std::size_t byteCount() const;

   private:
    struct Kept {
      Picture picture;
      std::list<std::string>::iterator use;
    };
    const std::size_t _byteLimit;
    mutable std::mutex _mutex;
    std::map<std::string, Kept, std::less<>> _pictures;
    mutable std::list<std::string> _uses;  // most recently served first
    std::size_t _bytes = 0;
  };

  // The store must hold only pictures drawn from data equal to this data.
  explicit FixturePictures(const FixtureData& data, std::shared_ptr<Store> store = std::make_shared<Store>())
      : _data(data), _store(std::move(store)) {}

  static std::string coverPath(std::string_view bookId);
  static std::string pagePath(std::string_view chapterId, int number);
  // The page address in WebP: every page is served in both forms.
  static std::string webpPagePath(std::string_view chapterId, int number);
  // The chapters whose replies name WebP pages: those of the paged comics
  // 1007, 1015 and 1023.
  static bool namesWebpPages(std::string_view bookId);
  // A chapter's wide cover, as vertical comics show it in their chapter list.
  static std::string chapterThumbPath(std::string_view chapterId);
  static std::string splashPath(std::string_view id);
  static std::string bannerPath(std::string_view id);
  // A rank board's picture: a trophy beside the board's name.
  static std::string rankPath(std::string_view type);
  static std::string novelRankPath(std::string_view type);
  static std::string avatarPath(std::string_view userId);
  // A reward prop's picture, n from 1 to 6: the thing the prop's name says.
  static std::string propPath(int number);
  // The cover of the n-th book of a big bookcase, n from 1 to 1000: each
  // one drawn of its own, with its number.
  static std::string bookcaseCoverPath(int number);

  // nullopt for a path that names no picture of the data.
  std::optional<Picture> picture(std::string_view path);
  // A picture of an area's own data: the one kept at path, else drawn by
  // draw and kept.
  std::optional<Picture> picture(std::string_view path, const std::function<std::optional<Picture>()>& draw);
  // A picture a client uploaded: kept by this server alone, never by the
  // store the servers of the process share, and served before a drawn one.
  void keepUploaded(std::string_view path, const Picture& picture);
  // A round badge with a character on a colour of seedText, as avatars are drawn.
  static std::optional<Picture> badge(std::string_view seedText, const std::string& text);
  // Draws the covers, splash pictures and banners now.
  void drawAtStart();
  std::size_t drawnCount() const;

 private:
  std::optional<Picture> draw(std::string_view path) const;

  const FixtureData& _data;
  const std::shared_ptr<Store> _store;
  // Uploads are their only copy: kept whatever their size.
  Store _uploaded{std::numeric_limits<std::size_t>::max()};
};

}  // namespace devserver
