// Keys the user types on while a box comes up, under a window manager (an X
// server with openbox, the editor on the xcb platform, its boxes on the
// screen): the keys typed before a box could be read never answer it; the
// reload question, which the user never asked for, is answered by no typed
// key at all and lists the keys it did not take. The outer test starts the
// server and the window manager and runs this program again, as the inner
// tests, on that display; it is skipped when Xvfb or openbox is missing.
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "Window_manager_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <iterator>

using namespace quarlo;

namespace {

constexpr char Typed_keys_marker[] = "QUARLO_TYPED_KEYS_INNER";

TEST(Typed_keys, NeverAnswerAQuestionUnderAWindowManager) {
    test::Run_under_window_manager(Typed_keys_marker, "Typed_keys_inner.*", 2);
}

class Typed_keys_inner : public test::Window_manager_window<Typed_keys_marker> {};

// The user clicks the tab of a file that was deleted outside the editor and
// types on: the keys go where the keyboard is, as the X server sends them
// (into the text, then to the window that has the focus). The notice about
// the file comes when the click is over; the keys typed before it took the
// keyboard went into the text, and those typed in its first moments are
// dropped: none answers it, though Space would press its button. A key
// pressed once the notice has been up a while answers it.
TEST_F(Typed_keys_inner, KeysTypedBeforeAQuestionCouldBeReadNeverAnswerIt) {
    const struct {
        const char* name;
        bool deleted;      // else changed
        char typed;        // typed on and on from the click
        char answer;       // pressed when the question has been up a while
        bool reloaded;     // the answer reloads the file
    } rows[] = {
        {"deleted; Space typed on, then Space", true, ' ', ' ', false},
    };
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        dialogs.shown.clear();
        const QString a = Work_file(QStringLiteral("A%1.bas").arg(number), "a\r\n");
        const QString b = Work_file(QStringLiteral("B%1.bas").arg(number), "b\r\n");
        auto form = Start(a);
        ASSERT_TRUE(form->OpenFile(b));
        form->setGeometry(40, 40, 900, 600);
        form->activateWindow();
        ASSERT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
        form->Control()->setFocus();
        Settle();
        ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        if (row.deleted)
            ASSERT_TRUE(QFile::remove(a));
        else
            test::Write_bytes(a, "theirs\r\n");
        // The boxes on the screen from here on.
        Install_dialog_service(nullptr);

        QWindow* window = form->windowHandle();
        const QPoint on_tab = form->Tabs()->mapTo(form.get(), form->Tabs()->tabRect(0).center());
        QPointer<QMessageBox> box;  // the question, once it is up
        bool box_seen = false;
        const auto look_for_box = [&] {
            if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); modal != nullptr && !box_seen) {
                box = modal;
                box_seen = true;
            }
        };
        bool released = false;
        bool answer_posted = false;
        bool answered = false;  // the answer reached the question
        int typed_into_text = 0;  // keys typed while no question was up
        int typed_at_box = 0;     // keys typed while it was up
        QElapsedTimer since_press;
        QElapsedTimer holding;  // since the question took the keyboard
        // Each key is pressed from a timer event of its own, as the X
        // server's keys come one by one: a key after which a question opens
        // (the question waits in a loop of its own) holds up no later key.
        const auto press = [&](char key, bool answer) {
            QTimer::singleShot(0, form.get(), [&, key, answer] {
                QWindow* keyboard = QGuiApplication::focusWindow();
                if (keyboard == nullptr)
                    return;
                look_for_box();
                if (answer)
                    answered = !box.isNull();
                else
                    ++(box_seen ? typed_at_box : typed_into_text);
                QTest::keyClick(keyboard, key);
            });
        };
        QTimer typist;
        typist.setInterval(20);
        QObject::connect(&typist, &QTimer::timeout, [&] {
            look_for_box();
            if (box_seen && box.isNull())
                return;
            if (!released && since_press.elapsed() >= 150) {
                // The button comes up; the question may come now.
                QTimer::singleShot(0, form.get(),
                                   [&] { QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, on_tab); });
                released = true;
            }
            if (box_seen && !holding.isValid() && box->isActiveWindow())
                holding.start();
            if (answer_posted)
                return;
            if (holding.isValid() && holding.elapsed() >= Message_key_settle_ms + 300) {
                press(row.answer, true);
                answer_posted = true;
            } else if (!holding.isValid() || holding.elapsed() < Message_key_settle_ms / 3) {
                // Typed on into the first moment of the question (well
                // before it could count a key, however late a busy machine
                // delivers them).
                press(row.typed, false);
            }
        });
        // A question still up long after its answer is closed, with what
        // the test saw, so that a fault ends the test instead of holding it.
        QString stuck;
        QTimer watchdog;
        watchdog.setInterval(1000);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            look_for_box();
            if (since_press.elapsed() < 20000 || box.isNull())
                return;
            const QWindow* keyboard = QGuiApplication::focusWindow();
            stuck = QStringLiteral("still up: answer posted %1, question active %2, held %3 ms, keyboard in \"%4\"")
                        .arg(answer_posted)
                        .arg(box->isActiveWindow())
                        .arg(holding.isValid() ? holding.elapsed() : -1)
                        .arg(keyboard == nullptr ? QStringLiteral("nothing") : keyboard->title());
            box->done(QMessageBox::Cancel);
        });
        watchdog.start();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, on_tab);
        since_press.start();
        typist.start();
        EXPECT_TRUE(test::Wait_for([&] { return box_seen && box.isNull(); }, test::State_bound)) << "no question";
        typist.stop();
        watchdog.stop();
        Settle();
        Install_dialog_service(&dialogs);
        EXPECT_TRUE(stuck.isEmpty()) << stuck.toStdString();
        EXPECT_TRUE(answered) << "a key typed before the question could be read answered it";
        EXPECT_GT(typed_into_text, 0) << "no key typed before the question came";
        EXPECT_GT(typed_at_box, 0) << "no key typed as the question came";
        ASSERT_EQ(form->Current()->File_Name, a);
        if (row.reloaded) {
            EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("theirs\r\n"));
            EXPECT_EQ(form->Panel_text(1), QString());
        } else {
            // The keys typed before the question are in the text, which is
            // kept, modified.
            EXPECT_EQ(form->Control()->Text_bytes(), QByteArray(typed_into_text, row.typed) + "a\r\n");
            EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
        }
        dialogs.answers = {Message_answer::No, Message_answer::No};
        form->close();
        dialogs.answers.clear();
    }
}

