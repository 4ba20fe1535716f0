/*
 * Checks the command line, runs the tests one after another and gathers their figures in one JSON
 * object that is written at the end. The seek test comes first because its outcome decides whether
 * the video can be used and supplies the duration the export test needs. A control run stops after
 * the seek test, so its file has no "sync" or "export" entry.
 */
#include "techtest/CommandLineBench.h"

#include "app/FileWriter.h"

#include "techtest/BenchReport.h"
#include "techtest/BenchTests.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace CommandLineBench {
namespace {

const QString kBench = QStringLiteral("--bench");
const QString kControl = QStringLiteral("--control");

QString resultPath(const QString &video, bool control)
{
    // The name does not include the video's own, so two videos in one folder share a result path;
    // control and normal runs stay apart.
    const QString name = control ? QStringLiteral("kavrin_bench_control.json")
                                 : QStringLiteral("kavrin_bench_result.json");
    return QFileInfo(video).absoluteDir().filePath(name);
}

bool writeResult(const QString &path, const Json &result)
{
    return static_cast<bool>(FileWriter::write(path, dumpIndented(result)));
}

} // namespace

bool requested(const QStringList &arguments)
{
    return arguments.contains(kBench);
}

QCoro::Task<int> run(QStringList arguments, std::FILE *out, std::FILE *err)
{
    const qsizetype at = arguments.indexOf(kBench);
    // The path must directly follow the first "--bench": in "--bench --control x.mp4" it is
    // "--control", which normally ends in the usage message.
    const QString video = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    if (video.isEmpty() || !QFileInfo(video).isFile()) {
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        std::fprintf(err, "usage: %s --bench <path-to-match-video>\n", qPrintable(program));
        co_return kUsageError;
    }
    const bool control = arguments.contains(kControl);
    const BenchReport report(out);
    // Taken before the tests, so it gives the local time the run began, not when the file was
    // written.
    const QString ranAt = QDateTime::currentDateTime().toString(Qt::ISODate);

    report.line(QStringLiteral("Kavrin spike benchmark"));
    report.line(
        QStringLiteral("file: %1  (%2 MB)")
            .arg(video)
            .arg(static_cast<double>(QFileInfo(video).size()) / 1024.0 / 1024.0, 0, 'f', 1));
    report.line();
    if (control) {
        report.line(QStringLiteral(
            "*** CONTROL RUN: hr-seek deliberately DISABLED, seeks to key frames ***"));
        report.line();
    }

    Json result;
    result["file"] = video.toStdString();
    result["ranAt"] = ranAt.toStdString();
    result["control"] = control;
    const BenchTests::SeekOutcome seek = co_await BenchTests::seek(video, control, report);
    // An unusable video ends the run with 1 before a result file is written.
    if (seek.unusable) {
        std::fprintf(err,
                     "cannot benchmark %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(video)),
                     qPrintable(*seek.unusable));
        co_return 1;
    }
    result["seek"] = seek.result;
    if (!control) {
        result["sync"] = co_await BenchTests::sync(video, report);
        result["export"] = co_await BenchTests::clipExport(video, seek.duration, report);
    }

    const QString path = resultPath(video, control);
    if (!writeResult(path, result)) {
        std::fprintf(err, "could not write %s\n", qPrintable(QDir::toNativeSeparators(path)));
        co_return 1;
    }
    if (!control)
        report.line();
    report.line(QStringLiteral("wrote ") + QDir::toNativeSeparators(path));
    co_return 0;
}

} // namespace CommandLineBench
