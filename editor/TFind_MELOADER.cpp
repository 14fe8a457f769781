/*
 * Hands Program_path_dialog its names, captions and file patterns for MELOADER; whatever the
 * dialog does comes from that base class.
 */
#include "TFind_MELOADER.h"

namespace quarlo {

TFind_MELOADER::TFind_MELOADER(QWidget* parent)
    : Program_path_dialog(Program_path_texts{"TFind_MELOADER", "Find MELOADER Directory Path", "MELOADER",
                                              "MELOADER Directory Path", "MELOAD_Path", "Find MELOADER Directory",
                                              "MELOADER|MELOADER.EXE;", "MELOADER.EXE"}, parent) {}

}  // namespace quarlo