// The reload question, brought up by a click on the tab of a file another
// program changed while the user types on into its modified text (a key
// each 100 ms). Once the question holds the keyboard, a key that would
// answer an ordinary box (Space, Return, y, n) comes 100 ms, 400 ms and 1 s
// later: none answers it, the file is not reloaded and the text keeps the
// user's edits, and the question lists the three keys as not taken. The
// keys typed before it came are in the text. Then the user answers: a
// click on No or Yes, or Alt+N or Alt+Y, does what it says.
TEST_F(Typed_keys_inner, TheReloadQuestionTakesNoTypedKeyAndSaysSo) {
    enum class Answer { Click_no, Click_yes, Alt_n, Alt_y };
    const struct {
        const char* name;
        Qt::Key key;          // sent at the question 100 ms, 400 ms and 1 s after it took the keyboard
        QString as_typed;     // how the question lists that key
        Answer answer;
    } rows[] = {
        {"Space, then a click on No", Qt::Key_Space, QStringLiteral(" "), Answer::Click_no},
        {"Return, then a click on Yes", Qt::Key_Return, QStringLiteral("<Return>"), Answer::Click_yes},
        {"y, then Alt+N", Qt::Key_Y, QStringLiteral("y"), Answer::Alt_n},
        {"n, then Alt+Y", Qt::Key_N, QStringLiteral("n"), Answer::Alt_y},
    };
    const int send_at[] = {100, 400, 1000};
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ++number;
        dialogs.shown.clear();
        const QString a = Work_file(QStringLiteral("R%1.bas").arg(number), "a\r\n");
        const QString b = Work_file(QStringLiteral("S%1.bas").arg(number), "b\r\n");
        auto form = Start(a);
        form->setGeometry(40, 40, 900, 600);
        form->activateWindow();
        ASSERT_TRUE(test::Wait_for([&] { return form->isActiveWindow(); }, test::State_bound));
        form->Control()->setFocus();
        QTest::keyClicks(form->Control(), QStringLiteral("mine"));  // the user's edits
        ASSERT_TRUE(form->OpenFile(b));
        form->Control()->setFocus();
        Settle();
        ASSERT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
        test::Write_bytes(a, "a\r\ntheirs\r\n");  // another program appends a line
        Install_dialog_service(nullptr);

        QWindow* window = form->windowHandle();
        const QPoint on_tab = form->Tabs()->mapTo(form.get(), form->Tabs()->tabRect(0).center());
        QPointer<QMessageBox> box;
        bool box_seen = false;
        const auto look_for_box = [&] {
            if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); modal != nullptr && !box_seen) {
                box = modal;
                box_seen = true;
            }
        };
        bool released = false;
        int typed_into_text = 0;
        std::size_t keys_sent = 0;
        bool answer_posted = false;
        QByteArray text_before_answer;
        QString sign;  // what the question said below its text before the answer
        bool up_before_answer = false;
        QElapsedTimer since_press;
        QElapsedTimer last_typed;
        QElapsedTimer holding;  // since the question took the keyboard
        const auto key_at_question = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTimer::singleShot(0, form.get(), [&, key, modifiers] {
                if (QWindow* keyboard = QGuiApplication::focusWindow())
                    QTest::keyClick(keyboard, key, modifiers);
            });
        };
        QTimer typist;
        typist.setInterval(20);
        QObject::connect(&typist, &QTimer::timeout, [&] {
            look_for_box();
            if (box_seen && box.isNull())
                return;
            if (!released && since_press.elapsed() >= 150) {
                released = true;
                QTimer::singleShot(0, form.get(),
                                   [&] { QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, on_tab); });
            }
            if (!box_seen) {
                if (!last_typed.isValid() || last_typed.elapsed() >= 100) {
                    last_typed.start();
                    QTimer::singleShot(0, form.get(), [&] {
                        look_for_box();
                        if (box_seen)
                            return;  // typed on at the question below
                        ++typed_into_text;
                        QTest::keyClick(QGuiApplication::focusWindow(), 'x');
                    });
                }
                return;
            }
            if (!holding.isValid()) {
                if (box->isActiveWindow())
                    holding.start();
                return;
            }
            if (keys_sent < std::size(send_at) && holding.elapsed() >= send_at[keys_sent]) {
                key_at_question(row.key, Qt::NoModifier);
                ++keys_sent;
            } else if (keys_sent == std::size(send_at) && !answer_posted && holding.elapsed() >= 1300) {
                answer_posted = true;
                up_before_answer = box->isVisible();
                sign = box->informativeText();
                text_before_answer = form->Control()->Text_bytes();
                switch (row.answer) {
                case Answer::Click_no: QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); break;
                case Answer::Click_yes: QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); break;
                case Answer::Alt_n: key_at_question(Qt::Key_N, Qt::AltModifier); break;
                case Answer::Alt_y: key_at_question(Qt::Key_Y, Qt::AltModifier); break;
                }
            }
        });
        // A question still up long after its answer is closed, so that a
        // fault ends the test instead of holding it.
        QTimer watchdog;
        watchdog.setInterval(1000);
        bool stuck = false;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            look_for_box();
            if (since_press.elapsed() >= 20000 && !box.isNull()) {
                stuck = true;
                box->done(QMessageBox::No);
            }
        });
        watchdog.start();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, on_tab);
        since_press.start();
        typist.start();
        EXPECT_TRUE(test::Wait_for([&] { return box_seen && box.isNull(); }, test::State_bound)) << "no question";
        typist.stop();
        watchdog.stop();
        Settle();
        Install_dialog_service(&dialogs);
        EXPECT_FALSE(stuck) << "the answer did not close the question";
        EXPECT_TRUE(up_before_answer) << "a typed key answered the question";
        EXPECT_GT(typed_into_text, 0) << "no key typed before the question came";
        const QByteArray edited = "mine" + QByteArray(typed_into_text, 'x') + "a\r\n";
        EXPECT_EQ(text_before_answer, edited) << "the text changed while the question was up";
        EXPECT_EQ(sign, QString::fromLatin1(Unasked_question_hint) + QStringLiteral("\n") +
                            Unasked_keys_not_taken(row.as_typed.repeated(3)));
        ASSERT_EQ(form->Current()->File_Name, a);
        if (row.answer == Answer::Click_yes || row.answer == Answer::Alt_y) {
            EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("a\r\ntheirs\r\n"));
            EXPECT_EQ(form->Panel_text(1), QString());
        } else {
            EXPECT_EQ(form->Control()->Text_bytes(), edited);
            EXPECT_EQ(form->Panel_text(1), QStringLiteral("Modified"));
        }
        dialogs.answers = {Message_answer::No, Message_answer::No};
        form->close();
        dialogs.answers.clear();
    }
}

}  // namespace
