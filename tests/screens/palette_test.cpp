// The screens follow the desktop's palette role by role; their fixed text colours keep
// their hue and move in lightness until they read on what is drawn under them. Every
// expected colour, ratio and least contrast below is written out, worked out by hand from
// the WCAG 2 formulas (with a script of our own), not taken from the code under test.
#include "keyboard.h"
#include "questionnaire_driver.h"
#include "screens_fixture.h"

#include "colours.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>

using namespace kit;

namespace {

// A desktop colour scheme: every role given, as colour-scheme files give them.
QPalette scheme(QRgb window, QRgb text, QRgb base, QRgb highlight, QRgb highlightedText, QRgb dark) {
    const QColor w = QColor::fromRgb(window);
    QPalette palette(QColor::fromRgb(text), w, w.lighter(130), QColor::fromRgb(dark), w.darker(120),
                     QColor::fromRgb(text), Qt::white, QColor::fromRgb(base), w);
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(text));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(highlight));
    palette.setColor(QPalette::HighlightedText, QColor::fromRgb(highlightedText));
    return palette;
}

QPalette breezeDarkLike() { return scheme(0x31363B, 0xEFF0F1, 0x232629, 0x3DAEE9, 0xEFF0F1, 0x1E2125); }
QPalette whiteOnBlack() { return scheme(0x000000, 0xFFFFFF, 0x000000, 0x1AEBFF, 0x000000, 0xC0C0C0); }
QPalette blackOnWhite() { return scheme(0xFFFFFF, 0x000000, 0xFFFFFF, 0x37006E, 0xFFFFFF, 0x000000); }

// Qt's own palette, which it hands out where the desktop defines none.
QPalette toolkitDefault() {
    QPalette palette = scheme(0xEFEFEF, 0x000000, 0xFFFFFF, 0x308CC6, 0xFFFFFF, 0x9F9F9F);
    return palette;
}

// A scheme that leaves roles unset or broken: no button colour at all, text as dark as the
// window, a see-through highlight, an invalid highlighted text.
QPalette partial() {
    QPalette palette = scheme(0x202020, 0x202020, 0x202020, 0x3DAEE9, 0xFFFFFF, 0x101010);
    palette.setBrush(QPalette::Button, Qt::NoBrush);
    palette.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9, 0));
    palette.setColor(QPalette::HighlightedText, QColor());
    return palette;
}

QPalette yellowOnBlack() { return scheme(0x000000, 0xFFFF00, 0x000000, 0xFFFF00, 0x000000, 0xC0C0C0); }

QPalette classic() { return classicPalette(); }

/// Sets the desktop palette of a test as the application's (Qt's record of the scheme the
/// screens are built in: the screens read it as they are made), and puts the one before
/// back afterwards. The program keeps no record of its own.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& desktop) : before_(QApplication::palette()) {
        QApplication::setPalette(screenPalette(desktop));
    }
    ~ApplicationPalette() { QApplication::setPalette(before_); }
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

private:
    QPalette before_;
};

const std::pair<const char*, std::function<QPalette()>> kSchemes[] = {
    {"classic light", classic},
    {"Qt's own, no desktop palette", toolkitDefault},
    {"Breeze Dark-like", breezeDarkLike},
    {"high contrast white on black", whiteOnBlack},
    {"high contrast black on white", blackOnWhite},
    {"high contrast yellow on black", yellowOnBlack},
    {"partial and broken", partial},
};

struct RoleCase {
    const char* name;
    std::function<QPalette()> desktop;
    bool classic;       // the fixed colours exactly as designed
    bool highContrast;  // the fixed colours at 7:1 (4.5:1 large)
    QRgb buttonFace, paper;
    QRgb focusOnFace, focusOnPaper;  // the focus frame on them
    double focusOnFaceRatio, focusOnPaperRatio;
};

