// The screens' text colours are fixed, their surfaces come from the desktop's palette: under
// a dark palette the program keeps the classic light colours, so that every text stays
// readable.
#include "screens_fixture.h"

#include "application.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <iostream>

namespace {

QPalette darkPalette(QColor window, QColor text, QColor highlightedText) {
    QPalette palette(text, window, window.lighter(130), window.darker(130), window.darker(110), text,
                     Qt::white, window.darker(120), window);
    palette.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    palette.setColor(QPalette::HighlightedText, highlightedText);
    return palette;
}

QPalette highContrastPalette() {
    // White on black with a yellow highlight, as high-contrast colour schemes have it.
    QPalette palette = darkPalette(Qt::black, Qt::white, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::yellow);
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
        {"high contrast, white on black, yellow highlight", highContrastPalette(), true},
        {"light grey, on which green and red fall short", QPalette(QColor(0xE0, 0xE0, 0xE0)), true},
        {"lighter grey, on which only green falls short", QPalette(QColor(0xE8, 0xE8, 0xE8)), true},
        {"Breeze light", QPalette(QColor(0xEF, 0xF0, 0xF1)), false},
        {"the classic scheme", classicPalette(), false},
        {"white", QPalette(Qt::white), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteScope scope(c.palette);
        keepFixedTextReadable();
        EXPECT_EQ(runsInClassicColours(), c.classic);
        const QPalette expected = c.classic ? classicPalette() : c.palette;
        for (const auto role :
             {QPalette::Window, QPalette::Button, QPalette::HighlightedText, QPalette::WindowText})
            EXPECT_EQ(QApplication::palette().color(role), expected.color(role)) << "role " << role;
        if (c.classic) {
            for (const auto role : {QPalette::Highlight, QPalette::Base, QPalette::Dark})
                EXPECT_EQ(QApplication::palette().color(role), expected.color(role)) << "role " << role;
        }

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

TEST(PaletteTest, TheClassicColoursReplaceEveryColourOfTheDesktop) {
    // A role left unset would come from the desktop's palette: its highlight, say.
    const QPalette classic = classicPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole) {
                EXPECT_TRUE(classic.isBrushSet(QPalette::ColorGroup(group), QPalette::ColorRole(role)))
                    << "group " << group << " role " << role;
            }
}

/// A button or a radio button's indicator drawn by the running style on the dialog grey,
/// two pixels around it, with the keyboard focus or without.
QImage drawOnFace(bool radio, bool focused) {
    QPushButton button("&weiter");
    QRadioButton box;
    QStyleOptionButton option;
    option.initFrom(radio ? static_cast<QWidget*>(&box) : &button);
    option.state |= QStyle::State_Active | (radio ? QStyle::State_Off : QStyle::State_Raised);
    if (focused) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    QStyle* style = QApplication::style();
    option.rect = radio ? QRect(0, 0, style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                                style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight))
                        : QRect(0, 0, 107, 25);
    if (!radio) option.text = button.text();
    const QColor face = surfaceColor(Surface::ButtonFace);
    QImage image(option.rect.size() + QSize(4, 4), QImage::Format_RGB32);
    image.fill(face);
    QPainter painter(&image);
    painter.translate(2, 2);
    if (radio)
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, &box);
    else
        style->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
    return image;
}

/// The greatest contrast of a pixel in the middle of a row or column of `image` to `other`'s
/// pixel at the same place (or to `against` where there is no `other`).
double strongestOnMidLines(const QImage& image, const QImage* other, const QColor& against) {
    double strongest = 1.0;
    const auto at = [&](int x, int y) {
        strongest = std::max(
            strongest, contrastRatio(image.pixelColor(x, y), other ? other->pixelColor(x, y) : against));
    };
    for (int x = 0; x < image.width(); ++x) at(x, image.height() / 2);
    for (int y = 0; y < image.height(); ++y) at(image.width() / 2, y);
    return strongest;
}

TEST(PaletteTest, FocusAndOutlinesStandOutInTheClassicColours) {
    // The classic colours replace a high-contrast palette whose yellow highlight would vanish
    // on the dialog grey.
    const PaletteScope scope(highContrastPalette());
    keepFixedTextReadable();
    ASSERT_TRUE(runsInClassicColours());
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    const QColor face = surfaceColor(Surface::ButtonFace);
    for (const Surface surface : {Surface::ButtonFace, Surface::HighlightText, Surface::Menu})
        EXPECT_GE(contrastRatio(highlight, surfaceColor(surface)), kMinimumOutlineContrast)
            << "the focus ring on surface " << int(surface);
    EXPECT_GE(contrastRatio(QApplication::palette().color(QPalette::HighlightedText), highlight),
              kMinimumTextContrast);

    const QImage button = drawOnFace(false, false);
    const QImage focusedButton = drawOnFace(false, true);
    const double buttonChange = strongestOnMidLines(focusedButton, &button, {});
    const double buttonFrame = strongestOnMidLines(focusedButton, nullptr, face);
    const double radioOutline = strongestOnMidLines(drawOnFace(true, false), nullptr, face);
    std::cout << "focus ring " << contrastRatio(highlight, face)
              << ":1 on the dialog grey; focused button's frame " << buttonChange
              << ":1 to its unfocused frame, " << buttonFrame << ":1 on the grey; radio outline "
              << radioOutline << ":1 on the grey\n";
    EXPECT_GE(buttonChange, kMinimumOutlineContrast) << "a focused button's frame changes enough";
    EXPECT_GE(buttonFrame, kMinimumOutlineContrast) << "a focused button's frame stands out on the grey";
    EXPECT_GE(radioOutline, kMinimumOutlineContrast) << "an unchecked radio button's outline";
}

TEST(PaletteTest, ContrastRatiosAreThoseOfWcag) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x00, 0x80, 0x00), QColor(0xF0, 0xF0, 0xF0)), 4.51, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::red, Qt::white), 4.0, 0.01);
}

}  // namespace
