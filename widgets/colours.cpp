#include "colours.h"

#include "controls.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

namespace {

QColor blackOrWhiteOn(const QColor& surface) {
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, surface) >= contrastRatio(white, surface) ? black : white;
}

// The text colour of `palette` where it reads on `surface`, else black or white.
QColor plainTextOn(const QPalette& palette, const QColor& surface) {
    const QColor text = palette.color(QPalette::WindowText);
    return contrastRatio(text, surface) >= kMinimumTextContrast ? text : blackOrWhiteOn(surface);
}

// The desktop's style, with the marks that tell controls apart drawn from the running
// palette: push buttons show the focus as a 2 px frame in the focus colour, whenever they have
// it (as a screen opens too, not only after a first Tab), and the
// default button with a 1 px frame in the text colour (styles draw both alike, 1 px in the
// highlight colour); radio buttons are outlined in a colour that keeps 3:1 on the surface
// (the shade styles derive from the dialog grey reaches only about 2:1 against it).
class ScreenStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton plain(*button);
        plain.state &= ~State_HasFocus;
        plain.features &= ~QStyleOptionButton::DefaultButton;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        const QPalette& palette = option->palette;
        const QColor surface = palette.color(QPalette::Window);
        painter->save();
        painter->setBrush(Qt::NoBrush);
        if (hasFocus(*option)) {
            constexpr int kWidth = 2;
            painter->setPen(QPen(focusColor(palette, surface), kWidth));
            painter->drawRect(
                QRectF(option->rect).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
        } else if (button->features & QStyleOptionButton::DefaultButton) {
            painter->setPen(QPen(plainTextOn(palette, surface), 1));
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        painter->restore();
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette& palette = option->palette;
        const QColor surface = palette.color(QPalette::Window);
        const QColor dark = palette.color(QPalette::Dark);
        const QColor outline = !(option->state & State_Enabled) ? palette.color(QPalette::Mid)
                               : hasFocus(*option)              ? focusColor(palette, surface)
                               : contrastRatio(dark, surface) >= kMinimumOutlineContrast
                                   ? dark
                                   : plainTextOn(palette, surface);
        const qreal side = std::min(option->rect.width(), option->rect.height());
        const QRectF circle(QPointF(option->rect.x() + (option->rect.width() - side) / 2.0,
                                    option->rect.y() + (option->rect.height() - side) / 2.0),
                            QSizeF(side, side));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(outline, 1));
        painter->setBrush(palette.color(option->state & State_Sunken ? QPalette::Midlight : QPalette::Base));
        painter->drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette.color(QPalette::Text));
            const qreal dot = side / 4.0;
            painter->drawEllipse(circle.center(), dot, dot);
        }
        painter->restore();
    }

private:
    // Styles show the focus only once it has been moved by the keyboard in the window; a
    // keyboard user must see it from the moment a screen opens.
    static bool hasFocus(const QStyleOption& option) { return option.state & State_HasFocus; }
};

// A colour a palette cannot be drawn with: no brush, an invalid colour, or see-through.
bool unusable(const QBrush& brush) {
    return brush.style() == Qt::NoBrush || !brush.color().isValid() || brush.color().alpha() < 255;
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    // Relative luminance of sRGB colours and the contrast ratio, as WCAG 2 defines them.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette classicPalette() {
    // The classic desktop scheme, every colour role set: a role left out would come from the
    // running palette, a dark or high-contrast one, say, whose highlight may vanish on grey.
    const QColor face(0xF0, 0xF0, 0xF0);
    QPalette palette(face);  // the shades of the face for all groups, disabled text greyed
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, face},
        {QPalette::Button, face},
        {QPalette::WindowText, Qt::black},
        {QPalette::ButtonText, Qt::black},
        {QPalette::Text, Qt::black},
        {QPalette::Base, Qt::white},
        {QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7)},
        {QPalette::BrightText, Qt::white},
        {QPalette::Light, Qt::white},
        {QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3)},
        {QPalette::Mid, QColor(0xA0, 0xA0, 0xA0)},
        {QPalette::Dark, QColor(0x69, 0x69, 0x69)},  // outlines: 4.9:1 on the face
        {QPalette::Shadow, Qt::black},
        // The navy highlight with white text: the focus ring keeps 14:1 on the face.
        {QPalette::Highlight, QColor(0x00, 0x00, 0x80)},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, QColor(0x00, 0x00, 0xFF)},
        {QPalette::LinkVisited, QColor(0x80, 0x00, 0x80)},
        {QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1)},
        {QPalette::ToolTipText, Qt::black},
        {QPalette::PlaceholderText, QColor(0x6D, 0x6D, 0x6D)},
    };
    for (const auto& [role, color] : roles) palette.setColor(role, color);
    // Disabled text greyed, as the classic scheme does.
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(0x6D, 0x6D, 0x6D));
    return palette;
}

