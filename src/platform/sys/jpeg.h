#pragma once
// JPEG pictures (start-up window, main window logo) are decoded with libjpeg-turbo.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace rix::sys
{

// Decodes JPEG data into an RGB image; a null image when the data is not a JPEG.
QImage decodeJpeg(const QByteArray& data);
// Reads a file or a Qt resource (":/pictures/logo.jpg") and decodes it.
QImage loadJpeg(const QString& path);

} // namespace rix::sys
