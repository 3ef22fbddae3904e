#pragma once

#include <string>

#include "engine/io/ImageCodec.h"

// A window dump as the X tool xwd writes it (a ZPixmap of a true or direct
// colour visual, 24 or 32 bits a pixel) turned into opaque RGBA pixels, top
// row first. Anything else gives an empty picture and says why.
engine::ImageData decodeXwd(const std::string& bytes, std::string& error);
