// The picture window driven headless: its buttons and their enabling, the
// quarter turns and mirrors pixel for pixel, the fitting into the frame,
// opening and saving picture files, and the scanner road through a fake
// scanner library and through SANE's test backend.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTimer>
#include <QtTest>
#include <cmath>

#include "pictures/Acquisition.h"
#include "pictures/Scan.h"
#include "platform/AppFolder.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Scanner.h"
#include "platform/VbText.h"
#include "shell/Frmmain.h"
#include "shell/General.h"
#include "shell/Pop.h"
#include "support/Fixture.h"
#include "support/Metafichier.h"

using platform::CommonDialogSeam::Calls;
namespace Seam = platform::CommonDialogSeam;

namespace {
const char* kSeed = R"({"categories": ["Tropical"], "verres": [{"nom": "Tumbler"}],
  "recettes": [{"nom": "Mojito", "categorie": "Tropical", "verre": "Tumbler"}]})";

// The exact text every refused scan shows, leading spaces and both carriage returns included;
// scannerRefused and withoutTheScannerLibrary compare whole message lists against it, so a change
// of spacing alone makes them fail.
const QString kErreurScanner = QStringLiteral(
    "                       Une erreur est survenue ...\r\r"
    "Veuillez vérifier votre Scanner et recommencer l'opération plus tard !");

// Every helper below reads the window through this, so they act on whichever Acquisition an
// Ouverte has opened; after closingAndReopening reopens the window, the same calls reach the new
// one.
Acquisition& A() {
    return Acquisition::Instance();
}

// Every pixel its own colour, so that any pixel out of place shows.
QImage Motif(int w, int h) {
    // Format_RGB32 makes pixel() return values directly comparable with qRgb. For example, point
    // (300, 5) gets red 300 % 256 = 44, green 5, blue (300 / 256) * 16 + 5 / 256 = 16: red and
    // green carry x and y modulo 256, blue tells which 256-wide block the point lies in.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return img;
}

// Pure, opaque colours. Ecarts compares with ==, so a sampled point must hold exactly one of
// these, with no blending; points are therefore chosen well inside shapes, away from their edges.
const QRgb kRouge = qRgb(255, 0, 0);
const QRgb kBleu = qRgb(0, 0, 255);
const QRgb kBlanc = qRgb(255, 255, 255);
const QRgb kVert = qRgb(0, 255, 0);
const QRgb kJaune = qRgb(255, 255, 0);
const QRgb kNoir = qRgb(0, 0, 0);

// A frame of 200 x 100 units at 96 to the inch: red on the left half, a
// blue triangle in the top right corner.
QByteArray Dessin() {
    // Metafichier records drawing calls and Octets writes them as a metafile: the first argument
    // is the frame as x, y, width, height, the second the units per inch, and 0 means no frame.
    // The rectangle spans x 0 to 100 over the full height, and the triangle's corners lie at the
    // top right.
    return Metafichier()
        .Rectangle({0, 0, 100, 100}, kRouge)
        .Polygone({{100, 0}, {200, 0}, {200, 100}}, kBleu)
        .Octets({0, 0, 200, 100}, 96);
}

using Points = QList<QPair<QPoint, QRgb>>;

// The points whose colour is not the one expected, with the colour found.
QString Ecarts(const QImage& img, const Points& points) {
    // An empty result means every point matched, so QCOMPARE(Ecarts(...), QString()) passes
    // silently and on failure prints each wrong point with the colour found, in hex with its alpha
    // byte, e.g. "(50, 50): ff0000ff".
    QString out;
    for (const auto& [pt, c] : points)
        if (img.pixel(pt) != c)
            out += QString("(%1, %2): %3 ").arg(pt.x()).arg(pt.y()).arg(img.pixel(pt), 0, 16);
    return out;
}

// A scanner library that says what the test wants.
class FauxScanner : public platform::ScannerBackend {
public:
    // The default is one source named "faux:0", the name the tests answer in the chooser seam.
    // scannerRefused sets an empty list for "no scanner" and std::nullopt for "library missing";
    // both end in kErreurScanner.
    std::optional<QList<platform::ScanSource>> sources =
        QList<platform::ScanSource>{{"faux:0", "Brivanta", "Essai", "flatbed scanner"}};
    // Returned by Acquire whatever source and number it is given. The flag and the picture are set
    // separately: scanGivingNothing uses {false, null} for a scan that gives nothing silently and
    // {true, null} for one that reports "Le scanner n'a transmis aucune image."
    platform::ScanResult resultat;
    std::optional<QList<platform::ScanSource>> Sources() override { return sources; }
    platform::ScanResult Acquire(const QString&, int) override { return resultat; }
};

// The main window started and the picture window opened on it, as tool
// button 3 does; unloaded with every seam at the end.
struct Ouverte {
    // Declared first, so it is destroyed after ~Ouverte's body has unloaded the window, and the
    // window never outlives the directory and collection it was opened on.
    Fixture fx;
    Ouverte() {
        fx.WriteSeed(kSeed);
        if (!fx.StartMain()) qFatal("main window");
        // Turned off and on again so that Calls() holds only this test's dialogs; openAPicture
        // expects exactly one call after one open.
        Seam::Disable();
        Seam::Enable();
        // Reset likewise, so that ScannerSeam::Calls() lists only this test's sources, as
        // scanFromSane checks.
        platform::ScannerSeam::Disable();
        platform::ScannerSeam::Enable();
        // Tool button 3 opens the picture window; loadsEmptyOnItsFrame then sees it once in
        // ModalSeam::Shown() and FenetreReduite set to 3.
        Frmmain::Instance().Outils[3]->ClickIt();
    }
    ~Ouverte() {
        // Unload alone queues the deletion; sending the DeferredDelete events now frees the window
        // before the next slot, whose Instance() must start from an empty form.
        Acquisition::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Seams are left off between slots; the next Ouverte turns them on afresh.
        Seam::Disable();
        platform::ScannerSeam::Disable();
    }
    // The format is chosen apart from the name: save writes PNG data under a .jpg name, which
    // keeps every pixel exact where JPEG would not. qFatal ends the run, since no check could be
    // trusted without the file.
    QString Fichier(const QString& name, const QImage& img, const char* format = "BMP") const {
        const QString path = fx.Dir() + "/" + name;
        QImageWriter w(path, format);
        if (!w.write(img)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Writes the bytes to a file of that name and opens it.
    void OuvrirOctets(const QString& nom, const QByteArray& octets) {
        // For metafile bytes built in the test, which no image writer produces; from here the file
        // goes through the same dialog answer as any picture.
        const QString path = fx.Dir() + "/" + nom;
        Fixture::WriteFile(path, octets);
        Ouvrir(path);
    }
    // Opens the file through the window's Ouvrir button.
    void Ouvrir(const QString& path) {
        // Queues the answer the next file dialog gives. An empty path stands for Cancel, as
        // cancelledOpen uses with Ouvrir(QString()).
        Seam::Answer({path});
        A().Btn_ScanS[Acquisition::kOuvrir]->ClickIt();
    }
    void Clic(int i) { A().Btn_ScanS[static_cast<size_t>(i)]->ClickIt(); }
    // A picture from a scanner that gives it.
    void Scanner(const QImage& img) {
        // The fake is held by shared pointer through the seam, and answering "faux:0" in the
        // chooser makes the scan take its prepared picture.
        auto faux = std::make_shared<FauxScanner>();
        faux->resultat = {true, img};
        platform::ScannerSeam::UseBackend(faux);
        platform::ScannerSeam::Answer({"faux:0"});
        Clic(Acquisition::kScanner);
    }
};

// Enabled states in Btn_ScanS order, compared whole with kVide or kImage.
QList<bool> Actifs() {
    QList<bool> out;
    for (auto& b : A().Btn_ScanS) out << b->isEnabled();
    return out;
}
// By buttons_data's captions, an empty window has only Ouvrir (2) and Scanner (6) on; with a
// picture all seven are.
const QList<bool> kVide{false, false, true, false, false, false, true};
const QList<bool> kImage{true, true, true, true, true, true, true};

// The picture as shown. Tests compare it with PhotoScan1, the picture that turns and saves act on;
// after a scan PhotoScan2 keeps the picture opened before.
QImage Montree() {
    return A().PhotoScan.Picture();
}

// PhotoScan's place must land on whole twips; fitting and scanFitting check Left and Top with it
// after the IntDiv centring.
bool Entier(double v) {
    return v == std::floor(v);
}

// The picture as the window shows it, fitted to its frame, brought back to
// the size given so that the same points can be read on it.
QImage Vue(const QSize& taille) {
    // grab() renders the widget as drawn; scaling back to the picture's own size lets the same
    // points be sampled. QImage::scaled defaults to fast, unsmoothed scaling, so points inside a
    // shape keep their exact colour.
    return A().PhotoScan.grab().toImage().convertToFormat(QImage::Format_RGB32).scaled(taille);
}

// The box of the pixels darker than mid-grey: the ink of text.
QRect Encre(const QImage& img) {
    // r starts null, and the union of a null rect with a point's rect is that rect, so the first
    // dark pixel starts the box. Dark pixels at only (10, 30) and (50, 70) give left 10, top 30,
    // right 50, bottom 70, width 41. A picture with no dark pixel gives a null rect.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
    return r;
}

// Prompts only, in call order; tests compare the whole list, so one extra or missing message fails
// them.
QStringList Messages() {
    QStringList out;
    for (const auto& c : platform::MessageSeam::Calls()) out << c.prompt;
    return out;
}
}  // namespace

// Each slot builds its own Ouverte, so windows, seams and files never carry from one slot to the
// next; only sane_ lasts the whole run.
class TestAcquisition : public QObject {
    Q_OBJECT
private slots:
    // SANE reads where its configuration lies once per process.
    void initTestCase() {
        // dll.conf names only SANE's test backend, so no real device is probed; test.conf asks it
        // for its colour pattern at resolution 25, which keeps the scanned picture small.
        QVERIFY(sane_.isValid());
        Fixture::WriteFile(sane_.path() + "/dll.conf", "test\n");
        Fixture::WriteFile(sane_.path() + "/test.conf",
                           "test-picture \"Color pattern\"\nresolution 25\n");
        // A trailing colon in SANE_CONFIG_DIR makes SANE search its default directories after this
        // one. The variable is set here, before any slot scans.
        qputenv("SANE_CONFIG_DIR", (sane_.path() + ":").toUtf8());
    }

