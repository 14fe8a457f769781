// TParserRepository: the never-shown window that owns the editor's
// highlighters and keeps their settings in the user's settings store
// (QSettings "QUARLO_ZIDE_COMP", one group per language name).
#pragma once

#include <QList>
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
    void Save_Parser_Settings();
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

}  // namespace quarlo
