// The metafile reader on damaged files: cut anywhere, or with any word
// changed, a file is drawn or refused, and nothing past its bytes is read.
// The sanitizers run this suite (scripts/test.sh).
#include <QtTest>

#include "platform/Metafile.h"
#include "support/Metafichier.h"

namespace {

constexpr qint64 kPixelsMax = 4'000'000;

// A little of everything the reader walks: a frame, a map mode, saved
// states, a font asked by its cell, text, shapes.
QByteArray Dessin() {
    return Metafichier()
        .ModeDeMappage(8)
        .Rectangle({0, 0, 200, 100}, qRgb(255, 255, 200))
        .AlignementTexte(24)
        .CouleurTexte(qRgb(0, 0, 160))
        .SaveDC()
        .Texte({10, 60}, 30, "Mojito", true)
        .RestoreDC()
        .SaveDC()
        .Ellipse({120, 10, 70, 80}, qRgb(255, 0, 0))
        .RestoreDC()
        .Polygone({{0, 100}, {50, 80}, {100, 100}}, qRgb(0, 0, 255))
        .Octets({0, 0, 200, 100}, 96);
}

// Refused, or drawn within the size allowed.
QString Lu(const QByteArray& octets) {
    const platform::MetafilePicture m = platform::ReadMetafile(octets, kPixelsMax);
    if (m.image.isNull()) return QString();
    if (m.tooLarge || qint64(m.image.width()) * m.image.height() > kPixelsMax)
        return QString("%1x%2").arg(m.image.width()).arg(m.image.height());
    return QString();
}

}  // namespace

class TestMetafile : public QObject {
    Q_OBJECT
private slots:
    void wholeFileDrawn() {
        const platform::MetafilePicture m = platform::ReadMetafile(Dessin(), kPixelsMax);
        QCOMPARE(m.image.size(), QSize(200, 100));
        QCOMPARE(m.image.pixel(155, 50), qRgb(255, 0, 0));
    }

    void cutAnywhere() {
        const QByteArray d = Dessin();
        for (qsizetype n = 0; n < d.size(); ++n)
            QVERIFY2(Lu(d.left(n)).isEmpty(), qPrintable(QString::number(n)));
    }

    void damagedAnywhere() {
        const QByteArray d = Dessin();
        for (qsizetype i = 0; i + 1 < d.size(); i += 2)
            for (const quint16 mot : {0x0000, 0x0003, 0x7FFF, 0xFFFF}) {
                QByteArray x = d;
                x[i] = char(mot & 0xFF);
                x[i + 1] = char(mot >> 8);
                QVERIFY2(Lu(x).isEmpty(), qPrintable(QString("%1 at %2").arg(mot).arg(i)));
            }
    }
};

QTEST_MAIN(TestMetafile)
#include "test_metafile.moc"
