/*
 * Decodes JPEG data through libjpeg into a QImage, with fatal library errors turned into a null
 * image by a jump back into decodeJpeg().
 */
#include "platform/sys/jpeg.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace rix::sys
{

namespace
{
struct ErrorManager {
    // Must stay the first member: onError() casts the library's pointer to it back to the whole
    // struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    // libjpeg requires that error_exit never returns; its default ends the process.
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {}
} // namespace

QImage decodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    // The image lives outside the jump scope so a failure after allocation cleans up.
    QImage image;
    // Set before the first library call that can fail, since onError() jumps here.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    // Goes between reading the header, which sets the default, and starting decompression, which
    // uses it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        // QImage pads rows to four bytes, so each row's address comes from scanLine().
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

QImage loadJpeg(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(f.readAll());
}

} // namespace rix::sys
