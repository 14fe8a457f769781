// The user tools menu's use of the file scan component: the main window's
// scanner "FileScan" and the scan of the tools folder.
#pragma once

#include <QString>
#include <QStringList>

class QObject;

namespace quarlo {

class TFileScan;

// The window's scanner of the tools folder, a child object named "FileScan"
// made on first use with the settings of the tools menu: any name ("*"),
// executable files only (`ftExecutable`), no subfolders.
TFileScan& Tools_file_scan(QObject& window);

// Scans `folder` with a scanner of those settings: the programs of the
// tools menu, one path a line in the scanner's order (by name). The
// scanner's found list is left empty.
QStringList Scan_tools_folder(TFileScan& scan, const QString& folder);

}  // namespace quarlo
