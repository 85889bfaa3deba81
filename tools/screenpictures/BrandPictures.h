// The app's own mark and the third-party login buttons' glyphs.
//
// The mark is drawn for this app alone: an open book on a yellow speech
// bubble, beside or above the words "Brimel漫画". Each login glyph is a
// plain symbol on a disc of the service's colour (a broadcast for the
// micro-blog, a chat buddy for QQ, two speech bubbles for WeChat); none
// copies a service's own artwork.
#pragma once

#include "platform/graphics/Forward.h"

namespace screenpictures {

enum class LogoLayout { wide, tall };

// The mark with the words: beside it (wide) or under it (tall).
void drawBrimelLogo(graphics::DrawingContext& context, foundation::Size size, LogoLayout layout);

enum class LoginService { weibo, qq, wechat };

void drawLoginGlyph(graphics::DrawingContext& context, foundation::Size size, LoginService service);

}  // namespace screenpictures
