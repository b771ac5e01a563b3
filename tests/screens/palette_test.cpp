// The screens' text colours are fixed, their surfaces come from the desktop's palette: under
// a dark palette the program keeps the classic light colours, so that every text stays
// readable.
#include "screens_fixture.h"

#include "application.h"

#include <QGraphicsEffect>

#include <functional>

namespace {

QPalette darkPalette(QColor window, QColor text, QColor highlightedText) {
    QPalette palette(text, window, window.lighter(130), window.darker(130), window.darker(110), text,
                     Qt::white, window.darker(120), window);
    palette.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    palette.setColor(QPalette::HighlightedText, highlightedText);
    return palette;
}

/// The colour a label's text stands on: its own background, or that of the nearest widget
/// under it that paints one.
QColor backgroundOf(const QWidget& label) {
    for (const QWidget* w = &label; w; w = w->parentWidget())
        if (w->autoFillBackground()) return w->palette().color(QPalette::Window);
    return label.window()->palette().color(QPalette::Window);
}

/// Sets the application palette for a test and puts the one before back afterwards.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(before_); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette before_;
};

struct PaletteCase {
    const char* name;
    QPalette palette;
    bool classic;  // the program takes the classic colours instead
};

TEST(PaletteTest, DarkPalettesGiveWayToTheClassicColoursAndEveryTextStaysReadable) {
    const PaletteCase cases[] = {
        {"dark grey, light text",
         darkPalette(QColor(0x31, 0x36, 0x3B), QColor(0xFC, 0xFC, 0xFC), QColor(0xFC, 0xFC, 0xFC)), true},
        {"dark, black text on the highlight", darkPalette(QColor(0x35, 0x35, 0x35), Qt::white, Qt::black),
         true},
        {"light grey, on which green falls short", QPalette(QColor(0xE0, 0xE0, 0xE0)), true},
        {"Breeze light", QPalette(QColor(0xEF, 0xF0, 0xF1)), false},
        {"the classic scheme", classicPalette(), false},
        {"white", QPalette(Qt::white), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteScope scope(c.palette);
        keepFixedTextReadable();
        const QPalette expected = c.classic ? classicPalette() : c.palette;
        for (const auto role :
             {QPalette::Window, QPalette::Button, QPalette::HighlightedText, QPalette::WindowText})
            EXPECT_EQ(QApplication::palette().color(role), expected.color(role)) << "role " << role;

        ScreenSet screens;
        for (Form* form : screens.forms()) {
            form->measureLabels();
            for (const QLabel* label : form->findChildren<QLabel*>()) {
                const QColor ink = label->palette().color(QPalette::WindowText);
                const double ratio = contrastRatio(ink, backgroundOf(*label));
                const std::string where = form->objectName().toStdString() + " " +
                                          label->objectName().toStdString() + " \"" +
                                          label->text().left(30).toStdString() + "\"";
                if (label->graphicsEffect()) {
                    // White on the menu colour carries a dark shadow of its own (about box).
                    EXPECT_EQ(ink, QColor(Qt::white)) << where;
                } else {
                    EXPECT_GE(ratio, kMinimumTextContrast) << where;
                }
            }
        }
    }
}

TEST(PaletteTest, ContrastRatiosAreThoseOfWcag) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x00, 0x80, 0x00), QColor(0xF0, 0xF0, 0xF0)), 4.51, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::red, Qt::white), 4.0, 0.01);
}

}  // namespace
