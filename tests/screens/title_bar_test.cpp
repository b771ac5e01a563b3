// The screens' title bars: what each screen asks of the window manager (its window flags), the
// caption bar a tool screen draws itself where Qt's own title bars would give it minimise and
// maximise buttons, and the caption as Qt's own title bar shows it (drawn_title_bar.h).
#include "screens_fixture.h"

#include "build_settings.h"
#include "caption_bar.h"
#include "drawn_title_bar.h"
#include "qt_printers.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QScrollArea>

using namespace kit;

namespace {

Form& screen(ScreenSet& s, const char* name) {
    for (Form* f : s.forms())
        if (f->objectName() == QLatin1String(name)) return *f;
    throw std::invalid_argument(std::string("no screen ") + name);
}

const QString kAddress = QString::fromUtf8(settings::PublisherAddress);
const QString kQuestionnaireCaption =
    "Fragebögen --- " + kAddress +
    " --> schauen Sie mal vorbei und laden Sie sich die neuste Version vom Kalvorin runter";

// Qt adds the system menu to a close box.
constexpr Qt::WindowFlags kCaptionAndClose =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The flags every window manager reads: the main screen and the tool screens with a caption
// and a close box only, the sizeable ones with the full caption bar.
TEST_F(ScreensTest, EachScreenAsksForItsCaptionBarButtons) {
    const Qt::WindowFlags tool = Qt::Tool | kCaptionAndClose;
    const Qt::WindowFlags sizeable = Qt::Dialog | kCaptionAndClose | Qt::WindowMinMaxButtonsHint;
    const struct {
        const char* form;
        Qt::WindowFlags flags;
    } cases[] = {
        {"Form1", Qt::Window | kCaptionAndClose},
        {"Form2", tool},
        {"Form3", tool},
        {"Form4", sizeable},
        {"Form8", tool},
        {"Form9", tool},
        {"Form10", sizeable},
        {"Form11", sizeable},
        {"Form12", sizeable},
        {"Form13", sizeable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Form& form = screen(screens, c.form);
        EXPECT_EQ(form.windowFlags(), c.flags);
        EXPECT_EQ(form.ownCaptionBar(), nullptr) << "only where Qt draws the title bars";
    }
}

// Where the screen draws its caption bar itself: a frameless window, the bar at its top with
// the caption from its start and a close box only, and the layout whole under the bar, inside
// a line around the window.
TEST_F(ScreensTest, AnOwnCaptionBarHasOnlyACloseBox) {
    const struct {
        const char* form;
        QSize clientSize;
        QString captionStart;
    } cases[] = {
        {"Form2", {422, 218}, kAddress + " --- "},
        {"Form3", {665, 453}, "Die 4 Temperamente   --- " + kAddress},
        {"Form8", {688, 453}, "Ergebnis des Kalvorines"},
        {"Form9", {388, 108}, "Mitteilung"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Form& form = screen(screens, c.form);
        form.drawOwnCaptionBar();
        CaptionBar* bar = form.ownCaptionBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(form.windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
        const int barHeight = bar->height();
        EXPECT_GE(barHeight, 24);
        // The bar over the whole width, and a line of one pixel on the other sides.
        EXPECT_EQ(bar->geometry(), QRect(0, 0, c.clientSize.width() + 2, barHeight));
        EXPECT_EQ(form.size(), c.clientSize + QSize(2, barHeight + 1));
        EXPECT_EQ(form.findChild<QScrollArea*>("ScrollArea")->geometry(),
                  QRect(QPoint(1, barHeight), c.clientSize));
        QStringList buttons;
        for (const QAbstractButton* button : bar->findChildren<QAbstractButton*>())
            buttons << button->objectName();
        EXPECT_EQ(buttons, QStringList{"CloseBox"});
        EXPECT_TRUE(bar->shownCaption().startsWith(c.captionStart)) << bar->shownCaption().toStdString();
        EXPECT_EQ(form.windowTitle().left(c.captionStart.size()), c.captionStart)
            << "the caption stays whole";

        form.show();
        QApplication::processEvents();
        ASSERT_TRUE(form.isVisible());
        bar->findChild<QAbstractButton*>("CloseBox")->click();
        QApplication::processEvents();
        EXPECT_FALSE(form.isVisible()) << "the close box closes the screen";
    }
}

// The caption as Qt's own title bar shows it: whole where it fits beside the buttons, else
// its start with an ellipsis. The bar over a window `width` wide shows the title centred and
// clipped to 35 .. width - 77 (its font: the application's at 14 pixels).
TEST(DrawnTitleBarTest, ShowsTheCaptionFromItsStart) {
    enum Shown { Whole, Start, Ellipsis };
    const struct {
        const char* name;
        QString caption;
        int width;
        Shown shown;
    } cases[] = {
        {"message", "Mitteilung", 394, Whole},
        {"results", "Ergebnis des Kalvorines", 694, Whole},
        {"questionnaire", kQuestionnaireCaption, 891, Start},
        {"questionnaire narrowed", kQuestionnaireCaption, 400, Start},
        {"no room for a letter", "Mitteilung", 150, Ellipsis},
    };
    QFont font = QApplication::font();
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString title = titleForDrawnBar(c.caption, c.width, QApplication::font());
        switch (c.shown) {
            case Whole: EXPECT_EQ(title, c.caption); break;
            case Ellipsis: EXPECT_EQ(title, QString(QChar(0x2026))); break;
            case Start: {
                ASSERT_TRUE(title.endsWith(QChar(0x2026))) << title.toStdString();
                EXPECT_TRUE(c.caption.startsWith(title.chopped(1))) << title.toStdString();
                const qreal drawn = metrics.horizontalAdvance(title);
                const qreal left = (c.width - drawn) / 2;
                EXPECT_GE(left, 35) << title.toStdString();
                EXPECT_LE(left + drawn, c.width - 77) << title.toStdString();
                // Not cut much shorter than the bar has room for (the first drawing centres
                // the title by its width in the application's font, which may be smaller).
                EXPECT_GE(left + drawn, c.width - 77 - 120) << title.toStdString();
                break;
            }
        }
    }
}

}  // namespace
