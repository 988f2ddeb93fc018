// The About picture's decoder: libjpeg's own API, failing softly.
#include <cstdlib>
#include <vector>

#include <QFile>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "calculator/windows/jpeg_image.h"

namespace kinecalc::test {
namespace {

// A small JPEG made with libjpeg's encoder: the left half red, the right half blue.
QByteArray EncodeJpeg(int width, int height, bool gray) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // jpeg_mem_dest allocates and grows the output buffer itself. The buffer is copied into the
    // QByteArray before jpeg_destroy_compress and then freed with std::free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves every scanline. With width 64, pixels 0..31 are red and 32..63 blue in each
    // row.
    std::vector<unsigned char> row(width * info.input_components);
    for (int x = 0; x < width; ++x) {
        if (gray) {
            row[x] = 200;
        } else {
            const bool left = x < width / 2;
            row[3 * x] = left ? 255 : 0;
            row[3 * x + 1] = 0;
            row[3 * x + 2] = left ? 0 : 255;
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// JPEG compression is lossy, so each channel may differ from the expected value by up to 15.
bool Near(QRgb pixel, int red, int green, int blue) {
    return std::abs(qRed(pixel) - red) < 16 && std::abs(qGreen(pixel) - green) < 16 &&
           std::abs(qBlue(pixel) - blue) < 16;
}

TEST(JpegImageTest, DecodesColourAndGreyPictures) {
    const QImage colour = DecodeJpeg(EncodeJpeg(64, 32, false));
    ASSERT_EQ(colour.size(), QSize(64, 32));
    // Pixels 4 and 60 lie far from the colour edge at x = 32, where compression blurs the two
    // colours.
    EXPECT_TRUE(Near(colour.pixel(4, 16), 255, 0, 0));
    EXPECT_TRUE(Near(colour.pixel(60, 16), 0, 0, 255));

    const QImage grey = DecodeJpeg(EncodeJpeg(16, 16, true));
    ASSERT_EQ(grey.size(), QSize(16, 16));
    // A grey picture decodes with the level 200 in all three channels.
    EXPECT_TRUE(Near(grey.pixel(8, 8), 200, 200, 200));
}

TEST(JpegImageTest, DamagedDataGivesNoPicture) {
    const QByteArray valid = EncodeJpeg(64, 64, false);
    EXPECT_TRUE(DecodeJpeg(QByteArray()).isNull());
    EXPECT_TRUE(DecodeJpeg(QByteArray("not a picture at all")).isNull());
    // Half of a valid file gives a null image, not a partly filled one.
    EXPECT_TRUE(DecodeJpeg(valid.left(valid.size() / 2)).isNull());  // truncated
    QByteArray scrambled = valid;
    // Bytes 2 to 39 are overwritten. The first two bytes, the JPEG start-of-image marker, are
    // kept, so the damage lies in the header that follows.
    for (qsizetype i = 2; i < 40; ++i) scrambled[i] = static_cast<char>(0xA5);  // header destroyed
    EXPECT_TRUE(DecodeJpeg(scrambled).isNull());
}

TEST(JpegImageTest, TheBuiltInAboutPictureDecodes) {
    QFile file(QStringLiteral(":/about/about.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The picture compiled into the resources under :/about/ decodes at its size of 300 by 225.
    EXPECT_EQ(DecodeJpeg(file.readAll()).size(), QSize(300, 225));
}

}  // namespace
}  // namespace kinecalc::test
