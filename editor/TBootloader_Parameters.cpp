/*
 * Hands the window's texts and setting names to External_program_dialog, adding no behaviour of
 * its own; the strings are matched by position, so their order matters.
 */
#include "TBootloader_Parameters.h"

namespace quarlo {

TBootloader_Parameters::TBootloader_Parameters(QWidget* parent)
    : External_program_dialog(External_program_texts{"TBootloader_Parameters", "Bootloader Directory Path", "EXT_BOOTLOADER",
                                                  "Bootloader's Name", "BootName", "Bootloader's Directory Path",
                                                  "Boot_PathName", "Boot_ComParams", "Find Bootloader Directory"}, parent) {}

}  // namespace quarlo