// The palette a desktop's scheme gives the screens, judged without any state of the program:
// the functions take the palette.
TEST(PaletteTest, SurfacesAndFocusFollowTheDesktopRoleByRole) {
    const RoleCase cases[] = {
        {"classic light", classic, true, false, 0xF0F0F0, 0xFFFFFF, 0x000080, 0x000080, 14.05, 16.01},
        {"Qt's own palette gives way to the classic one", toolkitDefault, true, false, 0xF0F0F0, 0xFFFFFF,
         0x000080, 0x000080, 14.05, 16.01},
        // The paper is the dark base, not the near-white highlighted text: the highlight
        // frames there too.
        {"Breeze Dark-like", breezeDarkLike, false, false, 0x31363B, 0x232629, 0x3DAEE9, 0x3DAEE9, 4.90,
         6.11},
        {"high contrast white on black", whiteOnBlack, false, true, 0x000000, 0x000000, 0x1AEBFF, 0x1AEBFF,
         14.37, 14.37},
        {"high contrast black on white", blackOnWhite, false, true, 0xFFFFFF, 0xFFFFFF, 0x37006E, 0x37006E,
         15.13, 15.13},
        {"high contrast yellow on black", yellowOnBlack, false, true, 0x000000, 0x000000, 0xFFFF00, 0xFFFF00,
         19.56, 19.56},
        // No button colour: the classic grey; the window stays dark, and so does the paper,
        // where the classic navy would vanish: white frames there.
        {"partial and broken", partial, false, false, 0xF0F0F0, 0x202020, 0x000080, 0xFFFFFF, 14.05, 16.29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPalette palette = screenPalette(c.desktop());
        EXPECT_EQ(drawsClassicColours(palette), c.classic);
        EXPECT_EQ(isHighContrast(palette), c.highContrast);
        const QColor face = palette.color(QPalette::Button);
        const QColor paper = paperColor(palette);
        EXPECT_EQ(face, QColor::fromRgb(c.buttonFace));
        EXPECT_EQ(paper, QColor::fromRgb(c.paper));
        EXPECT_EQ(focusColor(palette, face), QColor::fromRgb(c.focusOnFace));
        EXPECT_EQ(focusColor(palette, paper), QColor::fromRgb(c.focusOnPaper));
        EXPECT_NEAR(contrastRatio(focusColor(palette, face), face), c.focusOnFaceRatio, 0.01);
        EXPECT_NEAR(contrastRatio(focusColor(palette, paper), paper), c.focusOnPaperRatio, 0.01);
    }
}

TEST(PaletteTest, APartialPaletteIsCompletedRoleByRole) {
    const QPalette completed = completePalette(partial());
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
        {QPalette::Window, 0x202020},    {QPalette::WindowText, 0xFFFFFF},
        {QPalette::Button, 0xF0F0F0},    {QPalette::ButtonText, 0x202020},
        {QPalette::Highlight, 0x000080}, {QPalette::HighlightedText, 0xFFFFFF},
        {QPalette::Base, 0x202020},      {QPalette::Text, 0xFFFFFF},
    };
    for (const auto& [role, rgb] : roles)
        EXPECT_EQ(completed.color(QPalette::Active, role), QColor::fromRgb(rgb)) << "role " << role;
}

enum class On { Face, Paper, Window };

struct InkCase {
    const char* name;
    std::function<QPalette()> desktop;
    Ink ink;
    On surface;
    bool large;  // 19 px bold and more
    QRgb expected;
    double ratio;
};

