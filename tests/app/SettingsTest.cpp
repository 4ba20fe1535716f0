/*
 * Runs the language setting through a whole AppContext on a temporary folder: what it starts with
 * for various stored contents, and what a choice notifies and writes. The file is written before
 * the context is built, and its bytes are compared afterwards to catch unwanted writes.
 */
#include "app/AppContext.h"
#include "support/TempAppFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(Settings, StartsInTheStoredLanguageOnlyWhenItIsSupported)
{
    // Only an exact "en" gives English. An unknown code, another case, a wrong type, a top level
    // that is not an object and unreadable text all fall back to Indonesian.
    const std::pair<QByteArray, Language> cases[] = {
        {R"({"locale":"en"})", Language::en},
        {R"({"locale":"id"})", Language::id},
        {R"({"locale":"fr"})", Language::id},
        {R"({"locale":5})", Language::id},
        {R"({"locale":null})", Language::id},
        {R"({"locale":"EN"})", Language::id},
        {R"(["en"])", Language::id},
        {"not json", Language::id},
        {"", Language::id},
    };
    for (const auto &[content, expected] : cases) {
        TempAppFolder folder;
        folder.writeFile("settings.json", content);
        AppContext context(folder.folder());
        EXPECT_EQ(context.settings().locale(), expected) << content.toStdString();
        // Start-up never writes.
        EXPECT_EQ(folder.readFile("settings.json"), content);
    }
}

TEST(Settings, AFreshStartIsIndonesianAndWritesNothing)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    EXPECT_EQ(context.settings().locale(), Language::id);
    // Starting up does not even create the folder.
    EXPECT_FALSE(QDir(folder.folder().path()).exists());
}

TEST(Settings, ChoosingALanguageNotifiesThenStoresOnlyTheLocale)
{
    TempAppFolder folder;
    folder.writeFile("settings.json", R"({"locale":"id","other":1})");
    AppContext context(folder.folder());
    QSignalSpy spy(&context.settings(), &Settings::localeChanged);

    // Choosing the current language does nothing: no signal, and the surviving "other" member
    // shows that the file was not rewritten.
    context.settings().chooseLocale(Language::id);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(folder.readFile("settings.json"), QByteArray(R"({"locale":"id","other":1})"));

    context.settings().chooseLocale(Language::en);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<Language>(), Language::en);
    // A real change replaces the whole file, so the "other" member is gone.
    EXPECT_EQ(folder.readFile("settings.json"), QByteArray(R"({"locale":"en"})"));

    // A second context on the same folder has only the file to go by, which shows that the choice
    // outlasts the first.
    AppContext again(folder.folder());
    EXPECT_EQ(again.settings().locale(), Language::en);
}

} // namespace
