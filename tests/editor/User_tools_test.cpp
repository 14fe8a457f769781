// The user tools menu: the programs of the user's tools folder in both
// "Run" submenus, a tool run and waited for, and its result file inserted
// at the caret and emptied.
#include "Editor_window_support.h"
#include "Syntax_memo.h"

#include <QAction>
#include <QMenu>

using namespace quarlo;

namespace {

// Puts small shell scripts into the user's tools folder, starts the editor window on it and runs
// them by triggering their menu items. Each test fills the folder before it starts the window,
// then looks at the document, the messages shown and the result file. Those checks come straight
// after trigger() and so rely on the run being over when it returns. The scripts and the editor
// meet only in the result file, which the scripts find through their own path.
class User_tools : public test::Editor_window {
protected:
    void SetUp() override {
        Editor_window::SetUp();
        tools = User_tools_folder();
        // Stands before the first write: the tests create, overwrite and remove files in this
        // folder, so it has to lie under the fixture's config path. A fatal failure in SetUp keeps
        // the test body from running.
        ASSERT_TRUE(tools.startsWith(config)) << tools.toStdString();  // the user's own folder
        QDir().mkpath(tools);
    }
    QString Tool(const QString& name, const QByteArray& body) {
        const QString path = tools + QStringLiteral("/") + name;
        Write_script(path, body);
        return path;
    }
    static QStringList Items(const TEditorMainForm& form, Command menu) {
        QStringList captions;
        for (const QAction* item : form.Action(menu)->menu()->actions())
            captions << item->text();
        return captions;
    }
    // Looks in the Run_Program_Option menu only, by exact caption, and gives null when nothing
    // matches. Callers that trigger the result directly depend on the tool being listed.
    static QAction* Item(const TEditorMainForm& form, const QString& caption) {
        for (QAction* item : form.Action(Command::Run_Program_Option)->menu()->actions())
            if (item->text() == caption)
                return item;
        return nullptr;
    }
    // The scripts reach this same file as RES_FILE.TXT beside "$0", which holds only for a tool
    // placed directly in the folder.
    QString Result_file() const { return tools + QStringLiteral("/RES_FILE.TXT"); }
    QString tools;
};

TEST_F(User_tools, BothRunMenusListTheExecutableFilesOfTheFolderItself) {
    Tool(QStringLiteral("b-tool"), "exit 0\n");
    Tool(QStringLiteral("A.EXE"), "exit 0\n");
    Tool(QStringLiteral(".hidden"), "exit 0\n");
    test::Write_bytes(tools + QStringLiteral("/notes.txt"), "not a program\n");
    QDir().mkpath(tools + QStringLiteral("/sub"));
    Tool(QStringLiteral("sub/deeper"), "exit 0\n");
    auto form = Start(Work_file(QStringLiteral("P.bas"), "x\r\n"));
    for (const Command menu : {Command::Run_Program_Option, Command::PopUp_Menu_RUNLIST}) {
        // Of the five files made above, the hidden one, the plain text and the one in the
        // subfolder are left out. A.EXE is made after b-tool yet comes first, so the order is not
        // that of creation.
        EXPECT_EQ(Items(*form, menu), (QStringList{"A.EXE", "b-tool"})) << Command_name(menu);
        EXPECT_TRUE(form->Action(menu)->isVisible()) << Command_name(menu);
        EXPECT_TRUE(form->Action(menu)->isEnabled()) << Command_name(menu);
    }
    EXPECT_TRUE(form->Action(Command::Option_Line13)->isVisible());
    EXPECT_TRUE(form->Action(Command::PoPup_Menu_Divider)->isVisible());
}

TEST_F(User_tools, WithoutProgramsTheRunMenusStayHidden) {
    test::Write_bytes(tools + QStringLiteral("/notes.txt"), "not a program\n");
    auto form = Start();
    // The two entries that accompany the menus must go with them, or they would stay behind on
    // their own.
    for (const Command name : {Command::Option_Line13, Command::Run_Program_Option, Command::PoPup_Menu_Divider,
                               Command::PopUp_Menu_RUNLIST})
        EXPECT_FALSE(form->Action(name)->isVisible()) << Command_name(name);
}

TEST_F(User_tools, AToolsResultReplacesTheSelectionAndTheFileIsEmptied) {
    // The tool is waited for: it writes its result only after a pause.
    Tool(QStringLiteral("lines"), "sleep 0.3\nprintf 'FIRST\\nSECOND\\n' > \"$(dirname \"$0\")/RES_FILE.TXT\"\n");
    Tool(QStringLiteral("silent"), "exit 3\n");
    auto form = Start(Work_file(QStringLiteral("P.bas"), "one two three\r\n"));
    form->Control()->Set_selection_positions(4, 8);  // "two "
    QAction* lines = Item(*form, QStringLiteral("lines"));
    ASSERT_NE(lines, nullptr);
    lines->trigger();
    // Positions 4 to 8 are replaced, which leaves "one " and "three\r\n" around the result. The
    // tool wrote bare LF line ends; they arrive as CR LF, like those of the document.
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("one FIRST\r\nSECOND\r\nthree\r\n"));
    EXPECT_TRUE(QFileInfo::exists(Result_file()));
    EXPECT_EQ(QFileInfo(Result_file()).size(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << Message_texts().join('|').toStdString();
    // An empty result inserts nothing; without a result file none is made.
    Item(*form, QStringLiteral("silent"))->trigger();
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("one FIRST\r\nSECOND\r\nthree\r\n"));
    // The run before this one found an empty result file; removing it makes the next run meet none
    // at all.
    QFile::remove(Result_file());
    Item(*form, QStringLiteral("silent"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(Result_file()));
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("one FIRST\r\nSECOND\r\nthree\r\n"));
}

TEST_F(User_tools, AToolThatCannotStartIsNamedAndItsResultFileWaits) {
    const QString broken = Tool(QStringLiteral("broken"), "exit 0\n");
    // Tool() comes first so that the file is set up as a program. The new first line then names an
    // interpreter that does not exist, so the system cannot start it.
    test::Write_bytes(broken, "#!/nonexistent/interpreter\n");
    auto form = Start(Work_file(QStringLiteral("P.bas"), "x\n"));
    // No tool runs in this test, so this text belongs to no run of it and must be neither inserted
    // nor emptied.
    test::Write_bytes(Result_file(), "left from before\n");
    Item(*form, QStringLiteral("broken"))->trigger();
    EXPECT_EQ(Message_texts(), QStringList{QStringLiteral("Problem Running ") + broken});
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("x\n"));
    EXPECT_EQ(test::Read_bytes(Result_file()), QByteArray("left from before\n"));
}

