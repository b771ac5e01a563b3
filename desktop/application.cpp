#include "application.h"

#include "accessibility.h"
#include "build_settings.h"
#include "form.h"
#include "layout.h"

#include <QIcon>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Whether the screens run in the classic colours instead of the desktop's.
bool classicColours = false;

// The desktop's style, with radio buttons outlined in the classic palette's dark shade while
// the program runs in the classic colours: the shade styles derive from the dialog grey
// reaches only about 2:1 against it, too faint to find the unchecked buttons.
class ClassicOutlines : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorRadioButton || !classicColours) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette& palette = option->palette;
        const bool keyboardFocus =
            (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
        const QColor outline = !(option->state & State_Enabled) ? palette.color(QPalette::Mid)
                               : keyboardFocus                  ? palette.color(QPalette::Highlight)
                                                                : palette.color(QPalette::Dark);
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
};

}  // namespace

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName("kalvorin");
    QApplication::setApplicationVersion(settings::Version);
    QGuiApplication::setDesktopFileName(settings::AppId);
    QIcon icon;
    // The sizes a caption bar or task bar asks for; larger ones come from the icon theme.
    for (const int size : settings::WindowIconSizes)
        icon.addFile(QStringLiteral(":/icon/kalvorin-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    keepFixedTextReadable();
    installFontSubstitutes();
    installAccessibleRoles();
}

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

bool fixedTextIsReadable() {
    constexpr QRgb kInks[] = {ink::kBlack, ink::kBlue, ink::kNavy, ink::kGreen, ink::kRed};
    for (const Surface surface : {Surface::ButtonFace, Surface::HighlightText, Surface::Menu})
        for (const QRgb ink : kInks)
            if (contrastRatio(QColor::fromRgb(ink), surfaceColor(surface)) < kMinimumTextContrast)
                return false;
    return true;
}

void keepFixedTextReadable() {
    // The screens' text colours are fixed; on a dark desktop they would stand on dark
    // surfaces, so the screens keep the light colours they were designed for.
    classicColours = !fixedTextIsReadable();
    if (!classicColours) return;
    if (!dynamic_cast<ClassicOutlines*>(QApplication::style()))
        QApplication::setStyle(new ClassicOutlines(QStyleFactory::create(QApplication::style()->name())));
    QApplication::setPalette(classicPalette());
}

bool runsInClassicColours() { return classicColours; }
