// The match report made as the window makes it (a reel's titled clips kept beside it, the page
// written over them) and opened from the disk in the real Chromium: the matrix, the rows, the
// filters and the search, and every video element playing its clip.
#include "board/DefaultBoard.h"
#include "core/MatchRegister.h"
#include "export/FfmpegCutter.h"
#include "reel/MatchReport.h"
#include "reel/ReelMaker.h"
#include "reel/ReportPosters.h"
#include "support/BrowserPage.h"
#include "support/ProcessOutput.h"
#include "support/TestClips.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The tests here cut their clips from this video, copy it whole and compare posters with it. It
// lasts 30 seconds, a length the tests repeat as 30s when planning and cutting and as 30.0 when
// reading the duration back, so another fixture needs those numbers changed with it.
const QString kVideo = QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath("match25.mp4");

// Reads the page as a coach would use it: counts, then a search, then the tag filter, then every
// video's metadata.
const char *const kReadPage = R"((async () => {
  const visibleTitles = () => [...document.querySelectorAll('.clip')]
      .filter(row => !row.hidden).map(row => row.querySelector('.title').textContent);
  const cells = {};
  document.querySelectorAll('#matrix td[data-cell]').forEach(td => cells[td.dataset.cell] = td.textContent);
  const rows = document.querySelectorAll('.clip').length;
  const search = document.getElementById('search');
  search.value = 'PIVOT';
  search.dispatchEvent(new Event('input'));
  const searched = visibleTitles();
  const shownAfterSearch = document.getElementById('shown').textContent;
  search.value = '';
  search.dispatchEvent(new Event('input'));
  const tag = document.getElementById('tag-filter');
  tag.value = 'shot';
  tag.dispatchEvent(new Event('change'));
  const byTag = visibleTitles();
  tag.value = '';
  tag.dispatchEvent(new Event('change'));
  const label = document.getElementById('label-filter');
  label.value = 'goal';
  label.dispatchEvent(new Event('change'));
  const byLabel = visibleTitles();
  // Every row shown again: a hidden row makes no video, and the page may not have drawn its first
  // frame (when the rows get their videos) before this script hid some.
  label.value = '';
  label.dispatchEvent(new Event('change'));
  const notes = [...document.querySelectorAll('.note')].map(n => n.textContent);
  // Each row scrolled into view, as the coach does, and its video's metadata awaited.
  const videos = [];
  for (const player of document.querySelectorAll('.player')) {
    player.scrollIntoView();
    const v = await new Promise(found => {
      const look = () => player.querySelector('video') ? found(player.querySelector('video'))
                                                       : requestAnimationFrame(look);
      look();
    });
    videos.push(await new Promise(done => {
      const answer = () => done({readyState: v.readyState, duration: v.duration,
                                 error: v.error ? v.error.code : 0, src: v.getAttribute('src')});
      if (v.readyState >= 1) answer();
      else { v.addEventListener('loadedmetadata', answer); v.addEventListener('error', answer);
             setTimeout(answer, 10000); }
    }));
  }
  const tagCounts = [...document.querySelectorAll('#tag-counts tr')].map(r => r.textContent);
  // The matrix's numbers filter the list as in the window: a cell, a row's total, a column; the
  // same number again shows every clip.
  const click = selector => document.querySelector(selector).click();
  click('#matrix td[data-cell="0-0"]');
  const byCell = visibleTitles();
  const cellName = document.getElementById('cell-name').textContent;
  click('#matrix td[data-cell="0-0"]');
  const afterSecondClick = visibleTitles().length;
  click('#matrix td[data-cell="4--1"]');
  const byOutcome = visibleTitles();
  document.getElementById('cell-clear').click();
  const afterClear = visibleTitles().length;
  const zeroIsButton = document.querySelector('#matrix td.zero').getAttribute('role');
  // Each poster was near the view above; a lazy picture may still be on its way.
  const images = [...document.querySelectorAll('.player img')];
  await Promise.all(images.map(i => i.complete ? null
      : new Promise(done => { i.onload = done; i.onerror = done; setTimeout(done, 10000); })));
  const posters = images.map(i => i.naturalWidth);
  const lengths = [...document.querySelectorAll('.clip .length')].map(l => l.textContent);
  const heading = document.querySelector('header p').textContent;
  return {cells, rows, searched, shownAfterSearch, byTag, byLabel, notes, videos, tagCounts,
          byCell, cellName, afterSecondClick, byOutcome, afterClear, zeroIsButton, posters,
          lengths, heading,
          scripts: [...document.scripts].filter(s => s.src).length,
          lang: document.documentElement.lang};
})())";

