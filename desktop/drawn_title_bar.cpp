#include "drawn_title_bar.h"

#include "form.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>

using kit::Form;

namespace {

// The bar as the plugin lays it out (qtwayland src/plugins/decorations/bradient/main.cpp, the
// same in 6.4.2 and 6.8.2): the title starts after the frame's left edge (3), a gap (5) and the
// window's icon with its gap (22 + 5), and ends a gap (5) before the minimise button, whose
// left edge is three buttons (18 each), two gaps (5) and a margin (8) from the right edge. The
// program's windows have an icon (the application's).
constexpr int kTitleLeft = 3 + 5 + 22 + 5;
constexpr int kTitleRightGap = 3 * 18 + 2 * 5 + 8 + 5;
constexpr int kTitlePixels = 14;
// Text measured here and text laid out by the plugin may differ by a fraction of a pixel.
constexpr qreal kSlack = 2;

// Whether a title of these widths shows whole: the plugin centres it by the width it measured
// it at (the application's font on the first drawing after the title changed, its own after
// that) and draws it in its own font.
bool showsWhole(qreal measured, qreal drawn, int width) {
    const qreal left = std::trunc((width - measured) / 2);
    return left >= kTitleLeft && left + drawn + kSlack <= width - kTitleRightGap;
}

}  // namespace

QString titleForDrawnBar(const QString& caption, int width, const QFont& font) {
    QFont drawnFont = font;
    drawnFont.setPixelSize(kTitlePixels);
    const QFontMetricsF first(font);
    const QFontMetricsF drawn(drawnFont);
    const auto fits = [&](const QString& title) {
        const qreal measuredFirst = first.horizontalAdvance(title);
        const qreal measuredDrawn = drawn.horizontalAdvance(title);
        return showsWhole(measuredFirst, measuredDrawn, width) &&
               showsWhole(measuredDrawn, measuredDrawn, width);
    };
    if (fits(caption)) return caption;
    for (qsizetype length = caption.size() - 1; length > 0; --length) {
        const QString title = caption.left(length).trimmed() + QChar(0x2026);
        if (fits(title)) return title;
    }
    return QString(QChar(0x2026));
}

// Qt 6.8 draws the bar with another plugin of its own on GNOME ("adwaita"), which takes its
// buttons from GNOME's settings (by default a close box only) and lays the title out by other
// measures: the plugin is told by its frame, a 3-pixel border under a 30-pixel bar.
bool qtDrawsTitleBar(const Form& screen) {
    const QWindow* window = screen.windowHandle();
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && window &&
           window->frameMargins() == QMargins(3, 30, 3, 3);
}

namespace {

// Fits the title of the screen's window whenever the window is shown or changes its size.
class TitleFitter final : public QObject {
public:
    static constexpr const char* kName = "TitleFitter";

    explicit TitleFitter(Form& screen) : QObject(&screen), screen_(screen) { setObjectName(kName); }

    void watch() {
        QWindow* window = screen_.windowHandle();
        if (window && window != window_) {
            window_ = window;
            window->installEventFilter(this);
        }
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Expose || event->type() == QEvent::Resize)) fit();
        return false;
    }

private:
    void fit() {
        if (!window_ || !qtDrawsTitleBar(screen_)) return;
        const QMargins frame = window_->frameMargins();
        const int width = window_->width() + frame.left() + frame.right();
        // Set on the native window only: the screen's own caption stays what it is.
        const QString title = titleForDrawnBar(screen_.windowTitle(), width, QGuiApplication::font());
        if (window_->title() != title) window_->setTitle(title);
    }

    Form& screen_;
    QPointer<QWindow> window_;
};

}  // namespace

void fitTitleToDrawnBar(Form& screen) {
    auto* fitter =
        static_cast<TitleFitter*>(screen.findChild<QObject*>(TitleFitter::kName, Qt::FindDirectChildrenOnly));
    if (!fitter) fitter = new TitleFitter(screen);
    fitter->watch();
}
