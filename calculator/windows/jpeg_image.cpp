#include "calculator/windows/jpeg_image.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace kinecalc {

namespace {

// libjpeg's default error handler exits the process; ours jumps back to the
// decoder, which then gives up on the picture.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void SilentOutput(j_common_ptr) {}

// Kept free of objects with destructors between setjmp and the last libjpeg
// call, so that a longjmp skips nothing; the image lives in the caller.
bool DecodeInto(jpeg_decompress_struct* info, ErrorManager* errors, const QByteArray& bytes, QImage* image) {
    if (setjmp(errors->jump)) return false;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    if (info->output_components != 3) return false;
    *image = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                    QImage::Format_RGB888);
    if (image->isNull()) return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    // A truncated or damaged stream is only a warning to libjpeg, which
    // fills the rest with grey; such a picture is not shown.
    return errors->base.num_warnings == 0;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = SilentOutput;
    jpeg_create_decompress(&info);
    QImage image;
    const bool decoded = DecodeInto(&info, &errors, bytes, &image);
    jpeg_destroy_decompress(&info);
    return decoded ? image : QImage();
}

}  // namespace kinecalc