    void loadsEmptyOnItsFrame() {
        Ouverte o;
        Acquisition& a = A();
        QCOMPARE(platform::ModalSeam::Shown(), QStringList{"Acquisition"});
        // The window's code is 3, and it is stored on load; minimiseAndRestore expects it still 3
        // after Mini.
        QCOMPARE(int(General::FenetreReduite), 3);
        QCOMPARE(a.CodeFenetre, short(3));
        QCOMPARE(a.Titre[2]->Caption(), QString("Acquisition d'image"));
        QCOMPARE(a.Titre[3]->Caption(), QString("Acquisition d'image"));
        // Equal cache keys mean the same pixmap data is shared with the main window, not merely
        // equal-looking pixels.
        QCOMPARE(a.windowIcon().cacheKey(), Frmmain::Instance().windowIcon().cacheKey());
        QCOMPARE(a.Fond.Picture().cacheKey(), Frmmain::Instance().Fond.Picture().cacheKey());
        QCOMPARE(Actifs(), kVide);
        QVERIFY(Montree().isNull());
        QVERIFY(a.PhotoScan.Tag.isEmpty());
        QVERIFY(!a.PbCadre.Visible());
        QVERIFY(!a.PhotoScan1.Visible());
        QVERIFY(!a.PhotoScan2.Visible());
        // Exact colours of the frame, label and progress bar as their palettes hold them.
        QCOMPARE(a.Cadre.palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));
        QCOMPARE(a.Label1.palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(a.Pb.palette().color(QPalette::Window), QColor(0x80, 0x80, 0xFF));
        // Sizes in twips. Cadre's width 6195 is the W that fitting and scanFitting fit pictures
        // into.
        QCOMPARE(a.Cadre.Left(), 2805.0);
        QCOMPARE(a.Cadre.Width(), 6195.0);
        QCOMPARE(a.Label1.Left(), 2700.0);
        QCOMPARE(a.CadreListe[2]->Width(), 6600.0);
        QCOMPARE(a.PbCadre.Width(), 11600.0);
    }

