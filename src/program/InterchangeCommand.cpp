/*
 * Runs one match export or import and ends with an exit code, with no window involved. The caller
 * asks requested() first, then run() checks the argument count and hands over to the export or the
 * import path. An export reads one match file, turns it into bytes in memory and writes them to
 * the given path. An import parses the edit list, takes hold of the application folder, settles
 * the library and only then adds the match. Failures print one line to err, success prints one
 * line to out.
 */
#include "program/InterchangeCommand.h"

#include "app/AppContext.h"
#include "board/DefaultBoard.h"
#include "core/SaveWarning.h"
#include "interchange/EditListXml.h"
#include "interchange/ImportSummary.h"
#include "interchange/MatchExports.h"
#include "interchange/MatchParts.h"
#include "library/EditListImport.h"
#include "library/MatchLibrary.h"
#include "program/SingleInstance.h"

#include <QDir>
#include <QFileInfo>

namespace InterchangeCommand {

namespace {

// run() names only the import and exportMatch() names only the XML form, so a command added here
// without its own branch would be exported as CSV.
const QStringList kCommands{
    QStringLiteral("--export-xml"), QStringLiteral("--export-csv"), QStringLiteral("--import-xml")};

constexpr const char *kUsage = "usage: kavrin --export-xml <match file> <out.xml>\n"
                               "       kavrin --export-csv <match file> <out.csv>\n"
                               "       kavrin --import-xml <in.xml> <match name>\n";

// Returns the exit code, so a caller can report and leave in one statement.
int fail(FILE *err, const QString &reason)
{
    std::fprintf(err, "kavrin: %s\n", qPrintable(reason));
    return 1;
}

int exportMatch(const QString &command,
                const QString &matchPath,
                const QString &outPath,
                AppContext &context,
                FILE *out,
                FILE *err)
{
    const StoredText stored = MatchStore(matchPath).read();
    if (stored.status != StoredText::Status::read)
        return fail(err, QStringLiteral("%1 cannot be read").arg(matchPath));
    // The command line makes no folders: a mistyped path must not leave new ones behind.
    if (!QFileInfo(outPath).absoluteDir().exists())
        return fail(err, QStringLiteral("the folder of %1 does not exist").arg(outPath));
    // Parsed before anything is written, so a match that cannot be understood leaves an existing
    // output file as it was.
    const auto parts = matchPartsOf(stored.text);
    if (!parts)
        return fail(err, QStringLiteral("%1: %2").arg(matchPath, parts.error()(Language::en)));
    const MatchParts &match = parts.value();
    const QByteArray bytes = command == QLatin1String("--export-xml")
                                 ? editListBytes(match, QDateTime::currentDateTime())
                                 : csvBytes(match, context.settings().locale());
    // The view does not own its text; `bytes` has to live until the write returns.
    const Written written = MatchStore(outPath).writeImmediately(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written)
        return fail(err, QStringLiteral("%1 cannot be written").arg(outPath));
    std::fprintf(out, "%s: %zu clips\n", qPrintable(outPath), match.events.size());
    return 0;
}

int importMatch(
    const QString &xmlPath, const QString &name, AppContext &context, FILE *out, FILE *err)
{
    // Read first: a file that is refused leaves the application folder exactly as it was.
    const auto list = EditListXml::readFile(xmlPath);
    if (!list)
        return fail(err, QStringLiteral("%1: %2").arg(xmlPath, list.error().english()));
    // An open window writes the library too, and settling it here could take a switch the
    // window is in the middle of for one that a crash cut short.
    SingleInstance folder(context.folder().path());
    // The hold lasts as long as `folder`, so it covers the settling and the adding below, up to
    // the return.
    if (!folder.holdWithoutWindow())
        return fail(err,
                    QStringLiteral("Kavrin is open on %1: import from its Matches page, or close "
                                   "it and import again")
                        .arg(QDir::toNativeSeparators(context.folder().path())));
    MatchLibrary library(context.matchesFolder(), MatchStore(context.matchFilePath()));
    library.settle(QDateTime::currentDateTime(), context.settings().locale());
    // The buttons are matched to the board of the match the window has open; there is no video.
    const auto openText = MatchStore(context.matchFilePath()).readText();
    // A match file that cannot be read becomes a failure here, just like one that cannot be
    // parsed; both lead to the default board instead of ending the import.
    auto openParts
        = openText ? matchPartsOf(*openText) : Result<MatchParts, LocalText>::failure({});
    Board board = openParts ? std::move(openParts.value().board) : defaultBoard();
    const EditListImport result
        = addEditList(library,
                      prepareEditList(list.value(), std::move(board), Micros{0}),
                      name,
                      {},
                      Micros{0},
                      std::nullopt);
    // Checked before the summary, which reads the name through result.match.
    if (result.writeProblem)
        return fail(err, saveWarning(*result.writeProblem)(Language::en));
    std::fprintf(
        out, "%s\n", qPrintable(importSummary(result.imported, result.match->name)(Language::en)));
    return 0;
}

} // namespace

bool requested(const QStringList &arguments)
{
    // The first argument is the program itself, so a command counts only directly after it; the
    // size check keeps at(1) in range.
    return arguments.size() > 1 && kCommands.contains(arguments.at(1));
}

int run(const QStringList &arguments, FILE *out, FILE *err)
{
    // Four means program, command and two operands: "kavrin --export-csv a.json" has three and
    // gets the usage. This comes before the context is built, so wrong arguments never reach the
    // application folder.
    if (arguments.size() != 4 || arguments.at(2).isEmpty() || arguments.at(3).isEmpty()) {
        std::fputs(kUsage, err);
        return 2;
    }
    AppContext context(AppFolder::fromEnvironment());
    const QString &command = arguments.at(1);
    if (command == QLatin1String("--import-xml"))
        return importMatch(arguments.at(2), arguments.at(3), context, out, err);
    return exportMatch(command, arguments.at(2), arguments.at(3), context, out, err);
}

} // namespace InterchangeCommand