// Fixed colours on the surfaces under them: the least contrast (4.5:1, large 3:1) in ordinary
// schemes, the enhanced one (7:1, large 4.5:1) in high-contrast ones, exactly as designed in
// the classic colours. Expected colours worked out from the WCAG 2 formulas by hand (a
// script of our own), not by the code under test.
TEST(PaletteTest, FixedTextColoursKeepTheirHueAndReadOnTheSurfaceUnderThem) {
    constexpr auto face = On::Face;
    constexpr auto paper = On::Paper;
    constexpr auto window = On::Window;  // the about box's menu colour, where menus have none of their own
    const InkCase cases[] = {
        {"classic: red as designed", classic, ink::red, face, false, 0xCC0000, 5.17},
        {"classic: green as designed", classic, ink::green, face, false, 0x008000, 4.51},
        {"classic: blue as designed", classic, ink::blue, face, false, 0x0000FF, 7.54},
        {"classic: navy as designed", classic, ink::navy, paper, false, 0x000080, 16.01},
        {"classic: white as designed, its shadow carries it", classic, ink::white, window, false, 0xFFFFFF,
         1.14},
        {"Breeze Dark: red lightened", breezeDarkLike, ink::red, face, false, 0xFF6F6F, 4.51},
        {"Breeze Dark: green lightened", breezeDarkLike, ink::green, face, false, 0x00B700, 4.52},
        {"Breeze Dark: large green lightened to 3:1", breezeDarkLike, ink::green, face, true, 0x009300, 3.01},
        {"Breeze Dark: blue lightened", breezeDarkLike, ink::blue, face, false, 0x9292FF, 4.52},
        {"Breeze Dark: large blue lightened to 3:1", breezeDarkLike, ink::blue, face, true, 0x6B6BFF, 3.00},
        {"Breeze Dark: navy lightened on the dark paper", breezeDarkLike, ink::navy, paper, false, 0x7D7DFF,
         4.53},
        {"Breeze Dark: white kept on the dark window", breezeDarkLike, ink::white, window, false, 0xFFFFFF,
         12.20},
        {"white on black: red lightened to 7:1", whiteOnBlack, ink::red, face, false, 0xFF5E5E, 7.01},
        {"white on black: green lightened to 7:1", whiteOnBlack, ink::green, face, false, 0x00AE00, 7.05},
        {"white on black: large green (\"1 von 4\") to 4.5:1", whiteOnBlack, ink::green, face, true, 0x008800,
         4.52},
        {"white on black: blue lightened to 7:1", whiteOnBlack, ink::blue, face, false, 0x8888FF, 7.01},
        {"white on black: large blue (\"Ergebnis\") to 4.5:1", whiteOnBlack, ink::blue, face, true, 0x5E5EFF,
         4.52},
        {"white on black: navy (profile titles) to 7:1", whiteOnBlack, ink::navy, paper, false, 0x8888FF,
         7.01},
        {"white on black: white kept", whiteOnBlack, ink::white, window, false, 0xFFFFFF, 21.0},
        {"black on white: red darkened to 7:1", blackOnWhite, ink::red, face, false, 0xB60000, 7.03},
        {"black on white: green darkened to 7:1", blackOnWhite, ink::green, face, false, 0x006800, 7.05},
        {"black on white: large green kept", blackOnWhite, ink::green, face, true, 0x008000, 5.14},
        {"black on white: blue kept", blackOnWhite, ink::blue, face, false, 0x0000FF, 8.59},
        {"black on white: navy kept", blackOnWhite, ink::navy, paper, false, 0x000080, 16.01},
        {"black on white: white darkened to grey at 7:1", blackOnWhite, ink::white, window, false, 0x595959,
         7.00},
        {"yellow on black: red lightened to 7:1", yellowOnBlack, ink::red, face, false, 0xFF5E5E, 7.01},
        {"yellow on black: large blue to 4.5:1", yellowOnBlack, ink::blue, face, true, 0x5E5EFF, 4.52},
        {"partial: red kept on the classic grey", partial, ink::red, face, false, 0xCC0000, 5.17},
        {"partial: white kept on the dark window", partial, ink::white, window, false, 0xFFFFFF, 16.29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPalette palette = screenPalette(c.desktop());
        const QColor surface = c.surface == face    ? palette.color(QPalette::Button)
                               : c.surface == paper ? paperColor(palette)
                                                    : palette.color(QPalette::Window);
        const QColor drawn = inkColor(c.ink, palette, surface, c.large);
        EXPECT_EQ(drawn.name().toStdString(), QColor::fromRgb(c.expected).name().toStdString());
        EXPECT_NEAR(contrastRatio(drawn, surface), c.ratio, 0.01);
    }
}

/// The colour a label's text stands on: its own background, or that of the nearest widget
/// under it that paints one.
QColor backgroundOf(const QWidget& label) {
    for (const QWidget* w = &label; w; w = w->parentWidget())
        if (w->autoFillBackground()) return w->palette().color(QPalette::Window);
    return label.window()->palette().color(QPalette::Window);
}

/// The relative luminance of a colour, WCAG 2's formula.
double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

/// The mean relative luminance of a screen as drawn, over every second pixel each way.
double meanLuminance(QWidget& screen) {
    const QImage shot = screen.grab().toImage();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2, ++count) sum += luminance(shot.pixelColor(x, y));
    return count ? sum / count : 0.0;
}

