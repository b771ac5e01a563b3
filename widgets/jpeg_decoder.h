#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kit {

/// Decodes a baseline JPEG held in memory; a null image for anything it cannot decode
/// (truncated, corrupt, not a JPEG). Never ends the process.
QImage decodeJpeg(const QByteArray& data);

/// Decodes a compiled-in JPEG from its resource path; a null image if it is missing or bad.
QImage loadJpegResource(const QString& path);

}  // namespace kit