bool isToolkitPalette(const QPalette& palette) {
    // Qt's built-in light palette, as Qt 6 hands it out with no desktop theme (offscreen, a
    // bare X server): a window grey of EFEFEF and a steel-blue highlight.
    return palette.color(QPalette::Window) == QColor(0xEF, 0xEF, 0xEF) &&
           palette.color(QPalette::Button) == QColor(0xEF, 0xEF, 0xEF) &&
           palette.color(QPalette::Highlight) == QColor(0x30, 0x8C, 0xC6) &&
           palette.color(QPalette::WindowText) == QColor(Qt::black) &&
           palette.color(QPalette::Base) == QColor(Qt::white);
}

bool drawsClassicColours(const QPalette& palette) {
    const QColor black(Qt::black), white(Qt::white);
    return palette.color(QPalette::Button) == QColor(0xF0, 0xF0, 0xF0) &&
           palette.color(QPalette::ButtonText) == black && palette.color(QPalette::Text) == black &&
           palette.color(QPalette::Base) == white &&
           palette.color(QPalette::Highlight) == QColor(0x00, 0x00, 0x80) &&
           palette.color(QPalette::HighlightedText) == white;
}

bool isHighContrast(const QPalette& palette) {
    return !drawsClassicColours(palette) &&
           contrastRatio(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)) >=
               kHighContrastScheme &&
           contrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= kHighContrastScheme;
}

QColor paperColor(const QPalette& palette) {
    if (drawsClassicColours(palette)) return palette.color(QPalette::HighlightedText);
    // Light or dark: whether black or white reads better on a colour.
    const auto dark = [](const QColor& c) { return blackOrWhiteOn(c) == QColor(Qt::white); };
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    return dark(base) == dark(window) ? base : window;
}

QPalette completePalette(const QPalette& desktop) {
    const QPalette classic = classicPalette();
    QPalette palette = desktop;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = QPalette::ColorGroup(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            // Placeholder text is half see-through by design.
            if (r == QPalette::NoRole || r == QPalette::PlaceholderText) continue;
            if (unusable(palette.brush(g, r))) palette.setColor(g, r, classic.color(g, r));
        }
        if (g == QPalette::Disabled) continue;  // greyed text is faint on purpose
        // Text on the surface it is drawn on; the highlighted text is also the white of the
        // overview and the profiles, so the highlight is not held to it.
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::Text, QPalette::Base},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
        };
        for (const auto& [text, surface] : pairs)
            if (contrastRatio(palette.color(g, text), palette.color(g, surface)) < kMinimumTextContrast)
                palette.setColor(g, text, blackOrWhiteOn(palette.color(g, surface)));
    }
    return palette;
}

QColor readableInk(const QColor& ink, const QColor& surface, double minimum) {
    if (contrastRatio(ink, surface) >= minimum) return ink;
    const QColor extreme = blackOrWhiteOn(surface);
    if (contrastRatio(extreme, surface) < minimum) return extreme;
    // Lightness changes luminance monotonically at a fixed hue and saturation: search the
    // stretch between the ink and the extreme for the nearest colour that reaches `minimum`.
    const float hue = std::max(ink.hslHueF(), 0.0f);
    const float saturation = ink.hslSaturationF();
    const auto at = [&](double lightness) {
        return QColor::fromRgb(QColor::fromHslF(hue, saturation, static_cast<float>(lightness)).rgb());
    };
    double near = ink.lightnessF();
    double far = extreme == QColor(Qt::black) ? 0.0 : 1.0;
    for (int step = 0; step < 24; ++step) {
        const double middle = (near + far) / 2.0;
        (contrastRatio(at(middle), surface) >= minimum ? far : near) = middle;
    }
    return at(far);
}

QColor focusColor(const QPalette& palette, const QColor& surface) {
    const QColor highlight = palette.color(QPalette::Highlight);
    if (contrastRatio(highlight, surface) >= kMinimumOutlineContrast) return highlight;
    const QColor text = plainTextOn(palette, surface);
    return contrastRatio(text, surface) >= contrastRatio(highlight, surface) ? text : highlight;
}

QPalette screenPalette(const QPalette& desktop) {
    return isToolkitPalette(desktop) ? classicPalette() : completePalette(desktop);
}

void takeDesktopPalette() {
    if (!dynamic_cast<ScreenStyle*>(QApplication::style()))
        QApplication::setStyle(new ScreenStyle(QStyleFactory::create(QApplication::style()->name())));
    QApplication::setPalette(screenPalette(QApplication::palette()));
}

QColor plainTextColor(const QColor& surface) { return plainTextOn(QApplication::palette(), surface); }

}  // namespace kit
