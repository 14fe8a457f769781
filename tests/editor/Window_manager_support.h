// Helpers of the editor's tests that need a window manager: the outer test
// starts an X server (Xvfb) with a window manager (openbox) and runs this
// test program again, as the inner tests, on that display with the xcb
// platform; the outer test is skipped when Xvfb or openbox is missing.
#pragma once

#include "Editor_test_support.h"
#include "Editor_window_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTabBar>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <functional>
#include <string>

namespace quarlo::test {

// The bound of a wait for a state the window system reaches (a frame, a
// placement, the focus): the wait ends as soon as the state holds, so the
// bound only matters when it never does. It is long because a busy machine
// may take many seconds; no check depends on how long anything takes. Each
// such wait is checked: one that reaches its bound fails the test and says
// what it saw, for a state that never comes is a fault (of the editor, or of
// what the wait watches).
inline constexpr int State_bound = 60000;

// Processes events for a while or until the condition holds.
template <typename Condition>
bool Wait_for(Condition condition, int milliseconds) {
    QDeadlineTimer bound(milliseconds);
    while (!condition() && !bound.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return condition();
}

// The frame round a window as the window system has it now: the window's
// place grown by the frame's margins. A widget's own frameGeometry() keeps
// the margins it read at the window's last move or resize: a frame the
// window manager gives the window after that (a busy machine delays it)
// stays unknown to the widget until the window moves again, which may never
// happen, so a wait on it would run to its bound. The window (QWindow) reads
// the margins afresh once the window manager changes them (its own
// frameGeometry() is no better: it may keep a place the window had before it
// was shown).
inline QRect Frame_of(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle == nullptr ? window->frameGeometry() : window->geometry().marginsAdded(handle->frameMargins());
}

// Whether the window manager has put a frame with a title bar round the window.
inline bool Framed(const QWidget* window) { return Frame_of(window).height() > window->height(); }

// The window and its frame, for the message of a failed check.
inline std::string Frame_seen(const QWidget* window) {
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("window %1, frame %2").arg(text(window->geometry()), text(Frame_of(window))).toStdString();
}

// A started helper program, ended (by its id) when the test ends.
struct Helper_process {
    QProcess process;
    ~Helper_process() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(3000))
                process.kill();
            process.waitForFinished(3000);
        }
    }
};

// Runs the tests of `filter` in this program again, on a new X server
// managed by openbox, with `inner_marker` set in their environment, and
// expects `passed` of them to pass there. In that inner run the outer test
// itself is skipped.
inline void Run_under_window_manager(const char* inner_marker, const char* filter, int passed) {
    if (qEnvironmentVariableIsSet(inner_marker))
        GTEST_SKIP() << "the inner run";
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed (scripts/setup.sh installs both)";

    // A display number nobody uses.
    int number = 70 + int(::getpid() % 200);
    while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    const QString display = QStringLiteral(":%1").arg(number);
    Helper_process server;
    server.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.process.start(xvfb, {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.process.waitForStarted(10000));
    ASSERT_TRUE(Wait_for([&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); }, State_bound))
        << "Xvfb did not open " << display.toStdString();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // Openbox runs its start-up command once it manages the screen: the
    // file it touches says the window manager is there.
    QTemporaryDir scratch;
    const QString ready = scratch.filePath(QStringLiteral("window-manager-ready"));
    Helper_process manager;
    manager.process.setProcessEnvironment(environment);
    manager.process.setStandardOutputFile(QProcess::nullDevice());
    manager.process.setStandardErrorFile(QProcess::nullDevice());
    manager.process.start(openbox, {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    ASSERT_TRUE(manager.process.waitForStarted(10000));
    ASSERT_TRUE(Wait_for([&] { return QFileInfo::exists(ready); }, State_bound)) << "openbox did not take the screen";

    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The session bus library that the xcb platform loads keeps one buffer
    // for the process's life; the leak checker of a sanitized build is told.
    const QString suppressions = scratch.filePath(QStringLiteral("lsan.supp"));
    Write_bytes(suppressions, "leak:libdbus-1.so\n");
    QString leak_options = environment.value(QStringLiteral("LSAN_OPTIONS"));
    if (!leak_options.isEmpty())
        leak_options += ':';
    environment.insert(QStringLiteral("LSAN_OPTIONS"), leak_options + QStringLiteral("suppressions=") + suppressions);
    environment.insert(QString::fromLatin1(inner_marker), QStringLiteral("1"));
    QProcess inner;
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    ASSERT_TRUE(inner.waitForStarted(10000));
    ASSERT_TRUE(inner.waitForFinished(600000));
    const QByteArray output = inner.readAll();
    EXPECT_EQ(inner.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] %1 test").arg(passed).toLatin1())) << output.toStdString();
}

// The fixture of the inner tests: an editor window, on the display the
// outer test started. Outside that run (`inner_marker` not set) each inner
// test is skipped.
template <const char* inner_marker>
class Window_manager_window : public Editor_window {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(inner_marker))
            GTEST_SKIP() << "runs inside the test that starts the window manager (" << inner_marker << ")";
        Editor_window::SetUp();
    }
};

// A question box the user's press or click brought up, as a test follows
// it on the screen.
struct Question {
    QPointer<QMessageBox> box;
    bool seen = false;
    QElapsedTimer holding;  // since it took the keyboard