// Goes the whole way from tagged events through the playlist, the reel and its kept parts to the
// page, then reads that page once with kReadPage. The script returns a single object with every
// answer, so the checks after it only compare values and do not touch the browser again.
TEST(ReportPage, OpensInABrowserWithTheMatrixTheRowsTheFiltersAndEveryClipPlaying)
{
    // The events are tagged by hand so that each later number can be traced: three shots, of which
    // 1 and 4 carry SB and GOAL and 2 carries F and OUT, then one ATT and one DEF. Event 5 stays
    // out of the playlist, which is how the list of rows is told from the list of events.
    MatchRegister reg(defaultBoard());
    const std::vector<TagEventPtr> events{
        clip(1, "SHOT", 2s, 5s, {"SB", "GOAL"}, "Pivot was <b>late</b> & \"free\"", 1, true),
        clip(2, "SHOT", 8s, 11s, {"F", "OUT"}, {}, -1),
        clip(3, "ATT", 12s, 16s, {}, QString::fromUtf8("Pressing tinggi · 後半")),
        clip(4, "SHOT", 20s, 22s, {"SB", "GOAL"}),
        clip(5, "DEF", 24s, 27s, {}),
    };
    // The index passed is the event's place in the register, so the events go in by rising start
    // time and keep the order written above.
    for (std::size_t i = 0; i < events.size(); ++i)
        reg.insertEvent(events[i], static_cast<int>(i));
    // Turns a button's id into the name shown to the reader and falls back to the id itself when
    // the board has no such button, so a null pointer is never read. It holds the register by
    // reference and must not outlive it.
    const auto name = [&reg](const QString &id) {
        const ButtonSummary *button = reg.button(id);
        return button ? button->name : id;
    };
    // The coach's playlist: four of the five clips, the last goal first.
    const Playlist playlist{"For Tuesday",
                            {{4, {}, 1s, 0s, true},
                             {1, {}, 0s, 0s, false},
                             {2, {}, 0s, 0s, false},
                             {3, "Press: \"high\"", 0s, 0s, false}}};
    // The playlist names its clips by event id, so they are looked up among the register's events
    // first and turned into cuts after that. The cuts keep the playlist's order, 4, 1, 2, 3, and
    // every index used below counts in that order: cuts[0] is event 4 and cuts[1] is event 1.
    const PlaylistCuts cuts
        = playlistCuts(Playlists::resolve(playlist, reg.events()).items, {0s, 0s, 30s, name});
    // Stops the test here on a wrong count, because the checks below index the cuts from 0 to 3.
    ASSERT_EQ(cuts.cuts.size(), 4u);

    QTemporaryDir dir;
    // The name holds spaces on purpose: the page and its clips must still open from such a folder.
    const QString reportFolder = dir.filePath("For Tuesday report");
    ReelMaker maker("ffmpeg");
    // Has to be set before make runs, as the parts are kept while the reel is made. They go inside
    // the report's own folder, so the page can reach them by a relative path.
    maker.keepPartsIn(QDir(reportFolder).filePath(ReportPage::kClipsFolder));
    std::vector<ReelClip> reelClips;
    for (const PlaylistCut &cut : cuts.cuts)
        reelClips.push_back(cut.reel);
    const ReelResult reel
        = QCoro::waitFor(maker.make(kVideo, reelClips, dir.filePath("For Tuesday.mp4"), 30s));
    ASSERT_EQ(reel.end, ReelResult::End::made) << reel.log.toStdString();
    ASSERT_EQ(reel.partsKept, 4);
    // The parts were cut in the order of cuts, so the number of a clip here is also the number of
    // its kept file. The path is relative to the page's folder and comes back as the video's src,
    // for example clips/001.mp4 for the first clip.
    std::vector<Report::Clip> clips = reportClips(cuts.cuts, [](int i) {
        return ReportPage::kClipsFolder + QLatin1Char('/') + ReelMaker::keptPartName(i);
    });
    // The braced arguments are temporaries that live until the end of this statement. Waiting for
    // the coroutine inside the same statement keeps them alive for as long as it runs. The clips
    // are moved in and are not used again.
    const std::optional<QString> written = QCoro::waitFor(
        writeMatchReport(reportFolder,
                         reg,
                         {"Kavrin FC – Rivals", QDate(2026, 12, 16), "Liga Futsal", Language::en},
                         std::move(clips),
                         {QStringLiteral("ffmpeg"), nullptr}));
    ASSERT_TRUE(written);

    // Opens the finished page from the disk and runs the script in it. The script is an async
    // function, so the answer is what its promise resolves to after the videos and posters have
    // loaded or timed out.
    const BrowserAnswer answer
        = askBrowser(QDir(reportFolder).filePath(ReportPage::kIndexFile), kReadPage);
    ASSERT_TRUE(answer.ok) << answer.error.toStdString();
    const QJsonObject page = answer.value.toObject();
    // Outcome rows GOAL=0 … and situation columns SB=0, F=2.
    EXPECT_EQ(page["cells"].toObject()["0-0"].toString(), "2") << "two goals from a kick in";
    // A cell is named outcome-situation, so 4-2 is the OUT row in the F column, which only event 2
    // fills.
    EXPECT_EQ(page["cells"].toObject()["4-2"].toString(), "1") << "one free kick wide";
    // A situation of -1 stands for the row's total, which gives the double dash in 0--1. Events 1
    // and 4 each have one situation, so the total is 2 like the single cell.
    EXPECT_EQ(page["cells"].toObject()["0--1"].toString(), "2") << "the goals' total";
    EXPECT_EQ(page["rows"].toInt(), 4) << "the playlist's clips, not the match's";
    EXPECT_EQ(page["searched"].toArray().size(), 1);
    // The script searches for PIVOT in capitals while the note of event 1 says Pivot, so this
    // match also shows that case is ignored and that notes are searched as well as titles.
    EXPECT_EQ(page["searched"].toArray()[0].toString(), cuts.cuts[1].reel.title);
    EXPECT_EQ(page["shownAfterSearch"].toString(), "1 of 4 clips shown");
    // Events 4, 1 and 2 are shots. Event 3 is an ATT and drops out.
    EXPECT_EQ(page["byTag"].toArray().size(), 3);
    EXPECT_EQ(page["byLabel"].toArray().size(), 2);
    // Only rows with a note have a .note element, so these indexes count notes and not rows: the
    // first is from event 1, the second from event 3.
    EXPECT_EQ(page["notes"].toArray()[0].toString(), "Pivot was <b>late</b> & \"free\"")
        << "a note is text, never markup";
    EXPECT_EQ(page["notes"].toArray()[1].toString(), QString::fromUtf8("Pressing tinggi · 後半"));
    EXPECT_EQ(page["scripts"].toInt(), 0) << "nothing is loaded from elsewhere";
    EXPECT_EQ(page["lang"].toString(), "en");
    // The text of a table row joins its cells with nothing between them, so the name Shot and the
    // count 3 read as Shot3.
    EXPECT_TRUE(page["tagCounts"].toArray().contains(QString("Shot3")));
    // Comparing whole arrays checks the order too: the filtered rows stay in playlist order, event
    // 4 before event 1.
    EXPECT_EQ(page["byCell"].toArray(),
              QJsonArray({cuts.cuts[0].reel.title, cuts.cuts[1].reel.title}))
        << "the two goals from a kick in";
    EXPECT_EQ(page["cellName"].toString(), "Shots: Goal · Kick in");
    // Clicking the cell that already filters the list takes the filter off, so all four rows are
    // back.
    EXPECT_EQ(page["afterSecondClick"].toInt(), 4);
    // The script clicked 4--1, the total of the OUT row, and event 2 is the one clip behind it.
    EXPECT_EQ(page["byOutcome"].toArray(), QJsonArray({cuts.cuts[2].reel.title}));
    EXPECT_EQ(page["afterClear"].toInt(), 4);
    // getAttribute gives null when the attribute is absent. A key missing from the answer would be
    // undefined, for which isNull is false, so this fails as well if the script did not return the
    // value.
    EXPECT_TRUE(page["zeroIsButton"].isNull()) << "a zero shows no clip and is no button";
    EXPECT_EQ(page["lengths"].toArray().size(), 4);
    // The second row is event 1, from 2 s to 5 s, with nothing added at either end in the
    // playlist.
    EXPECT_EQ(page["lengths"].toArray()[1].toString(), "0:03");
    EXPECT_EQ(page["heading"].toString(),
              "Liga Futsal · Wednesday, December 16, 2026 · Match report");
    ASSERT_EQ(page["posters"].toArray().size(), 4);
    // A picture that failed to load has a natural width of 0, so the width shows that the file was
    // found and decoded.
    for (const QJsonValue width : page["posters"].toArray())
        EXPECT_EQ(width.toInt(), 640) << "each clip shows its poster";
    const QJsonArray videos = page["videos"].toArray();
    ASSERT_EQ(videos.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject video = videos[i].toObject();
        // The length is counted in microseconds and the browser answers in seconds, hence the
        // division by a million.
        const double expected
            = static_cast<double>(cuts.cuts[static_cast<std::size_t>(i)].reel.length().count())
              / 1e6;
        EXPECT_EQ(video["error"].toInt(), 0) << i;
        EXPECT_GE(video["readyState"].toInt(), 1) << i;
        EXPECT_NEAR(video["duration"].toDouble(), expected, 0.1) << i;
        // Files are numbered from 1 with three digits, so i = 0 gives clips/001.mp4.
        EXPECT_EQ(video["src"].toString(),
                  QStringLiteral("clips/%1.mp4").arg(i + 1, 3, 10, QChar('0')));
    }
}

