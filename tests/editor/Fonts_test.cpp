// Options > Font: the dialog opens on the font the text is drawn in, OK
// without a change changes nothing, and every style takes the chosen font
// with the highlighter's own weight and slant (bold keywords and labels,
// italic comments), on the screen and in a new run.
#include "Dialog_service.h"
#include "Editor_window_support.h"
#include "Syntax_memo.h"
#include "TParserRepository.h"
#include "Tarnic_highlighter.h"

#include <Qsci/qscilexer.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>

#include <functional>
#include <string>

using namespace quarlo;

namespace {

class Fonts : public test::Editor_window {
protected:
    // The editor on a program with a label, a keyword, a string, a number
    // and a comment.
    std::unique_ptr<TEditorMainForm> Start_on_program() {
        return Start(Work_file(QStringLiteral("TEXT.bas"), "main: PRINT \"a\", 1 ' note\r\n"));
    }
    static void Choose_font(TEditorMainForm& form) {
        QAction* action = form.Action(Command::Font1);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // Options > Font with the font dialog on the screen, where `user` plays
    // the user (and closes it); false when no dialog came.
    bool Choose_font_on_screen(TEditorMainForm& form, const std::function<void(QFontDialog&)>& user) {
        Install_dialog_service(nullptr);
        bool answered = false;
        QTimer looker;
        looker.setInterval(20);
        QObject::connect(&looker, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (answered || dialog == nullptr)
                return;
            answered = true;
            user(*dialog);
        });
        looker.start();
        Choose_font(form);
        looker.stop();
        Install_dialog_service(&dialogs);
        return answered;
    }
};

// The highlighter's design: the weight and slant of each style.
const struct {
    Basic_style style;
    bool bold;
    bool italic;
} Design[] = {
    {Basic_style::Default, false, false}, {Basic_style::Keyword, true, false}, {Basic_style::Label, true, false},
    {Basic_style::Comment, false, true},  {Basic_style::Number, false, false}, {Basic_style::String, false, false},
    {Basic_style::Assembler, false, false},
};

// Every style of the control and of the highlighter in the chosen family and
// size, bold when the design or the chosen font is, italic likewise.
void Expect_styles(Syntax_memo& memo, const QFont& chosen, const std::string& when) {
    QsciLexer* parser = memo.lexer();
    ASSERT_NE(parser, nullptr) << when;
    for (const auto& row : Design) {
        const int style = int(row.style);
        const std::string name = when + ": " + parser->description(style).toStdString();
        const bool bold = row.bold || chosen.bold();
        const bool italic = row.italic || chosen.italic();
        const QFont kept = parser->font(style);
        EXPECT_EQ(kept.family(), chosen.family()) << name;
        EXPECT_EQ(kept.pointSize(), chosen.pointSize()) << name;
        EXPECT_EQ(kept.bold(), bold) << name;
        EXPECT_EQ(kept.italic(), italic) << name;
        QByteArray family(200, '\0');
        memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, (unsigned long)style, family.data());
        EXPECT_EQ(QString::fromUtf8(family.constData()), chosen.family()) << name;
        EXPECT_EQ(memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, (unsigned long)style), chosen.pointSize())
            << name;
        // QScintilla hands Qt's weight to the control negated.
        EXPECT_EQ(-memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, (unsigned long)style) >=
                      long(QFont::DemiBold),
                  bold)
            << name;
        EXPECT_EQ(memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, (unsigned long)style) != 0, italic) << name;
    }
}

// The family the system draws for a font: its family name resolved with
// its style hint and fixed pitch, as the control draws it.
QString Drawn_family(const QFont& font) { return QFontInfo(font).family(); }
QString Drawn_family(const QString& family, int size) { return Drawn_family(QFont(family, size)); }

