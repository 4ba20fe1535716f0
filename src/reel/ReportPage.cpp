/*
 * Turns a match report into one HTML page, with its style and script inside it, and writes that
 * page into a folder. `html` builds the page from top to bottom: heading, shot matrix, counts,
 * filters, then one row per clip, with the script last. The script does the filtering in the
 * browser and knows the clips only through the ids, classes and data attributes written here, so
 * markup and script must change together. Text from the report is escaped where it enters the
 * markup, while the pieces the helpers return are already HTML and go in as they are. Videos and
 * posters are linked by relative path, so the page has to stay in place beside them.
 */
#include "reel/ReportPage.h"

#include "core/TimeText.h"
#include "reel/ReportTexts.h"

#include <QDir>
#include <QSet>
#include <QUrl>

namespace ReportPage {

namespace {

// Covers &, <, > and the double quote, but not the single quote, so attributes filled with this
// must stand in double quotes.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A file's path relative to the page as a link: a name with "#", "%" or "?" stays a name.
QString relativeUrl(const QString &path)
{
    // Encoded piece by piece, so that the slashes between folders survive: "a#1/b c.mp4" becomes
    // "a%231/b%20c.mp4".
    QStringList segments;
    for (const QString &segment : path.split(QLatin1Char('/')))
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(QLatin1Char('/'));
}

// Filters and the search compare lower-case text, kept in the row's data attributes.
QString folded(const QString &text)
{
    // The browser undoes the escaping when the script reads the attribute, so the script compares
    // plain lower-case text.
    return escaped(text.toLower());
}

// Some rules hold up the script. `.clip[hidden]` is needed because the grid display of `.clip`
// would otherwise win over the hidden attribute and filtered rows would stay in view. The player
// has a fixed 16:9 shape, so a row keeps its height before its video exists and the list doesn't
// jump as videos are added. The poster and the video lie on the same spot, the later one on top.
// In print the video is dropped and the poster remains.
const char *const kStyle = R"(
:root { color-scheme: light; --ink: #1d1d22; --soft: #6b6b76; --line: #e3e3e8; --accent: #e8590c; }
* { box-sizing: border-box; }
body { margin: 0; font: 15px/1.45 "Inter", "Segoe UI", system-ui, sans-serif; color: var(--ink); background: #f6f6f8; }
header { background: #18181c; color: #fff; padding: 20px 32px; }
header h1 { margin: 0; font-size: 24px; }
header p { margin: 4px 0 0; color: #b8b8c2; }
main { padding: 20px 32px 48px; max-width: 1680px; margin: 0 auto; }
section { background: #fff; border: 1px solid var(--line); border-radius: 8px; padding: 16px 20px; margin-bottom: 20px; }
.summary { display: flex; flex-wrap: wrap; gap: 20px; align-items: flex-start; margin-bottom: 20px; }
.summary section { margin-bottom: 0; flex: 0 1 auto; }
h2 { margin: 0 0 12px; font-size: 17px; }
table { border-collapse: collapse; }
.matrix th, .matrix td { border: 1px solid var(--line); padding: 6px 10px; text-align: center; min-width: 48px; }
.matrix th { background: #f0f0f3; font-weight: 600; }
.matrix td.zero { color: #c4c4cc; }
.matrix td.total, .matrix th.total { font-weight: 700; }
.matrix .pick { cursor: pointer; }
.matrix .pick:hover, .matrix .pick:focus { background: #fff1e6; outline: none; }
.matrix .chosen { background: var(--accent); color: #fff; }
.counts { display: flex; gap: 40px; flex-wrap: wrap; }
.counts td { padding: 2px 16px 2px 0; }
.counts td.n { text-align: right; font-variant-numeric: tabular-nums; font-weight: 600; }
.filters { display: flex; gap: 12px; flex-wrap: wrap; margin-bottom: 12px; align-items: center; }
.filters input, .filters select { font: inherit; padding: 6px 10px; border: 1px solid #c9c9d1; border-radius: 6px; background: #fff; }
.filters input { flex: 1; min-width: 220px; }
#cell-filter { background: #fff1e6; border: 1px solid #f3c7a6; border-radius: 6px; padding: 4px 6px 4px 10px; }
#cell-filter button { font: inherit; border: none; background: none; color: var(--accent); cursor: pointer; }
#shown { color: var(--soft); }
.clip { display: grid; grid-template-columns: 44px minmax(0, 1fr) minmax(320px, 34%); gap: 16px; border-top: 1px solid var(--line); padding: 14px 0; }
.clip[hidden] { display: none; }
.clip .no { color: var(--soft); font-variant-numeric: tabular-nums; }
.clip .title { font-weight: 600; }
.clip .meta { color: var(--soft); margin-top: 2px; }
.clip .length { font-variant-numeric: tabular-nums; }
.clip .note { margin-top: 6px; white-space: pre-wrap; }
.clip .player { position: relative; width: 100%; aspect-ratio: 16 / 9; border-radius: 6px; background: #000; overflow: hidden; }
.clip .player img, .clip video { position: absolute; inset: 0; width: 100%; height: 100%; object-fit: contain; display: block; }
.good { color: #2b8a3e; font-weight: 600; }
.bad { color: #c92a2a; font-weight: 600; }
.star { color: #f08c00; }
#none { color: var(--soft); padding: 12px 0; }
@media (max-width: 760px) {
  main { padding: 12px; }
  .clip { grid-template-columns: 32px minmax(0, 1fr); }
  .clip .player { grid-column: 1 / -1; }
}
@media print {
  body { background: #fff; font-size: 11px; }
  header { background: none; color: #000; padding: 0 0 6px; border-bottom: 2px solid #000; }
  header p { color: #444; }
  main { padding: 8px 0 0; max-width: none; }
  section, .summary section { border: none; padding: 0; margin-bottom: 12px; }
  .filters, #none, #cell-filter button { display: none; }
  .clip { grid-template-columns: 28px minmax(0, 1fr) 190px; gap: 10px; padding: 6px 0; break-inside: avoid; }
  .clip .player { background: none; border: 1px solid var(--line); }
  .clip video { display: none; }
}
)";

// Shows the rows that carry the chosen tag, label and number of the matrix and contain every word
// of the search.
const char *const kScript = R"(
(function () {
  var search = document.getElementById('search');
  var tag = document.getElementById('tag-filter');
  var label = document.getElementById('label-filter');
  var shown = document.getElementById('shown');
  var none = document.getElementById('none');
  var cellFilter = document.getElementById('cell-filter');
  var cellName = document.getElementById('cell-name');
  var rows = Array.prototype.slice.call(document.querySelectorAll('.clip'));
  var picks = Array.prototype.slice.call(document.querySelectorAll('#matrix .pick'));
  var template = shown.getAttribute('data-template');
  var cell = null;
  function numbers(row, name) {
    return (row.getAttribute(name) || '').split(' ').filter(function (n) { return n; });
  }
  // A shot counts in the matrix with an outcome and a situation; -1 stands for any.
  function inCell(row) {
    if (!cell) return true;
    var outcomes = numbers(row, 'data-outcomes');
    var situations = numbers(row, 'data-situations');
    return outcomes.length > 0 && situations.length > 0
      && (cell.outcome < 0 || outcomes.indexOf(String(cell.outcome)) >= 0)
      && (cell.situation < 0 || situations.indexOf(String(cell.situation)) >= 0);
  }
  function apply() {
    var words = search.value.toLowerCase().split(/\s+/).filter(function (w) { return w; });
    var count = 0;
    rows.forEach(function (row) {
      var labels = row.getAttribute('data-labels').split('\n');
      var text = row.getAttribute('data-text');
      var visible = (!tag.value || row.getAttribute('data-tag') === tag.value)
        && (!label.value || labels.indexOf(label.value) >= 0)
        && inCell(row)
        && words.every(function (w) { return text.indexOf(w) >= 0; });
      row.hidden = !visible;
      if (visible) count++;
    });
    shown.textContent = template.replace('{shown}', count).replace('{all}', rows.length);
    none.hidden = count > 0;
    if (cellFilter) cellFilter.hidden = !cell;
  }
  function choose(pick) {
    var same = pick.classList.contains('chosen');
    picks.forEach(function (p) { p.classList.remove('chosen'); });
    cell = same ? null : {outcome: Number(pick.getAttribute('data-outcome')),
                          situation: Number(pick.getAttribute('data-situation'))};
    if (cell) {
      pick.classList.add('chosen');
      cellName.textContent = pick.getAttribute('data-name');
    }
    apply();
    if (cell) document.getElementById('clips').scrollIntoView();
  }
  picks.forEach(function (pick) {
    pick.addEventListener('click', function () { choose(pick); });
    pick.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); choose(pick); }
    });
  });
  if (cellFilter) {
    document.getElementById('cell-clear').addEventListener('click', function () {
      picks.forEach(function (p) { p.classList.remove('chosen'); });
      cell = null;
      apply();
    });
  }
  // A row's video is made only as the row comes near the view: a video element costs the
  // browser a player each, and a long list should open at once. Its poster shows until then.
  function makeVideo(player) {
    var video = document.createElement('video');
    video.controls = true;
    video.preload = 'metadata';
    if (player.getAttribute('data-poster')) video.poster = player.getAttribute('data-poster');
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

// A number of the matrix the reader can click: `outcome` and `situation` as in the window, -1 for
// any; `name` says what the list then shows.
QString pickAttributes(int outcome, int situation, const QString &name)
{
    // Chained calls fill the lowest number left, so the name goes last: a "%1" inside it stays
    // text. The tabindex and role let the keyboard reach the cell, and the script answers Enter
    // and the space bar.
    return QStringLiteral(" data-outcome=\"%1\" data-situation=\"%2\" data-name=\"%3\""
                          " tabindex=\"0\" role=\"button\"")
        .arg(outcome)
        .arg(situation)
        .arg(escaped(name));
}

// Outcomes are the rows and situations the columns. The numbers written into the cells are
// positions in `matrix.outcomes` and `matrix.situations`, and the script looks for the same
// numbers in the rows' data-outcomes and data-situations. Both lists must therefore keep the order
// that the clips' shot numbers refer to.
QString matrixSection(const Report::Matrix &matrix, Language language)
{
    const QString shots = ReportTexts::shots.in(language);
    // The text shown beside the filters once a cell is chosen: the word for shots, a colon, then
    // the outcome, the situation or both. It is escaped later, in `pickAttributes`.
    const auto named = [&shots](const QString &what) {
        return shots + QStringLiteral(": ") + what;
    };
    QString html
        = QStringLiteral("<section id=\"matrix\"><h2>%1</h2><table class=\"matrix\"><tr><th></th>")
              .arg(escaped(shots));
    // A column's head picks its situation with any outcome, hence the -1.
    for (int s = 0; s < matrix.situations.size(); ++s)
        html += QStringLiteral("<th class=\"pick\"%1>%2</th>")
                    .arg(pickAttributes(-1, s, named(matrix.situations[s])),
                         escaped(matrix.situations[s]));
    // Not a button: -1 for both would only list every shot.
    html += QStringLiteral("<th class=\"total\">%1</th></tr>")
                .arg(escaped(ReportTexts::total.in(language)));
    for (int o = 0; o < matrix.outcomes.size(); ++o) {
        html += QStringLiteral("<tr><th class=\"pick\"%1>%2</th>")
                    .arg(pickAttributes(o, -1, named(matrix.outcomes[o])),
                         escaped(matrix.outcomes[o]));
        for (int s = 0; s < matrix.situations.size(); ++s) {
            // The count is needed first, as it decides the cell's class, its attributes and its
            // text.
            const int n = matrix.counts.count(o, s);
            // A zero shows no clip: it is no button.
            const QString pick
                = n == 0 ? QString()
                         : pickAttributes(o,
                                          s,
                                          named(matrix.outcomes[o] + QStringLiteral(" \u00B7 ")
                                                + matrix.situations[s]));
            // The class and the attributes go together: the script collects its buttons by the
            // class "pick" and then reads their numbers. Row 2, column 1 carries data-cell "2-1".
            html += QStringLiteral("<td class=\"cell%1\" data-cell=\"%2-%3\"%4>%5</td>")
                        .arg(n == 0 ? QStringLiteral(" zero") : QStringLiteral(" pick"))
                        .arg(o)
                        .arg(s)
                        .arg(pick)
                        .arg(n);
        }
        // The same choice as the row's head. Its data-cell ends in the -1 for any situation, so
        // row 2 gives "2--1".
        html += QStringLiteral("<td class=\"total pick\" data-cell=\"%1--1\"%2>%3</td></tr>")
                    .arg(o)
                    .arg(pickAttributes(o, -1, named(matrix.outcomes[o])))
                    .arg(matrix.counts.rowTotal(o));
    }
    return html + QStringLiteral("</table></section>");
}

// `id` goes into the markup unescaped and must be a plain fixed name. The counts appear in the
// order given; an empty list leaves the heading over an empty table.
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
    // The empty value is what the script reads as no filter, so this entry must come first to be
    // the one selected when the page opens.
    QString html = QStringLiteral("<option value=\"\">%1</option>").arg(escaped(allText));
    // The value is folded just like the rows' data-tag and data-labels, or the script would find
    // no match; the reader still sees the name as it was typed.
    for (const QString &name : names)
        html += QStringLiteral("<option value=\"%1\">%2</option>").arg(folded(name), escaped(name));
    return html;
}

// Outcomes 0 and 2 become "0 2", which the script splits at the spaces. An empty list gives an
// empty attribute, and a clip with no outcome or no situation is hidden as soon as a matrix cell
// is chosen.
QString numberList(const std::vector<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

// `number` is the one the reader sees, counted from 1.
QString clipRow(const Report::Clip &clip, int number, Language language)
{
    // Kept as plain text because it is used twice: shown under the title and folded into the text
    // the search looks through. The time, tag and labels can be searched for that reason.
    QStringList meta{shortTimeText(clip.matchTime), clip.tag};
    if (!clip.labels.isEmpty())
        meta << clip.labels.join(QStringLiteral(", "));
    // Unlike `meta` this is HTML already, so each text is escaped as it is added and the whole is
    // put in unchanged.
    QString marks;
    // Only the sign counts; a rating of 0 leaves no mark.
    if (clip.rating > 0)
        marks += QStringLiteral(" · <span class=\"good\">%1</span>")
                     .arg(escaped(ReportTexts::good.in(language)));
    else if (clip.rating < 0)
        marks += QStringLiteral(" · <span class=\"bad\">%1</span>")
                     .arg(escaped(ReportTexts::needsWork.in(language)));
    if (clip.starred)
        marks += QStringLiteral(" · <span class=\"star\" title=\"%1\">\u2605</span>")
                     .arg(escaped(ReportTexts::starred.in(language)));
    // Joined by line ends below, where the script splits them again; a label may hold spaces or
    // commas, so neither could part them.
    QStringList foldedLabels;
    for (const QString &label : clip.labels)
        foldedLabels << label.toLower();
    // Put in front of the marks gathered so far, so the length comes right after the labels and
    // before rating and star. A length of zero is not shown.
    if (clip.length > Micros{0})
        marks = QStringLiteral(" · <span class=\"length\" title=\"%1\">%2</span>")
                    .arg(escaped(ReportTexts::length.in(language)), shortTimeText(clip.length))
                + marks;
    // Three cases: a plain text when the clip has no video, a bare player, or a player with its
    // poster. No video element is written here; the script makes it from data-src once the row
    // comes near the view. The poster appears twice, as the picture shown until then and as
    // data-poster for the video that covers it.
    QString video;
    if (clip.videoFile.isEmpty())
        video = QStringLiteral("<span>%1</span>").arg(escaped(ReportTexts::noVideo.in(language)));
    else if (clip.posterFile.isEmpty())
        video = QStringLiteral("<div class=\"player\" data-src=\"%1\"></div>")
                    .arg(escaped(relativeUrl(clip.videoFile)));
    else
        video
            = QStringLiteral("<div class=\"player\" data-src=\"%1\" data-poster=\"%2\">"
                             "<img src=\"%2\" alt=\"\" loading=\"lazy\"></div>")
                  .arg(escaped(relativeUrl(clip.videoFile)), escaped(relativeUrl(clip.posterFile)));
    // All values go into one call, which fills the places in a single pass. A "%1" in a title or
    // the "%23" of an encoded link is therefore not filled again, as it could be with chained
    // calls. In the searched text, spaces keep the last word of the title from running into the
    // first word of the note.
    return QStringLiteral("<div class=\"clip\" data-tag=\"%1\" data-labels=\"%2\" data-text=\"%3\""
                          " data-outcomes=\"%10\" data-situations=\"%11\">"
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
             video,
             numberList(clip.shot.outcomes),
             numberList(clip.shot.situations));
}

} // namespace

// The order of the pieces matters only where one opens what another closes: the summary block
// begins with the heading and ends after the counts, and the main part ends just before the
// script.
QString html(const Report &report, Language language)
{
    QStringList tagNames;
    QStringList labelNames;
    // The filters offer only names that some clip carries, in the order they first appear, so no
    // entry is bound to give an empty list.
    for (const Report::Clip &clip : report.clips) {
        if (!tagNames.contains(clip.tag))
            tagNames << clip.tag;
        for (const QString &label : clip.labels) {
            if (!labelNames.contains(label))
                labelNames << label;
        }
    }
    // Filled in a single pass, which also leaves the percent signs of the style sheet, such as
    // "width: 100%", as they are.
    QString page
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                         "<meta name=\"viewport\" content=\"width=device-width\">"
                         "<title>%2 · %3</title><style>%4</style></head><body>\n")
              .arg(languageCode(language),
                   escaped(report.matchName),
                   escaped(ReportTexts::pageTitle.in(language)),
                   QString::fromUtf8(kStyle));
    // Opponent and date are optional and leave no stray separator when missing. The page's title
    // is added in any case, so the line is never empty.
    QStringList about;
    if (!report.opponent.trimmed().isEmpty())
        about << report.opponent.trimmed();
    if (report.matchDate.isValid())
        about << localeOf(language).toString(report.matchDate, QLocale::LongFormat);
    about << ReportTexts::pageTitle.in(language);
    page += QStringLiteral("<header><h1>%1</h1><p>%2</p></header><main>\n<div class=\"summary\">")
                .arg(escaped(report.matchName), escaped(about.join(QStringLiteral(" · "))));
    // A report without a matrix has no cells to pick; the script then finds no buttons and `cell`
    // stays null.
    if (report.matrix)
        page += matrixSection(*report.matrix, language);
    page += QStringLiteral("<section class=\"counts\">%1%2</section></div>\n")
                .arg(countTable("tag-counts", ReportTexts::tags.in(language), report.tagCounts),
                     countTable(
                         "label-counts", ReportTexts::labels.in(language), report.labelCounts));
    // Written only along with the matrix, and hidden until a cell is chosen. The script tests
    // whether it exists before using it, so both ids inside must come and go with it.
    const QString cellFilter
        = report.matrix ? QStringLiteral("<span id=\"cell-filter\" hidden><span id=\"cell-name\">"
                                         "</span> <button id=\"cell-clear\" type=\"button\">"
                                         "\u2715 %1</button></span>")
                              .arg(escaped(ReportTexts::showAll.in(language)))
                        : QString();
    // The count of shown clips starts out empty: data-template carries the translated sentence,
    // and the script puts numbers in place of {shown} and {all} on each change, the first time
    // while the page loads.
    page += QStringLiteral(
                "<section id=\"clips\"><h2>%1</h2><div class=\"filters\">"
                "<input id=\"search\" type=\"search\" placeholder=\"%2\">"
                "<select id=\"tag-filter\">%3</select><select id=\"label-filter\">%4</select>"
                "%6<span id=\"shown\" data-template=\"%5\"></span></div>\n")
                .arg(escaped(ReportTexts::clips.in(language)),
                     escaped(ReportTexts::search.in(language)),
                     options(ReportTexts::allTags.in(language), tagNames),
                     options(ReportTexts::allLabels.in(language), labelNames),
                     escaped(ReportTexts::shown.in(language)),
                     cellFilter);
    // Rows keep the report's order; the script only hides them and never moves them, so a clip
    // keeps its number under any filter.
    for (std::size_t i = 0; i < report.clips.size(); ++i)
        page += clipRow(report.clips[i], static_cast<int>(i) + 1, language);
    // The script stands at the end of the body because it looks up its elements as soon as it
    // runs; further up, the rows would not exist yet. The message above it starts hidden and
    // appears when no row passes the filters.
    page += QStringLiteral("<div id=\"none\" hidden>%1</div></section></main><script>%2</script>"
                           "</body></html>\n")
                .arg(escaped(ReportTexts::noneShown.in(language)), QString::fromUtf8(kScript));
    return page;
}

Written write(const QString &folder, const Report &report, Language language)
{
    // Creates missing parent folders too, and succeeds when the folder is already there. On
    // failure it returns before the page is built, naming the page's path and the folder in the
    // problem.
    if (!QDir().mkpath(folder))
        return {SaveProblem::ofPath(QDir(folder).filePath(kIndexFile), folder)};
    // toStdString gives UTF-8, which is what the page's meta charset declares. The caller gets the
    // store's result, so a failed write is reported the same way as a missing folder.
    return MatchStore(QDir(folder).filePath(kIndexFile))
        .writeImmediately(html(report, language).toStdString());
}

} // namespace ReportPage
