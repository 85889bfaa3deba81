// The pictures of the reward props readers give a book, each drawn as the
// thing its name says: a flower, a cup of coffee, a cake, a rocket, a folded
// note and clapping hands. A prop of any other name is a gift box.
#pragma once

#include <string_view>

#include "platform/graphics/Forward.h"

namespace picturedrawing {

enum class PropThing { flower, coffee, cake, rocket, note, applause, gift };

// The thing a prop's name ("鲜花", "咖啡", ...) stands for.
PropThing propThingNamed(std::string_view name);

// Draws the thing on a clear ground, filling size.
void drawPropThing(graphics::DrawingContext& context, foundation::Size size, PropThing thing);

}  // namespace picturedrawing
