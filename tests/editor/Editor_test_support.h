// Helpers of the editor tests: a QApplication on the offscreen platform, a
// fresh base folder (INC with the settings template) and per-user folder for
// each test, scripted dialogs, and the test program's main.
#pragma once

#include "Dialog_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace quarlo::test {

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
// (XDG_CONFIG_HOME) and scripted dialogs.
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
        if (With_settings_template()) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(QUARLO_TEST_SOURCE_DIR "/inc/TNC.INI"),
                                    base + QStringLiteral("/INC/TNC.INI")));
        }
        qputenv("QUARLO_BASE", base.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        Install_dialog_service(&dialogs);
    }
    void TearDown() override { Install_dialog_service(nullptr); }
    virtual bool With_settings_template() const { return true; }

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
