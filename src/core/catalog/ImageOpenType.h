#pragma once

namespace tesselka {

// How a picture is opened.
enum class ImageOpenType { New = 0, Continued = 1, Reopened = 2 };

}  // namespace tesselka
