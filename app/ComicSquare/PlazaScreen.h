// The main screen's width in points, read when a layout is computed: the
// plaza's sizes scale with it.
#pragma once

#include "platform/ui/Screen.h"

inline double plazaScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// The side of the round picture of the theme and star rows.
inline double plazaPictureSide() { return plazaScreenWidth() * 29 / 180; }
