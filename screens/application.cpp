#include "application.h"

#include "accessibility.h"
#include "build_settings.h"
#include "window_layer.h"

#include <QIcon>

#include <algorithm>
#include <cmath>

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
    // The button face of the classic desktop scheme; Qt derives the shades, black text,
    // white fields and the navy highlight with white text from it.
    QPalette palette(QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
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
    if (!fixedTextIsReadable()) QApplication::setPalette(classicPalette());
}
