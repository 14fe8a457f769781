// Helpers of the editor tests: a QApplication on the offscreen platform, a
// fresh base folder (INC with the settings template) and per-user folder for
// each test, scripted dialogs, and the test program's main.
#pragma once

#include "Dialog_service.h"
#include "support/Fifo_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

namespace quarlo::test {

// How long a row that puts a FIFO where the editor reads or writes lets the
// code run before its Fifo_guard opens the other end (the row then fails
// instead of hanging): far beyond what such a row takes.
inline constexpr std::chrono::seconds Fifo_limit{20};

inline QByteArray Read_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void Write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Each test gets its own base folder (QUARLO_BASE, with INC/TNC.INI copied
// from the source tree unless told otherwise), its own per-user folder
// (XDG_CONFIG_HOME), its own runtime folder (XDG_RUNTIME_DIR: where the
// single-instance lock and socket go, so that tests run side by side never
// meet there) and scripted dialogs.
class Editor_environment : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        base = folder.filePath(QStringLiteral("base"));
        config = folder.filePath(QStringLiteral("config"));
        work = folder.filePath(QStringLiteral("work"));
        QDir().mkpath(base + QStringLiteral("/INC"));
        QDir().mkpath(config);
        QDir().mkpath(work);
        const QString runtime = folder.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        outer_runtime = qgetenv("XDG_RUNTIME_DIR");
        had_runtime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        if (With_settings_template()) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(QUARLO_TEST_SOURCE_DIR "/inc/TNC.INI"),
                                    base + QStringLiteral("/INC/TNC.INI")));
        }
        qputenv("QUARLO_BASE", base.toLocal8Bit());
        outer_config = qgetenv("XDG_CONFIG_HOME");
        Set_settings_home(config.toLocal8Bit());
        Install_dialog_service(&dialogs);
    }
    void TearDown() override {
        Install_dialog_service(nullptr);
        Set_settings_home(outer_config);
        if (had_runtime)
            qputenv("XDG_RUNTIME_DIR", outer_runtime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    virtual bool With_settings_template() const { return true; }

    // Qt reads XDG_CONFIG_HOME for QSettings once per process: the folder is
    // also given to QSettings, so that each test's highlighter and editor
    // settings land in its own folder and not in the first test's (by then
    // removed, and made again by the next write).
    static void Set_settings_home(const QByteArray& folder) {
        qputenv("XDG_CONFIG_HOME", folder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLocal8Bit(folder));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(folder));
    }
    QByteArray outer_config;
    QByteArray outer_runtime;
    bool had_runtime = false;

    // A file in the work folder.
    QString Work_file(const QString& name, const QByteArray& bytes) {
        const QString path = work + QStringLiteral("/") + name;
        Write_bytes(path, bytes);
        return path;
    }

    QTemporaryDir folder;
    QString base;
    QString config;
    QString work;
    Scripted_dialogs dialogs;
};

}  // namespace quarlo::test
