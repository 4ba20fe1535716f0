/*
 * Checks that a seek puts exactly the requested frame on screen, and not a neighbouring one. The
 * view is grabbed after the seek, cut down to the picture without its black bars, and compared
 * with frames that ffmpeg decodes on its own from the same file. The comparison is relative: the
 * grab must be closer to the frame at the target time than to the frames just before and after it.
 * The ffmpeg program therefore has to be installed where the test runs.
 */
#include "video/ui/VideoView.h"
#include "app/AppContext.h"
#include "support/TempAppFolder.h"
#include "workspace/Workspace.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KAVRIN_FIXTURE_VIDEOS)).filePath(QString::fromUtf8(name));
}

// The frame ffmpeg decodes at a time, scaled like the picture on screen: an independent reference.
QImage ffmpegFrame(const QString &video, double seconds, const QSize &size, QTemporaryDir &dir)
{
    // The time is part of the name, so the three reference frames of a test do not overwrite each
    // other.
    const QString out = dir.filePath(QStringLiteral("frame-%1.png").arg(seconds));
    QProcess ffmpeg;
    // With -ss ahead of -i, ffmpeg seeks in the input and then decodes up to the time, so the one
    // frame written is the one for that time and not the nearest key frame.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v",
                  "error",
                  "-y",
                  "-ss",
                  QString::number(seconds, 'f', 3),
                  "-i",
                  video,
                  "-frames:v",
                  "1",
                  out});
    ffmpeg.waitForFinished(30000);
    return QImage(out).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Likeness of two pictures in decibels, higher being closer. If every channel is off by 5, the
// mean square is 25 and the result is 10 * log10(65025 / 25), about 34.
double psnr(const QImage &a, const QImage &b)
{
    double squared = 0;
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QColor p(a.pixel(x, y));
            const QColor q(b.pixel(x, y));
            for (int d : {p.red() - q.red(), p.green() - q.green(), p.blue() - q.blue()})
                squared += d * d;
        }
    }
    const double mse = squared / (3.0 * w * h);
    // Identical pictures would divide by zero, so they get 99 as a fixed top value.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The part of the view the 16:9 picture fills (the view letterboxes it on black).
QImage picture(const QImage &grab)
{
    const double aspect = 640.0 / 360.0;
    QSize size(grab.width(), static_cast<int>(grab.width() / aspect));
    // An 800x600 view gets 800x450 with bars of 75 px above and below. At 800x400 a height of 450
    // would not fit, so the width follows from the height instead: 711x400 with bars at the sides.
    if (size.height() > grab.height())
        size = QSize(static_cast<int>(grab.height() * aspect), grab.height());
    const QRect rect(QPoint((grab.width() - size.width()) / 2, (grab.height() - size.height()) / 2),
                     size);
    // Two pixels are trimmed from each side to keep rounding and the blend into the black bars out
    // of the comparison.
    return grab.copy(rect.adjusted(2, 2, -2, -2)).convertToFormat(QImage::Format_RGB32);
}

TEST(VideoView, ShowsTheExactFrameAfterASeek)
{
    TempAppFolder folder;
    AppContext context(folder.folder());
    Workspace workspace(MatchStore(context.matchFilePath()));
    QCoro::waitFor(workspace.reopenLastMatch());
    {
        WorkspacePage page(workspace, context.settings());
        page.resize(1400, 900);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QCoro::waitFor(workspace.loadVideo(fixture("match25.mp4")));
        ASSERT_EQ(workspace.videoPath(), fixture("match25.mp4"))
            << workspace.notices().text(Language::en).toStdString();
        auto *view = page.findChild<VideoView *>("video-view");
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_GT(view->height(), 150);

        QTemporaryDir dir;
        // At 25 fps a frame lasts 0.04 s, so this is frame 251 counted from 0, and the references
        // 0.04 s away are frames 250 and 252.
        const double target = 10.04;
        // No kick-off has been marked, and the comparison relies on match time and file time being
        // the same here.
        QCoro::waitFor(workspace.seekToMatchTime(Micros{static_cast<std::int64_t>(target * 1e6)}));
        QTest::qWait(300); // the new frame reaches the view through a queued repaint
        const QImage shown = picture(view->grab().toImage());
        ASSERT_FALSE(shown.isNull());
        const double exact
            = psnr(shown, ffmpegFrame(fixture("match25.mp4"), target, shown.size(), dir));
        const double before
            = psnr(shown, ffmpegFrame(fixture("match25.mp4"), target - 0.04, shown.size(), dir));
        const double after
            = psnr(shown, ffmpegFrame(fixture("match25.mp4"), target + 0.04, shown.size(), dir));
        // Scaling and colour conversion differ between the player and ffmpeg, so even the right
        // frame is no exact match. Comparing with the neighbours avoids a fixed threshold.
        EXPECT_GT(exact, before) << exact << " vs " << before;
        EXPECT_GT(exact, after) << exact << " vs " << after;
        workspace.close(); // the picture is let go of before the player
    }
}

} // namespace
