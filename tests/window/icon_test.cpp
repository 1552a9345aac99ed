// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The icon has one drawing in several forms: the XPM pictures compiled into
// the window, the PNG files installed for the desktop and the Windows icon.
// They must all hold the same pixels, in the standard 16-colour palette.
#include "form1_icon.h"
#include "offscreen_platform.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <iterator>

namespace {

// Checks that the window's icon, the PNG files and the Windows icon show the same pictures. The
// pictures from Form1Icon are the reference: they are tested for palette and transparency, then
// compared with the files under GNOMONE_ICONS, a path set by the build. Both sides pass through
// ARGB32 and Normalised, so storage format and hidden colours cannot cause a difference.
const QString Icons = QStringLiteral(GNOMONE_ICONS);

// Opaque ARGB values, so a pixel matches only with an alpha of 255.
const QSet<QRgb> StandardPalette{0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                 0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

QImage WindowPicture(int size)
{
    // ARGB32 is not premultiplied, so pixel values can be compared directly with the palette.
    return Form1Icon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A file that cannot be read gives a null image, which then differs from any real picture and
// fails the comparison.
QImage FileImage(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

// Fully transparent pixels compare equal whatever colour they carry.
QImage Normalised(QImage image)
{
    // Works on its own copy, as image is passed by value. For example, 0x00FFFFFF and 0x00C0C0C0
    // both become 0.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                image.setPixel(x, y, 0);
        }
    }
    return image;
}

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void windowPicturesAreSixteenColoursOnATransparentGround_data();
    void windowPicturesAreSixteenColoursOnATransparentGround();
    void pngFilesHoldTheWindowPictures();
    void largerPngFilesRepeatEachPixel();
    void windowsIconHoldsExactlyTheFourPicturesAtFourBits();
};

// Each size drawn for itself, largest first as the Windows icon holds them.
constexpr int DrawnSizes[] = {48, 32, 24, 16};

void IconTest::windowPicturesAreSixteenColoursOnATransparentGround_data()
{
    QTest::addColumn<int>("size");
    for (int size : DrawnSizes)
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void IconTest::windowPicturesAreSixteenColoursOnATransparentGround()
{
    QFETCH(int, size);
    const QImage picture = WindowPicture(size);
    // QIcon may return a pixmap smaller than the one asked for, so the size is checked before the
    // loops rely on it.
    QCOMPARE(picture.size(), QSize(size, size));
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            QVERIFY2(qAlpha(pixel) == 0 || qAlpha(pixel) == 255, "partly transparent pixel");
            if (qAlpha(pixel) == 255) {
                QVERIFY2(StandardPalette.contains(pixel), qPrintable(QString::number(pixel, 16)));
                colours.insert(pixel);
            }
        }
    }
    QVERIFY(colours.size() <= 16);
    // The sun's yellow, its white ring and its black outline.
    QVERIFY(colours.contains(0xFFFFFF00) && colours.contains(0xFFFFFFFF) && colours.contains(0xFF000000));
    // A visible corner would mean that the ground had been filled in.
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(picture.pixel(corner)), 0);
}

void IconTest::pngFilesHoldTheWindowPictures()
{
    for (int size : DrawnSizes) {
        const QImage file = FileImage(Icons + QStringLiteral("/gnomone-%1.png").arg(size));
        QCOMPARE(Normalised(file), Normalised(WindowPicture(size)));
    }
}

// 64 and 128 are two and four times 32, so FastTransformation turns each pixel into an even block
// without blending. At 64, pixel (5, 3) fills columns 10 and 11 of rows 6 and 7.
void IconTest::largerPngFilesRepeatEachPixel()
{
    const QImage small = WindowPicture(32);
    for (int size : {64, 128}) {
        const QImage file = FileImage(Icons + QStringLiteral("/gnomone-%1.png").arg(size));
        QCOMPARE(Normalised(file), Normalised(small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
}

void IconTest::windowsIconHoldsExactlyTheFourPicturesAtFourBits()
{
    constexpr int count = std::size(DrawnSizes);
    QFile file(Icons + QStringLiteral("/gnomone.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header takes 6 bytes and each directory entry 16, so four entries end at byte 70. This
    // check keeps the reads below inside the array.
    QVERIFY(bytes.size() > 6 + count * 16);
    // Reads a 16-bit little-endian value at a byte offset, whatever the byte order of the machine.
    const auto word = [&bytes](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    QCOMPARE(word(2), quint16(1)); // an icon, not a cursor
    QCOMPARE(word(4), quint16(count));
    for (int entry = 0; entry < count; ++entry) {
        // The entries start at bytes 6, 22, 38 and 54, in the order of DrawnSizes.
        const int at = 6 + 16 * entry;
        const int size = DrawnSizes[entry];
        QCOMPARE(int(quint8(bytes[at])), size);
        QCOMPARE(int(quint8(bytes[at + 1])), size);
        QCOMPARE(int(quint8(bytes[at + 2])), 16); // colours
        QCOMPARE(word(at + 6), quint16(4));       // bits per pixel
    }

    QImageReader reader(file.fileName(), "ico");
    QCOMPARE(reader.imageCount(), count);
    for (int size : DrawnSizes) {
        const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(Normalised(picture), Normalised(WindowPicture(size)));
        // The reader stays on a picture until told to move, so reading and stepping together keep
        // it in line with DrawnSizes.
        reader.jumpToNextImage();
    }
}

int main(int argc, char** argv)
{
    // Set before QApplication starts, which picks its platform then; the pixmaps in turn need the
    // application to exist.
    UseOffscreenPlatformUnlessChosen();
    QApplication application(argc, argv);
    IconTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "icon_test.moc"
