// The screens follow the desktop's palette role by role; their fixed text colours keep
// their hue and move in lightness until they read on what is drawn under them. Every
// expected colour and ratio below is written out, worked out by hand from the WCAG 2
// formulas, not by the code under test.
#include "screens_fixture.h"

#include "colours.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <iostream>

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

QPalette classic() { return classicPalette(); }

/// Sets a desktop palette for a test, lets the program take it, and puts the one before
/// back afterwards.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& desktop) : before_(QApplication::palette()) {
        QApplication::setPalette(desktop);
        takeDesktopPalette();
    }
    ~PaletteScope() {
        QApplication::setPalette(before_);
        takeDesktopPalette();
    }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette before_;
};

const std::pair<const char*, std::function<QPalette()>> kSchemes[] = {
    {"classic light", classic},
    {"Qt's own, no desktop palette", toolkitDefault},
    {"Breeze Dark-like", breezeDarkLike},
    {"high contrast white on black", whiteOnBlack},
    {"high contrast black on white", blackOnWhite},
    {"partial and broken", partial},
};

struct RoleCase {
    const char* name;
    std::function<QPalette()> desktop;
    bool classic;  // the fixed colours exactly as designed
    QRgb buttonFace, menu, highlightText;
    QRgb textOnFace, textOnWhite;    // plain text on the button face and on the highlight-text surface
    QRgb focusOnFace, focusOnWhite;  // the focus frame on them
    double focusOnFaceRatio, focusOnWhiteRatio;
};

