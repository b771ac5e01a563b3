#include "jpeg_decoder.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace kit {

namespace {

// The largest picture is 156 pixels high, twice that in its 2x rendering. Anything much larger
// is not one of the program's pictures, and is turned away before any pixel memory is taken.
constexpr JDIMENSION kMaxSide = 512;

// libjpeg reports fatal errors through error_exit, whose default ends the process. This one
// jumps back into decodeInto instead. Only plain C data lives between setjmp and longjmp.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// The picture's bytes, all in memory. libjpeg asks for more only when the data ends before the
// picture does, which is an error whatever the coding: decoding stops there. (libjpeg's own
// memory source would make up an end-of-image marker and go on, leaving only a warning.)
void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info) {
    ERREXIT(info, JERR_INPUT_EOF);
    return FALSE;
}

void skipInput(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& source = *info->src;
    if (static_cast<unsigned long>(count) > source.bytes_in_buffer) ERREXIT(info, JERR_INPUT_EOF);
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void termSource(j_decompress_ptr) {}

// Whether the scan whose header was just read has coded data, rather than a marker straight
// after its header. Arithmetic-coded data that ends early at a marker decodes without a warning,
// as if the rest were zeros; a picture whose first scan is empty is cut off, not drawn.
bool scanHasData(const jpeg_source_mgr& source) {
    const JOCTET* next = source.next_input_byte;
    return source.bytes_in_buffer >= 2 && !(next[0] == 0xFF && next[1] != 0x00);
}

// Whether a progressive picture got every coefficient to full precision. Its data may end,
// with an end-of-image marker, after any scan; libjpeg then shows what it has so far.
bool allScansArrived(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode) return true;
    for (int component = 0; component < info.num_components; ++component) {
        for (int k = 0; k < DCTSIZE2; ++k) {
            if (info.coef_bits[component][k] != 0) return false;
        }
    }
    return true;
}

// Decodes into `image`, which the caller owns; returns false on any error. Kept free of
// C++ objects with destructors, so the longjmp skips nothing that needs to run.
bool decodeInto(const unsigned char* data, unsigned long size, QImage& image) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.output_message = ignoreMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_source_mgr source;
    source.next_input_byte = data;
    source.bytes_in_buffer = size;
    source.init_source = initSource;
    source.fill_input_buffer = fillInput;
    source.skip_input_data = skipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = termSource;
    info.src = &source;
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width > kMaxSide ||
        info.image_height > kMaxSide || !scanHasData(source)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBX;  // 4 bytes per pixel, the layout of RGBX8888
    jpeg_start_decompress(&info);         // reads every scan of a progressive picture
    if (info.output_components != 4 || info.output_width == 0 || info.output_height == 0 ||
        !allScansArrived(info)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGBX8888);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const bool clean = info.err->num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

}  // namespace

QImage decodeJpeg(const QByteArray& data) {
    if (data.isEmpty()) return {};
    QImage image;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<unsigned long>(data.size()), image))
        return {};
    return image;
}

QImage loadJpegResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return decodeJpeg(file.readAll());
}

}  // namespace kit
