// quarlo_ide: the editor program. One optional argument: a file to open.
#include "Editor_settings.h"
#include "Single_instance.h"
#include "TEditorMainForm.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>

namespace quarlo {

int Editor_Main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("QUARLO+ Editor"));
    Single_instance instance;
    if (!instance.Check_Single_Instance())
        return 0;  // the running editor was asked to come to the front
    if (!Check_settings_file())
        return 1;
    const QStringList arguments = QApplication::arguments();
    TEditorMainForm main_form(arguments.size() > 1 ? arguments[1] : QString());
    main_form.Create_forms();
    instance.Set_main_window(&main_form);
    // Maximised; where no window manager maximises, the work area's size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main_form.setGeometry(screen->availableGeometry());
    main_form.showMaximized();
    const int result = QApplication::exec();
    instance.Release_Single_Instance();
    return result;
}

}  // namespace quarlo

int main(int argc, char** argv) {
    try {
        return quarlo::Editor_Main(argc, argv);
    } catch (...) {
        return 1;  // an escaped exception ends the program without a message
    }
}
