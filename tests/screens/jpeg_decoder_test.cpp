/*
 * Checks the JPEG decoder from three sides: small fixture files that must decode, damaged or
 * unsuitable ones that must give a null image, and the pictures built into the program as
 * resources. Fixtures are read from disk as bytes and passed to decodeJpeg, while the program's
 * pictures go through loadJpegResource by resource path. The tests share no state and can run in
 * any order.
 */
#include "jpeg_decoder.h"
#include "qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// Returns the bytes of a fixture file. The failed expectation on opening matters most for the
// broken pictures: an unreadable file gives an empty array, which would otherwise pass there as
// one more undecodable picture.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(KALVORIN_FIXTURES "/%1").arg(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(JpegDecoder, DecodesBaselineProgressiveAndArithmeticCodedPictures) {
    for (const char* name : {"valid.jpg", "progressive.jpg", "arithmetic.jpg"}) {
        const QImage image = decodeJpeg(fixture(name));
        // Stops the whole test, not just this round, because the pixel reads below need a real
        // image.
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(40, 30)) << name;
        // A gradient from orange to blue: the first row is reddish, the last bluish.
        EXPECT_GT(qRed(image.pixel(20, 0)), qBlue(image.pixel(20, 0))) << name;
        // Row 29 is the last of the 30 rows, and column 20 lies mid-width.
        EXPECT_LT(qRed(image.pixel(20, 29)), qBlue(image.pixel(20, 29))) << name;
    }
}

// libjpeg's own error handling would end the process on most of these; the rest it would
// decode into a picture, made up in part or far larger than any of the program's.
TEST(JpegDecoder, BrokenPicturesGiveAnEmptyImageAndTheProcessLivesOn) {
    const struct {
        const char* name;
        // Shown only when a case fails; the check is the same for all of them.
        const char* fault;
    } cases[] = {
        {"empty.jpg", "no bytes"},
        {"garbage.jpg", "not a JPEG"},
        {"header_only.jpg", "start-of-image and nothing else"},
        {"truncated.jpg", "ends inside the header"},
        {"truncated_data.jpg", "baseline, ends inside the picture data"},
        {"progressive_truncated.jpg", "progressive, ends inside the picture data"},
        {"progressive_scans_missing.jpg", "progressive, end-of-image marker after the first scan"},
        {"arithmetic_truncated.jpg", "arithmetic-coded, ends after the header"},
        {"arithmetic_empty_scan.jpg", "arithmetic-coded, end-of-image marker straight after the header"},
        {"corrupt.jpg", "damaged picture data"},
        {"cmyk.jpg", "four colour components"},
        {"oversized.jpg", "complete, but 4096 x 4096"},
    };
    // A decoder that ended the process would take the test program down here, so reaching the
    // later cases is part of the check.
    for (const auto& c : cases)
        EXPECT_TRUE(decodeJpeg(fixture(c.name)).isNull()) << c.name << ": " << c.fault;
    EXPECT_TRUE(loadJpegResource(":/pictures/no_such_picture.jpg").isNull());
}

TEST(JpegDecoder, EveryPictureOfTheProgramDecodesAtItsNaturalAndDoubleSize) {
    const struct {
        const char* name;
        // Natural size in pixels; the @2x file must be exactly twice that, so 85 x 100 calls for
        // 170 x 200.
        QSize size;
    } pictures[] = {
        {"overview_sanguine", {85, 100}},      {"overview_melancholic", {91, 101}},
        {"overview_phlegmatic", {105, 92}},    {"overview_choleric", {73, 107}},
        {"profile_sanguine_1", {125, 146}},    {"profile_sanguine_2", {113, 111}},
        {"profile_sanguine_3", {126, 116}},    {"profile_sanguine_4", {138, 123}},
        {"profile_sanguine_5", {77, 136}},     {"profile_choleric_1", {97, 143}},
        {"profile_choleric_2", {120, 156}},    {"profile_choleric_3", {97, 121}},
        {"profile_choleric_4", {140, 131}},    {"profile_choleric_5", {114, 114}},
        {"profile_phlegmatic_1", {101, 89}},   {"profile_phlegmatic_2", {105, 99}},
        {"profile_phlegmatic_3", {85, 95}},    {"profile_phlegmatic_4", {101, 89}},
        {"profile_phlegmatic_5", {89, 99}},    {"profile_melancholic_1", {87, 96}},
        {"profile_melancholic_2", {111, 109}}, {"profile_melancholic_3", {105, 101}},
        {"profile_melancholic_4", {105, 101}}, {"profile_melancholic_5", {73, 91}},
    };
    for (const auto& p : pictures) {
        const QImage image = loadJpegResource(QStringLiteral(":/pictures/%1.jpg").arg(p.name));
        // A null image has size 0 x 0, so a picture that is missing or fails to decode is caught
        // here too, and the loop still goes on to the rest.
        EXPECT_EQ(image.size(), p.size) << p.name;
        const QImage doubled = loadJpegResource(QStringLiteral(":/pictures/%1@2x.jpg").arg(p.name));
        EXPECT_EQ(doubled.size(), p.size * 2) << p.name << "@2x";
    }
}

}  // namespace