// In a link a hash starts the fragment and a percent sign starts an escape, so a file name put in
// as it stands would point elsewhere. The browser has to load the video for the check to pass,
// whatever form the link takes.
TEST(ReportPage, BesideAnExportItPlaysClipsWhoseNamesHoldHashesPercentsAndSpaces)
{
    QTemporaryDir dir;
    const QString odd = QString::fromUtf8("001 Shot #1 at 100% ñ.mp4");
    // The whole video is copied under the odd name, not a cut of it, so the browser should report
    // 30 seconds although the item's event lasts only 8.
    ASSERT_TRUE(QFile::copy(kVideo, dir.filePath(odd)));
    ExportItem item;
    item.event.start = 12s;
    item.event.end = 20s;
    item.tagName = "Shot";
    CutResult cut;
    cut.ok = true;
    cut.outputPath = dir.filePath(odd);
    CutResult failed;
    MatchRegister reg(defaultBoard());
    // The same item is given twice and paired by position with the two results, first the good cut
    // and then the failed one. The register is empty, so the page is also written for a match with
    // no events.
    ASSERT_TRUE(ReportPage::write(dir.path(),
                                  matchReport(reg,
                                              {"Export", QDate(2026, 12, 16), {}, Language::en},
                                              reportClips({item, item}, {cut, failed})),
                                  Language::en));

    const BrowserAnswer answer = askBrowser(dir.filePath(ReportPage::kIndexFile), R"((async () => {
      const player = document.querySelector('.player');
      player.scrollIntoView();
      while (!player.querySelector('video')) await new Promise(r => requestAnimationFrame(r));
      const v = player.querySelector('video');
      // A file the page cannot reach gives neither; ten seconds are plenty for one that loads.
      await new Promise(done => { if (v.readyState >= 1) done();
                                  v.addEventListener('loadedmetadata', done);
                                  v.addEventListener('error', done);
                                  setTimeout(done, 10000); });
      return {duration: v.duration, error: v.error ? v.error.code : 0,
              players: document.querySelectorAll('.player').length,
              rows: document.querySelectorAll('.clip').length};
    })())");
    ASSERT_TRUE(answer.ok) << answer.error.toStdString();
    const QJsonObject page = answer.value.toObject();
    EXPECT_EQ(page["error"].toInt(), 0);
    EXPECT_NEAR(page["duration"].toDouble(), 30.0, 0.1);
    EXPECT_EQ(page["rows"].toInt(), 2);
    EXPECT_EQ(page["players"].toInt(), 1) << "a clip that failed to cut has no player";
}

