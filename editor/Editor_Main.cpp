// quarlo_ide: the editor program. One optional argument: a file to open.
// While an editor runs on the same display with the same settings folder, a
// later start hands its files to it and ends.
#include "Editor_settings.h"
#include "Single_instance.h"
#include "TEditorMainForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace quarlo {

int Editor_Main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("QUARLO+ Editor"));
    const QStringList arguments = QApplication::arguments();
    // Files go on as absolute paths; only readable regular files are
    // opened, the others are named to the running editor as refused.
    QStringList files;
    QString first_file_problem;  // why the file to open cannot be opened, when known
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString path = QFileInfo(arguments[i]).absoluteFilePath();
        const QByteArray raw = i < argc ? QByteArray(argv[i]) : arguments[i].toUtf8();
        if (const QString problem = Command_line_name_problem(raw); !problem.isEmpty()) {
            // Said here and, for the file the editor opens, on the screen.
            std::fprintf(stderr, "quarlo_ide: %s: %s\n", raw.constData(), qPrintable(problem));
            if (i == 1)
                first_file_problem = problem;
        } else if (Passable_file(path).isEmpty())
            std::fprintf(stderr, "quarlo_ide: %s: not a readable file\n", qPrintable(arguments[i]));
        files << path;
    }
    Single_instance instance;
    if (!instance.Check_Single_Instance(files)) {
        // The running editor was asked to come to the front and open the
        // files; a file it could not be given fails the start.
        return instance.Files_handed_over() ? 0 : 1;
    }
    // An editor of its own all the same, which a later start does not reach:
    // said, as the user may wonder why a second window opened.
    if (!instance.Unguarded_reason().isEmpty())
        std::fprintf(stderr, "quarlo_ide: this editor runs on its own, as %s\n",
                     qPrintable(instance.Unguarded_reason()));
    if (!Check_settings_file())
        return 1;
    TEditorMainForm main_form(arguments.size() > 1 ? QFileInfo(arguments[1]).absoluteFilePath() : QString(),
                              first_file_problem);
    main_form.Create_forms();
    main_form.Serve_later_starts(instance);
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
    // An escaped exception ends the program, and says why.
    try {
        return quarlo::Editor_Main(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quarlo_ide: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "quarlo_ide: an unexpected error ended the editor\n");
    }
    return 1;
}