struct ScreenSchemeCase {
    const char* name;
    std::function<QPalette()> desktop;
    double bodyText, largeText;  // the least contrast of text to what is under it
    std::optional<bool> dark;    // every screen's mean luminance below 0.18, else above 0.5
};

// Every screen in every scheme: each text reads on what is drawn under it, the focus frame
// stands out on the screen's surface, and no screen is drawn light in a dark scheme nor dark
// in a light one.
TEST(PaletteTest, EveryTextAndFocusFrameOnEveryScreenReadsOnEveryPalette) {
    const ScreenSchemeCase cases[] = {
        {"classic light", classic, 4.5, 3.0, false},
        {"Qt's own, no desktop palette", toolkitDefault, 4.5, 3.0, false},
        {"Breeze Dark-like", breezeDarkLike, 4.5, 3.0, true},
        {"high contrast white on black", whiteOnBlack, 7.0, 4.5, true},
        {"high contrast black on white", blackOnWhite, 7.0, 4.5, false},
        {"high contrast yellow on black", yellowOnBlack, 7.0, 4.5, true},
        // Light button face, dark window: screens of both.
        {"partial and broken", partial, 4.5, 3.0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ApplicationPalette scheme(c.desktop());
        ScreenSet screens;
        for (Form* form : screens.forms()) {
            form->measureLabels();
            const std::string screen = form->objectName().toStdString();
            const QColor surface = form->palette().color(QPalette::Window);
            EXPECT_GE(contrastRatio(focusColor(form->palette(), surface), surface), 3.0) << screen;
            const double mean = meanLuminance(*form);
            std::cout << c.name << ": " << screen << " mean luminance " << mean << "\n";
            if (c.dark == false) {
                EXPECT_GT(mean, 0.5) << screen << " is drawn dark in a light scheme";
            }
            if (c.dark == true) {
                EXPECT_LT(mean, 0.18) << screen << " is drawn light in a dark scheme";
            }
            for (const QLabel* label : form->findChildren<QLabel*>()) {
                const QColor ink = label->palette().color(QPalette::WindowText);
                const double ratio = contrastRatio(ink, backgroundOf(*label));
                const std::string where = screen + " " + label->objectName().toStdString() + " \"" +
                                          label->text().left(30).toStdString() + "\"";
                // Large: 24 px and more, or bold from 19 px.
                const int size = label->font().pixelSize();
                const bool large = size >= 24 || (label->font().bold() && size >= 19);
                if (label->graphicsEffect()) {
                    // White on the classic menu grey carries a dark shadow of its own (about box).
                    EXPECT_EQ(c.bodyText, 4.5) << where;
                    EXPECT_EQ(surface, QColor(0xF0, 0xF0, 0xF0)) << where;
                    EXPECT_EQ(ink, QColor(Qt::white)) << where;
                } else {
                    EXPECT_GE(ratio, large ? c.largeText : c.bodyText) << where;
                }
            }
        }
    }
}

TEST(PaletteTest, TheClassicColoursSetEveryRole) {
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
/// two pixels around it, with the keyboard focus or without, the default button or not.
QImage drawOnFace(bool radio, bool focused, bool isDefault = false) {
    QPushButton button("&weiter");
    QRadioButton box;
    QStyleOptionButton option;
    option.initFrom(radio ? static_cast<QWidget*>(&box) : &button);
    option.state |= QStyle::State_Active | (radio ? QStyle::State_Off : QStyle::State_Raised);
    // Focused as a screen opens: no key has moved the focus in the window yet.
    if (focused) option.state |= QStyle::State_HasFocus;
    if (isDefault) option.features |= QStyleOptionButton::DefaultButton;
    QStyle* style = QApplication::style();
    option.rect = radio ? QRect(0, 0, style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                                style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight))
                        : QRect(0, 0, 107, 25);
    if (!radio) option.text = button.text();
    const QColor face = surfaceColor(Surface::ButtonFace);
    option.palette.setColor(QPalette::Window, face);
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

TEST(PaletteTest, FocusDefaultButtonsAndOutlinesStandOutOnEveryPalette) {
    for (const auto& [name, desktop] : kSchemes) {
        SCOPED_TRACE(name);
        const ApplicationPalette scheme(desktop());
        const QColor face = surfaceColor(Surface::ButtonFace);
        const QImage button = drawOnFace(false, false);
        const QImage focused = drawOnFace(false, true);
        const QImage focusedDefault = drawOnFace(false, true, true);
        const QImage defaultButton = drawOnFace(false, false, true);
        const double buttonChange = strongestOnMidLines(focused, &button, {});
        const double radioOutline = strongestOnMidLines(drawOnFace(true, false), nullptr, face);
        std::cout << name << ": focused button's frame " << buttonChange
                  << ":1 to its unfocused frame; radio outline " << radioOutline << ":1 on the grey\n";
        EXPECT_GE(buttonChange, 3.0) << "a focused button's frame changes enough";
        EXPECT_GE(radioOutline, 3.0) << "an unchecked radio button's outline";
        // The focus frame is 2 px wide: both outer pixels of the button's left edge (the button
        // starts 2 px into the picture) stand out on the grey, for a default button too.
        const int middle = focused.height() / 2;
        for (const QImage* image : {&focused, &focusedDefault})
            for (const int x : {2, 3})
                EXPECT_GE(contrastRatio(image->pixelColor(x, middle), face), 3.0) << "x " << x;
        // The default button is framed 1 px wide, inside the same as a plain button: it cannot
        // be taken for a focused one.
        EXPECT_EQ(defaultButton.pixelColor(3, middle), button.pixelColor(3, middle))
            << "a default button looks focused";
        EXPECT_GE(contrastRatio(defaultButton.pixelColor(2, middle), face), 3.0)
            << "a default button's frame";
    }
}

TEST(PaletteTest, ContrastRatiosAreThoseOfWcag) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x00, 0x80, 0x00), QColor(0xF0, 0xF0, 0xF0)), 4.51, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::red, Qt::white), 4.0, 0.01);
}

}  // namespace