// A font chosen in Options > Font gives every style its family and size:
// bold keywords and labels stay bold and comments italic, on the screen
// and in a new run; the dialog opens on the font the text is drawn in. A
// bold face chosen makes the plain styles bold; comments then are bold
// and italic.
TEST_F(Fonts, AFontChangeKeepsEachStylesWeightAndSlantAndTheDialogOpensOnTheFontInUse) {
    auto form = Start_on_program();
    const QFont mono(QStringLiteral("DejaVu Sans Mono"), 15);
    QFont mono_bold(QStringLiteral("DejaVu Sans Mono"), 13);
    mono_bold.setBold(true);
    dialogs.font_answers = {mono, std::nullopt, mono_bold};
    Choose_font(*form);
    ASSERT_EQ(dialogs.font_requests.size(), 1);
    // Courier New, or the face that draws it (with its Monospace hint) where
    // it is not installed.
    EXPECT_EQ(dialogs.font_requests[0].family(), Drawn_family(Tarnic_lexer().defaultFont(int(Basic_style::Default))));
    EXPECT_EQ(dialogs.font_requests[0].pointSize(), 12);
    EXPECT_FALSE(dialogs.font_requests[0].bold());
    EXPECT_FALSE(dialogs.font_requests[0].italic());
    Expect_styles(*form->Control(), mono, "after the first choice");
    // Cancelled: nothing changes; the dialog opened on the font in use.
    Choose_font(*form);
    ASSERT_EQ(dialogs.font_requests.size(), 2);
    EXPECT_EQ(dialogs.font_requests[1].family(), mono.family());
    EXPECT_EQ(dialogs.font_requests[1].pointSize(), 15);
    Expect_styles(*form->Control(), mono, "after a cancelled choice");
    Choose_font(*form);
    Expect_styles(*form->Control(), mono_bold, "after a bold face");
    // A new run shows the styles as they were left.
    form->close();
    form.reset();
    auto again = Start_on_program();
    Expect_styles(*again->Control(), mono_bold, "in a new run");
}

// Whatever face was chosen before, the next choice gives each style the
// design's weight and slant: after {Normal, Bold, Italic, Bold Italic} and
// then Normal, keywords and labels are bold and comments italic, and so
// in a new run.
TEST_F(Fonts, EachStyleTakesItsWeightAndSlantFromTheDesignWhateverWasChosenBefore) {
    const struct {
        const char* name;
        bool bold;
        bool italic;
    } faces[] = {{"Normal", false, false}, {"Bold", true, false}, {"Italic", false, true}, {"Bold Italic", true, true}};
    int size = 10;
    for (const auto& face : faces) {
        SCOPED_TRACE(face.name);
        auto form = Start_on_program();
        QFont first(QStringLiteral("DejaVu Sans Mono"), ++size);
        first.setBold(face.bold);
        first.setItalic(face.italic);
        const QFont normal(QStringLiteral("DejaVu Sans Mono"), ++size);
        dialogs.font_answers = {first, normal};
        Choose_font(*form);
        Expect_styles(*form->Control(), first, std::string(face.name) + " chosen");
        Choose_font(*form);
        Expect_styles(*form->Control(), normal, std::string(face.name) + ", then Normal");
        form->close();
        form.reset();
        auto again = Start_on_program();
        Expect_styles(*again->Control(), normal, std::string(face.name) + ", then Normal, in a new run");
        again->close();
    }
}

