// Forward declarations of the networking classes, so headers can name them
// without including them.
#pragma once

namespace net {

enum class NetErrorCode;
enum class CachePolicy;
struct NetError;
class HeaderFields;
struct Request;
struct Response;
struct Reply;
struct CachedResponse;
struct SessionConfiguration;
class QueryEncoding;
class MultipartFormData;
class CookieStorage;
class UrlCache;
class HttpSession;
class Task;
class DataTask;
class UploadTask;
class DownloadTask;
class SyncRequest;
class Reachability;
class ImageCache;
class AutoPurgingImageCache;
class ImageDownloader;
class ImageDownloadReceipt;
class ImageTarget;
class ImageViewLoader;

}  // namespace net