namespace {

enum class Under { Face, Menu, Paper };

/// What marks the focus on `form`: the ring around the focused row where the screen has one
/// on it, else the focused control itself.
QWidget* focusMark(Form& form) {
    if (auto* ring = form.findChild<FocusRing*>(); ring && ring->isVisible() && ring->widget()) return ring;
    return QApplication::focusWidget();
}

/// Both pixels of the 2 px frame on the left edge of the focus mark of `form`, halfway down,
/// as the screen draws them.
std::array<QColor, 2> focusFrameAsDrawn(Form& form) {
    QWidget* mark = focusMark(form);
    if (!mark) return {};
    const QImage shot = form.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QPoint edge = mark->mapTo(&form, QPoint(0, mark->height() / 2));
    const auto at = [&](qreal x) {
        return shot.pixelColor(qFloor(x * ratio), qFloor((edge.y() + 0.5) * ratio));
    };
    return {at(edge.x() + 0.5), at(edge.x() + 1.5)};
}

struct FocusSchemeCase {
    const char* name;
    std::function<QPalette()> desktop;
    QRgb onFace, onMenu, onPaper;  // the focus frame's colour on each surface
};

struct OpeningFocus {
    const char* form;
    const char* focused;  // the control that has the focus as the screen opens
    Under under;
};

// Each screen shows where the focus is from the moment it opens, before any key: a 2 px
// frame, in the colour the scheme gives the focus on the screen's surface. The colour is read
// from the pixels the screen draws, so that a frame drawn in any other colour fails.
TEST(PaletteTest, EveryScreenDrawsItsFocusFrameFromTheOpening) {
    const FocusSchemeCase schemes[] = {
        {"classic light", classic, 0x000080, 0x000080, 0x000080},
        {"Breeze Dark-like", breezeDarkLike, 0x3DAEE9, 0x3DAEE9, 0x3DAEE9},
        {"high contrast white on black", whiteOnBlack, 0x1AEBFF, 0x1AEBFF, 0x1AEBFF},
        {"high contrast black on white", blackOnWhite, 0x37006E, 0x37006E, 0x37006E},
        {"high contrast yellow on black", yellowOnBlack, 0xFFFF00, 0xFFFF00, 0xFFFF00},
        // The classic grey face with the classic navy; white on the dark window and paper.
        {"partial and broken", partial, 0x000080, 0xFFFFFF, 0xFFFFFF},
    };
    const OpeningFocus openings[] = {
        {"Form1", "Button1", Under::Face},         // "mehr Infos"
        {"Form2", "Button1", Under::Menu},         // "&Ok"
        {"Form3", "Button1", Under::Paper},        // "&sanguinisch"
        {"Form10", "ReadingStop1", Under::Paper},  // "Gefühlseigenschaften"
        {"Form4", "RadioButton1", Under::Face},    // row 1, in its ring
        {"Form9", "Button1", Under::Face},         // "zurück"
        {"Form8", "ReadingStop1", Under::Face},    // "Ergebnis"
    };
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        const ApplicationPalette applied(scheme.desktop());
        ScreenSet screens;
        QStringList seen;
        const auto check = [&](Form& form) {
            const auto opening = std::find_if(std::begin(openings), std::end(openings),
                                              [&](const auto& o) { return form.objectName() == o.form; });
            ASSERT_NE(opening, std::end(openings));
            SCOPED_TRACE(opening->form);
            seen << opening->form;
            EXPECT_EQ(focused(), opening->focused);
            const QRgb expected = opening->under == Under::Face   ? scheme.onFace
                                  : opening->under == Under::Menu ? scheme.onMenu
                                                                  : scheme.onPaper;
            for (const QColor& pixel : focusFrameAsDrawn(form))
                EXPECT_EQ(pixel.name().toStdString(), QColor::fromRgb(expected).name().toStdString());
        };
        screens.Form1().show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &screens.Form1(); }, 60000));
        QApplication::processEvents();
        check(screens.Form1());

        ModalScript about;
        about.on("Form2", [&](Form& form) {
            check(form);
            form.close();
        });
        about.start();
        clickButton(screens.Form1(), "Button3");
        EXPECT_TRUE(about.done());

        ModalScript overview;
        overview
            .on("Form3",
                [&](Form& form) {
                    check(form);
                    clickButton(form, "Button1");
                    form.close();
                })
            .on("Form10", [&](Form& form) {
                check(form);
                form.close();
            });
        overview.start();
        clickButton(screens.Form1(), "Button5");
        EXPECT_TRUE(overview.done());

        ModalScript test;
        test.on("Form4",
                [&](Form& form) {
                    check(form);
                    clickButton(form, "Button1");  // nothing answered: the message
                    for (int page = 1; page <= 4; ++page) {
                        kalvorin::test_support::answerPage(form, "nnnnnnnnnnnnnnnnnnnn");
                        clickButton(form, "Button1");
                    }
                })
            .on("Form9",
                [&](Form& form) {
                    check(form);
                    form.close();
                })
            .on("Form8", [&](Form& form) {
                check(form);
                form.close();
            });
        test.start();
        clickButton(screens.Form1(), "Button4");
        EXPECT_TRUE(test.done());
        EXPECT_EQ(seen, QStringList({"Form1", "Form2", "Form3", "Form10", "Form4", "Form9", "Form8"}));
    }
}

}  // namespace