    void Look() {
        if (!seen)
            if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); modal != nullptr) {
                box = modal;
                seen = true;
            }
        if (seen && !box.isNull() && !holding.isValid() && box->isActiveWindow())
            holding.start();
    }
    bool Over() const { return seen && box.isNull(); }
};

// Runs `start` (the user's press or click that brings the question up,
// which may wait in a loop of its own until the question closes) and
// `tick` every 20 ms, with the milliseconds since the start, until the
// question has closed. A question still up 20 s after the start is closed
// (No), so that a fault ends the test instead of holding it; the text
// returned then says what was seen ("" when all went as it should).
inline QString Watch_question(Question& question, const std::function<void()>& start,
                              const std::function<void(qint64)>& tick) {
    QElapsedTimer since_start;
    QString stuck;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        question.Look();
        if (question.Over())
            return;
        if (question.seen && since_start.elapsed() >= 20000) {
            const QWindow* keyboard = QGuiApplication::focusWindow();
            stuck = QStringLiteral("still up 20 s after the start: active %1, held %2 ms, keyboard in \"%3\"")
                        .arg(question.box->isActiveWindow())
                        .arg(question.holding.isValid() ? question.holding.elapsed() : -1)
                        .arg(keyboard == nullptr ? QStringLiteral("nothing") : keyboard->title());
            question.box->done(QMessageBox::No);
            return;
        }
        tick(since_start.elapsed());
    });
    ticker.start();
    since_start.start();
    start();
    EXPECT_TRUE(Wait_for([&] { return question.Over(); }, State_bound)) << "no question";
    ticker.stop();
    return stuck;
}

// Presses a key where the keyboard is, from a timer event of its own, as
// the X server's keys come one by one: a key after which a question opens
// (the question waits in a loop of its own) holds up no later key.
// `before` runs first, with the window that has the keyboard; false
// presses nothing.
inline void Press_later(QObject* context, Qt::Key key, Qt::KeyboardModifiers modifiers,
                        const std::function<bool()>& before = [] { return true; }) {
    QTimer::singleShot(0, context, [key, modifiers, before] {
        QWindow* keyboard = QGuiApplication::focusWindow();
        if (keyboard != nullptr && before())
            QTest::keyClick(keyboard, key, modifiers);
    });
}

// How the user finally answers a question that typed keys must not answer.
enum class Answer { Click_no, Click_yes, Alt_y };

// The keys that answer an ordinary box (Space, Return, y, n, Escape), typed
// at a question 100 ms, 400 ms and 1 s after it took the keyboard, then the
// user's answer 1.3 s after it took it. `keys_as_listed` is how the question
// lists each key as not taken.
struct Typed_then_answered {
    static constexpr Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Y, Qt::Key_N, Qt::Key_Escape};
    static constexpr int send_at[] = {100, 400, 1000};
    const QStringList keys_as_listed = {QStringLiteral("<Space>"), QStringLiteral("<Return>"), QStringLiteral("y"),
                                        QStringLiteral("n"), QStringLiteral("<Esc>")};
    Answer answer;
    std::size_t keys_sent = 0;
    bool answer_posted = false;
    bool up_before_answer = false;  // the question still stood when the user answered
    QString asked;                  // its text then
    QString sign;                   // what it said below its text then

    explicit Typed_then_answered(Answer a) : answer(a) {}

    // Every key as the question lists it, each time it was sent.
    QStringList Listed() const {
        QStringList listed;
        for (std::size_t i = 0; i < std::size(send_at); ++i)
            listed += keys_as_listed;
        return listed;
    }

    // One tick of Watch_question once the question was seen: the keys due,
    // or the answer; `before_answer` runs just before the answer.
    void Step(QObject* context, Question& question, const std::function<void()>& before_answer) {
        if (!question.holding.isValid() || question.box.isNull()) {
            // Coming up: no key until it holds the keyboard.
        } else if (keys_sent < std::size(send_at) && question.holding.elapsed() >= send_at[keys_sent]) {
            for (const Qt::Key key : keys)
                Press_later(context, key, Qt::NoModifier);
            ++keys_sent;
        } else if (keys_sent == std::size(send_at) && !answer_posted && question.holding.elapsed() >= 1300) {
            answer_posted = true;
            up_before_answer = question.box->isVisible();
            asked = question.box->text();
            sign = question.box->informativeText();
            before_answer();
            switch (answer) {
            case Answer::Click_no: QTest::mouseClick(question.box->button(QMessageBox::No), Qt::LeftButton); break;
            case Answer::Click_yes: QTest::mouseClick(question.box->button(QMessageBox::Yes), Qt::LeftButton); break;
            case Answer::Alt_y: Press_later(context, Qt::Key_Y, Qt::AltModifier); break;
            }
        }
    }
};

// Presses the mouse on a tab of the editor, lets the button come up 150 ms
// later, and watches the question the click brings up (Watch_question).
inline QString Click_tab_and_watch(TEditorMainForm& form, int tab, Question& question,
                                   const std::function<void()>& tick) {
    QWindow* window = form.windowHandle();
    const QPoint on_tab = form.Tabs()->mapTo(&form, form.Tabs()->tabRect(tab).center());
    bool released = false;
    return Watch_question(
        question, [&] { QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, on_tab); },
        [&](qint64 since_press) {
            if (!released && since_press >= 150) {
                // The button comes up; the question may come now.
                released = true;
                QTimer::singleShot(0, &form,
                                   [&] { QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, on_tab); });
            }
            tick();
        });
}

}  // namespace quarlo::test