// A family that is not installed under its own name (as Courier New often
// is not) is drawn by the system's stand-in: the font dialog on the screen
// opens on that stand-in, and OK without a change leaves the kept font, its
// stored settings and the drawn text as they were.
TEST_F(Fonts, TheDialogOpensOnTheFamilyDrawnAndOkWithoutAChangeChangesNothing) {
    const QString missing = QStringLiteral("Quarlo Not Installed Mono");
    ASSERT_NE(Drawn_family(missing, 12), missing);
    auto form = Start_on_program();
    QFont not_installed(missing, 12);
    dialogs.font_answers = {not_installed};
    Choose_font(*form);
    Expect_styles(*form->Control(), not_installed, "the family not installed");
    QSettings store = Editor_store();
    const QString store_file = store.fileName();
    const QByteArray stored = test::Read_bytes(store_file);
    ASSERT_FALSE(stored.isEmpty());

    // The dialog on the screen, answered with OK as it opened.
    QString opened_on;
    ASSERT_TRUE(Choose_font_on_screen(*form, [&](QFontDialog& dialog) {
        opened_on = dialog.currentFont().family();
        dialog.accept();
    }));
    EXPECT_EQ(opened_on, Drawn_family(missing, 12));
    Expect_styles(*form->Control(), not_installed, "after OK without a change");
    EXPECT_EQ(test::Read_bytes(store_file), stored);

    // The scripted dialog sees the same font; its own font back is no change.
    QFont as_opened(Drawn_family(missing, 12), 12);
    dialogs.font_answers = {as_opened};
    Choose_font(*form);
    ASSERT_EQ(dialogs.font_requests.size(), 2);
    EXPECT_EQ(dialogs.font_requests[1].family(), Drawn_family(missing, 12));
    EXPECT_EQ(dialogs.font_requests[1].pointSize(), 12);
    Expect_styles(*form->Control(), not_installed, "after the scripted OK without a change");
    EXPECT_EQ(test::Read_bytes(store_file), stored);
}

// The font dialog on the screen opens on the face the text is drawn in,
// which the font's family name and style hint give together: a family that
// is not installed, with the Monospace hint (as the editor's Courier New
// has it), is drawn in the system's monospaced face, not in the face its
// name alone would give. Changing only the size keeps that face for every
// style, on the screen and in a new run.
TEST_F(Fonts, TheDialogOpensOnTheFaceDrawnWithTheStyleHintAndASizeChangeKeepsIt) {
    const auto hinted = [](const char* family) {
        QFont font(QString::fromLatin1(family), 12);
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        return font;
    };
    const struct {
        const char* name;
        QFont font;       // every style's family and size before the choice
        bool as_started;  // the editor's own font: nothing set
    } rows[] = {
        {"the editor's Courier New", Tarnic_lexer().defaultFont(int(Basic_style::Default)), true},
        {"a family not installed, with the Monospace hint", hinted("Quarlo Not Installed Mono"), false},
        {"a family not installed, without a hint", QFont(QStringLiteral("Quarlo Not Installed Mono"), 12), false},
    };
    // The hint changes the face drawn: the second row tells them apart.
    ASSERT_NE(Drawn_family(rows[1].font), Drawn_family(rows[2].font));
    int size = 12;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString drawn = Drawn_family(row.font);
        auto form = Start_on_program();
        QsciLexer* parser = form->Control()->lexer();
        ASSERT_NE(parser, nullptr);
        if (!row.as_started) {
            for (const auto& design : Design) {
                QFont font = row.font;
                font.setBold(design.bold);
                font.setItalic(design.italic);
                parser->setFont(font, int(design.style));
            }
        }
        ASSERT_EQ(Drawn_family(parser->font(int(Basic_style::Default))), drawn);
        // The user changes the size only.
        QString opened_on;
        size += 2;
        ASSERT_TRUE(Choose_font_on_screen(*form, [&](QFontDialog& dialog) {
            QFont font = dialog.currentFont();
            opened_on = font.family();
            font.setPointSize(size);
            dialog.setCurrentFont(font);
            dialog.accept();
        }));
        EXPECT_EQ(opened_on, drawn);
        const auto expect_face_kept = [&](const char* when) {
            for (const auto& design : Design) {
                const QFont font = form->Control()->lexer()->font(int(design.style));
                EXPECT_EQ(Drawn_family(font), drawn) << when << ": style " << int(design.style);
                EXPECT_EQ(font.pointSize(), size) << when << ": style " << int(design.style);
                EXPECT_EQ(font.bold(), design.bold) << when << ": style " << int(design.style);
                EXPECT_EQ(font.italic(), design.italic) << when << ": style " << int(design.style);
            }
        };
        expect_face_kept("on the screen");
        form->close();
        form = Start_on_program();
        expect_face_kept("in a new run");
        form->close();
    }
}

}  // namespace
