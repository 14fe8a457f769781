// TParserRepository: the never-shown window that owns the editor's
// highlighters and keeps their settings in the user's settings store
// (QSettings "QUARLO_ZIDE_COMP", one group per language name).
#pragma once

#include "Editor_settings.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QWidget>

class QsciLexer;

namespace quarlo {

class TParserRepository : public QWidget {
    Q_OBJECT
public:
    explicit TParserRepository(QWidget* parent = nullptr);
    ~TParserRepository() override;

    // The highlighter of that language name (compared without regard to
    // case), or nullptr.
    QsciLexer* Find_Parser(const QString& language) const;
    // Writes every highlighter's settings to the store; a store that does
    // not take them is said over the window that owns the repository
    // (Sync_settings_store, with `notice`) and gives false.
    bool Save_Parser_Settings(Failure_notice notice = Failure_notice::Each_time);
    // A highlighter without stored settings keeps its built-in ones.
    void Load_Parser_Settings();

    // The repository that exists, or nullptr before it is created.
    static TParserRepository* Instance();

private:
    void FormCreate();
    void FormDestroy();

    QList<QsciLexer*> Parsers;
};

// The settings store key of the editor.
inline constexpr const char* Parser_settings_key = "QUARLO_ZIDE_COMP";
// The editor's settings store of that key: the user's file of it, opened as
// that one file (without the system-wide one Qt would read after it), so
// that a write that fails leaves its own reason behind.
QSettings Editor_store();

}  // namespace quarlo
