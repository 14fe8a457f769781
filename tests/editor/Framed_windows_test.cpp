// The editor's windows as a window manager shows them: an X server (Xvfb)
// with a window manager (openbox), the editor on the xcb platform, a failed
// compile with the real compiler, and screenshots of the whole screen, so
// that frames show. The outer test starts the server and the window manager
// and runs this program again, as the inner test, on that display; it is
// skipped when Xvfb or openbox is missing.
#include "Editor_window_support.h"
#include "Window_manager_support.h"
#include "Syntax_memo.h"
#include "TPreviewForm.h"
#include "TAboutForm.h"
#include "TASMList.h"
#include "TReport.h"
#include "TDummy_Virtual_Form.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

using namespace quarlo;

namespace {

constexpr char Inner_marker[] = "QUARLO_FRAMED_WINDOWS_INNER";

using test::Frame_of;
using test::Frame_seen;
using test::Framed;
using test::Helper_process;
using test::State_bound;
using test::Wait_for;

TEST(Framed_windows, ScreenshotsUnderAWindowManager) {
    test::Run_under_window_manager(Inner_marker, "Framed_windows_inner.*", 6);
}

class Framed_windows_inner : public test::Window_manager_window<Inner_marker> {
protected:
    void SetUp() override {
        Window_manager_window::SetUp();
        if (IsSkipped())
            return;
        qputenv("QUARLO_BASE", QByteArray(QUARLO_TEST_BIN_DIR));  // the real compiler
    }

