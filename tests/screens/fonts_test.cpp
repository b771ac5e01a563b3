#include "form.h"
#include "layout.h"

#include <QFontInfo>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// The layouts were measured in Arial; these families must stand in for the three names the
// screens ask for, whatever the desktop's own font configuration says.
TEST(Fonts, NamesResolveToTheShippedFamilies) {
    const struct {
        FontSpec font;
        const char* family;
    } cases[] = {
        {{kArial, 13}, "Liberation Sans"},
        {{kArial, 19, FontStyle::Bold | FontStyle::Italic}, "Liberation Sans"},
        {{kMsSansSerif, 11}, "Liberation Sans"},
        {{kComicSans, 19, FontStyle::Bold}, "Comic Neue"},
        {{kComicSans, 21, FontStyle::Italic | FontStyle::Underline}, "Comic Neue"},
    };
    for (const auto& c : cases) {
        QWidget probe;
        probe.setFont(makeFont(c.font));
        const QFontInfo info(probe.font());
        EXPECT_EQ(info.family().toStdString(), c.family) << c.font.family;
        EXPECT_EQ(info.pixelSize(), c.font.pixelSize) << c.font.family;
        EXPECT_EQ(info.bold(), c.font.style.testFlag(FontStyle::Bold)) << c.font.family;
        EXPECT_EQ(info.italic(), c.font.style.testFlag(FontStyle::Italic)) << c.font.family;
    }
}

}  // namespace
