#include "reel/ReportPage.h"

#include "core/TimeText.h"
#include "reel/ReportTexts.h"

#include <QDir>
#include <QSet>
#include <QUrl>

namespace ReportPage {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A file's path relative to the page as a link: a name with "#", "%" or "?" stays a name.
QString relativeUrl(const QString &path)
{
    QStringList segments;
    for (const QString &segment : path.split(QLatin1Char('/')))
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(QLatin1Char('/'));
}

// Filters and the search compare lower-case text, kept in the row's data attributes.
QString folded(const QString &text)
{
    return escaped(text.toLower());
}

const char *const kStyle = R"(
:root { color-scheme: light; --ink: #1d1d22; --soft: #6b6b76; --line: #e3e3e8; --accent: #e8590c; }
* { box-sizing: border-box; }
body { margin: 0; font: 15px/1.45 "Inter", "Segoe UI", system-ui, sans-serif; color: var(--ink); background: #f6f6f8; }
header { background: #18181c; color: #fff; padding: 20px 32px; }
header h1 { margin: 0; font-size: 24px; }
header p { margin: 4px 0 0; color: #b8b8c2; }
main { padding: 20px 32px 48px; max-width: 1200px; }
section { background: #fff; border: 1px solid var(--line); border-radius: 8px; padding: 16px 20px; margin-bottom: 20px; }
h2 { margin: 0 0 12px; font-size: 17px; }
table { border-collapse: collapse; }
.matrix th, .matrix td { border: 1px solid var(--line); padding: 6px 10px; text-align: center; min-width: 48px; }
.matrix th { background: #f0f0f3; font-weight: 600; }
.matrix td.zero { color: #c4c4cc; }
.matrix td.total, .matrix th.total { font-weight: 700; }
.counts { display: flex; gap: 40px; flex-wrap: wrap; }
.counts td { padding: 2px 16px 2px 0; }
.counts td.n { text-align: right; font-variant-numeric: tabular-nums; font-weight: 600; }
.filters { display: flex; gap: 12px; flex-wrap: wrap; margin-bottom: 12px; align-items: center; }
.filters input, .filters select { font: inherit; padding: 6px 10px; border: 1px solid #c9c9d1; border-radius: 6px; background: #fff; }
.filters input { flex: 1; min-width: 220px; }
#shown { color: var(--soft); }
.clip { display: grid; grid-template-columns: 44px 1fr 360px; gap: 16px; border-top: 1px solid var(--line); padding: 14px 0; }
.clip[hidden] { display: none; }
.clip .no { color: var(--soft); font-variant-numeric: tabular-nums; }
.clip .title { font-weight: 600; }
.clip .meta { color: var(--soft); margin-top: 2px; }
.clip .note { margin-top: 6px; white-space: pre-wrap; }
.clip .player { width: 360px; aspect-ratio: 16 / 9; border-radius: 6px; background: #000; overflow: hidden; }
.clip video { width: 100%; height: 100%; display: block; }
.good { color: #2b8a3e; font-weight: 600; }
.bad { color: #c92a2a; font-weight: 600; }
.star { color: #f08c00; }
#none { color: var(--soft); padding: 12px 0; }
)";

// Shows the rows that carry the chosen tag and label and contain every word of the search.
const char *const kScript = R"(
(function () {
  var search = document.getElementById('search');
  var tag = document.getElementById('tag-filter');
  var label = document.getElementById('label-filter');
  var shown = document.getElementById('shown');
  var none = document.getElementById('none');
  var rows = Array.prototype.slice.call(document.querySelectorAll('.clip'));
  var template = shown.getAttribute('data-template');
  function apply() {
    var words = search.value.toLowerCase().split(/\s+/).filter(function (w) { return w; });
    var count = 0;
    rows.forEach(function (row) {
      var labels = row.getAttribute('data-labels').split('\n');
      var text = row.getAttribute('data-text');
      var visible = (!tag.value || row.getAttribute('data-tag') === tag.value)
        && (!label.value || labels.indexOf(label.value) >= 0)
        && words.every(function (w) { return text.indexOf(w) >= 0; });
      row.hidden = !visible;
      if (visible) count++;
    });
    shown.textContent = template.replace('{shown}', count).replace('{all}', rows.length);
    none.hidden = count > 0;
  }
  // A row's video is made only as the row comes near the view: a video element costs the
  // browser a player each, and a long list should open at once.
  function makeVideo(player) {
    var video = document.createElement('video');
    video.controls = true;
    video.preload = 'metadata';
    video.src = player.getAttribute('data-src');
    player.appendChild(video);
  }
  var players = document.querySelectorAll('.player');
  if ('IntersectionObserver' in window) {
    var observer = new IntersectionObserver(function (entries) {
      entries.forEach(function (entry) {
        if (entry.isIntersecting) {
          observer.unobserve(entry.target);
          makeVideo(entry.target);
        }
      });
    }, {rootMargin: '600px'});
    players.forEach(function (player) { observer.observe(player); });
  } else {
    players.forEach(makeVideo);
  }
  search.addEventListener('input', apply);
  tag.addEventListener('change', apply);
  label.addEventListener('change', apply);
  apply();
})();
)";

QString matrixSection(const Report::Matrix &matrix, Language language)
{
    QString html
        = QStringLiteral("<section id=\"matrix\"><h2>%1</h2><table class=\"matrix\"><tr><th></th>")
              .arg(escaped(ReportTexts::shots.in(language)));
    for (const QString &situation : matrix.situations)
        html += QStringLiteral("<th>%1</th>").arg(escaped(situation));
    html += QStringLiteral("<th class=\"total\">%1</th></tr>")
                .arg(escaped(ReportTexts::total.in(language)));
    for (int o = 0; o < matrix.outcomes.size(); ++o) {
        html += QStringLiteral("<tr><th>%1</th>").arg(escaped(matrix.outcomes[o]));
        for (int s = 0; s < matrix.situations.size(); ++s) {
            const int n = matrix.counts.count(o, s);
            html += QStringLiteral("<td class=\"cell%1\" data-cell=\"%2-%3\">%4</td>")
                        .arg(n == 0 ? QStringLiteral(" zero") : QString())
                        .arg(o)
                        .arg(s)
                        .arg(n);
        }
        html += QStringLiteral("<td class=\"total\" data-cell=\"%1--1\">%2</td></tr>")
                    .arg(o)
                    .arg(matrix.counts.rowTotal(o));
    }
    return html + QStringLiteral("</table></section>");
}

QString countTable(const char *id, const QString &heading, const std::vector<Report::Count> &counts)
{
    QString html = QStringLiteral("<div><h2>%1</h2><table id=\"%2\">")
                       .arg(escaped(heading), QLatin1String(id));
    for (const Report::Count &count : counts)
        html += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td></tr>")
                    .arg(escaped(count.name), QString::number(count.count));
    return html + QStringLiteral("</table></div>");
}

QString options(const QString &allText, const QStringList &names)
{
    QString html = QStringLiteral("<option value=\"\">%1</option>").arg(escaped(allText));
    for (const QString &name : names)
        html += QStringLiteral("<option value=\"%1\">%2</option>").arg(folded(name), escaped(name));
    return html;
}

QString clipRow(const Report::Clip &clip, int number, Language language)
{
    QStringList meta{shortTimeText(clip.matchTime), clip.tag};
    if (!clip.labels.isEmpty())
        meta << clip.labels.join(QStringLiteral(", "));
    QString marks;
    if (clip.rating > 0)
        marks += QStringLiteral(" · <span class=\"good\">%1</span>")
                     .arg(escaped(ReportTexts::good.in(language)));
    else if (clip.rating < 0)
        marks += QStringLiteral(" · <span class=\"bad\">%1</span>")
                     .arg(escaped(ReportTexts::needsWork.in(language)));
    if (clip.starred)
        marks += QStringLiteral(" · <span class=\"star\" title=\"%1\">\u2605</span>")
                     .arg(escaped(ReportTexts::starred.in(language)));
    QStringList foldedLabels;
    for (const QString &label : clip.labels)
        foldedLabels << label.toLower();
    const QString video
        = clip.videoFile.isEmpty()
              ? QStringLiteral("<span>%1</span>").arg(escaped(ReportTexts::noVideo.in(language)))
              : QStringLiteral("<div class=\"player\" data-src=\"%1\"></div>")
                    .arg(escaped(relativeUrl(clip.videoFile)));
    return QStringLiteral("<div class=\"clip\" data-tag=\"%1\" data-labels=\"%2\" data-text=\"%3\">"
                          "<div class=\"no\">%4</div><div><div class=\"title\">%5</div>"
                          "<div class=\"meta\">%6%7</div>%8</div>%9</div>\n")
        .arg(folded(clip.tag),
             escaped(foldedLabels.join(QLatin1Char('\n'))),
             folded(clip.title + QLatin1Char(' ') + clip.note + QLatin1Char(' ')
                    + meta.join(QLatin1Char(' '))),
             QString::number(number),
             escaped(clip.title),
             escaped(meta.join(QStringLiteral(" · "))),
             marks,
             clip.note.isEmpty()
                 ? QString()
                 : QStringLiteral("<div class=\"note\">%1</div>").arg(escaped(clip.note)),
             video);
}

} // namespace

QString html(const Report &report, Language language)
{
    QStringList tagNames;
    QStringList labelNames;
    for (const Report::Clip &clip : report.clips) {
        if (!tagNames.contains(clip.tag))
            tagNames << clip.tag;
        for (const QString &label : clip.labels) {
            if (!labelNames.contains(label))
                labelNames << label;
        }
    }
    QString page
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                         "<meta name=\"viewport\" content=\"width=device-width\">"
                         "<title>%2 · %3</title><style>%4</style></head><body>\n")
              .arg(languageCode(language),
                   escaped(report.matchName),
                   escaped(ReportTexts::pageTitle.in(language)),
                   QString::fromUtf8(kStyle));
    page += QStringLiteral("<header><h1>%1</h1><p>%2 · %3</p></header><main>\n")
                .arg(escaped(report.matchName),
                     escaped(report.matchDate),
                     escaped(ReportTexts::pageTitle.in(language)));
    if (report.matrix)
        page += matrixSection(*report.matrix, language);
    page += QStringLiteral("<section class=\"counts\">%1%2</section>\n")
                .arg(countTable("tag-counts", ReportTexts::tags.in(language), report.tagCounts),
                     countTable(
                         "label-counts", ReportTexts::labels.in(language), report.labelCounts));
    page += QStringLiteral(
                "<section id=\"clips\"><h2>%1</h2><div class=\"filters\">"
                "<input id=\"search\" type=\"search\" placeholder=\"%2\">"
                "<select id=\"tag-filter\">%3</select><select id=\"label-filter\">%4</select>"
                "<span id=\"shown\" data-template=\"%5\"></span></div>\n")
                .arg(escaped(ReportTexts::clips.in(language)),
                     escaped(ReportTexts::search.in(language)),
                     options(ReportTexts::allTags.in(language), tagNames),
                     options(ReportTexts::allLabels.in(language), labelNames),
                     escaped(ReportTexts::shown.in(language)));
    for (std::size_t i = 0; i < report.clips.size(); ++i)
        page += clipRow(report.clips[i], static_cast<int>(i) + 1, language);
    page += QStringLiteral("<div id=\"none\" hidden>%1</div></section></main><script>%2</script>"
                           "</body></html>\n")
                .arg(escaped(ReportTexts::noneShown.in(language)), QString::fromUtf8(kScript));
    return page;
}

Written write(const QString &folder, const Report &report, Language language)
{
    if (!QDir().mkpath(folder))
        return {SaveProblem::ofPath(QDir(folder).filePath(kIndexFile), folder)};
    return MatchStore(QDir(folder).filePath(kIndexFile))
        .writeImmediately(html(report, language).toStdString());
}

} // namespace ReportPage
