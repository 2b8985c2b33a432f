#pragma once
// The choice a player made on an action sheet.

namespace tesselka {

enum class ActionSheetResult { New = 0, Continue = 1, Share = 2, Delete = 3, Cancel = 4 };

}  // namespace tesselka
