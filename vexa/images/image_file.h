// Image files, which pass through the "CData" and "ColorMap" of axes.
#pragma once

#include "vexa/model/object.h"

namespace vexa {

// Both go by the "FileName" and "ImageFormat" of the axes. A failed load leaves no image and no map.
void load_image(Object& axes);
void store_image(Object& axes);

// Fails unless all of the bytes have been written; a failure leaves the file as it was.
void write_file(const std::string& name, std::string_view bytes);
// Without its dot; empty if there is none.
std::string extension_of(const std::string& file_name);

}  // namespace vexa
