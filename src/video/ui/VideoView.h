#pragma once

#include <QWidget>

#include <memory>

struct mpv_handle;
class PictureRenderer;

// Shows a libmpv player's picture, scaled to fit, centred on black. The picture is drawn by a
// renderer of its own that needs no visible widget: a view that is hidden or not yet shown still
// lets the player open files and play, and shows the picture once it appears. The renderer must
// be released before the player is destroyed.
class VideoView : public QWidget
{
    Q_OBJECT
public:
    explicit VideoView(QWidget *parent = nullptr);
    ~VideoView() override;

    // The picture of this player appears here from now on; false with the reason if it cannot.
    bool attach(mpv_handle *player, QString *error = nullptr);
    // Lets go of the player's picture; safe to call more than once.
    void release();
    // Without a file the view stays black: the player keeps the last picture it drew, which
    // belongs to a video no longer open.
    void setPictureShown(bool shown);
    bool isPictureShown() const { return m_pictureShown; }
    // The renderer's kept pictures while a player is attached.
    PictureRenderer *renderer() const { return m_renderer.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize pixelSize() const;

    std::unique_ptr<PictureRenderer> m_renderer;
    bool m_pictureShown = true;
};