TEST(PaletteTest, SurfacesTextAndFocusFollowTheDesktopRoleByRole) {
    const RoleCase cases[] = {
        {"classic light", classic, true, 0xF0F0F0, 0xF0F0F0, 0xFFFFFF, 0x000000, 0x000000, 0x000080, 0x000080,
         14.05, 16.01},
        {"Qt's own palette gives way to the classic one", toolkitDefault, true, 0xF0F0F0, 0xF0F0F0, 0xFFFFFF,
         0x000000, 0x000000, 0x000080, 0x000080, 14.05, 16.01},
        // The highlight is too light on the near-white highlighted text: black frames there.
        {"Breeze Dark-like", breezeDarkLike, false, 0x31363B, 0x31363B, 0xEFF0F1, 0xEFF0F1, 0x000000,
         0x3DAEE9, 0x000000, 4.90, 18.40},
        {"high contrast white on black", whiteOnBlack, false, 0x000000, 0x000000, 0x000000, 0xFFFFFF,
         0xFFFFFF, 0x1AEBFF, 0x1AEBFF, 14.37, 14.37},
        {"high contrast black on white", blackOnWhite, false, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000,
         0x000000, 0x37006E, 0x37006E, 15.13, 15.13},
        // No button colour: the classic grey; text as dark as the window: white on it, black
        // on the grey; highlight and highlighted text: the classic navy and white.
        {"partial and broken", partial, false, 0xF0F0F0, 0x202020, 0xFFFFFF, 0x000000, 0x000000, 0x000080,
         0x000080, 14.05, 16.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteScope scope(c.desktop());
        EXPECT_EQ(runsInClassicColours(), c.classic);
        const QColor face = surfaceColor(Surface::ButtonFace);
        const QColor white = surfaceColor(Surface::HighlightText);
        EXPECT_EQ(face, QColor::fromRgb(c.buttonFace));
        EXPECT_EQ(surfaceColor(Surface::Menu), QColor::fromRgb(c.menu));
        EXPECT_EQ(white, QColor::fromRgb(c.highlightText));
        EXPECT_EQ(plainTextColor(face), QColor::fromRgb(c.textOnFace));
        EXPECT_EQ(plainTextColor(white), QColor::fromRgb(c.textOnWhite));
        const QPalette palette = QApplication::palette();
        EXPECT_EQ(focusColor(palette, face), QColor::fromRgb(c.focusOnFace));
        EXPECT_EQ(focusColor(palette, white), QColor::fromRgb(c.focusOnWhite));
        EXPECT_NEAR(contrastRatio(focusColor(palette, face), face), c.focusOnFaceRatio, 0.01);
        EXPECT_NEAR(contrastRatio(focusColor(palette, white), white), c.focusOnWhiteRatio, 0.01);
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

struct InkCase {
    const char* name;
    std::function<QPalette()> desktop;
    Ink ink;
    Surface surface;
    bool large;  // 19 px bold: 3:1 is enough
    QRgb expected;
    double ratio;
};

TEST(PaletteTest, FixedTextColoursKeepTheirHueAndReadOnTheSurfaceUnderThem) {
    constexpr auto face = Surface::ButtonFace;
    constexpr auto white = Surface::HighlightText;
    constexpr auto menu = Surface::Menu;
    const InkCase cases[] = {
        {"classic: red as designed", classic, ink::red, face, false, 0xCC0000, 5.17},
        {"classic: green as designed", classic, ink::green, face, false, 0x008000, 4.51},
        {"classic: blue as designed", classic, ink::blue, face, false, 0x0000FF, 7.54},
        {"classic: navy as designed", classic, ink::navy, white, false, 0x000080, 16.01},
        {"classic: white as designed, its shadow carries it", classic, ink::white, menu, false, 0xFFFFFF,
         1.14},
        {"Breeze Dark: red lightened", breezeDarkLike, ink::red, face, false, 0xFF6F6F, 4.51},
        {"Breeze Dark: green lightened", breezeDarkLike, ink::green, face, false, 0x00B700, 4.52},
        {"Breeze Dark: large green lightened to 3:1", breezeDarkLike, ink::green, face, true, 0x009300, 3.01},
        {"Breeze Dark: blue lightened", breezeDarkLike, ink::blue, face, false, 0x9292FF, 4.52},
        {"Breeze Dark: large blue lightened to 3:1", breezeDarkLike, ink::blue, face, true, 0x6B6BFF, 3.00},
        {"Breeze Dark: navy kept on the light surface", breezeDarkLike, ink::navy, white, false, 0x000080,
         14.03},
        {"Breeze Dark: white kept on the dark menu", breezeDarkLike, ink::white, menu, false, 0xFFFFFF,
         12.20},
        {"white on black: red lightened", whiteOnBlack, ink::red, face, false, 0xEB0000, 4.53},
        {"white on black: green lightened", whiteOnBlack, ink::green, face, false, 0x008800, 4.52},
        {"white on black: large green kept", whiteOnBlack, ink::green, face, true, 0x008000, 4.09},
        {"white on black: blue lightened", whiteOnBlack, ink::blue, face, false, 0x5E5EFF, 4.52},
        {"white on black: navy lightened", whiteOnBlack, ink::navy, white, false, 0x5E5EFF, 4.52},
        {"white on black: white kept", whiteOnBlack, ink::white, menu, false, 0xFFFFFF, 21.0},
        {"black on white: red kept", blackOnWhite, ink::red, face, false, 0xCC0000, 5.89},
        {"black on white: green kept", blackOnWhite, ink::green, face, false, 0x008000, 5.14},
        {"black on white: navy kept", blackOnWhite, ink::navy, white, false, 0x000080, 16.01},
        {"black on white: white darkened to grey", blackOnWhite, ink::white, menu, false, 0x767676, 4.54},
        {"partial: red kept on the classic grey", partial, ink::red, face, false, 0xCC0000, 5.17},
        {"partial: white kept on the dark menu", partial, ink::white, menu, false, 0xFFFFFF, 16.29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteScope scope(c.desktop());
        const QColor surface = surfaceColor(c.surface);
        const QColor drawn =
            inkColor(c.ink, surface, c.large ? kMinimumLargeTextContrast : kMinimumTextContrast);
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

TEST(PaletteTest, EveryTextAndFocusFrameOnEveryScreenReadsOnEveryPalette) {
    for (const auto& [name, desktop] : kSchemes) {
        SCOPED_TRACE(name);
        const PaletteScope scope(desktop());
        ScreenSet screens;
        for (Form* form : screens.forms()) {
            form->measureLabels();
            const QColor surface = form->palette().color(QPalette::Window);
            EXPECT_GE(contrastRatio(focusColor(form->palette(), surface), surface), kMinimumOutlineContrast)
                << form->objectName().toStdString();
            for (const QLabel* label : form->findChildren<QLabel*>()) {
                const QColor ink = label->palette().color(QPalette::WindowText);
                const double ratio = contrastRatio(ink, backgroundOf(*label));
                const std::string where = form->objectName().toStdString() + " " +
                                          label->objectName().toStdString() + " \"" +
                                          label->text().left(30).toStdString() + "\"";
                const bool large = isLargeText(label->font().pixelSize(), label->font().bold());
                if (label->graphicsEffect()) {
                    // White on the classic menu grey carries a dark shadow of its own (about box).
                    EXPECT_TRUE(runsInClassicColours()) << where;
                    EXPECT_EQ(ink, QColor(Qt::white)) << where;
                } else {
                    EXPECT_GE(ratio, large ? kMinimumLargeTextContrast : kMinimumTextContrast) << where;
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
    if (focused) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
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
        const PaletteScope scope(desktop());
        const QColor face = surfaceColor(Surface::ButtonFace);
        const QImage button = drawOnFace(false, false);
        const QImage focused = drawOnFace(false, true);
        const QImage focusedDefault = drawOnFace(false, true, true);
        const QImage defaultButton = drawOnFace(false, false, true);
        const double buttonChange = strongestOnMidLines(focused, &button, {});
        const double radioOutline = strongestOnMidLines(drawOnFace(true, false), nullptr, face);
        std::cout << name << ": focused button's frame " << buttonChange
                  << ":1 to its unfocused frame; radio outline " << radioOutline << ":1 on the grey\n";
        EXPECT_GE(buttonChange, kMinimumOutlineContrast) << "a focused button's frame changes enough";
        EXPECT_GE(radioOutline, kMinimumOutlineContrast) << "an unchecked radio button's outline";
        // The focus frame is 2 px wide: both outer pixels of the button's left edge (the button
        // starts 2 px into the picture) stand out on the grey, for a default button too.
        const int middle = focused.height() / 2;
        for (const QImage* image : {&focused, &focusedDefault})
            for (const int x : {2, 3})
                EXPECT_GE(contrastRatio(image->pixelColor(x, middle), face), kMinimumOutlineContrast)
                    << "x " << x;
        // The default button is framed 1 px wide, inside the same as a plain button: it cannot
        // be taken for a focused one.
        EXPECT_EQ(defaultButton.pixelColor(3, middle), button.pixelColor(3, middle))
            << "a default button looks focused";
        EXPECT_GE(contrastRatio(defaultButton.pixelColor(2, middle), face), kMinimumOutlineContrast)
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
