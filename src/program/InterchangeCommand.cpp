#include "program/InterchangeCommand.h"

#include "app/AppContext.h"
#include "board/DefaultBoard.h"
#include "core/MatchFile.h"
#include "interchange/ClipCsv.h"
#include "interchange/EditListXml.h"
#include "interchange/ImportSummary.h"
#include "interchange/MatchEditList.h"
#include "interchange/MatchParts.h"
#include "library/MatchLibrary.h"

#include <QFile>
#include <QFileInfo>

namespace InterchangeCommand {

namespace {

const QStringList kCommands{
    QStringLiteral("--export-xml"), QStringLiteral("--export-csv"), QStringLiteral("--import-xml")};

constexpr const char *kUsage = "usage: kavrin --export-xml <match file> <out.xml>\n"
                               "       kavrin --export-csv <match file> <out.csv>\n"
                               "       kavrin --import-xml <in.xml> <match name>\n";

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
    const auto parts = matchPartsOf(stored.text);
    if (!parts)
        return fail(err, QStringLiteral("%1: %2").arg(matchPath, parts.error()));
    const MatchParts &match = parts.value();
    const QByteArray bytes
        = command == QLatin1String("--export-xml")
              ? EditListXml::write(MatchEditList::fromMatch(match.board,
                                                            match.events,
                                                            match.syncOffset,
                                                            match.clock,
                                                            QDateTime::currentDateTime()))
              : clipCsv(match.board, match.events, match.clock, context.settings().locale());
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
    QFile input(xmlPath);
    if (QFileInfo(xmlPath).size() > EditListXml::kMaxBytes)
        return fail(err, QStringLiteral("%1: the file is larger than 64 MiB").arg(xmlPath));
    if (!input.open(QIODevice::ReadOnly))
        return fail(err, QStringLiteral("%1: %2").arg(xmlPath, input.errorString()));
    const auto list = EditListXml::read(input.read(EditListXml::kMaxBytes + 1));
    if (!list)
        return fail(err, QStringLiteral("%1: %2").arg(xmlPath, list.error()));
    MatchLibrary library(context.matchesFolder(), MatchStore(context.matchFilePath()));
    library.settle(QDateTime::currentDateTime(), context.settings().locale());
    // The buttons are matched to the board of the match the window has open.
    const auto openText = MatchStore(context.matchFilePath()).readText();
    auto openParts = openText ? matchPartsOf(*openText) : Result<MatchParts>::failure({});
    Board board = openParts ? std::move(openParts.value().board) : defaultBoard();
    const MatchEditList::Imported imported
        = MatchEditList::toMatch(list.value(), std::move(board), Micros{0});
    const std::string text
        = MatchFile::encode({imported.board, imported.events, Micros{0}, Micros{0}, std::nullopt});
    MatchInfo info;
    info.name = library.freeName(name, QDateTime::currentDateTime());
    info.date = QDate::currentDate();
    const Written added = library.add(info,
                                      {text, static_cast<long long>(imported.events.size()), {}},
                                      QDateTime::currentDateTime());
    if (!added)
        return fail(err, added.problem->text()(Language::en));
    std::fprintf(out, "%s\n", qPrintable(importSummary(imported, info.name)(Language::en)));
    return 0;
}

} // namespace

bool requested(const QStringList &arguments)
{
    return arguments.size() > 1 && kCommands.contains(arguments.at(1));
}

int run(const QStringList &arguments, FILE *out, FILE *err)
{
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
