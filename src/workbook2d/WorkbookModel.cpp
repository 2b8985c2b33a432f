/*
 * Replaces the visit's models; pointers from an earlier Instance() call then dangle.
 */
#include "src/workbook2d/WorkbookModel.h"

namespace tesselka {

void WorkbookModel::Init() { s_instance = std::make_unique<WorkbookModel>(); }

}  // namespace tesselka
