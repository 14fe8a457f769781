// Editor_settings: the editor's settings file TNC.INI and the places of its
// per-user files.
//
// The settings file is the per-user copy of INC/TNC.INI (seeded from that
// template the first time); the history file QUARLO.DAT lies beside it. Every
// access opens the file afresh (Ini_file); writes hold a lock file so that two
// programs never rewrite it at once (With_file_lock), as the history file's
// do. Behind a link at its name, the file the link leads to is read and
// written, and keeps its permissions; the editor makes both files readable by
// the user alone (0600).
//
// Editor keys (section / key: default):
//   WORKING_DIRECTORY / PATHNAME            folder last used for opening files ("")
//   PROGRAMMER / TYPE                       "EPIC" or "OTHER" ("EPIC")
//   BOOTLOADER / TYPE                       "STANDARD", "MELOADER", "QUARLO_IR", "OTHER" ("STANDARD")
//   EXT_PROG, EXT_BOOTLOADER / NAME         menu caption ("Undefined")
//   EXT_PROG, EXT_BOOTLOADER / EXT_PATH, CMD_LINE  program and its parameters ("")
//   EPIC, MELOADER / PATHNAME               programmer and loader paths ("")
//   CODE / HEX_WIDTH, HEX_LEFT, HEX_TOP, HEX_HEIGHT       program-data window (0)
//   EEPROM / DATA_WIDTH, DATA_LEFT, DATA_TOP, DATA_HEIGHT  EEPROM window (0)
//   EDITOR / ASM_WIDTH, ASM_LEFT, ASM_TOP, ASM_HEIGHT      listing window (0)
//   REPORT_FORM / TOP                       height of the report window (0)
// A window bound of 0 or a missing one means "use the window's default".
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QSettings;
class QWidget;

namespace quarlo {

// A file name or text between the compiler's side (local 8-bit) and Qt.
QString From_std(const std::string& text);
std::string To_std(const QString& text);

// INC/TNC.INI: the template shipped with the program.
QString Settings_template_path();
// The per-user TNC.INI and QUARLO.DAT.
QString Settings_file_path();
QString History_file_path();

// True when the per-user settings file exists, copying the template there
// first when it does not (a dangling link of that name is replaced).
bool Prepare_settings_file();
// The start-up check: Prepare_settings_file, or the fatal message
// ("FATAL ERROR!", OK and Cancel) and false. A settings file that exists but
// cannot be read (a FIFO, a folder, a device, a file too large) is never
// opened for reading: the check says so (Report_unreadable_file) and the
// editor goes on with its defaults.
bool Check_settings_file();

// Why a settings or history file that exists cannot be read ("" when it is
// missing or readable).
QString Unreadable_file_reason(const QString& path);
// Says that a file cannot be read and how the editor goes on without it: a
// warning box and a line on standard error.
void Report_unreadable_file(QWidget* parent, const QString& path, const QString& reason, const QString& goes_on);

// A value written during this run that the file did not take (it cannot be
// read or written) is kept in memory and read back from there until the
// editor closes.
QString Read_setting(const QString& section, const QString& key, const QString& default_value);
long Read_setting_integer(const QString& section, const QString& key, long default_value);
// False when the file could not be written (the value is then kept in
// memory), with the reason in *reason when given.
bool Write_setting(const QString& section, const QString& key, const QString& value, QString* reason = nullptr);
bool Write_setting_integer(const QString& section, const QString& key, long value, QString* reason = nullptr);

// One key of the settings file and the value to write to it.
struct Setting_value {
    QString section;
    QString key;
    QString value;
};
// How often a write that the settings file does not take is said: each
// time (a choice the user has just made), or once until the file takes a
// write again (what the editor keeps by itself: window bounds, the working
// folder; said after the event that wrote it). At_exit: the write as the
// editor closes, said each time; the settings of the run are then lost, and
// the message says so.
enum class Failure_notice { Each_time, Once, At_exit };
// Writes the values. When the file does not take one, an error box names
// the file and the reason and says that the change holds only until the
// editor closes ("Cannot write file ..."). True when every value was written.
bool Store_settings(QWidget* parent, const QList<Setting_value>& values,
                    Failure_notice notice = Failure_notice::Each_time);

// Runs `update` while holding the lock file beside `path` ("<path>.lock"),
// so that two programs (two editors on one settings folder) never rewrite
// the file at once: "" once it ran, else why the lock could not be had (and
// it did not run).
QString With_file_lock(const QString& path, const std::function<void()>& update);

// Says that the history file QUARLO.DAT did not take a write: the file, the
// reason, and that the recent files and the find and replace histories are
// kept only until the editor closes (Failure_notice::At_exit: that those of
// the run were not saved).
void Report_history_not_saved(QWidget* parent, const QString& problem, Failure_notice notice);

// Writes the values set in one of the editor's Qt settings stores (the
// control's properties, the highlighters' settings) to its file now. When
// the file does not take them, the same error box as Store_settings names
// that file and the reason; the store keeps the values in memory, so they
// hold until the editor closes (with Failure_notice::At_exit, as it closes:
// the message says that they were not saved). True when written.
bool Sync_settings_store(QWidget* parent, QSettings& store, Failure_notice notice = Failure_notice::Each_time);

// Where a window goes when its bounds hold no place: centred on the
// available screen area, or just left or right of its centre line, kept on
// the area (two windows opened together then stand side by side).
enum class Default_place { Centre, Left_of_centre, Right_of_centre };

// The bounds stored under <prefix>_WIDTH/_LEFT/_TOP/_HEIGHT. A stored size
// counts only when the width and height are both above 0, with the stored
// place when there is one; otherwise the default size at the default place.
// Stored bounds that do not lie on the available screen area are not taken
// as they stand: the size is kept to the area (with room left for a window
// frame) and the window goes to the default place.
QRect Stored_window_bounds(const QString& section, const QString& prefix, QSize default_size,
                           Default_place place = Default_place::Centre);
void Restore_window_bounds(QWidget& window, const QString& section, const QString& prefix,
                           QSize default_size, Default_place place = Default_place::Centre);
// Writes the four bounds; a file that does not take them is said once
// (Failure_notice::Once).
void Store_window_bounds(QWidget& window, const QString& section, const QString& prefix);

}  // namespace quarlo
