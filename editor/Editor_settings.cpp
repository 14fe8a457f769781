#include "Editor_settings.h"

#include "Dialog_service.h"
#include "TFileObject.h"
#include "source/File_paths.h"
#include "source/Ini_file.h"
#include "source/Text_list.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QGuiApplication>
#include <QApplication>
#include <QLockFile>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace quarlo {

QString From_std(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }
std::string To_std(const QString& text) { return text.toLocal8Bit().toStdString(); }

namespace {

// The settings file as it is read and written: through a link at its name,
// the file the link leads to (which keeps its permissions), as the history
// file is written.
Ini_file Settings() { return Ini_file(To_std(Entry_written(Settings_file_path(), At_link::Write_target))); }

// Values written during this run that the settings file did not take, by
// the file's path, section and key (the last two in upper case).
QHash<QString, QString>& Unsaved_settings() {
    static QHash<QString, QString> values;
    return values;
}

QString Setting_id(const QString& section, const QString& key) {
    return Settings_file_path() + QLatin1Char('\n') + section.toUpper() + QLatin1Char('\n') + key.toUpper();
}

}  // namespace

QString Unreadable_file_reason(const QString& path) {
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return {};
    Text_list probe;
    std::string reason;
    return probe.load(To_std(path), &reason) ? QString() : From_std(reason);
}

void Report_unreadable_file(QWidget* parent, const QString& path, const QString& reason, const QString& goes_on) {
    std::fprintf(stderr, "quarlo_ide: cannot read %s: %s\n", qPrintable(path), qPrintable(reason));
    Dialogs().message(parent, Message_kind::Warning, QStringLiteral("Warning"),
                      QStringLiteral("Cannot read the file \"%1\"\r%2\rThe editor goes on %3.").arg(path, reason, goes_on),
                      Message_buttons::Ok);
}

QString Settings_template_path() { return From_std(Join_path(Inc_folder(), "TNC.INI")); }

QString Settings_file_path() { return From_std(User_config_folder() + "TNC.INI"); }

QString History_file_path() { return From_std(User_config_folder() + "QUARLO.DAT"); }

bool Prepare_settings_file() {
    const QString path = Settings_file_path();
    if (QFile::exists(path))
        return true;
    // A dangling link: the copy replaces it and writes nothing through it.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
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
    if (Prepare_settings_file()) {
        if (const QString reason = Unreadable_file_reason(Settings_file_path()); !reason.isEmpty())
            Report_unreadable_file(nullptr, Settings_file_path(), reason,
                                   QStringLiteral("with its default settings; settings changed now are kept until "
                                                  "it closes"));
        return true;
    }
    Dialogs().message(nullptr, Message_kind::Error, QStringLiteral("FATAL ERROR!"),
                      QStringLiteral("Could not Find TNC.INI\rMake sure it is in the INC folder and is "
                                     "not Write Protected\rThe Compiler will now Close"),
                      Message_buttons::Ok_cancel);
    return false;
}

QString Read_setting(const QString& section, const QString& key, const QString& default_value) {
    const auto unsaved = Unsaved_settings().constFind(Setting_id(section, key));
    if (unsaved != Unsaved_settings().constEnd())
        return *unsaved;
    return From_std(Settings().read_string(To_std(section), To_std(key), To_std(default_value)));
}

long Read_setting_integer(const QString& section, const QString& key, long default_value) {
    long value = 0;
    const auto unsaved = Unsaved_settings().constFind(Setting_id(section, key));
    if (unsaved != Unsaved_settings().constEnd())
        return Parse_integer(To_std(*unsaved), value) ? value : default_value;
    return Settings().read_integer(To_std(section), To_std(key), default_value);
}

namespace {

// The files whose failed write has been said since they last took one.
QSet<QString>& Failures_told() {
    static QSet<QString> files;
    return files;
}

// What a message about a file that did not take a write says is lost: while
// the editor runs, and as it closes.
struct Loss_texts {
    const char* during_run;
    const char* at_exit;
};
constexpr Loss_texts Settings_loss{"The change holds until the editor closes; it is not saved.",
                                   "The settings of this run were not saved."};
constexpr Loss_texts History_loss{"The recent files and the find and replace histories are kept until the editor "
                                  "closes; they are not saved.",
                                  "The recent files and the find and replace histories of this run were not saved."};

// Says that a file did not take a write: the error box names the file and
// the reason and says what is lost; after the event that wrote for
// Failure_notice::Once (and then only once until the file takes a write
// again).
void Say_not_saved(QWidget* parent, const QString& file, const QString& problem, Failure_notice notice,
                   const Loss_texts& loss = Settings_loss) {
    if (notice == Failure_notice::Once && Failures_told().contains(file))
        return;
    Failures_told().insert(file);
    const QString text = QStringLiteral("Cannot write file \"%1\"\r%2\r%3")
                             .arg(file, problem,
                                  QString::fromLatin1(notice == Failure_notice::At_exit ? loss.at_exit : loss.during_run));
    const auto say = [parent = QPointer<QWidget>(parent), text] {
        Dialogs().message(parent, Message_kind::Error, QStringLiteral("Error"), text, Message_buttons::Ok);
    };
    if (notice == Failure_notice::Once)
        QTimer::singleShot(0, qApp, say);  // after the event that wrote
    else
        say();
}

}  // namespace

