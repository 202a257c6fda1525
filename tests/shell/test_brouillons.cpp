// The files the program writes under a fixed name of its own, in the
// application folder or beside the collection, with something planted in
// their place: a link to a file elsewhere, a pipe, a socket. The file
// elsewhere is never written, and every step still does its work.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPageLayout>
#include <QtTest>
#include <cstring>

#include "card/FicheAlbum.h"
#include "db/Collection.h"
#include "entry/Facile.h"
#include "pictures/Acquisition.h"
#include "platform/CommonDialog.h"
#include "platform/Inet.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Remplacement.h"
#include "recipe_view/CadreRecette.h"
#include "shell/Frmmain.h"
#include "support/Fixture.h"
#include "support/ServeurPages.h"

namespace {

// Shorthand for the main window's single instance.
Frmmain& F() {
    return Frmmain::Instance();
}

// Two categories and two recipes. Mojito's preparation "Piler" is the text the Frappe step adds
// to.
const char* kSeed = R"({
  "categories": ["Tropical", "Classique"],
  "recettes": [{"nom": "Mojito", "categorie": "Tropical", "preparation": "Piler"},
               {"nom": "Margarita", "categorie": "Classique"}]
})";
// The collection used by the restore and new-collection steps. Its only recipe, Grog, shows in the
// upper list once that collection is live.
const char* kRestauree = R"({
  "categories": ["Chaud"],
  "recettes": [{"nom": "Grog", "categorie": "Chaud"}]
})";

// What a user may find standing at a scratch file's name.
enum class Intrus { Lien, Tube, Prise };

// What the name holds once the step is done.
enum class Apres {
    Fichier,  // a plain file of the program's own, the link replaced
    Absent,   // deleted: the link went, not what it led to
    Intact,   // not a name this step writes (the file is kept in memory)
};

// The steps that write a scratch file, as the user takes them.
enum class Etape {
    // Rotations and mirrors go through the picture acquisition window. The other steps use
    // main-window tools, the sort buttons, the recipe editor, the collection writer and the quit
    // button.
    QuartGauche,
    QuartDroite,
    MiroirHorizontal,
    MiroirVertical,
    AnalysePage,
    // Sauvegarde copies the collection out and Restauration copies one in, both through scripted
    // file dialogs.
    Sauvegarde,
    Restauration,
    Impression,
    Reglage,
    Frappe,
    Collection,
    Quitter,
};

