#pragma once

#include <string>

namespace engine::codec {

// A new random GUID as 36 lower-case characters, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
std::string NewGuid();

}  // namespace engine::codec
