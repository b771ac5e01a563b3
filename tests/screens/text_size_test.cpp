// The screens grow with the desktop's general font: each layout as a whole, by the font's
// ratio to the standard 10 pt in quarter steps, never smaller than drawn. The expected
// factors, places and sizes are written out here on their own.
#include "screens_fixture.h"

#include "jpeg_decoder.h"
#include "qt_printers.h"

#include <QGroupBox>
#include <QRadioButton>

#include <cstdlib>

using namespace kit;

namespace {

TEST(LayoutScale, FollowsTheGeneralFontInQuarterStepsAndNeverShrinks) {
    struct Case {
        const char* name;
        double points;
        double factor;
    };
    const Case cases[] = {
        {"size unknown", -1, 1.0},
        {"8 pt, smaller than standard", 8, 1.0},
        {"9 pt, Qt without a desktop", 9, 1.0},
        {"10 pt, the standard", 10, 1.0},
        {"11 pt, GNOME's Cantarell", 11, 1.0},
        {"11.5 pt", 11.5, 1.25},
        {"12 pt", 12, 1.25},
        {"13 pt", 13, 1.25},
        {"14 pt", 14, 1.5},
        {"15 pt", 15, 1.5},
        {"16 pt", 16, 1.5},
        {"17 pt", 17, 1.75},
        {"18 pt", 18, 1.75},
        {"20 pt", 20, 2.0},
        {"24 pt", 24, 2.5},
        {"30 pt", 30, 3.0},
    };
    for (const auto& c : cases) EXPECT_EQ(layoutScaleForPoints(c.points), c.factor) << c.name;
}

/// The application's general font set to a size, as a desktop sets it, while this lives.
class GeneralFont {
public:
    explicit GeneralFont(double points) : saved_(QApplication::font()) {
        QFont font = saved_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~GeneralFont() { QApplication::setFont(saved_); }
    GeneralFont(const GeneralFont&) = delete;
    GeneralFont& operator=(const GeneralFont&) = delete;

private:
    QFont saved_;
};

// What one general font size makes of a few screens.
struct FontCase {
    const char* name;
    double points;
    double factor;
    QPoint mainPosition;
    QSize mainSize;    // client
    int bodyPixels;    // the main screen's text, Arial 13 px as drawn
    QRect mainButton;  // "zum &Test"
    int buttonPixels;  // the other screens' buttons, "MS Sans Serif" 11 px as drawn
    QPoint questionnairePosition;
    QSize questionnaireSize;  // client: outer 893 x 708 less the classic frame
    QRect firstRow;           // GroupBox1
    QRect firstNo;            // RadioButton2, in its row's box
    QRect overviewPicture;    // Image1 of the overview
    QSize profileSize;        // the choleric profile's client: outer 971 x 731
};

// clang-format off
const FontCase kFontCases[] = {
    {"8 pt", 8, 1.0, {197, 118}, {688, 435}, 13, {272, 200, 145, 25}, 11,
     {34, 26}, {885, 681}, {16, 32, 49, 25}, {32, 8, 15, 15}, {32, 72, 97, 105}, {963, 704}},
    {"10 pt", 10, 1.0, {197, 118}, {688, 435}, 13, {272, 200, 145, 25}, 11,
     {34, 26}, {885, 681}, {16, 32, 49, 25}, {32, 8, 15, 15}, {32, 72, 97, 105}, {963, 704}},
    {"12 pt", 12, 1.25, {246, 148}, {860, 544}, 16, {340, 250, 181, 31}, 14,
     {43, 33}, {1106, 851}, {20, 40, 61, 31}, {40, 10, 19, 19}, {40, 90, 121, 131}, {1204, 880}},
    {"15 pt", 15, 1.5, {296, 177}, {1032, 653}, 20, {408, 300, 218, 38}, 17,
     {51, 39}, {1328, 1022}, {24, 48, 74, 38}, {48, 12, 23, 23}, {48, 108, 146, 158}, {1445, 1056}},
    {"20 pt", 20, 2.0, {394, 236}, {1376, 870}, 26, {544, 400, 290, 50}, 22,
     {68, 52}, {1770, 1362}, {32, 64, 98, 50}, {64, 16, 30, 30}, {64, 144, 194, 210}, {1926, 1408}},
};
// clang-format on

// Each layout as a whole: the screen's place on the desktop, its size, its controls' places and
// sizes, and its fonts, by one factor.
TEST(TextSize, EveryScreenGrowsAsAWholeWithTheGeneralFont) {
    for (const auto& c : kFontCases) {
        SCOPED_TRACE(c.name);
        const GeneralFont font(c.points);
        ScreenSet screens;
        for (Form* form : screens.forms())
            EXPECT_EQ(form->layoutScale().factor(), c.factor) << form->objectName().toStdString();

        TForm1& main = screens.Form1();
        EXPECT_EQ(main.pos(), c.mainPosition);
        EXPECT_EQ(main.size(), c.mainSize);
        EXPECT_EQ(main.control<QLabel>("Label3")->font().pixelSize(), c.bodyPixels);
        EXPECT_EQ(main.control("Button4")->geometry(), c.mainButton);
        EXPECT_EQ(main.control("Button4")->font().pixelSize(), c.bodyPixels);

        TForm4& questionnaire = screens.Form4();
        EXPECT_EQ(questionnaire.pos(), c.questionnairePosition);
        EXPECT_EQ(questionnaire.size(), c.questionnaireSize);
        EXPECT_EQ(questionnaire.control("Button1")->font().pixelSize(), c.buttonPixels);
        const auto* row = questionnaire.control<QGroupBox>("GroupBox1");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->geometry(), c.firstRow);
        EXPECT_EQ(row->findChild<QRadioButton*>("RadioButton2")->geometry(), c.firstNo);

        EXPECT_EQ(screens.Form3().control("Image1")->geometry(), c.overviewPicture);
        EXPECT_EQ(screens.Form11().size(), c.profileSize);
    }
}

// The main screen as it opens, its texts measured: with a 15 pt font it is drawn half as large
// again, and every text keeps inside it.
TEST(TextSize, TheMainScreenOpensHalfAsLargeAgainWithA15PointFont) {
    struct Case {
        double points;
        QSize opened;
    };
    for (const Case& c : {Case{10, {688, 435}}, Case{15, {1032, 653}}}) {
        SCOPED_TRACE(c.points);
        const GeneralFont font(c.points);
        ScreenSet screens;
        TForm1& main = screens.Form1();
        main.show();
        QApplication::processEvents();
        EXPECT_EQ(main.size(), c.opened);
        for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8"}) {
            const QRect text = main.control(name)->geometry();
            EXPECT_LE(text.right(), c.opened.width() - 1) << name;
            EXPECT_LE(text.bottom(), c.opened.height() - 1) << name;
        }
        main.hide();
    }
}

// A picture grows with its layout, drawn from its 2x rendering (the 1x one would be blurred
// up): its box and the picture in it are half as large again with a 15 pt font.
TEST(TextSize, PicturesGrowWithTheirLayoutFromTheSharperRendering) {
    const GeneralFont font(15);
    ScreenSet screens;
    const auto* box = screens.Form3().findChild<PictureBox*>("Image1");
    ASSERT_NE(box, nullptr);
    if (box->devicePixelRatioF() != 1.0) GTEST_SKIP() << "compared at scale factor 1";
    EXPECT_EQ(box->geometry(), QRect(48, 108, 146, 158));
    EXPECT_EQ(box->picture().devicePixelRatio(), 2.0);

    // The drawing, 85 x 100 as drawn, at 127.5 x 150: against the 2x rendering scaled to that.
    const QImage shown = const_cast<PictureBox*>(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = loadJpegResource(":/pictures/overview_sanguine@2x.jpg")
                                .scaled(QSize(128, 150), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(146, 158));
    long long sum = 0;
    int count = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 127; ++x, ++count) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            sum +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(double(sum) / count, 12.0) << "mean difference per pixel, of 765";
}

}  // namespace