// A click of the user's mouse in the middle of a control.
void Cliquer(QWidget* w) {
    // Sends real press and release events to the control's centre, so the control's own click
    // handling runs.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// lstat does not follow links, so these three helpers report on the name itself, never on what a
// link leads to.
bool EstLien(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
bool EstFichier(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}
// True for any kind of entry, including a link whose target is missing.
bool Existe(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Plants the intruder at the name; a link leads to `cible`.
bool Planter(Intrus intrus, const QString& nom, const QString& cible) {
    // Encodes the name for the POSIX calls in the file system's encoding.
    const QByteArray n = QFile::encodeName(nom);
    switch (intrus) {
        case Intrus::Lien:
            // Makes a link at nom that points to cible. This fails if nom already exists.
            return ::symlink(QFile::encodeName(cible).constData(), n.constData()) == 0;
        case Intrus::Tube:
            // A named pipe with mode 0644. Opening one for writing can block until a reader opens
            // it.
            return ::mkfifo(n.constData(), 0644) == 0;
        case Intrus::Prise: {
            // Binding a Unix socket to the path creates a socket entry there. Closing the socket
            // afterwards leaves that entry on disk.
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            // A path too long for sun_path cannot be bound, so planting fails. Otherwise the
            // zero-initialised struct supplies the terminating zero after the copied bytes.
            if (s < 0 || static_cast<size_t>(n.size()) >= sizeof(a.sun_path)) return false;
            std::memcpy(a.sun_path, n.constData(), static_cast<size_t>(n.size()));
            const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
            ::close(s);
            return ok;
        }
    }
    return false;
}

// The partner's Mojito page and its photo, served from 127.0.0.1.
struct Partenaire {
    // Local page server, with Base() giving its address.
    ServeurPages srv;
    QByteArray photo;
    Partenaire() {
        // A 60 by 80 green JPEG, the photo the page links to.
        QImage img(60, 80, QImage::Format_RGB32);
        img.fill(QColor(40, 160, 90));
        QBuffer buf(&photo);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG");
        QByteArray page =
            Fixture::ReadFile(QStringLiteral(PAGES_DIR "/recette-cocktail-mojito.htm"));
        // The page template names its server as {{SITE}}. Replacing that with the base address
        // makes its links lead back to this server.
        page.replace("{{SITE}}", srv.Base().toUtf8());
        srv.Page(QStringLiteral("/recette-cocktail-mojito.htm"), page);
        srv.Page(QStringLiteral("/photos/mojito.jpg"), photo, "image/jpeg");
    }
};

}  // namespace

// Registers the three enums so they can be columns in the test data table.
Q_DECLARE_METATYPE(Etape)
Q_DECLARE_METATYPE(Intrus)
Q_DECLARE_METATYPE(Apres)

class TestBrouillons : public QObject {
    Q_OBJECT
private slots:
    // Turns off the web engine's sandbox before any browser is created, for the page analysis
    // step.
    void initTestCase() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }
    // Empties the queue of suffix letters handed to copy names, so no row inherits another row's
    // letters.
    void cleanup() { platform::RemplacementSeam::LettresSuivantes({}); }

    void stepWithSomethingAtItsScratchName_data() {
        QTest::addColumn<Etape>("etape");
        QTest::addColumn<Intrus>("intrus");
        // Names relative to the application folder.
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<Apres>("apres");
        const auto lien = Intrus::Lien;
        // A rotation must leave a plain temp.bmp holding the turned picture, whatever was planted
        // there.
        QTest::newRow("90° à gauche, temp.bmp a link")
            << Etape::QuartGauche << lien << QStringList{"temp.bmp"} << Apres::Fichier;
        QTest::newRow("90° à droite, temp.bmp a link")
            << Etape::QuartDroite << lien << QStringList{"temp.bmp"} << Apres::Fichier;
        QTest::newRow("90° à gauche, temp.bmp a pipe")
            << Etape::QuartGauche << Intrus::Tube << QStringList{"temp.bmp"} << Apres::Fichier;
        QTest::newRow("90° à gauche, temp.bmp a socket")
            << Etape::QuartGauche << Intrus::Prise << QStringList{"temp.bmp"} << Apres::Fichier;
        // A mirror must leave no entry at temp.bmp.
        QTest::newRow("mirror left to right, temp.bmp a link")
            << Etape::MiroirHorizontal << lien << QStringList{"temp.bmp"} << Apres::Absent;
        QTest::newRow("mirror top to bottom, temp.bmp a link")
            << Etape::MiroirVertical << lien << QStringList{"temp.bmp"} << Apres::Absent;
        QTest::newRow("page analysis and photo download, temp.txt and temp.bmp links")
            << Etape::AnalysePage << lien << QStringList{"temp.txt", "temp.bmp"} << Apres::Intact;
        // The copies take a new name each; the first one tried is taken.
        QTest::newRow("backup, its copy's name a link")
            << Etape::Sauvegarde << lien
            << QStringList{"copies/sauvegarde.mdb.copie-brivanta-AAAAAA"} << Apres::Intact;
        QTest::newRow("restore, its copy's name a link")
            << Etape::Restauration << lien << QStringList{"db.mdb.copie-brivanta-AAAAAA"}
            << Apres::Intact;
        QTest::newRow("the card printed to a PDF file, its copy's name a link")
            << Etape::Impression << lien
            << QStringList{"copies/fiche.pdf.copie-brivanta-AAAAAA",
                           QString("copies/.fiche.pdf.%1.part")
                               .arg(QCoreApplication::applicationPid())}
            << Apres::Intact;
        // The settings store's lock file, planted as a link or a pipe, must be gone afterwards.
        QTest::newRow("a sort choice, the settings' lock a link")
            << Etape::Reglage << lien << QStringList{"reglages/Brivanta.ini.lock"} << Apres::Absent;
        QTest::newRow("a sort choice, the settings' lock a pipe")
            << Etape::Reglage << Intrus::Tube << QStringList{"reglages/Brivanta.ini.lock"}
            << Apres::Absent;
        // The journal name beside db.mdb must be gone once the typed text has been saved.
        QTest::newRow("typing a recipe's text, the collection's journal a link")
            << Etape::Frappe << lien << QStringList{"db.mdb-journal"} << Apres::Absent;
        QTest::newRow("typing a recipe's text, the collection's journal a pipe")
            << Etape::Frappe << Intrus::Tube << QStringList{"db.mdb-journal"} << Apres::Absent;
        QTest::newRow("a new collection written, db.mdb.nouveau and its copy's name links")
            << Etape::Collection << lien
            << QStringList{"db.mdb.nouveau", "db.mdb.copie-brivanta-AAAAAA"} << Apres::Intact;
        QTest::newRow("quitting, temp.bmp a link")
            << Etape::Quitter << lien << QStringList{"temp.bmp"} << Apres::Absent;
    }
    void stepWithSomethingAtItsScratchName() {
        QFETCH(Etape, etape);
        QFETCH(Intrus, intrus);
        QFETCH(QStringList, noms);
        QFETCH(Apres, apres);
        Fixture fx;
        fx.WriteSeed(kSeed);
        // Creates the copies and settings folders so that names planted inside them have a parent.
        QVERIFY(QDir(fx.Dir()).mkpath("copies"));
        QVERIFY(QDir(fx.Dir()).mkpath("reglages"));
        // Sort kind 0 at start, so the Reglage step's click on Bouton[1] really changes the stored
        // value to 1.
        fx.SetSetting("Settings", "Tris", "0");
        // The file elsewhere that a link leads to, a small text of the user's.
        QTemporaryDir ailleurs;
        const QString cible = ailleurs.path() + "/precieux.txt";
        const QByteArray precieux = "Notes de bar, ne pas effacer.\n";
        Fixture::WriteFile(cible, precieux);
        // A second collection outside the fixture folder, used as the source for Restauration.
        const QString restauree = ailleurs.path() + "/ancienne.mdb";
        db::WriteCollection(restauree, Fixture::Parse(kRestauree));

        QVERIFY(fx.StartMain());
        // Plants after startup, so startup never sees or removes the intruders. A failed plant
        // names the path in the message.
        for (const QString& n : noms)
            QVERIFY2(Planter(intrus, fx.Dir() + "/" + n, cible), qPrintable(n));
        // Copy names draw their suffix from this queue: AAAAAA first, then BBBBBB.
        platform::RemplacementSeam::LettresSuivantes({"AAAAAA", "BBBBBB"});
        // Drops startup prompts so the final check sees only those caused by the step.
        platform::MessageSeam::Clear();

        switch (etape) {
            case Etape::QuartGauche:
            case Etape::QuartDroite:
            case Etape::MiroirHorizontal:
            case Etape::MiroirVertical: {
                // A gradient makes every rotation and mirror give a different picture. x*8 and
                // y*12 stay below 256 over the 30 by 20 pixels.
                QImage img(30, 20, QImage::Format_RGB32);
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 30; ++x) img.setPixel(x, y, qRgb(x * 8, y * 12, 90));
                const QString fichier = fx.Dir() + "/copies/motif.bmp";
                QVERIFY(img.save(fichier, "BMP"));
                // Outils[3] opens the acquisition window, and the scripted dialog answers its open
                // prompt with the BMP.
                Cliquer(F().Outils[3].get());
                Acquisition& a = Acquisition::Instance();
                platform::CommonDialogSeam::Scripted seam({fichier});
                Cliquer(a.Btn_ScanS[Acquisition::kOuvrir].get());
                const int bouton = etape == Etape::QuartGauche        ? Acquisition::kGauche
                                   : etape == Etape::QuartDroite      ? Acquisition::kDroite
                                   : etape == Etape::MiroirHorizontal ? Acquisition::kHorizontal
                                                                      : Acquisition::kVertical;
                Cliquer(a.Btn_ScanS[static_cast<size_t>(bouton)].get());
                const QImage fait = a.PhotoScan1.Picture();
                // Qt's y axis points down, so rotate(-90) turns the picture left on screen and
                // rotate(90) turns it right.
                const QImage attendu =
                    etape == Etape::QuartGauche        ? img.transformed(QTransform().rotate(-90))
                    : etape == Etape::QuartDroite      ? img.transformed(QTransform().rotate(90))
                    : etape == Etape::MiroirHorizontal ? img.mirrored(true, false)
                                                       : img.mirrored(false, true);
                // Both pictures are converted to RGB32 first, so the comparison is not thrown off
                // by the stored format.
                QCOMPARE(fait.convertToFormat(QImage::Format_RGB32), attendu);
                // Only the rotations promise a temp.bmp, and it must hold the same turned picture.
                if (apres == Apres::Fichier)
                    QCOMPARE(QImage(fx.Dir() + "/temp.bmp").convertToFormat(QImage::Format_RGB32),
                             attendu);
                Acquisition::Unload();
                // Runs pending deferred deletions so the window is really gone before the next row
                // starts.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                break;
            }
            case Etape::AnalysePage: {
                Partenaire site;
                // Points the partner settings at the local server and its domain.
                Fixture::WriteFile(fx.Dir() + "/brivanta.conf",
                                   "[Partenaire]\nAdresse=" + site.srv.Base().toUtf8() +
                                       "/\nDomaine=127.0.0.1\nMarque=Recettes\n");
                QDir().mkpath(fx.Dir() + "/astuces");
                QFile::copy(QStringLiteral(ASTUCES_DIR "/facile.htm"),
                            fx.Dir() + "/astuces/facile.htm");
                // Clears recorded downloads so Demandes lists only the photo the analysis fetched.
                platform::InetSeam::Clear();
                {
                    // Opening Facile with Outils[1] fires its own DocumentComplete. This spy is
                    // scoped so the later wait does not count that signal.
                    QSignalSpy charge(&Facile::Instance().WebBrowser1,
                                      &platform::WebBrowser::DocumentComplete);
                    Cliquer(F().Outils[1].get());
                    QVERIFY(charge.wait(30000));
                }
                Facile& w = Facile::Instance();
                QSignalSpy charge(&w.WebBrowser1, &platform::WebBrowser::DocumentComplete);
                w.WebBrowser1.Navigate(site.srv.Base() + "/recette-cocktail-mojito.htm");
                QVERIFY(charge.wait(30000));
                // Waits for the Analyse control to become visible after the partner page loads.
                QTRY_VERIFY(w.Analyse.Visible());
                Cliquer(&w.Analyse);
                QCOMPARE(w.Recette.Text(), QStringLiteral("Mojito"));
                QVERIFY(!w.Photo.Picture().isNull());
                // Exactly one request, and it is for the photo.
                QCOMPARE(platform::InetSeam::Demandes(),
                         QStringList{site.srv.Base() + "/photos/mojito.jpg"});
                Facile::Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                break;
            }
            case Etape::Sauvegarde: {
                const QString copie = fx.Dir() + "/copies/sauvegarde.mdb";
                platform::CommonDialogSeam::Scripted seam({copie});
                Cliquer(F().Outils[5].get());
                // The copy chosen through the dialog must match the live file byte for byte.
                QCOMPARE(Fixture::ReadFile(copie), Fixture::ReadFile(fx.DbFile()));
                break;
            }
            case Etape::Restauration: {
                platform::CommonDialogSeam::Scripted seam({restauree});
                Cliquer(F().Outils[6].get());
                QCOMPARE(Fixture::ReadFile(fx.DbFile()), Fixture::ReadFile(restauree));
                // The restored collection is now live, so the upper list holds only Grog.
                QCOMPARE(Fixture::Texts(F().Liste), QStringList{"Grog"});
                break;
            }
            case Etape::Impression: {
                const QString pdf = fx.Dir() + "/copies/fiche.pdf";
                Fixture::ClickEntry(F().Liste, "Mojito");
                Cliquer(F().Outils[2].get());
                // Sends printing to a PDF at A4 portrait with no margins.
                platform::PrinterSeam::UsePdf(
                    pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                    150);
                Cliquer(&FicheAlbum::Instance().Navi[3]);
                // The %PDF header shows the file was really written.
                QVERIFY(Fixture::ReadFile(pdf).startsWith("%PDF"));
                platform::PrinterSeam::Disable();
                FicheAlbum::Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                break;
            }
            case Etape::Reglage: {
                // The store waits for a lock it did not make to grow old
                // (30 seconds): the choice must not wait for it.
                QElapsedTimer t;
                t.start();
                Cliquer(F().Bouton[1].get());
                // 15 seconds is half the lock's 30-second age, so passing shows the store did not
                // wait for it.
                QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
                QCOMPARE(fx.Setting("Settings", "Tris"), QString("1"));
                // Checks both the value read back and the text of the file on disk.
                QVERIFY(Fixture::ReadFile(fx.SettingsFile()).contains("Tris=1"));
                break;
            }
            case Etape::Frappe: {
                Fixture::ClickEntry(F().Liste, "Mojito");
                // Saisie[0] holds the preparation text, and Ctrl+End puts the cursor after
                // "Piler".
                QWidget* e = F().Recette().Saisie[0]->Editor();
                Cliquer(e);
                QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(e, " puis verser");
                // The text is read back from the collection with no save step in between.
                QCOMPARE(
                    Fixture::Rows("SELECT preparation From Cocktails where Recette = 'Mojito'"),
                    QStringList{"Piler puis verser"});
                break;
            }
            case Etape::Collection: {
                // Writes kRestauree straight over the live collection file.
                db::WriteCollection(fx.DbFile(), Fixture::Parse(kRestauree));
                QCOMPARE(Fixture::Rows("SELECT Recette From Cocktails"), QStringList{"Grog"});
                break;
            }
            case Etape::Quitter:
                // Answers yes to the quit prompt. EndSeam counts one end request.
                platform::MessageSeam::Answer({platform::vbYes});
                Cliquer(&F().Btn_Quit);
                QCOMPARE(platform::EndSeam::Calls(), 1);
                break;
        }

        // The file a link led to keeps its bytes and is still a plain file.
        QCOMPARE(Fixture::ReadFile(cible), precieux);
        QVERIFY(QFileInfo(cible).isFile());
        for (const QString& n : noms) {
            const QString p = fx.Dir() + "/" + n;
            switch (apres) {
                case Apres::Fichier:
                    QVERIFY2(EstFichier(p), qPrintable(n));
                    break;
                case Apres::Absent:
                    QVERIFY2(!Existe(p), qPrintable(n));
                    break;
                case Apres::Intact:
                    // For pipes and sockets, Intact checks nothing further.
                    if (intrus == Intrus::Lien) QVERIFY2(EstLien(p), qPrintable(n));
                    break;
            }
        }
        // No copy of ours is left behind.
        QCOMPARE(
            QDir(fx.Dir()).entryList({"*.copie-brivanta-??????"}, QDir::Files | QDir::NoSymLinks),
            QStringList());
        // The texts of every prompt shown during the step.
        const QStringList vus = [] {
            QStringList out;
            for (const auto& c : platform::MessageSeam::Calls()) out << c.prompt;
            return out;
        }();
        // Quitting is allowed its confirmation prompt; every other step must show none.
        if (etape != Etape::Quitter) QCOMPARE(vus, QStringList());
    }
};

// Runs each private slot as a test, with cleanup after each one.
QTEST_MAIN(TestBrouillons)
#include "test_brouillons.moc"
