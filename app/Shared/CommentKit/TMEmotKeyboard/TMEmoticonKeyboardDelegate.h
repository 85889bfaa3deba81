// What the emoticon keyboard passes on from its pages: a picked emoticon or
// the delete key, with the page view that was tapped. Both optional.
#pragma once

#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonViewDelegate.h"

class TMEmoticonKeyboardDelegate : public TMEmoticonViewDelegate {};
