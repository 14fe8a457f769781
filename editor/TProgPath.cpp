/*
 * Passes a set of fixed texts, among them the window title and the EXT_PROG section, to
 * External_program_dialog and adds no behaviour.
 */
#include "TProgPath.h"

namespace quarlo {

TProgPath::TProgPath(QWidget* parent)
    : External_program_dialog(External_program_texts{"TProgPath", "Programmer Directory Path", "EXT_PROG", "Programmer's Name",
                                                  "ProgName", "Programmer's Directory Path", "PathName", "ComParams",
                                                  "Find Programmer Directory"}, parent) {}

}  // namespace quarlo
