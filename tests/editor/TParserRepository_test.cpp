// The highlighter repository: lookup by language name and the highlighter
// settings kept in the user's settings store.
#include "Editor_test_support.h"
#include "TParserRepository.h"

#include <Qsci/qscilexer.h>

#include <QSettings>

using namespace quarlo;

namespace {

// Builds a repository on the stack in each test and reaches the highlighter only through
// Find_Parser. The instance pointer follows the repository's lifetime, from the live object back
// to null. The second test carries a colour from one repository to the next through the settings
// store alone, so the first is destroyed before the second is built.
TEST(TParserRepository, FindsTheBasicHighlighterByNameWithoutRegardToCase) {
    TParserRepository repository;
    EXPECT_EQ(TParserRepository::Instance(), &repository);
    QsciLexer* basic = repository.Find_Parser(QStringLiteral("TARNIC"));
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(repository.Find_Parser(QStringLiteral("tarnic")), basic);
    EXPECT_EQ(repository.Find_Parser(QStringLiteral("PASCAL")), nullptr);
    EXPECT_EQ(repository.Find_Parser(QString()), nullptr);
}

TEST(TParserRepository, SavedSettingsComeBackAndMissingOnesKeepTheBuiltInOnes) {
    // A colour left by an earlier run would be loaded below and break the comparison with the
    // built-in one.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Parser_settings_key)).clear();
    const QColor changed(0x12, 0x34, 0x56);
    QColor built_in;
    {
        TParserRepository repository;
        QsciLexer* basic = repository.Find_Parser(QStringLiteral("TARNIC"));
        built_in = basic->color(2);
        repository.Load_Parser_Settings();  // nothing stored yet
        EXPECT_EQ(basic->color(2), built_in);
        basic->setColor(changed, 2);
        repository.Save_Parser_Settings();
    }
    {
        TParserRepository repository;
        QsciLexer* basic = repository.Find_Parser(QStringLiteral("TARNIC"));
        // Construction alone reads no stored colour, so the change seen next comes from the load.
        EXPECT_EQ(basic->color(2), built_in);
        repository.Load_Parser_Settings();
        EXPECT_EQ(basic->color(2), changed);
    }
    EXPECT_EQ(TParserRepository::Instance(), nullptr);
}

}  // namespace
