/*
 * Holds the pointer to the current repository window and moves its highlighters' settings to and
 * from the user's store. Construction fills Parsers and publishes the pointer, destruction
 * withdraws it. Saving and loading each open the store anew and name the group in the same way,
 * "/" plus the language, so loading finds what saving wrote.
 */
#include "TParserRepository.h"

#include "Editor_settings.h"
#include "Tarnic_highlighter.h"

#include <QSettings>

namespace quarlo {

namespace {

TParserRepository* repository = nullptr;

}  // namespace

// The first QSettings serves just to learn the file's path. QSettings cannot be copied, so the
// return has to build the object directly in the caller.
QSettings Editor_store() {
    const QString file =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Parser_settings_key)).fileName();
    return QSettings(file, QSettings::NativeFormat);
}

TParserRepository::TParserRepository(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TParserRepository"));
    setWindowTitle(QStringLiteral("TParserRepository"));
    hide();
    FormCreate();
}

TParserRepository::~TParserRepository() { FormDestroy(); }

TParserRepository* TParserRepository::Instance() { return repository; }

void TParserRepository::FormCreate() {
    Parsers.append(new Tarnic_lexer(this));
    repository = this;
}

void TParserRepository::FormDestroy() {
    // A repository created later has taken the pointer over; destroying the earlier one must not
    // clear it.
    if (repository == this)
        repository = nullptr;
    Parsers.clear();  // the highlighters are children of this window
}

// The highlighter returned still belongs to the repository and goes with it.
QsciLexer* TParserRepository::Find_Parser(const QString& language) const {
    for (QsciLexer* parser : Parsers)
        if (language.compare(QString::fromLatin1(parser->language()), Qt::CaseInsensitive) == 0)
            return parser;
    return nullptr;
}

bool TParserRepository::Save_Parser_Settings(Failure_notice notice) {
    QSettings settings = Editor_store();
    for (QsciLexer* parser : Parsers)
        parser->writeSettings(settings, ("/" + QByteArray(parser->language())).constData());
    return Sync_settings_store(parentWidget(), settings, notice);
}

void TParserRepository::Load_Parser_Settings() {
    QSettings settings = Editor_store();
    // childGroups() gives names without the leading "/", hence mid(1) for the test, while
    // readSettings gets the full prefix.
    for (QsciLexer* parser : Parsers) {
        const QString prefix = QStringLiteral("/") + QString::fromLatin1(parser->language());
        // Without stored values the highlighter keeps its built-in settings.
        if (settings.childGroups().contains(prefix.mid(1)))
            parser->readSettings(settings, prefix.toLatin1().constData());
    }
}

}  // namespace quarlo
