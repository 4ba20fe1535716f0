/*
 * Checks the user-facing texts in English and Indonesian. Table-wide checks read each text in both
 * languages and compare the placeholder names found in them, so a translation that is empty or
 * lost a value fails here. The remaining tests take single texts through localText(), which keeps
 * the values and fills them in when a language is asked for, and look at plural choice,
 * placeholder filling and language codes.
 */
#include "app/Tr.h"
#include "capture/CaptureTexts.h"
#include "core/CoreTexts.h"
#include "techtest/TechTestTexts.h"
#include "workspace/WorkspaceTexts.h"
#include "workspace/boardeditor/BoardEditorTexts.h"
#include "workspace/layout/PaneTexts.h"
#include "workspace/transport/VideoTexts.h"
#include "workspace/ui/ToolbarTexts.h"
#include "workspace/ui/clips/ClipListTexts.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Collects the names between braces, so "Clip moved to {name}." gives {"name"}. The result is a
// set: a translation may reorder or repeat a placeholder and still compare equal.
QSet<QString> placeholders(const QString &text)
{
    QSet<QString> names;
    const QRegularExpression pattern(QStringLiteral("\\{(\\w+)\\}"));
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// The array size is deduced, so tables of different lengths share this check. Failures print the
// English text, because the line number alone would not tell which entry of the table is wrong.
template<std::size_t n>
void expectBothLanguagesWithTheSamePlaceholders(const std::array<Tr, n> &texts)
{
    for (const Tr &text : texts) {
        const QString en = text.in(Language::en);
        const QString id = text.in(Language::id);
        EXPECT_FALSE(en.isEmpty());
        EXPECT_FALSE(id.isEmpty()) << en.toStdString();
        EXPECT_EQ(placeholders(en), placeholders(id)) << en.toStdString();
    }
}

TEST(Texts, EveryTextExistsInBothLanguagesWithTheSamePlaceholders)
{
    expectBothLanguagesWithTheSamePlaceholders(CoreTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(PaneTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(VideoTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(WorkspaceTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(ClipListTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(ToolbarTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(BoardEditorTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(TechTestTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(CaptureTexts::kAll);
    expectBothLanguagesWithTheSamePlaceholders(BoardEditorTexts::kShapeNames);
    // Plural texts have a type of their own and cannot go through the check above. Both forms read
    // here serve many different counts, so they have to show the number through {n}.
    for (const PluralTr &text : CoreTexts::kAllPlural) {
        EXPECT_TRUE(placeholders(QString::fromUtf8(text.id)).contains("n"));
        EXPECT_TRUE(placeholders(QString::fromUtf8(text.enOther)).contains("n"));
    }
}

TEST(Texts, EnglishCountsChooseSingularOnlyForOne)
{
    // Zero takes the English plural, and Indonesian keeps "tag" for every count here. 1000 is
    // expected without a thousands separator.
    const std::tuple<long long, const char *, const char *> cases[] = {
        {0, "Reopened your last match: 0 tags.", "Pertandingan terakhir dibuka lagi: 0 tag."},
        {1, "Reopened your last match: 1 tag.", "Pertandingan terakhir dibuka lagi: 1 tag."},
        {57, "Reopened your last match: 57 tags.", "Pertandingan terakhir dibuka lagi: 57 tag."},
        {1000,
         "Reopened your last match: 1000 tags.",
         "Pertandingan terakhir dibuka lagi: 1000 tag."},
    };
    for (const auto &[n, en, id] : cases) {
        const LocalText text = localText(CoreTexts::reopened, n);
        EXPECT_EQ(text(Language::en), QString::fromUtf8(en));
        EXPECT_EQ(text(Language::id), QString::fromUtf8(id));
    }
}

TEST(Texts, ValuesArePlacedIntoWhicheverLanguageIsAskedLater)
{
    const LocalText text = localText(CoreTexts::clipMoved, {{"name", "Defending phase"}});
    EXPECT_EQ(text(Language::en), "Clip moved to Defending phase. Press Ctrl+Z to undo.");
    EXPECT_EQ(text(Language::id),
              "Klip dipindah ke Defending phase. Tekan Ctrl+Z untuk mengurungkan.");
    // Filling is a single pass: the value put in for {b} is itself "{a}" and stays as it is.
    // Filling again over the result would give "xxx" and let a clip's name be read as a
    // placeholder.
    EXPECT_EQ(fillPlaceholders("{a}{b}{a}", {{"a", "x"}, {"b", "{a}"}}), "x{a}x");
}

TEST(Texts, LanguageCodesIncludeTheOutdatedIndonesianAlias)
{
    EXPECT_EQ(languageFromCode("in"), Language::id);
    EXPECT_EQ(languageFromCode("id"), Language::id);
    EXPECT_EQ(languageFromCode("en"), Language::en);
    // An unknown code gives no language rather than a default, so the caller has to decide on the
    // fallback.
    EXPECT_EQ(languageFromCode("de"), std::nullopt);
}

} // namespace