// A result above the largest file the editor opens (a tool that wrote
// 200 MB) is not read: nothing of it is inserted, and it is emptied only on
// Yes to the question that says so; on No it stays for the next run.
TEST_F(User_tools, AResultAboveTheLargestFileTheEditorOpensIsAskedAboutAndNeverInserted) {
    // A file of that size with no data blocks: written at once.
    Tool(QStringLiteral("big"), "truncate -s 209715200 \"$(dirname \"$0\")/RES_FILE.TXT\"\n");
    auto form = Start(Work_file(QStringLiteral("P.bas"), "x\n"));
    const QString question = QStringLiteral("File \"%1\" is larger than 64 MB, the largest file the editor opens\r\n"
                                            "Its text is not inserted. Empty the file?")
                                 .arg(Result_file());
    // 209715200 is 200 * 1048576 bytes, about three times the 64 MB limit of 67108864.
    const struct {
        const char* name;
        Message_answer answer;
        qint64 size_after;
    } rows[] = {
        {"No keeps the file", Message_answer::No, 209715200},
        {"Yes empties it", Message_answer::Yes, 0},
    };
    // Both rows share one window. The tool sets the file's size again on each run, so the second
    // row does not depend on what the first left behind.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.shown.clear();
        dialogs.answers = {row.answer};
        Item(*form, QStringLiteral("big"))->trigger();
        EXPECT_EQ(Message_texts(), QStringList{question});
        // value(0) yields a default entry when no question was shown, so the test fails without
        // reading past the end of an empty list.
        EXPECT_EQ(dialogs.shown.value(0).kind, Message_kind::Warning);
        EXPECT_EQ(dialogs.shown.value(0).buttons, Message_buttons::Yes_no);
        EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("x\n"));
        // This panel reads "Modified" once the text has been edited, so an empty one confirms that
        // nothing was inserted.
        EXPECT_EQ(form->Panel_text(1), QString());
        EXPECT_EQ(QFileInfo(Result_file()).size(), row.size_after);
    }
}

TEST_F(User_tools, AResultFileThatIsALinkIsNeitherReadNorEmptied) {
    Tool(QStringLiteral("silent"), "exit 0\n");
    const QString target = folder.filePath(QStringLiteral("private.txt"));
    test::Write_bytes(target, "not for the document\n");
    ASSERT_TRUE(QFile::link(target, Result_file()));
    auto form = Start(Work_file(QStringLiteral("P.bas"), "x\n"));
    // The tool itself writes nothing, so a change to the target could only come from how the
    // editor handles the result file.
    Item(*form, QStringLiteral("silent"))->trigger();
    EXPECT_EQ(form->Control()->Text_bytes(), QByteArray("x\n"));
    EXPECT_EQ(test::Read_bytes(target), QByteArray("not for the document\n"));
    // The link has to survive as well: putting a fresh empty file in its place would leave the
    // target intact and still be wrong.
    EXPECT_EQ(QFileInfo(Result_file()).symLinkTarget(), target);
    EXPECT_EQ(Message_texts(),
              QStringList{QStringLiteral("\"%1\" is not a plain file\rIts text is not inserted.").arg(Result_file())});
}

}  // namespace