    static void Save_screen(const char* file) {
        const QString folder = QStringLiteral(QUARLO_TEST_ARTIFACTS_DIR);
        QDir().mkpath(folder);
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        ASSERT_FALSE(shot.isNull()) << file;
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/") + QString::fromLatin1(file))) << file;
    }
};

TEST_F(Framed_windows_inner, TheReportAfterAFailedCompileAndTheMainWindow) {
    if (!QFileInfo(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_cc")).isExecutable())
        GTEST_SKIP() << "no quarlo_cc in " << QUARLO_TEST_BIN_DIR;
    const QString source = Work_file(QStringLiteral("blink.bas"),
                                     "DEVICE 16F877A\r\nDIM A AS BYTE\r\nA = 5\r\nFROB A\r\nEND\r\n");
    auto form = Start(source);
    form->setGeometry(40, 40, 1000, 640);
    form->activateWindow();
    form->CompileButtonClick();
    auto* report = form->Forms().report;
    QAction* item = form->Action(Command::ShowReport);
    ASSERT_TRUE(report->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(report->Lines().isEmpty());
    // The window manager frames both windows: each frame is larger than the
    // window inside it.
    ASSERT_TRUE(Wait_for([&] { return Framed(report); }, State_bound))
        << "the report window has no frame: " << Frame_seen(report);
    EXPECT_TRUE(Wait_for([&] { return Framed(form.get()); }, State_bound))
        << "the main window has no frame: " << Frame_seen(form.get());
    Wait_for([] { return false; }, 500);  // painting settles
    Save_screen("editor-framed-report.png");

    // F1 hides it, whatever the result file says; the main window alone.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    ASSERT_TRUE(Wait_for([&] { return !report->isVisible(); }, State_bound));
    Wait_for([] { return false; }, 500);
    Save_screen("editor-framed-main.png");

    // The find dialog over the main window, on a selected word.
    form->Control()->Set_selection_positions(22, 24);  // "AS"
    form->Action(Command::Find1)->trigger();
    QWidget* find = form->Forms().find;
    // Framed, the window manager has taken the dialog and set what it allows.
    ASSERT_TRUE(Wait_for([&] { return find->isVisible(); }, State_bound));
    ASSERT_TRUE(Wait_for([&] { return Framed(find); }, State_bound))
        << "the find dialog has no frame: " << Frame_seen(find);
    Wait_for([] { return false; }, 500);
    Save_screen("editor-framed-find.png");
    // What the dialog asks of the window manager: no minimise and no
    // maximise in its Motif hints (functions, then decorations), which most
    // window managers follow; and a size that cannot change, so that none
    // offers to maximise it. (Openbox keeps its minimise button whatever a
    // window asks.)
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (!xprop.isEmpty()) {
        QProcess query;
        query.start(xprop, {QStringLiteral("-id"), QString::number(find->winId()), QStringLiteral("_MOTIF_WM_HINTS"),
                            QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        ASSERT_TRUE(query.waitForFinished(State_bound));
        const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput());
        const QRegularExpressionMatch hints =
            QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\S* = (\\w+), (\\w+), (\\w+)")).match(answer);
        ASSERT_TRUE(hints.hasMatch()) << answer.toStdString();
        const uint functions = hints.captured(2).toUInt(nullptr, 0);
        const uint decorations = hints.captured(3).toUInt(nullptr, 0);
        EXPECT_EQ(functions & 0x18u, 0u) << answer.toStdString();    // MWM_FUNC_MINIMIZE, _MAXIMIZE
        EXPECT_EQ(decorations & 0x60u, 0u) << answer.toStdString();  // MWM_DECOR_MINIMIZE, _MAXIMIZE
        EXPECT_TRUE(answer.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << answer.toStdString();
        EXPECT_FALSE(answer.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE"))) << answer.toStdString();
    }
    find->close();

    // The properties dialog (shown here without waiting for it).
    auto* properties = form->Forms().properties;
    ASSERT_NE(properties, nullptr);
    properties->setModal(false);
    properties->show();
    EXPECT_TRUE(Wait_for([&] { return Framed(properties); }, State_bound))
        << "the properties dialog has no frame: " << Frame_seen(properties);
    Wait_for([] { return false; }, 500);
    Save_screen("editor-framed-properties.png");
    properties->hide();

    // The print preview at "Fit To Page" and at 200%.
    QByteArray text;
    for (int i = 1; i <= 120; ++i)
        text += "PRINT \"line " + QByteArray::number(i) + "\"\r\n";
    form->Control()->Set_text_bytes(text);
    int previews = 0;
    dialogs.modal_handler = [&](QDialog& dialog) {
        auto* preview = qobject_cast<TPreviewForm*>(&dialog);
        if (preview == nullptr)
            return false;
        ++previews;
        preview->setGeometry(60, 30, 1100, 740);
        preview->show();
        EXPECT_TRUE(Wait_for([&] { return Framed(preview); }, State_bound))
            << "the print preview has no frame: " << Frame_seen(preview);
        preview->GridBut->click();
        Wait_for([] { return false; }, 600);
        Save_screen("editor-framed-preview-fit.png");
        preview->ZoomBox->setCurrentIndex(9);  // 200%
        preview->Layout_pages();
        preview->NextPageButClick();
        Wait_for([] { return false; }, 600);
        Save_screen("editor-framed-preview-200.png");
        preview->hide();
        return false;
    };
    form->Action(Command::PreviewButton)->trigger();
    EXPECT_EQ(previews, 1);
    form->Control()->undo();
    form->close();
}

// Of the pixels of a window as it draws itself, the share the screen shows
// at its place: about 1 when nothing covers it.
double Share_on_screen(QWidget* window) {
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect place(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (own.size() != shown.size() || own.isNull())
        return 0;
    long long same = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            same += own.pixel(x, y) == shown.pixel(x, y);
    return double(same) / (double(own.width()) * own.height());
}

TEST_F(Framed_windows_inner, TheAboutBoxTheStatusBarAndTheReportBesideIt) {
    if (!QFileInfo(QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_cc")).isExecutable())
        GTEST_SKIP() << "no quarlo_cc in " << QUARLO_TEST_BIN_DIR;
    const QString source = Work_file(QStringLiteral("count.bas"),
                                     "DEVICE 16F877A\r\nDIM A AS BYTE\r\nA = 5\r\nA = A + 1\r\nEND\r\n");
    auto form = Start(source);
    form->showMaximized();
    ASSERT_TRUE(Wait_for([&] { return form->isMaximized() && Framed(form.get()); }, State_bound))
        << "the main window is not maximised in a frame: " << Frame_seen(form.get());
    form->activateWindow();
    Wait_for([] { return false; }, 300);

    // The status bar after a compile: every figure whole, once the bar has
    // laid out the new texts.
    form->CompileButtonClick();
    ASSERT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F877A"));
    const auto panel = [&](int i) { return form->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i)); };
    const auto whole = [&](int i) {
        return panel(i)->contentsRect().width() >= panel(i)->fontMetrics().horizontalAdvance(panel(i)->text());
    };
    EXPECT_TRUE(Wait_for([&] { return whole(0) && whole(1) && whole(2) && whole(3) && whole(4) && whole(5); },
                         State_bound))
        << "a figure of the status bar stays cut";
    for (int i = 0; i < 6; ++i)
        EXPECT_GE(panel(i)->contentsRect().width(), panel(i)->fontMetrics().horizontalAdvance(panel(i)->text())) << i;
    Wait_for([] { return false; }, 500);
    Save_screen("editor-status-after-compile.png");

    // The about box, each text whole.
    int about_shown = 0;
    dialogs.modal_handler = [&](QDialog& dialog) {
        if (qobject_cast<TAboutForm*>(&dialog) == nullptr)
            return false;
        ++about_shown;
        dialog.show();
        EXPECT_TRUE(Wait_for([&] { return dialog.windowHandle() != nullptr && dialog.windowHandle()->isExposed(); },
                             State_bound));
        Wait_for([] { return false; }, 500);
        // Borderless: the window manager gives it no frame. Its frame is
        // known once the window manager has taken the window, which a busy
        // machine may delay: waited for, then checked.
        EXPECT_TRUE(Wait_for([&] { return Frame_of(&dialog) == dialog.geometry(); }, State_bound))
            << "the about box has a frame: " << Frame_seen(&dialog);
        EXPECT_EQ(Frame_of(&dialog), dialog.geometry());
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
        Save_screen("editor-about.png");
        dialog.hide();
        return true;
    };
    form->Action(Command::About1)->trigger();
    EXPECT_EQ(about_shown, 1);

    // A failed compile: the report stands above the status bar, both in view.
    form->Control()->Set_text_bytes("DEVICE 16F877A\r\nDIM A AS BYTE\r\nFROB A\r\nEND\r\n");
    form->CompileButtonClick();
    auto* report = form->Forms().report;
    ASSERT_TRUE(report->isVisible());
    ASSERT_TRUE(Wait_for([&] { return Framed(report); }, State_bound))
        << "the report window has no frame: " << Frame_seen(report);
    // The report is placed once its frame is known: waited for, then checked.
    auto* bar = form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    const QRect status(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_TRUE(Wait_for([&] { return !Frame_of(report).intersects(status) && Share_on_screen(bar) > 0.9; },
                         State_bound))
        << "the report is not placed clear of the status bar: " << Frame_seen(report);
    EXPECT_FALSE(Frame_of(report).intersects(status))
        << "report " << Frame_of(report).y() << "+" << Frame_of(report).height() << ", status bar at " << status.y();
    EXPECT_GT(Share_on_screen(bar), 0.9);
    Save_screen("editor-report-beside-status.png");
    form->Action(Command::ShowReport)->trigger();
    ASSERT_TRUE(Wait_for([&] { return !report->isVisible(); }, State_bound));

    // The listing window stays above the maximised main window after a
    // click in the text, and its View mark stays set.
    QAction* listing_item = form->Action(Command::ShowAsm);
    listing_item->trigger();
    QWidget* listing = form->Forms().asm_list;
    listing->setGeometry(200, 200, 500, 300);
    ASSERT_TRUE(Wait_for([&] { return listing->isVisible() && Framed(listing); }, State_bound))
        << "the listing window is not shown in a frame: " << Frame_seen(listing);
    QTest::mouseClick(form->Control()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_TRUE(Wait_for([&] { return form->isActiveWindow(); }, State_bound)) << "the click activates the main window";
    // A restack that put the main window over the listing would follow the
    // activation: a moment is left for it to show, then the listing is
    // waited for on top (the moment only gives a fault its chance).
    Wait_for([] { return false; }, 600);
    EXPECT_TRUE(Wait_for([&] { return Share_on_screen(listing) > 0.9; }, State_bound))
        << "the listing window stays covered";
    EXPECT_TRUE(form->isActiveWindow());
    EXPECT_TRUE(listing_item->isChecked());
    EXPECT_GT(Share_on_screen(listing), 0.9);
    Save_screen("editor-listing-above-main.png");
    form->Control()->undo();
    form->close();
}

TEST_F(Framed_windows_inner, TheAsciiTableTakesTheKeyboardSoThatEscapeClosesIt) {
    auto form = Start(Work_file(QStringLiteral("A.bas"), "END\r\n"));
    form->setGeometry(40, 40, 900, 600);
    form->activateWindow();
    ASSERT_TRUE(Wait_for([&] { return form->isActiveWindow(); }, State_bound));
    form->Control()->setFocus();
    auto* table = form->Forms().ascii;
    form->Action(Command::ASCIITable1)->trigger();
    ASSERT_TRUE(Wait_for([&] { return table->isVisible() && Framed(table); }, State_bound))
        << "the ASCII table is not shown in a frame: " << Frame_seen(table);
    // A key goes where the keyboard is: the table's, once the window
    // manager has given it the focus.
    EXPECT_TRUE(Wait_for([&] { return table->isActiveWindow(); }, State_bound));
    QWidget* keyboard = QApplication::focusWidget();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard, table->ASCIIText) << keyboard->objectName().toStdString();
    QTest::keyClick(keyboard, Qt::Key_Escape);
    EXPECT_TRUE(Wait_for([&] { return !table->isVisible(); }, State_bound));
    form->close();
}

// A Re-Assemble that fails (gpasm reports an error) given in the listing
// window, which covers the screen and stands in front of the report window
// shown before: the report window with the error comes in front of the
// listing, where its message can be read.
TEST_F(Framed_windows_inner, TheReportOfAFailedReAssembleComesInFrontOfTheListing) {
    if (QStandardPaths::findExecutable(QStringLiteral("gpasm")).isEmpty())
        GTEST_SKIP() << "gpasm is not installed";
    const QString source = Work_file(QStringLiteral("bad.bas"), "END\r\n");
    Work_file(QStringLiteral("bad.ASM"), "\tLIST P=16F84\r\n\tFROB\r\n\tEND\r\n");
    auto form = Start(source);
    form->setGeometry(40, 40, 1000, 640);
    form->activateWindow();
    ASSERT_TRUE(Wait_for([&] { return form->isActiveWindow(); }, State_bound));
    form->ASMButtonClick();
    auto* listing = form->Forms().asm_list;
    auto* report = form->Forms().report;
    ASSERT_TRUE(listing->isVisible());
    // The report shown (View > REPORT Window), then the listing over it.
    form->showReportClick();
    ASSERT_TRUE(Wait_for([&] { return Framed(report) && report->windowHandle()->isExposed(); }, State_bound))
        << "the report window has no frame: " << Frame_seen(report);
    listing->setGeometry(0, 0, 1280, 760);
    listing->raise();
    listing->activateWindow();
    ASSERT_TRUE(Wait_for([&] { return listing->isActiveWindow() && Framed(listing); }, State_bound))
        << "the listing window is not framed and active: " << Frame_seen(listing);
    ASSERT_TRUE(Wait_for([&] { return QApplication::topLevelAt(report->geometry().center()) == listing; }, State_bound))
        << "the listing window is not in front of the report";
    EXPECT_FALSE(listing->Assemble1Click());
    ASSERT_TRUE(report->isVisible());
    ASSERT_EQ(report->Lines().size(), 1);
    EXPECT_TRUE(report->Lines()[0].startsWith(QStringLiteral("Error"))) << report->Lines()[0].toStdString();
    ASSERT_TRUE(Wait_for([&] { return Framed(report) && report->windowHandle()->isExposed(); }, State_bound))
        << "the report window has no frame: " << Frame_seen(report);
    const QPoint middle = report->geometry().center();
    QWidget* seen = nullptr;
    EXPECT_TRUE(Wait_for([&] { return (seen = QApplication::topLevelAt(middle)) == report; }, State_bound))
        << "the window at the report's middle: " << (seen == nullptr ? "none" : seen->objectName().toStdString());
    Save_screen("editor-reassemble-report.png");
    form->close();
}

// F9 under a window manager: the wait window shows without taking the
// keyboard, so the keys typed right after F9 go into the text while the
// compiler (a fake one, held until the keys are in) runs.
TEST_F(Framed_windows_inner, TheWaitWindowLeavesTheKeyboardWithTheText) {
    qputenv("QUARLO_BASE", base.toLocal8Bit());
    Write_script(base + QStringLiteral("/quarlo_cc"),
                 "dir=$(dirname \"$0\")\n"
                 "n=0; while [ ! -f \"$dir/go\" ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                 "printf '16F84,10,2,\\r\\n' > \"${1%.*}.TNE\"\n");
    auto form = Start(Work_file(QStringLiteral("KEYS.bas"), "END\r\n"));
    form->setGeometry(40, 40, 900, 600);
    form->activateWindow();
    ASSERT_TRUE(Wait_for([&] { return form->isActiveWindow(); }, State_bound));
    form->Control()->setFocus();
    form->Control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QWidget* wait = form->Forms().wait;
    bool shown = false;
    bool kept = false;
    QString keyboard;
    QTimer::singleShot(0, form.get(), [&] {
        shown = Wait_for(
            [&] { return wait->isVisible() && wait->windowHandle() != nullptr && wait->windowHandle()->isExposed(); },
            State_bound);
        // A moment for a window manager that would give it the focus.
        Wait_for([] { return false; }, 600);
        kept = form->isActiveWindow() && !wait->isActiveWindow();
        QWidget* focus = QApplication::focusWidget();
        keyboard = focus == nullptr ? QStringLiteral("nothing") : focus->objectName();
        if (focus != nullptr)
            QTest::keyClicks(focus, QStringLiteral("x = 1"));
        Save_screen("editor-wait-window.png");
        test::Write_bytes(base + QStringLiteral("/go"), "");
    });
    QTest::keyClick(form->windowHandle(), Qt::Key_F9);
    EXPECT_TRUE(shown) << "the wait window was not shown";
    EXPECT_TRUE(kept) << "the wait window took the keyboard";
    EXPECT_EQ(keyboard, QStringLiteral("SyntaxMemo1"));
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("END\r\nx = 1"));
    EXPECT_EQ(form->Panel_text(2), QStringLiteral("DEVICE 16F84"));
    form->Control()->undo();
    form->close();
}

// The editor program started on a file whose name is not UTF-8 text says
// why on the screen: its error box is up ("Error"), beside the line on
// standard error.
TEST_F(Framed_windows_inner, TheEditorProgramShowsWhyANameThatIsNotUtf8CannotBeOpened) {
    const QString editor = QStringLiteral(QUARLO_TEST_BIN_DIR "/quarlo_ide");
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (!QFileInfo(editor).isExecutable() || xwininfo.isEmpty())
        GTEST_SKIP() << "no quarlo_ide in " << QUARLO_TEST_BIN_DIR << " or no xwininfo";
    const auto error_windows = [&] {
        QProcess tree;
        tree.start(xwininfo, {QStringLiteral("-root"), QStringLiteral("-tree")});
        tree.waitForFinished(State_bound);
        return QString::fromLocal8Bit(tree.readAllStandardOutput()).count(QStringLiteral("\"Error\": (\"quarlo_ide\""));
    };
    ASSERT_EQ(error_windows(), 0);
    Helper_process program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUARLO_BASE"), base);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    program.process.setProcessEnvironment(environment);
    program.process.setWorkingDirectory(work);
    // The byte 0xFF in the name goes through a shell's printf: a QProcess
    // argument is text.
    program.process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                                      QStringLiteral("exec \"$0\" \"$(printf 'a\\377b.bas')\""), editor});
    ASSERT_TRUE(program.process.waitForStarted(10000));
    EXPECT_TRUE(Wait_for([&] { return error_windows() == 1; }, State_bound)) << "no error box on the screen";
    const QByteArray said = program.process.readAllStandardError();
    EXPECT_TRUE(said.contains("quarlo_ide: a\xff" "b.bas: the name is not UTF-8 text")) << said.toStdString();
}

}  // namespace
