/*
 * Hands the fixed EPIC names and texts to Program_path_dialog and adds no behaviour of its own.
 */
#include "TEPICPath.h"

namespace quarlo {

TEPICPath::TEPICPath(QWidget* parent)
    : Program_path_dialog(Program_path_texts{"TEPICPath", "Find EPIC Directory Path", "EPIC", "EPIC Directory Path", "EPIC_Path",
                                              "Find EPIC Directory", "EPICWIN|EPICWIN.EXE;", "EPICWIN.EXE"}, parent) {}

}  // namespace quarlo