QString With_file_lock(const QString& path, const std::function<void()>& update) {
    const QString lock_file = path + QStringLiteral(".lock");
    QLockFile lock(lock_file);
    lock.setStaleLockTime(5000);
    // The lock file gives no reason of its own: the system's error of its
    // failed step is the one left behind.
    errno = 0;
    if (lock.tryLock(2000)) {
        update();
        return {};
    }
    const int error = errno;
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("Another program is writing it (its lock file \"%1\" is held)").arg(lock_file);
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                      : QStringLiteral("Its lock file \"%1\" cannot be made").arg(lock_file);
}

void Report_history_not_saved(QWidget* parent, const QString& problem, Failure_notice notice) {
    Say_not_saved(parent, History_file_path(), problem, notice, History_loss);
}

bool Write_setting(const QString& section, const QString& key, const QString& value, QString* reason) {
    bool written = false;
    std::string why;
    QString problem = With_file_lock(Settings_file_path(), [&] {
        written = Settings().write_string(To_std(section), To_std(key), To_std(value), &why);
    });
    if (problem.isEmpty() && !written)
        problem = From_std(why);
    if (written) {
        Unsaved_settings().remove(Setting_id(section, key));
        Failures_told().remove(Settings_file_path());
    } else {
        Unsaved_settings().insert(Setting_id(section, key), value);
        if (reason != nullptr)
            *reason = problem;
    }
    return written;
}

bool Write_setting_integer(const QString& section, const QString& key, long value, QString* reason) {
    return Write_setting(section, key, QString::number(value), reason);
}

bool Store_settings(QWidget* parent, const QList<Setting_value>& values, Failure_notice notice) {
    QString problem;
    for (const Setting_value& setting : values) {
        QString reason;
        if (!Write_setting(setting.section, setting.key, setting.value, &reason) && problem.isEmpty())
            problem = reason;
    }
    if (problem.isEmpty())
        return true;
    Say_not_saved(parent, Settings_file_path(), problem, notice);
    return false;
}

bool Sync_settings_store(QWidget* parent, QSettings& store, Failure_notice notice) {
    // Qt gives no reason of its own: the system's error of the step that
    // failed is the one left behind.
    errno = 0;
    store.sync();
    const int error = errno;
    if (store.status() == QSettings::NoError) {
        Failures_told().remove(store.fileName());
        return true;
    }
    QString problem;
    if (store.status() == QSettings::FormatError)
        problem = QStringLiteral("Its contents cannot be read as settings");
    else if (error != 0)
        problem = QString::fromLocal8Bit(std::strerror(error));
    else
        problem = QStringLiteral("The file cannot be written");
    Say_not_saved(parent, store.fileName(), problem, notice);
    return false;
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
        const QSize stored{int(std::min<long>(width, INT_MAX / 2)), int(std::min<long>(height, INT_MAX / 2))};
        if (left >= 0 && top >= 0) {
            const QRect at(QPoint(int(std::min<long>(left, INT_MAX / 4)), int(std::min<long>(top, INT_MAX / 4))),
                           stored);
            for (const QScreen* screen : QGuiApplication::screens())
                if (screen->availableGeometry().contains(at))
                    return at;
        }
        // Not on the screen: no larger than the area less a frame's room,
        // at the default place, so that the title bar can be reached.
        constexpr int frame_room = 64;
        const QSize size = stored.boundedTo(QSize(std::max(area.width() - frame_room, 100),
                                                  std::max(area.height() - frame_room, 100)));
        return QRect(Default_top_left(area, size, place), size);
    }
    return QRect(Default_top_left(area, default_size, place), default_size);
}

void Restore_window_bounds(QWidget& window, const QString& section, const QString& prefix,
                           QSize default_size, Default_place place) {
    window.setGeometry(Stored_window_bounds(section, prefix, default_size, place));
}

void Store_window_bounds(QWidget& window, const QString& section, const QString& prefix) {
    const QRect r = window.geometry();
    Store_settings(&window,
                   {{section, prefix + QStringLiteral("_WIDTH"), QString::number(r.width())},
                    {section, prefix + QStringLiteral("_LEFT"), QString::number(r.left())},
                    {section, prefix + QStringLiteral("_TOP"), QString::number(r.top())},
                    {section, prefix + QStringLiteral("_HEIGHT"), QString::number(r.height())}},
                   Failure_notice::Once);
}

}  // namespace quarlo
