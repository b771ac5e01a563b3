#pragma once

// A caption bar the program draws itself, at the top of a frameless screen: the caption from
// its start (cut at its end with an ellipsis where the bar is too narrow) and a close box, in
// the palette's highlight while the screen is active. Dragging the bar moves the window.

#include <QWidget>

namespace kit {

class CaptionBar final : public QWidget {
    Q_OBJECT
public:
    /// A bar for `screen`'s caption (its windowTitle()), placed at its top by the screen; the
    /// close box closes the screen.
    explicit CaptionBar(QWidget& screen);

    /// The bar's height for the application's font.
    static int barHeight();

    /// The caption as the bar shows it.
    QString shownCaption() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect closeBoxRect() const;
    QRect captionRect() const;

    QWidget& screen_;
    QWidget* closeBox_;
};

}  // namespace kit