    // Rectangles in twips as left, top, width, height. The row order fixes what each position of
    // kVide and kImage stands for.
    void buttons_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRectF>("geometry");
        QTest::newRow("0") << 0 << "90°  à Gauche" << QRectF(480, 3300, 2000, 1000);
        QTest::newRow("1") << 1 << "90°  à Droite" << QRectF(9240, 3300, 2000, 1000);
        QTest::newRow("2") << 2 << "Ouvrir" << QRectF(480, 1100, 2000, 900);
        QTest::newRow("3") << 3 << "Sauvegarder" << QRectF(9240, 1100, 2000, 900);
        QTest::newRow("4") << 4 << "Pivoter Horiz." << QRectF(9240, 5500, 2000, 1000);
        QTest::newRow("5") << 5 << "Pivoter Vertical." << QRectF(480, 5500, 2000, 1000);
        QTest::newRow("6") << 6 << "Scanner" << QRectF(5100, 130, 2000, 800);
    }
    void buttons() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QRectF, geometry);
        Ouverte o;
        // Each row opens a fresh window, so captions and places are read before any picture has
        // changed the buttons.
        BoutonScan& b = *A().Btn_ScanS[static_cast<size_t>(index)];
        QCOMPARE(b.Caption(), caption);
        QCOMPARE(QRectF(b.Left(), b.Top(), b.Width(), b.Height()), geometry);
        QVERIFY(!b.Icon.isNull());
        // The button must be exposed to assistive tools as a push button named by its caption.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&b);
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), caption);
        // Pointing turns the caption blue, leaving black again; a click
        // leaves it black too.
        emit b.MouseEnter();
        QCOMPARE(b.ForeColor, QColor(0, 0, 255));
        emit b.MouseLeave();
        QCOMPARE(b.ForeColor, QColor(0, 0, 0));
        emit b.MouseEnter();
        // On the empty window five of the seven buttons are off (kVide), so the button is enabled
        // before the click whose effect on colour and Value is checked.
        b.setEnabled(true);
        b.ClickIt();
        QCOMPARE(b.ForeColor, QColor(0, 0, 0));
        // The button does not stay down after a click.
        QVERIFY(!b.Value());
    }

    void openAPicture() {
        Ouverte o;
        const QImage img = Motif(300, 200);
        const QString path = o.Fichier("motif.bmp", img);
        o.Ouvrir(path);
        // Opening a picture turns all seven buttons on.
        QCOMPARE(Actifs(), kImage);
        QCOMPARE(Montree(), img);
        // All three picture holders receive the opened picture, pixel for pixel.
        QCOMPARE(A().PhotoScan1.Picture(), img);
        QCOMPARE(A().PhotoScan2.Picture(), img);
        QCOMPARE(A().PhotoScan.Tag, path);
        QVERIFY(A().PhotoScan.Visible());
        // The shown copy is stretched to the size fitting gives it.
        QVERIFY(A().PhotoScan.Stretch());
        QCOMPARE(Calls().size(), 1);
        const Seam::Call c = Calls().first();
        QVERIFY(!c.save);
        QCOMPARE(c.title, QString("Ouvrir un fichier image"));
        // The filter is in "description|patterns" form, patterns separated by semicolons, and the
        // whole string must match.
        QCOMPARE(
            c.filter,
            QString("Tous les fichiers images (*.bmp;*.jpg;*.wmf;*.ico)|*.bmp;*.jpg;*.wmf;*.ico"));
        QCOMPARE(c.fileName, QString());
        // The first dialog starts in the image folder under the fixture directory.
        QCOMPARE(c.initDir, o.fx.Dir() + "/image");
        // The next dialog starts where the last file was.
        Seam::Answer({});
        o.Clic(Acquisition::kOuvrir);
        QCOMPARE(Calls().last().initDir, path);
        // The hourglass shown during the open is gone afterwards.
        QVERIFY(!platform::HourglassShown());
    }

    // A cancelled open changes nothing, whether a picture was shown or not.
    void cancelledOpen_data() {
        QTest::addColumn<bool>("avant");
        QTest::newRow("with a picture") << true;
        QTest::newRow("without") << false;
    }
    void cancelledOpen() {
        QFETCH(bool, avant);
        Ouverte o;
        const QImage img = Motif(40, 30);
        const QString path = o.Fichier("motif.bmp", img);
        // The "with a picture" row first opens one, so a cancel is checked against both a shown
        // and an empty window.
        if (avant) o.Ouvrir(path);
        o.Ouvrir(QString());
        QCOMPARE(Actifs(), avant ? kImage : kVide);
        QCOMPARE(Montree(), avant ? img : QImage());
        QCOMPARE(A().PhotoScan.Tag, avant ? path : QString());
        QVERIFY(Messages().isEmpty());
    }

    void fileThatIsNoPicture_data() {
        QTest::addColumn<bool>("avant");
        QTest::newRow("with a picture") << true;
        QTest::newRow("without") << false;
    }
    void fileThatIsNoPicture() {
        QFETCH(bool, avant);
        Ouverte o;
        const QImage img = Motif(40, 30);
        const QString path = o.Fichier("motif.bmp", img);
        if (avant) o.Ouvrir(path);
        // The name promises a JPEG, but the content is plain text, so the refusal must come from
        // reading the data.
        const QString faux = o.fx.Dir() + "/recette.jpg";
        Fixture::WriteFile(faux, "pas une image");
        o.Ouvrir(faux);
        // The message carries the full path between « and », in the wording shown, as the single
        // message.
        QCOMPARE(Messages(), QStringList{QString("Le fichier « %1 » ne peut pas être ouvert : ce "
                                                 "n'est pas une image que le programme sait lire.")
                                             .arg(faux)});
        QCOMPARE(Actifs(), avant ? kImage : kVide);
        QCOMPARE(Montree(), avant ? img : QImage());
        QCOMPARE(A().PhotoScan.Tag, avant ? path : QString());
        // PhotoScan stays visible in both rows, also when nothing was ever opened.
        QVERIFY(A().PhotoScan.Visible());
    }

    void pictureTooLarge() {
        Ouverte o;
        // A bitmap header that announces 10000 × 6000 points.
        QByteArray bmp("BM");
        // Appends v in n bytes, least significant first: le(10000, 4) adds 0x10, 0x27, 0, 0.
        auto le = [&](quint32 v, int n) {
            for (int i = 0; i < n; ++i) bmp.append(char((v >> (8 * i)) & 0xff));
        };
        le(54 + 4, 4), le(0, 4), le(54, 4), le(40, 4), le(10000, 4), le(6000, 4), le(1, 2),
            le(24, 2), le(0, 4), le(4, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4), le(0, 4);
        const QString path = o.fx.Dir() + "/grande.bmp";
        Fixture::WriteFile(path, bmp);
        o.Ouvrir(path);
        QCOMPARE(Messages().size(), 1);
        // 10000 × 6000 = 60 000 000 points, past the 50 million named in the message.
        QVERIFY(Messages().first().contains("dépasse 50 millions de points"));
        // With nothing opened before, the window stays empty after the refusal.
        QCOMPARE(Actifs(), kVide);
    }

    // Beyond the picture reader's own allocation limit, below 50 megapixels.
    void largePictureOpens() {
        Ouverte o;
        // 6000 × 6000 = 36 000 000 points, under the 50 million limit, so no message is expected.
        QImage img(6000, 6000, QImage::Format_RGB32);
        img.fill(qRgb(200, 30, 60));
        // A last pixel of its own colour shows that the picture was read to its very end, not cut
        // short.
        img.setPixel(5999, 5999, qRgb(1, 2, 3));
        const QString path = o.Fichier("grande.png", img, "PNG");
        o.Ouvrir(path);
        QVERIFY(Messages().isEmpty());
        QCOMPARE(A().PhotoScan1.Picture().size(), QSize(6000, 6000));
        QCOMPARE(A().PhotoScan1.Picture().pixel(5999, 5999), qRgb(1, 2, 3));
    }

    // Windows metafiles are drawn at their own size: their frame at 96
    // pixels to the inch, or their drawing one pixel to the point.
    void metafiles_data() {
        // Size expected for the drawn picture, with points and the colours they must have.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<Points>("points");
        // Points on Dessin(): (50, 50) and (5, 95) in the red left half, (190, 10) and (150, 20)
        // inside the blue triangle, (110, 90) and (160, 80) below its diagonal, in white.
        const Points dessin{{{50, 50}, kRouge},  {{5, 95}, kRouge},  {{190, 10}, kBleu},
                            {{110, 90}, kBlanc}, {{150, 20}, kBleu}, {{160, 80}, kBlanc}};
        QTest::newRow("frame at 96 units to the inch")
            << "dessin.wmf" << Dessin() << QSize(200, 100) << dessin;
        // The same file under capitals: the extension is matched whatever its case.
        QTest::newRow("named in capitals") << "DESSIN.WMF" << Dessin() << QSize(200, 100) << dessin;
        // At 1440 units to the inch a unit is 1/15 pixel. The frame of 2880 × 1440 gives 192 × 96,
        // and the rectangle, taken from the frame's corner at (280, 140), covers x 48 to 144 and y
        // 24 to 72, hence blue at (50, 26) and (142, 70), and white at (40, 20) and (150, 50).
        QTest::newRow("frame in twips, drawing in its middle")
            << "marges.wmf"
            << Metafichier()
                   .Rectangle({1000, 500, 1440, 720}, kBleu)
                   .Octets({280, 140, 2880, 1440}, 1440)
            << QSize(192, 96)
            << Points{{{10, 10}, kBlanc},  {{40, 20}, kBlanc}, {{50, 26}, kBleu},
                      {{100, 50}, kBleu},  {{142, 70}, kBleu}, {{150, 50}, kBlanc},
                      {{100, 76}, kBlanc}, {{180, 90}, kBlanc}};
        // Units per inch 0 means no frame: one pixel per unit, and the expected size is 121 × 81,
        // one more than the 120 × 80 rectangle each way.
        QTest::newRow("without a frame")
            << "simple.wmf"
            << Metafichier().Rectangle({0, 0, 120, 80}, kRouge).Octets({0, 0, 120, 80}, 0)
            << QSize(121, 81) << Points{{{60, 40}, kRouge}, {{3, 3}, kRouge}, {{115, 75}, kRouge}};
    }
    void metafiles() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, octets);
        QFETCH(QSize, taille);
        QFETCH(Points, points);
        Ouverte o;
        const QString path = o.fx.Dir() + "/" + nom;
        Fixture::WriteFile(path, octets);
        o.Ouvrir(path);
        // Compared with an empty list rather than checked with isEmpty, so a failure prints the
        // message shown.
        QCOMPARE(Messages(), QStringList{});
        const QImage img = A().PhotoScan1.Picture();
        QCOMPARE(img.size(), taille);
        QCOMPARE(Ecarts(img, points), QString());
        // The window shows the drawn picture itself, and PhotoScan2 holds it too.
        QCOMPARE(Montree(), img);
        QCOMPARE(A().PhotoScan2.Picture(), img);
        QCOMPARE(A().PhotoScan.Tag, path);
        QCOMPARE(Actifs(), kImage);
    }

    // Drawing programs set a map mode and a window, and no viewport: the
    // whole drawing fills the picture, at its frame's size when it has one.
    void metafilesWithAMapMode_data() {
        // Mode 8 is the anisotropic map mode and 1 the text mode. Sizes: 1000 units at 500 to the
        // inch are 2 inches, 192 pixels, and 500 units 96; at 1440 they are 66.7 and 33.3,
        // expected as 67 × 33. The unframed row gives an invalid size, which is not checked.
        QTest::addColumn<quint16>("mode");
        QTest::addColumn<int>("unitsPerInch");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("anisotropic, framed") << quint16(8) << 500 << QSize(192, 96);
        QTest::newRow("anisotropic, framed in twips") << quint16(8) << 1440 << QSize(67, 33);
        QTest::newRow("anisotropic, without a frame") << quint16(8) << 0 << QSize();
        QTest::newRow("text mode set, framed") << quint16(1) << 500 << QSize(192, 96);
    }
    void metafilesWithAMapMode() {
        QFETCH(quint16, mode);
        QFETCH(int, unitsPerInch);
        QFETCH(QSize, taille);
        // A window of 1000 x 500 units from (100, 50): a quarter of it in
        // each colour, and a black square in its middle.
        const QByteArray octets = Metafichier()
                                      .ModeDeMappage(mode)
                                      .Rectangle({100, 50, 500, 250}, kRouge)
                                      .Rectangle({600, 50, 500, 250}, kBleu)
                                      .Rectangle({100, 300, 500, 250}, kVert)
                                      .Rectangle({600, 300, 500, 250}, kJaune)
                                      .Rectangle({550, 275, 100, 50}, kNoir)
                                      .Octets({100, 50, 1000, 500}, unitsPerInch);
        Ouverte o;
        const QString path = o.fx.Dir() + "/inkscape.wmf";
        Fixture::WriteFile(path, octets);
        o.Ouvrir(path);
        QCOMPARE(Messages(), QStringList{});
        const QImage img = A().PhotoScan1.Picture();
        if (taille.isValid()) QCOMPARE(img.size(), taille);
        // Also the unframed row must give a picture large enough for the corner samples below.
        QVERIFY(img.width() > 20 && img.height() > 10);
        // Each colour is sampled three pixels in from its corner, and black at the very centre, so
        // the whole window must be mapped onto the whole picture whatever its size.
        const int d = img.width() - 3, b = img.height() - 3;
        const Points points{{{2, 2}, kRouge},
                            {{d, 2}, kBleu},
                            {{2, b}, kVert},
                            {{d, b}, kJaune},
                            {{img.width() / 2, img.height() / 2}, kNoir}};
        QCOMPARE(Ecarts(img, points), QString());
        QCOMPARE(Montree(), img);
    }

    // Text is drawn where the metafile puts it (its descenders below the
    // height asked), in the fonts the set-up installs.
    void metafileWithText() {
        Ouverte o;
        const QString path = o.fx.Dir() + "/texte.wmf";
        Fixture::WriteFile(
            path, Metafichier().Texte({10, 30}, 40, "Mojito").Octets({0, 0, 200, 100}, 96));
        o.Ouvrir(path);
        QVERIFY(Messages().isEmpty());
        const QImage img = A().PhotoScan1.Picture();
        QCOMPARE(img.size(), QSize(200, 100));
        // Dark pixels are counted inside and outside the area the text may occupy: from x 10 and y
        // 30, down to row 84, 15 rows past the asked height of 40, room for the descender of the
        // j.
        int dedans = 0, dehors = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (qGray(img.pixel(x, y)) >= 128) continue;
                (x >= 10 && y >= 30 && y < 85 ? dedans : dehors)++;
            }
        // More than 300 dark pixels rules out text missing or drawn far too small.
        QVERIFY2(dedans > 300, qPrintable(QString::number(dedans)));
        QCOMPARE(dehors, 0);
    }

    // Shapes are filled with their brushes, outlined or not: the middle of
    // each shows its brush's colour, in the picture and in the window, and
    // the corners of the ellipse's box stay white.
    void metafileShapesFilled_data() {
        QTest::addColumn<bool>("plume");
        QTest::newRow("without a pen") << false;
        QTest::newRow("outlined in black") << true;
    }
    void metafileShapesFilled() {
        QFETCH(bool, plume);
        // The black pen is set before the shapes only in the outlined row; in both rows the
        // middles must show the brush colours.
        Metafichier m;
        if (plume) m.Plume(kNoir);
        m.Rectangle({10, 10, 80, 80}, kBleu).Ellipse({110, 10, 80, 80}, kRouge);
        Ouverte o;
        o.OuvrirOctets("formes.wmf", m.Octets({0, 0, 200, 100}, 96));
        QCOMPARE(Messages(), QStringList{});
        const QImage img = A().PhotoScan1.Picture();
        QCOMPARE(img.size(), QSize(200, 100));
        const Points milieux{{{50, 50}, kBleu}, {{150, 50}, kRouge}};
        QCOMPARE(Ecarts(img, milieux), QString());
        // (15, 85) lies inside the rectangle near its corner; (115, 50), (185, 50), (150, 15) and
        // (150, 85) lie inside the ellipse near its edges; (113, 13) and (187, 87) are corners of
        // its box outside the curve; (100, 50) lies between the shapes.
        QCOMPARE(Ecarts(img, {{{15, 85}, kBleu},
                              {{150, 15}, kRouge},
                              {{115, 50}, kRouge},
                              {{185, 50}, kRouge},
                              {{150, 85}, kRouge},
                              {{113, 13}, kBlanc},
                              {{187, 87}, kBlanc},
                              {{100, 50}, kBlanc}}),
                 QString());
        QCOMPARE(Montree(), img);
        // The middles are also checked on the window as drawn, not only on the stored picture.
        QCOMPARE(Ecarts(Vue(img.size()), milieux), QString());
    }

    // Text aligned on its baseline stays on it whether the drawing state was
    // saved before it or not (drawing programs save it around each step),
    // in the colour set before: the same top and bottom, the capitals above
    // the baseline and the descenders below it, inside the picture.
    void metafileTextOnItsBaseline() {
        Ouverte o;
        QList<QRect> encre;
        // The same text is drawn twice, once without and once inside SaveDC/RestoreDC, and the two
        // ink boxes are compared at the end.
        for (bool sauver : {false, true}) {
            Metafichier m;
            m.AlignementTexte(24).CouleurTexte(kBleu);  // TA_BASELINE
            if (sauver) m.SaveDC();
            m.Texte({10, 60}, 40, "Mojito");
            if (sauver) m.RestoreDC();
            o.OuvrirOctets(sauver ? "sauve.wmf" : "ligne.wmf", m.Octets({0, 0, 200, 100}, 96));
            QCOMPARE(Messages(), QStringList{});
            const QImage img = A().PhotoScan1.Picture();
            QCOMPARE(img.size(), QSize(200, 100));
            QCOMPARE(Montree(), img);
            const QRect r = Encre(img);
            const QString vu = QString("%1 to %2").arg(r.top()).arg(r.bottom());
            // With a baseline at 60 and a height of 40, the top of the capitals must fall between
            // rows 20 and 40, and the bottom of the descenders between 61 and 80.
            QVERIFY2(r.top() >= 60 - 40 && r.top() <= 60 - 20, qPrintable(vu));
            QVERIFY2(r.bottom() > 60 && r.bottom() <= 60 + 20, qPrintable(vu));
            int bleus = 0, noirs = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb c = img.pixel(x, y);
                    bleus += c == kBleu;
                    // Counts dark pixels that are not blue: text drawn in black instead of the
                    // colour set before would show here.
                    noirs += qBlue(c) < 128 && qGray(c) < 128;
                }
            QVERIFY2(bleus > 300, qPrintable(QString::number(bleus)));
            QCOMPARE(noirs, 0);
            encre << r;
        }
        // Saving the drawing state around the text must not move it.
        QCOMPARE(encre[1].top(), encre[0].top());
        QCOMPARE(encre[1].bottom(), encre[0].bottom());
    }

    // A font asked by the height of its cell has smaller characters than one
    // asked by the height of its characters, by its internal leading: Arial's
    // cell is about 1.12 times the characters' height.
    void metafileFontHeights() {
        Ouverte o;
        QList<int> largeurs;
        // The same text is drawn with its height taken as the characters' height and then as the
        // cell height, and the widths of their ink are compared.
        for (bool cellule : {false, true}) {
            o.OuvrirOctets(
                cellule ? "cellule.wmf" : "caracteres.wmf",
                Metafichier().Texte({10, 20}, 40, "Mojito", cellule).Octets({0, 0, 200, 100}, 96));
            QCOMPARE(Messages(), QStringList{});
            largeurs << Encre(A().PhotoScan1.Picture()).width();
        }
        const double rapport = double(largeurs[1]) / largeurs[0];
        // 1 / 1.12 is about 0.89, inside the accepted range of 0.8 to 0.95.
        QVERIFY2(rapport > 0.8 && rapport < 0.95,
                 qPrintable(QString("%1 / %2").arg(largeurs[1]).arg(largeurs[0])));
    }

    // Text in a window of ten times the units, as drawing programs write it,
    // is the same text on the same baseline: its ink covers the same box.
    void metafileTextInAWindow() {
        Ouverte o;
        const QByteArray simple = Metafichier()
                                      .AlignementTexte(24)
                                      .Texte({10, 60}, 40, "Mojito")
                                      .Octets({0, 0, 200, 100}, 96);
        // A window of 2000 × 1000 in a frame at 960 to the inch still gives 200 × 100 pixels, and
        // text at (100, 600) with height 400 maps to (10, 60) with height 40, the same as simple.
        // The white rectangle covers the whole window.
        const QByteArray fenetre = Metafichier()
                                       .ModeDeMappage(8)
                                       .Rectangle({0, 0, 2000, 1000}, kBlanc)
                                       .AlignementTexte(24)
                                       .Texte({100, 600}, 400, "Mojito")
                                       .Octets({0, 0, 2000, 1000}, 960);
        QList<QRect> encre;
        for (const QByteArray& octets : {simple, fenetre}) {
            o.OuvrirOctets("texte.wmf", octets);
            QCOMPARE(Messages(), QStringList{});
            QCOMPARE(A().PhotoScan1.Picture().size(), QSize(200, 100));
            encre << Encre(A().PhotoScan1.Picture());
        }
        const QRect &a = encre[0], &b = encre[1];
        // Each edge of the two ink boxes may differ by at most one pixel; the message prints both
        // boxes.
        QVERIFY2(std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
                     std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1,
                 qPrintable(QString("%1,%2 %3x%4 against %5,%6 %7x%8")
                                .arg(b.x())
                                .arg(b.y())
                                .arg(b.width())
                                .arg(b.height())
                                .arg(a.x())
                                .arg(a.y())
                                .arg(a.width())
                                .arg(a.height())));
    }

    // An opened metafile turns, mirrors and saves as a bitmap like any picture.
    void metafileTurnsMirrorsAndSaves() {
        Ouverte o;
        const QString path = o.fx.Dir() + "/dessin.wmf";
        Fixture::WriteFile(path, Dessin());
        o.Ouvrir(path);
        const QImage img = A().PhotoScan1.Picture();
        QCOMPARE(img.size(), QSize(200, 100));
        o.Clic(Acquisition::kGauche);
        const QImage g = A().PhotoScan1.Picture();
        QCOMPARE(g.size(), QSize(100, 200));
        // A left quarter turn takes (x, y) of the 200 × 100 picture to (y, 199 − x) of the 100 ×
        // 200 one: red (50, 50) goes to (50, 149).
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 200; x += 7) QCOMPARE(g.pixel(y, 199 - x), img.pixel(x, y));
        // Red is now at the bottom, blue at the top left.
        QCOMPARE(g.pixel(50, 150), kRouge);
        // (10, 10) comes from (189, 10), inside the triangle.
        QCOMPARE(g.pixel(10, 10), kBleu);
        o.Clic(Acquisition::kHorizontal);
        const QImage m = A().PhotoScan1.Picture();
        QCOMPARE(m, g.mirrored(true, false));
        // Mirrored left to right in a width of 100, (10, 10) goes to (89, 10).
        QCOMPARE(m.pixel(89, 10), kBleu);
        const QString cible = o.fx.Dir() + "/dessin.bmp";
        Seam::Answer({cible});
        // The answer queued just before is the save dialog's, so the file goes to dessin.bmp.
        o.Clic(Acquisition::kSauvegarder);
        QVERIFY(Messages().isEmpty());
        const QByteArray bytes = Fixture::ReadFile(cible);
        QVERIFY(bytes.startsWith("BM"));
        QImage relue;
        QVERIFY(relue.loadFromData(bytes, "BMP"));
        QCOMPARE(relue.convertToFormat(QImage::Format_RGB32), m);
        // After a save the window is empty again, as in save.
        QCOMPARE(Actifs(), kVide);
    }

    // A metafile that cannot be drawn, or would be too large, is refused
    // like any other file, and the picture shown stays.
    void metafilesRefused_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("raison");
        const QString illisible = "ce n'est pas une image que le programme sait lire";
        // The refused rows are Dessin() cut at various lengths, or altered, so that each stops at
        // a different place in the reading.
        const QByteArray d = Dessin();
        QTest::newRow("header alone") << d.left(22 + 18) << illisible;
        // Files that end inside the headers the reader looks at.
        QTest::newRow("empty") << QByteArray() << illisible;
        QTest::newRow("placeable key alone") << d.left(4) << illisible;
        QTest::newRow("placeable header cut") << d.left(22 + 6) << illisible;
        const QByteArray simple =
            Metafichier().Rectangle({0, 0, 10, 10}, kRouge).Octets({0, 0, 10, 10}, 0);
        QTest::newRow("plain header cut") << simple.left(6) << illisible;
        QTest::newRow("cut in a record") << d.left(22 + 18 + 10) << illisible;
        QByteArray demesure = d;
        // The first record claims far more than the file holds.
        demesure[22 + 18 + 2] = char(0x7F);
        QTest::newRow("record beyond the file") << demesure << illisible;
        // 30000 units at 10 to the inch are 3000 inches, 288 000 pixels a side, far past 50
        // million points.
        QTest::newRow("frame too large")
            << Metafichier().Rectangle({0, 0, 10, 10}, kRouge).Octets({0, 0, 30000, 30000}, 10)
            << "l'image dépasse 50 millions de points";
    }
    void metafilesRefused() {
        QFETCH(QByteArray, octets);
        QFETCH(QString, raison);
        Ouverte o;
        const QImage img = Motif(40, 30);
        const QString photo = o.Fichier("motif.bmp", img);
        // A good picture is opened first, so every row also checks that a refused file leaves it,
        // its tag and the buttons as they were.
        o.Ouvrir(photo);
        const QString path = o.fx.Dir() + "/dessin.wmf";
        Fixture::WriteFile(path, octets);
        o.Ouvrir(path);
        // arg(path, raison) fills %1 with the path and %2 with the reason; this must be the only
        // message.
        QCOMPARE(Messages(),
                 QStringList{
                     QString("Le fichier « %1 » ne peut pas être ouvert : %2.").arg(path, raison)});
        QCOMPARE(Montree(), img);
        QCOMPARE(A().PhotoScan.Tag, photo);
        QCOMPARE(Actifs(), kImage);
    }

    void quarterTurns() {
        Ouverte o;
        const QImage img = Motif(300, 200);
        o.Ouvrir(o.Fichier("motif.bmp", img));
        // Turns leave the turned picture in temp.bmp in the fixture directory, as the reading back
        // below checks.
        const QString brouillon = o.fx.Dir() + "/temp.bmp";
        o.Clic(Acquisition::kGauche);
        const QImage g = A().PhotoScan1.Picture();
        QCOMPARE(g.size(), QSize(200, 300));
        QCOMPARE(Montree(), g);
        for (int y = 0; y < 200; y += 7)
            for (int x = 0; x < 300; x += 11) QCOMPARE(g.pixel(y, 299 - x), img.pixel(x, y));
        // What was just below the centre (150, 100) is now just right of
        // the centre (100, 149.5).
        QCOMPARE(g.pixel(101, 149), img.pixel(150, 101));
        QVERIFY(QFile::exists(brouillon));
        QCOMPARE(QImage(brouillon).convertToFormat(QImage::Format_RGB32), g);
        QCOMPARE(Actifs(), kImage);
        QVERIFY(!A().PbCadre.Visible());
        QVERIFY(!A().Pb.Visible());
        // The progress bar is hidden again with its width back to 0.
        QCOMPARE(A().Pb.Width(), 0.0);
        QVERIFY(!platform::HourglassShown());

        // A right turn after a left one gives back the picture exactly.
        o.Clic(Acquisition::kDroite);
        QCOMPARE(A().PhotoScan1.Picture(), img);
        QCOMPARE(Montree(), img);
        QVERIFY(QFile::exists(brouillon));
        // The other way round gives the first picture back as well.
        o.Clic(Acquisition::kDroite);
        // A right turn takes (x, y) of the 300 × 200 picture to (199 − y, x) of the 200 × 300 one.
        for (int y = 0; y < 200; y += 7)
            for (int x = 0; x < 300; x += 11)
                QCOMPARE(A().PhotoScan1.Picture().pixel(199 - y, x), img.pixel(x, y));
        o.Clic(Acquisition::kGauche);
        QCOMPARE(A().PhotoScan1.Picture(), img);
    }

    // Sizes beyond 16-bit coordinates, and pictures of one row or column.
    void turnsOfAnySize_data() {
        QTest::addColumn<QSize>("size");
        // 70000 is past what 16-bit coordinates hold; the other rows are pictures of one pixel,
        // one column, and the smallest square.
        QTest::newRow("70000 x 3") << QSize(70000, 3);
        QTest::newRow("1 x 1") << QSize(1, 1);
        QTest::newRow("1 x 5") << QSize(1, 5);
        QTest::newRow("2 x 2") << QSize(2, 2);
    }
    void turnsOfAnySize() {
        QFETCH(QSize, size);
        Ouverte o;
        const QImage img = Motif(size.width(), size.height());
        o.Ouvrir(o.Fichier("motif.bmp", img));
        o.Clic(Acquisition::kGauche);
        // A left turn swaps width and height, and a right turn undoes it exactly.
        QCOMPARE(A().PhotoScan1.Picture().size(), size.transposed());
        o.Clic(Acquisition::kDroite);
        QCOMPARE(A().PhotoScan1.Picture(), img);
    }

    void mirrors_data() {
        QTest::addColumn<int>("bouton");
        QTest::addColumn<bool>("gaucheDroite");
        QTest::newRow("left to right") << int(Acquisition::kHorizontal) << true;
        QTest::newRow("top to bottom") << int(Acquisition::kVertical) << false;
    }
    void mirrors() {
        QFETCH(int, bouton);
        QFETCH(bool, gaucheDroite);
        Ouverte o;
        const QImage img = Motif(300, 200);
        o.Ouvrir(o.Fichier("motif.bmp", img));
        const QString brouillon = o.fx.Dir() + "/temp.bmp";
        // A stale scratch file is written first: a mirror removes it, where a turn leaves its own.
        Fixture::WriteFile(brouillon, "BM");
        o.Clic(bouton);
        const QImage m = A().PhotoScan1.Picture();
        QCOMPARE(m.size(), img.size());
        QCOMPARE(Montree(), m);
        for (int y = 0; y < 200; y += 7)
            for (int x = 0; x < 300; x += 11)
                QCOMPARE(gaucheDroite ? m.pixel(299 - x, y) : m.pixel(x, 199 - y), img.pixel(x, y));
        QVERIFY(!QFile::exists(brouillon));
        QCOMPARE(Actifs(), kImage);
        QVERIFY(!platform::HourglassShown());
        // The same mirror twice gives back the first picture.
        o.Clic(bouton);
        QCOMPARE(A().PhotoScan1.Picture(), img);
    }

    // A turn whose scratch file cannot be written loses nothing.
    void turnWithoutItsScratchFile() {
        Ouverte o;
        const QImage img = Motif(30, 20);
        o.Ouvrir(o.Fichier("motif.bmp", img));
        // A directory named temp.bmp keeps the scratch file from being written.
        QVERIFY(QDir(o.fx.Dir()).mkdir("temp.bmp"));
        o.Clic(Acquisition::kGauche);
        QCOMPARE(A().PhotoScan1.Picture().size(), QSize(20, 30));
        // In the 20 × 30 result, (0, 5) goes to (5, 29), the turn's (y, 29 − x); no message is
        // shown.
        QCOMPARE(A().PhotoScan1.Picture().pixel(5, 29), img.pixel(0, 5));
        QVERIFY(Messages().isEmpty());
    }

    // While a turn yields to the event loop, nothing of the window can be
    // clicked; afterwards each button has its state back.
    void buttonsRestWhileATurnRuns() {
        Ouverte o;
        o.Ouvrir(o.Fichier("motif.bmp", Motif(50, 40)));
        QList<bool> pendant;
        bool barre = false, occupee = false;
        // A zero timer runs only when the turn yields to the event loop, so it sees the window
        // mid-turn.
        QTimer::singleShot(0, [&] {
            for (auto& b : A().Btn_ScanS) pendant << b->isEnabled();
            pendant << A().Mini.isEnabled() << A().Quit.isEnabled();
            barre = A().PbCadre.Visible() && A().Pb.Visible();
            occupee = A().Occupee();
            // A second turn asked meanwhile does not start.
            Scan::PivoterGauche();
            // A close asked during the turn: the window is still loaded afterwards.
            A().reject();
        });
        o.Clic(Acquisition::kGauche);
        // Nine states: the seven buttons, then Mini and Quit.
        QCOMPARE(pendant, QList<bool>(9, false));
        QVERIFY(barre);
        QVERIFY(occupee);
        QVERIFY(Acquisition::Loaded());
        QCOMPARE(A().PhotoScan1.Picture().size(), QSize(40, 50));
        QCOMPARE(Actifs(), kImage);
        QVERIFY(A().Mini.isEnabled());
        QVERIFY(A().Quit.isEnabled());
        QVERIFY(!A().Occupee());
    }

    void fitting_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("large");
        // Large means the width is at least the height, so the square fits by its width.
        QTest::newRow("wide") << QSize(400, 100) << true;
        QTest::newRow("tall") << QSize(100, 400) << false;
        QTest::newRow("square") << QSize(120, 120) << true;
        QTest::newRow("odd") << QSize(333, 77) << true;
        QTest::newRow("odd tall") << QSize(77, 333) << false;
    }
    void fitting() {
        QFETCH(QSize, size);
        QFETCH(bool, large);
        Ouverte o;
        o.Ouvrir(o.Fichier("motif.bmp", Motif(size.width(), size.height())));
        const Acquisition& a = A();
        const double W = a.Cadre.Width(), H = a.Cadre.Height();
        const double w = size.width(), h = size.height();
        if (large) {
            // A wide picture takes the frame's width less 50 twips and its height from its ratio:
            // 400 × 100 in 6195 gives 6145 × 1536.25.
            QCOMPARE(a.PhotoScan.Width(), W - 50);
            QVERIFY(qAbs(a.PhotoScan.Height() - (W - 50) * h / w) < 0.01);
        } else {
            QCOMPARE(a.PhotoScan.Height(), H - 50);
            QVERIFY(qAbs(a.PhotoScan.Width() - (H - 50) * w / h) < 0.01);
        }
        QVERIFY(Entier(a.PhotoScan.Left()));
        QVERIFY(Entier(a.PhotoScan.Top()));
        // Centred by whole-twip division: with a width of 6145 the left is 2805 + IntDiv(50, 2) =
        // 2830.
        QCOMPARE(a.PhotoScan.Left(),
                 a.Cadre.Left() + double(platform::IntDiv(W - a.PhotoScan.Width(), 2)));
        QCOMPARE(a.PhotoScan.Top(),
                 a.Cadre.Top() + double(platform::IntDiv(H - a.PhotoScan.Height(), 2)));
    }

    // Fitting with no picture divides by nothing.
    void fittingWithoutPicture() {
        Ouverte o;
        // An empty picture sized 0 × 0 gives zero to divide by in both fitting routines.
        A().PhotoScan1.SetPicture(QImage());
        A().PhotoScan1.Move(0, 0, 0, 0);
        const double l = A().PhotoScan.Left(), w = A().PhotoScan.Width();
        Scan::AjusterScan();
        Scan::AjusterCadre(0, 10);
        // With nothing to fit, the shown picture's place stays as it was and its height stays
        // finite.
        QCOMPARE(A().PhotoScan.Left(), l);
        QCOMPARE(A().PhotoScan.Width(), w);
        QVERIFY(std::isfinite(A().PhotoScan.Height()));
    }

    void save_data() {
        // The name opened, the name the save dialog proposes, its filter, and the name answered.
        QTest::addColumn<QString>("ouvert");
        QTest::addColumn<QString>("propose");
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("choisi");
        const QString bmp = "Format Bitmap (*.bmp)|*.bmp";
        const QString tous = "Tous les fichiers images (*.bmp;*.wmf;*.ico)|*.bmp;*.wmf;*.ico";
        // A lower-case .jpg name is proposed as .bmp with the bitmap filter only; PHOTO.JPG is
        // proposed unchanged with the three-kind filter, and a .bmp name as it is.
        QTest::newRow("jpg") << "photo.jpg"
                             << "photo.bmp" << bmp << "photo.bmp";
        QTest::newRow("JPG") << "PHOTO.JPG"
                             << "PHOTO.JPG" << tous << "copie.bmp";
        QTest::newRow("bmp") << "photo.bmp"
                             << "photo.bmp" << tous << "autre.bmp";
        QTest::newRow("wmf name") << "photo.bmp"
                                  << "photo.bmp" << tous << "dessin.wmf";
        QTest::newRow("ico name") << "photo.bmp"
                                  << "photo.bmp" << tous << "icone.ico";
    }
    void save() {
        QFETCH(QString, ouvert);
        QFETCH(QString, propose);
        QFETCH(QString, filtre);
        QFETCH(QString, choisi);
        Ouverte o;
        const QImage img = Motif(64, 48);
        // Names ending in jpg hold PNG data, which keeps the turned pixels exact for the
        // comparison.
        const QString path =
            o.Fichier(ouvert, img, ouvert.endsWith("jpg", Qt::CaseInsensitive) ? "PNG" : "BMP");
        o.Ouvrir(path);
        o.Clic(Acquisition::kGauche);
        const QImage tournee = A().PhotoScan1.Picture();
        const QString cible = o.fx.Dir() + "/" + choisi;
        Seam::Answer({cible});
        o.Clic(Acquisition::kSauvegarder);
        const Seam::Call c = Calls().last();
        QVERIFY(c.save);
        QCOMPARE(c.fileName, o.fx.Dir() + "/" + propose);
        QCOMPARE(c.filter, filtre);
        QCOMPARE(c.title, QString("Ouvrir un fichier image"));
        // The save dialog starts at the full path of the file opened.
        QCOMPARE(c.initDir, path);
        // Always a bitmap, whatever the name.
        const QByteArray bytes = Fixture::ReadFile(cible);
        QVERIFY(bytes.startsWith("BM"));
        QImage relue;
        QVERIFY(relue.loadFromData(bytes, "BMP"));
        QCOMPARE(relue.convertToFormat(QImage::Format_RGB32), tournee);
        QVERIFY(Montree().isNull());
        QCOMPARE(Actifs(), kVide);
        QVERIFY(Messages().isEmpty());
        // No scratch or backup file is left in the directory.
        QVERIFY(QDir(o.fx.Dir()).entryList({"*.tmp", "*~"}, QDir::Files).isEmpty());
        // A bitmap under another name opens again as what it is.
        o.Ouvrir(cible);
        QCOMPARE(A().PhotoScan1.Picture(), tournee);
    }

    void saveCancelled() {
        Ouverte o;
        const QImage img = Motif(64, 48);
        o.Ouvrir(o.Fichier("photo.bmp", img));
        Seam::Answer({});
        o.Clic(Acquisition::kSauvegarder);
        QCOMPARE(Montree(), img);
        QCOMPARE(Actifs(), kImage);
        // A cancelled save writes no file: the only bitmap is the one opened.
        QCOMPARE(QDir(o.fx.Dir()).entryList({"*.bmp"}, QDir::Files), QStringList{"photo.bmp"});
    }

    void saveThatFails_data() {
        QTest::addColumn<QString>("cible");
        QTest::newRow("missing folder") << "absent/photo.bmp";
        // Two paths that cannot be written: a folder that is not there, and a directory in the
        // file's place.
        QTest::newRow("a folder by that name") << "dossier";
    }
    void saveThatFails() {
        QFETCH(QString, cible);
        Ouverte o;
        QVERIFY(QDir(o.fx.Dir()).mkdir("dossier"));
        const QImage img = Motif(64, 48);
        o.Ouvrir(o.Fichier("photo.bmp", img));
        const QString path = o.fx.Dir() + "/" + cible;
        Seam::Answer({path});
        o.Clic(Acquisition::kSauvegarder);
        QCOMPARE(Messages().size(), 1);
        QVERIFY(Messages().first().startsWith(
            QString("L'image n'a pas pu être enregistrée dans « %1 ».").arg(path)));
        // The message is shown with the exclamation style.
        QCOMPARE(platform::MessageSeam::Calls().first().style, int(platform::vbExclamation));
        // The picture stays, and so do the buttons.
        QCOMPARE(Montree(), img);
        QCOMPARE(Actifs(), kImage);
        QVERIFY(!platform::HourglassShown());
    }

    void saveAsksBeforeReplacing_data() {
        QTest::addColumn<int>("reponse");
        QTest::newRow("yes") << int(platform::vbYes);
        QTest::newRow("no") << int(platform::vbNo);
    }
    void saveAsksBeforeReplacing() {
        QFETCH(int, reponse);
        Ouverte o;
        const QImage img = Motif(64, 48);
        o.Ouvrir(o.Fichier("photo.bmp", img));
        const QString existant = o.fx.Dir() + "/existant.bmp";
        Fixture::WriteFile(existant, "ancien");
        // The reply to the replace question. On Yes the second dialog answer stays unused: two
        // dialogs in all, the open and the save. On No the save dialog comes once more and is
        // cancelled: three.
        platform::MessageSeam::Answer({reponse});
        // On No, the dialog comes again; here it is then cancelled.
        Seam::Answer({existant, QString()});
        o.Clic(Acquisition::kSauvegarder);
        QCOMPARE(Messages(),
                 QStringList{QString("Le fichier « %1 » existe déjà.\rVoulez-vous le remplacer ?")
                                 .arg(existant)});
        const bool oui = reponse == platform::vbYes;
        QCOMPARE(Calls().size(), oui ? 2 : 3);
        // Only Yes replaces the old content with a bitmap and empties the window.
        QCOMPARE(Fixture::ReadFile(existant).startsWith("BM"), oui);
        QCOMPARE(Montree().isNull(), oui);
        QCOMPARE(Actifs(), oui ? kVide : kImage);
    }

    void saveStartsInThePicturesFolder() {
        Ouverte o;
        auto faux = std::make_shared<FauxScanner>();
        faux->resultat = {true, Motif(30, 20)};
        platform::ScannerSeam::UseBackend(faux);
        platform::ScannerSeam::Answer({"faux:0"});
        // A scanned picture has no file it came from, so the save dialog starts in the image
        // folder, as a first open does.
        o.Clic(Acquisition::kScanner);
        Seam::Answer({});
        o.Clic(Acquisition::kSauvegarder);
        QCOMPARE(Calls().last().initDir, o.fx.Dir() + "/image");
    }

    // A save dialog starts in the folder of the last file opened, also after
    // a save into another folder; the open dialog too. The proposed name (the
    // file saved last) shows without its folder, in the start folder.
    void saveStartsInTheFolderOfTheLastFileOpened() {
        Ouverte o;
        const QString dir = o.fx.Dir();
        QVERIFY(QDir(dir).mkpath("a") && QDir(dir).mkpath("b"));
        const QString photo = o.Fichier("a/photo.jpg", Motif(64, 48), "PNG");
        o.Ouvrir(photo);
        Seam::Answer({dir + "/b/copie.bmp"});
        o.Clic(Acquisition::kSauvegarder);
        Seam::Call c = Calls().last();
        QCOMPARE(c.initDir, photo);
        QCOMPARE(c.startDir, dir + "/a");
        // The proposal is the opened name with its extension made .bmp, in its own folder; the
        // dialog shows it without the folder.
        QCOMPARE(c.fileName, dir + "/a/photo.bmp");
        QCOMPARE(c.shownName, QString("photo.bmp"));
        QVERIFY(Fixture::ReadFile(dir + "/b/copie.bmp").startsWith("BM"));

        // After the save into b, a scan: the proposal becomes the file saved last, while the start
        // stays by the file opened in a.
        o.Scanner(Motif(30, 20));
        Seam::Answer({});
        o.Clic(Acquisition::kSauvegarder);
        c = Calls().last();
        QCOMPARE(c.initDir, photo);
        QCOMPARE(c.startDir, dir + "/a");
        QCOMPARE(c.fileName, dir + "/b/copie.bmp");
        QCOMPARE(c.shownName, QString("copie.bmp"));
        // A cancelled save leaves it so.
        Seam::Answer({});
        o.Clic(Acquisition::kSauvegarder);
        QCOMPARE(Calls().last().startDir, dir + "/a");

        Seam::Answer({});
        o.Clic(Acquisition::kOuvrir);
        QCOMPARE(Calls().last().initDir, photo);
        QCOMPARE(Calls().last().startDir, dir + "/a");

        // Another file opened: the save starts by it.
        const QString autre = o.Fichier("autre.bmp", Motif(10, 10));
        // Opening autre.bmp from the fixture directory moves both the save's start path and its
        // start folder there.
        o.Ouvrir(autre);
        Seam::Answer({});
        o.Clic(Acquisition::kSauvegarder);
        QCOMPARE(Calls().last().initDir, autre);
        QCOMPARE(Calls().last().startDir, dir);
        QVERIFY(Messages().isEmpty());
    }

    // The real save dialog opens in the folder of the last file opened, with
    // the proposed name there, whatever folder that name was saved in, or
    // failed to be saved in.
    void realSaveDialogStartsInTheFolderOfTheLastFileOpened_data() {
        QTest::addColumn<QString>("cible");
        QTest::newRow("after a save elsewhere") << "b/copie.bmp";
        QTest::newRow("after a failed save") << "absent/copie.bmp";
    }
    void realSaveDialogStartsInTheFolderOfTheLastFileOpened() {
        QFETCH(QString, cible);
        Ouverte o;
        const QString dir = o.fx.Dir();
        QVERIFY(QDir(dir).mkpath("a") && QDir(dir).mkpath("b"));
        o.Ouvrir(o.Fichier("a/photo.bmp", Motif(64, 48)));
        Seam::Answer({dir + "/" + cible});
        o.Clic(Acquisition::kSauvegarder);
        o.Scanner(Motif(30, 20));
        // With the seam off, the real file dialog opens.
        Seam::Disable();
        QString ouvert, propose;
        // The zero timer runs inside the dialog's own loop, reads its folder and selection, and
        // rejects it; if no file dialog is the active modal widget, both strings stay empty and
        // the checks fail.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            ouvert = d->directory().absolutePath();
            propose = d->selectedFiles().value(0);
            d->reject();
        });
        o.Clic(Acquisition::kSauvegarder);
        QCOMPARE(ouvert, dir + "/a");
        QCOMPARE(propose, dir + "/a/copie.bmp");
        // The rejected dialog leaves the picture and all the buttons on.
        QCOMPARE(Actifs(), kImage);
    }

    void closingAndReopening() {
        Ouverte o;
        o.Ouvrir(o.Fichier("photo.bmp", Motif(64, 48)));
        A().Quit.ClickIt();
        QVERIFY(!Acquisition::Loaded());
        // The deletion is carried out before reopening, so tool button 3 loads a new window, empty
        // as on first load.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Frmmain::Instance().Outils[3]->ClickIt();
        QVERIFY(Acquisition::Loaded());
        QVERIFY(Montree().isNull());
        QVERIFY(A().PhotoScan.Tag.isEmpty());
        QCOMPARE(Actifs(), kVide);
        // Escape keeps the picture; the window manager's close closes it
        // as the button does.
        o.Ouvrir(o.Fichier("photo.bmp", Motif(64, 48)));
        QTest::keyClick(&A(), Qt::Key_Escape);
        QVERIFY(Acquisition::Loaded());
        QVERIFY(!Montree().isNull());
        // reject is the path the window manager's close takes.
        A().reject();
        QVERIFY(!Acquisition::Loaded());
    }

    // While the scanner is busy, nothing of the window can be clicked.
    void buttonsRestWhileScanning() {
        Ouverte o;
        auto faux = std::make_shared<FauxScanner>();
        faux->resultat = {true, Motif(30, 20)};
        platform::ScannerSeam::UseBackend(faux);
        platform::ScannerSeam::Answer({"faux:0"});
        QList<bool> pendant;
        // A zero timer runs while the scan keeps the event loop turning, and records the nine
        // states then.
        QTimer::singleShot(0, [&] {
            for (auto& b : A().Btn_ScanS) pendant << b->isEnabled();
            pendant << A().Mini.isEnabled() << A().Quit.isEnabled();
        });
        o.Clic(Acquisition::kScanner);
        QCOMPARE(pendant, QList<bool>(9, false));
        QCOMPARE(Actifs(), kImage);
        QVERIFY(A().Quit.isEnabled());
    }

    // Minimising keeps the picture; restoring shows the same window again.
    void minimiseAndRestore() {
        Ouverte o;
        const QImage img = Motif(64, 48);
        o.Ouvrir(o.Fichier("photo.bmp", img));
        A().Mini.ClickIt();
        // The window's code stays 3 while minimised.
        QCOMPARE(int(General::FenetreReduite), 3);
        Pop::Instance().Restaurer();
        QCOMPARE(Montree(), img);
        // Restoring shows the same window a second time.
        QCOMPARE(platform::ModalSeam::Shown(), (QStringList{"Acquisition", "Acquisition"}));
    }

    void scannerRefused_data() {
        QTest::addColumn<int>("cas");
        QTest::newRow("chooser cancelled") << 0;
        QTest::newRow("no scanner") << 1;
        QTest::newRow("library missing") << 2;
        QTest::newRow("SANE not found") << 3;
    }
    void scannerRefused() {
        QFETCH(int, cas);
        Ouverte o;
        auto faux = std::make_shared<FauxScanner>();
        // Case 1 gives an empty source list, case 2 no list at all, case 3 a library path that
        // does not exist; case 0 keeps the fake's source and cancels the chooser.
        if (cas == 1) faux->sources = QList<platform::ScanSource>{};
        if (cas == 2) faux->sources = std::nullopt;
        faux->resultat = {true, Motif(30, 20)};
        if (cas == 3)
            platform::ScannerSeam::UseLibrary(o.fx.Dir() + "/absent/libsane.so.1");
        else
            platform::ScannerSeam::UseBackend(faux);
        // An empty answer cancels the chooser if it is shown; every case ends in the same critical
        // message titled with the program's name.
        platform::ScannerSeam::Answer({QString()});
        QGuiApplication::clipboard()->setText("gardé");
        o.Clic(Acquisition::kScanner);
        QCOMPARE(Messages(), QStringList{kErreurScanner});
        QCOMPARE(platform::MessageSeam::Calls().first().style, int(platform::vbCritical));
        QCOMPARE(platform::MessageSeam::Calls().first().title, QString("Brivanta"));
        QCOMPARE(Actifs(), kVide);
        QVERIFY(Montree().isNull());
        // The clipboard is not touched before a scanner is chosen.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("gardé"));
    }

    // Without SANE the window does everything but scan.
    void withoutTheScannerLibrary() {
        Ouverte o;
        // A library name that cannot be loaded, for a window that has a picture open.
        platform::ScannerSeam::UseLibrary("libsane-absente.so.1");
        platform::ScannerSeam::Answer({"test:0"});
        const QImage img = Motif(30, 20);
        o.Ouvrir(o.Fichier("photo.bmp", img));
        o.Clic(Acquisition::kScanner);
        QCOMPARE(Messages(), QStringList{kErreurScanner});
        // No source list reached the chooser seam.
        QVERIFY(platform::ScannerSeam::Calls().isEmpty());
        QCOMPARE(Montree(), img);
        QCOMPARE(Actifs(), kImage);
        o.Clic(Acquisition::kGauche);
        QCOMPARE(A().PhotoScan1.Picture().size(), QSize(20, 30));
        o.Clic(Acquisition::kHorizontal);
        const QString cible = o.fx.Dir() + "/tournee.bmp";
        Seam::Answer({cible});
        o.Clic(Acquisition::kSauvegarder);
        QVERIFY(Fixture::ReadFile(cible).startsWith("BM"));
        // The save adds no message; the one message is still the scanner's.
        QCOMPARE(Messages().size(), 1);
        QCOMPARE(Actifs(), kVide);
    }

    // A scan that gives nothing leaves the frame and the buttons as they
    // were; the clipboard has been emptied.
    void scanGivingNothing_data() {
        QTest::addColumn<bool>("acquise");
        QTest::addColumn<bool>("avant");
        QTest::newRow("result 0") << false << false;
        QTest::newRow("result 0, picture shown") << false << true;
        QTest::newRow("empty clipboard") << true << false;
        QTest::newRow("empty clipboard, picture shown") << true << true;
    }
    void scanGivingNothing() {
        QFETCH(bool, acquise);
        QFETCH(bool, avant);
        Ouverte o;
        const QImage img = Motif(64, 48);
        if (avant) o.Ouvrir(o.Fichier("photo.bmp", img));
        auto faux = std::make_shared<FauxScanner>();
        faux->resultat = {acquise, QImage()};
        platform::ScannerSeam::UseBackend(faux);
        platform::ScannerSeam::Answer({"faux:0"});
        // A picture put on the clipboard before the scan; it is gone afterwards in every row.
        QGuiApplication::clipboard()->setImage(Motif(5, 5));
        o.Clic(Acquisition::kScanner);
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
        QCOMPARE(Actifs(), avant ? kImage : kVide);
        QCOMPARE(Montree(), avant ? img : QImage());
        QCOMPARE(Messages(),
                 acquise ? QStringList{"Le scanner n'a transmis aucune image."} : QStringList{});
        QVERIFY(!platform::HourglassShown());
    }

    // A scanned picture: the full frame height when taller than the frame,
    // else its width less 10, centred on whole twips.
    void scanFitting_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("large");
        QTest::newRow("wide") << QSize(400, 100) << true;
        QTest::newRow("tall") << QSize(100, 400) << false;
        QTest::newRow("odd tall") << QSize(77, 333) << false;
    }
    void scanFitting() {
        QFETCH(QSize, size);
        QFETCH(bool, large);
        Ouverte o;
        // A small picture is opened first, so its tag and PhotoScan2 have something that must
        // survive the scan.
        o.Ouvrir(o.Fichier("photo.bmp", Motif(10, 10)));
        const QString tag = A().PhotoScan.Tag;
        const QImage avant2 = A().PhotoScan2.Picture();
        auto faux = std::make_shared<FauxScanner>();
        const QImage scan = Motif(size.width(), size.height());
        faux->resultat = {true, scan};
        platform::ScannerSeam::UseBackend(faux);
        platform::ScannerSeam::Answer({"faux:0"});
        o.Clic(Acquisition::kScanner);
        const Acquisition& a = A();
        QCOMPARE(a.PhotoScan1.Picture(), scan);
        QCOMPARE(Montree(), scan);
        const double W = a.Cadre.Width(), H = a.Cadre.Height();
        // A scan fits by its width less 10, or by the frame's full height, where an opened picture
        // loses 50 either way.
        if (large)
            QCOMPARE(a.PhotoScan.Width(), W - 10);
        else
            QCOMPARE(a.PhotoScan.Height(), H);
        QVERIFY(Entier(a.PhotoScan.Left()));
        QVERIFY(Entier(a.PhotoScan.Top()));
        QCOMPARE(a.PhotoScan.Top(),
                 a.Cadre.Top() + double(platform::IntDiv(H - a.PhotoScan.Height(), 2)));
        // The scan is not the work surface's, and the last folder stays.
        QCOMPARE(a.PhotoScan.Tag, tag);
        QCOMPARE(a.PhotoScan2.Picture(), avant2);
        QCOMPARE(Actifs(), kImage);
    }

    // SANE's test backend as the scanner, in colour.
    void scanFromSane() {
        Ouverte o;
        platform::ScannerSeam::Answer({"test:0"});
        o.Clic(Acquisition::kScanner);
        // Both devices of SANE's test backend are offered to the chooser, and "test:0" is taken.
        QCOMPARE(platform::ScannerSeam::Calls(), (QList<QStringList>{{"test:0", "test:1"}}));
        const QImage img = A().PhotoScan1.Picture();
        QVERIFY(!img.isNull());
        QVERIFY(img.width() > 50 && img.height() > 50);
        bool couleur = false;
        for (int y = 0; y < img.height() && !couleur; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qRed(img.pixel(x, y)) != qGreen(img.pixel(x, y))) couleur = true;
        QVERIFY(couleur);
        QCOMPARE(Montree(), img);
        QCOMPARE(Actifs(), kImage);
        QVERIFY(Messages().isEmpty());
        // It turns like any picture.
        o.Clic(Acquisition::kGauche);
        QCOMPARE(A().PhotoScan1.Picture().size(), img.size().transposed());
    }

private:
    // Removed when the test object is destroyed; it lives through every slot, as SANE's
    // configuration must.
    QTemporaryDir sane_;
};

// Creates the application and runs the slots in the order declared, initTestCase first. The moc
// output is included because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAcquisition)
#include "test_acquisition.moc"
