#include "Editor_settings.h"

#include "Dialog_service.h"
#include "source/File_paths.h"
#include "source/Ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quarlo {

QString From_std(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }
std::string To_std(const QString& text) { return text.toLocal8Bit().toStdString(); }

namespace {

Ini_file Settings() { return Ini_file(To_std(Settings_file_path())); }

}  // namespace

QString Settings_template_path() { return From_std(Join_path(Inc_folder(), "TNC.INI")); }

QString Settings_file_path() { return From_std(User_config_folder() + "TNC.INI"); }

QString History_file_path() { return From_std(User_config_folder() + "QUARLO.DAT"); }

bool Prepare_settings_file() {
    const QString path = Settings_file_path();
    if (QFile::exists(path))
        return true;
    const QString source = Settings_template_path();
    if (!QFile::exists(source))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    if (!QFile::copy(source, path))
        return false;
    // The template may be installed read-only; the copy is the user's own.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool Check_settings_file() {
    if (Prepare_settings_file())
        return true;
    Dialogs().message(nullptr, Message_kind::Error, QStringLiteral("FATAL ERROR!"),
                      QStringLiteral("Could not Find TNC.INI\rMake sure it is in the INC folder and is "
                                     "not Write Protected\rThe Compiler will now Close"),
                      Message_buttons::Ok_cancel);
    return false;
}

QString Read_setting(const QString& section, const QString& key, const QString& default_value) {
    return From_std(Settings().read_string(To_std(section), To_std(key), To_std(default_value)));
}

long Read_setting_integer(const QString& section, const QString& key, long default_value) {
    return Settings().read_integer(To_std(section), To_std(key), default_value);
}

bool Write_setting(const QString& section, const QString& key, const QString& value) {
    QLockFile lock(Settings_file_path() + QStringLiteral(".lock"));
    lock.setStaleLockTime(5000);
    if (!lock.tryLock(2000))
        return false;
    return Settings().write_string(To_std(section), To_std(key), To_std(value));
}

bool Write_setting_integer(const QString& section, const QString& key, long value) {
    return Write_setting(section, key, QString::number(value));
}

namespace {

QPoint Default_top_left(const QRect& area, QSize size, Default_place place) {
    constexpr int gap = 16;  // between two windows side by side, frames included
    const int top = area.center().y() - size.height() / 2;
    switch (place) {
    case Default_place::Centre: break;
    case Default_place::Left_of_centre:
    case Default_place::Right_of_centre: {
        const int left = place == Default_place::Left_of_centre ? area.center().x() - gap / 2 - size.width()
                                                                 : area.center().x() + gap / 2;
        return {std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - size.width())), top};
    }
    }
    return {area.center().x() - size.width() / 2, top};
}

}  // namespace

QRect Stored_window_bounds(const QString& section, const QString& prefix, QSize default_size, Default_place place) {
    const long width = Read_setting_integer(section, prefix + QStringLiteral("_WIDTH"), 0);
    const long height = Read_setting_integer(section, prefix + QStringLiteral("_HEIGHT"), 0);
    const long left = Read_setting_integer(section, prefix + QStringLiteral("_LEFT"), -1);
    const long top = Read_setting_integer(section, prefix + QStringLiteral("_TOP"), -1);
    QRect area(0, 0, 1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Stored bounds count only with a real size; otherwise the default size
    // at the default place.
    if (width > 0 && height > 0) {
        const QSize size{int(width), int(height)};
        const QPoint at = left >= 0 && top >= 0 ? QPoint(int(left), int(top)) : Default_top_left(area, size, place);
        return QRect(at, size);
    }
    return QRect(Default_top_left(area, default_size, place), default_size);
}

void Restore_window_bounds(QWidget& window, const QString& section, const QString& prefix,
                           QSize default_size, Default_place place) {
    window.setGeometry(Stored_window_bounds(section, prefix, default_size, place));
}

void Store_window_bounds(const QWidget& window, const QString& section, const QString& prefix) {
    const QRect r = window.geometry();
    Write_setting_integer(section, prefix + QStringLiteral("_WIDTH"), r.width());
    Write_setting_integer(section, prefix + QStringLiteral("_LEFT"), r.left());
    Write_setting_integer(section, prefix + QStringLiteral("_TOP"), r.top());
    Write_setting_integer(section, prefix + QStringLiteral("_HEIGHT"), r.height());
}

}  // namespace quarlo