// Checks the generated text directly, without a browser or any file. The one clip has a title and
// a length but no video, which brings out the page's words for that case.
TEST(ReportPage, SpeaksTheWindowsLanguage)
{
    Report report;
    report.matchName = "Laga <1>";
    report.clips.push_back({"Tembakan", 61s, "Tembakan", {}, 1, true, {}, {}});
    const QString page = ReportPage::html(report, Language::id);
    for (const char *text : {"lang=\"id\"",
                             "Laporan pertandingan",
                             "Cari judul dan catatan",
                             "Semua tag",
                             "Bagus",
                             "(tanpa video)",
                             "Laga &lt;1&gt;"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    // Finding the escaped name above proves only that one place escapes it. This makes sure that
    // no other place puts it in raw.
    EXPECT_FALSE(page.contains("Laga <1>"));
    EXPECT_FALSE(page.contains("id=\"matrix\"")) << "no shots, no matrix";
}

// An exported clip with a still: the report plays it for the clip and the hold, and its poster is
// the still's frame with the drawing.
TEST(ReportPage, AClipsStillIsItsPoster)
{
    QTemporaryDir dir;
    ExportItem item;
    item.event.start = 12s;
    item.event.end = 16s;
    // The file's range is the same as the event's, so times inside the clip count from 12 s with
    // no lead before it.
    item.fileStart = item.event.start;
    item.fileEnd = item.event.end;
    item.tagName = "Shot";
    const Drawing line{Drawing::Shape::line, {{0.05, 0.5}, {0.95, 0.5}}, 0xFFFF0000, 40.0};
    // The still is at 14.04 s of the video, which is 2.04 s into a clip that starts at 12 s. The
    // cutter below is given that second number.
    item.event.stills = {Still{14'040ms, 2s, {line}}};
    const QString picture = dir.filePath("still.png");
    ASSERT_TRUE(writeDrawingPicture({line}, QSize(640, 360), picture));
    const FfmpegCutter cutter(QStringLiteral("ffmpeg"));
    const QString clip = dir.filePath("001.mp4");
    const CutResult cut
        = QCoro::waitFor(cutter.cut(item.fileStart,
                                    item.fileEnd,
                                    kVideo,
                                    clip,
                                    FfmpegCutter::kDefaultCrf,
                                    "veryfast",
                                    false,
                                    nullptr,
                                    CutStills{{BurnedStill{2'040ms, 2s, picture}}, true}));
    ASSERT_TRUE(cut.ok) << cut.log.toStdString();

    // The cut and the item are paired first, and only then is the poster made from the finished
    // clip and its file name stored relative to the folder.
    const std::vector<Report::Clip> clips = QCoro::waitFor(
        withPosters(dir.path(), reportClips({item}, {cut}), ReportPosters{"ffmpeg", nullptr}));
    ASSERT_EQ(clips.size(), 1u);
    // The clip runs 4 s, from 12 s to 16 s, and the still is held for 2 s more.
    EXPECT_EQ(clips.front().length, 6s) << "the clip and its hold";
    ASSERT_FALSE(clips.front().posterFile.isEmpty());
    const QString poster = dir.filePath(clips.front().posterFile);
    // The line is drawn at half the height, so the top 30 percent of the picture is free of it and
    // can be compared with the bare video frame. The poster is a single picture, hence the time 0.
    EXPECT_GT(bandLikeness(poster, 0, kVideo, 14.04, 0.0, 0.3), 25) << "the still's frame";
    const double middle = bandLikeness(poster, 0, kVideo, 14.04, 0.45, 0.55);
    // A result of 0 or less would also pass the check below, so it is ruled out first.
    ASSERT_GT(middle, 0) << "ffmpeg compared the pictures";
    EXPECT_LT(middle, 20) << "with its drawing";
}

} // namespace
