/*
 * Gets a JavaScript expression evaluated by handing it to a Python script in a separate process.
 * The expression travels in a temporary file, the page and the size as arguments; the value comes
 * back as JSON on standard output, any complaint on standard error.
 */
#include "support/BrowserPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>

BrowserAnswer
askBrowser(const QString &page, const QString &expression, const QString &screenshot, QSize size)
{
    BrowserAnswer answer;
    QTemporaryFile script;
    // The flush matters: the other process opens the file by name and sees only what has left this
    // object's buffer. The file is removed when `script` goes out of scope, so it must outlive the
    // process.
    if (!script.open() || script.write(expression.toUtf8()) < 0 || !script.flush()) {
        answer.error = QStringLiteral("the script could not be written");
        return answer;
    }
    QStringList arguments{QStringLiteral(KAVRIN_BROWSER_PAGE),
                          page,
                          script.fileName(),
                          QStringLiteral("--size"),
                          QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    if (!screenshot.isEmpty())
        arguments << QStringLiteral("--screenshot") << screenshot;
    QProcess process;
    process.start(QStringLiteral("python3"), arguments);
    // This is also false when python3 could not be started at all, so that case gets the same
    // message.
    if (!process.waitForFinished(90'000)) {
        process.kill();
        answer.error = QStringLiteral("the browser did not finish");
        return answer;
    }
    // Kept on success too, so a caller decides by `ok`, not by whether `error` is empty.
    answer.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return answer;
    // The value is one JSON text; wrapped so that a bare number or string parses too.
    const QByteArray wrapped = "[" + process.readAllStandardOutput().trimmed() + "]";
    const QJsonDocument document = QJsonDocument::fromJson(wrapped);
    // Output `3` became `[3]`, one element. No output became `[]`, which parses but has size 0 and
    // leaves `ok` false.
    answer.ok = document.isArray() && document.array().size() == 1;
    if (answer.ok)
        answer.value = document.array().at(0);
    return answer;
}
