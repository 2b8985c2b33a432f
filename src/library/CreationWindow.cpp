#include "src/library/CreationWindow.h"

#include <utility>

namespace tesselka {

void CreationWindow::Init(CreateHandler onCreate) { OnCreate = std::move(onCreate); }

}  // namespace tesselka
