// The main of the editor's test program: every editor test file is linked
// into one program that runs under one QApplication, on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise, with settings and runtime
// folders of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings_home;
    qputenv("XDG_CONFIG_HOME", settings_home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", settings_home.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_home.path());
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
