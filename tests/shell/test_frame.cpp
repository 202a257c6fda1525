// The task-bar window, the minimise and restore roads, the quit question,
// the splash window and the display-mode chooser.
#include <QMessageBox>
#include <QtTest>

#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Settings.h"
#include "platform/ShellOpen.h"
#include "shell/Frmmain.h"
#include "shell/General.h"
#include "shell/Patch.h"
#include "shell/Pop.h"
#include "shell/Splash.h"
#include "support/Fixture.h"

using platform::MessageSeam::Calls;

namespace {
// Shorthand for the main window's single instance, which every test below reaches through
// Frmmain::Instance().
Frmmain& F() {
    return Frmmain::Instance();
}
// Seed collection with one category, one glass and one recipe, written by each test that starts
// the main window before it calls StartMain.
const char* kSeed = R"({"categories": ["Tropical"], "verres": [{"nom": "Tumbler"}],
  "recettes": [{"nom": "Mojito", "categorie": "Tropical", "verre": "Tumbler"}]})";

// Reads the minimised flag rather than visibility: the tests expect a minimised task-bar window to
// still answer true to isVisible(), so they check both.
bool Minimised(QWidget& w) {
    return w.windowState() & Qt::WindowMinimized;
}

// A work window made on the shared frame, as the program's dialogs are.
class Essai : public DialogFrame {
public:
    // Frame built with minimise code 5 (workWindowFrame sees FenetreReduite become 5 after Mini),
    // laid out as a work window captioned "Rechercher", then skinned. With modeSplash the backdrop
    // takes the Splash key's mode, otherwise Patch/Mode: in workWindowFrame, where Patch/Mode is 2
    // and Splash/Splash is 1, false gives mode 2 and true gives mode 1.
    explicit Essai(bool modeSplash) : DialogFrame("Essai", 5) {
        DisposerFenetreTravail("Rechercher");
        Habillage h;
        h.fondPrincipal = true;
        h.icone = true;
        h.modeSplash = modeSplash;
        ChargerHabillage(h);
    }
    // Closing only hides: the tests own each Essai, on the stack or in a unique_ptr, so the object
    // lives until that owner ends.
    void Quit_Click() override { hide(); }
};

// Runs the queued deleteLater deletions now, so a window unloaded or closed is really gone before
// the test goes on, e.g. before checking that a restore builds a new Splash without the old
// object's property.
void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

// Each test starts the program on its own seeded fixture; most leave the platform seams on, so
// message boxes are answered from a queued list and modal shows and program ends are recorded for
// the checks.
class TestFrame : public QObject {
    Q_OBJECT
private slots:
    // With SplashAuto True the splash comes up modally before the main window. The OnShow hook
    // runs while it is up: it records that the main window is still hidden, checks that the
    // task-bar window is not shown yet, and clicks Quit so StartMain can return.
    void startupShowsSplashThenPop() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        fx.SetSetting("Settings", "SplashAuto", "True");
        bool mainHiddenDuringSplash = false;
        platform::ModalSeam::OnShow([&](QDialog& d) {
            mainHiddenDuringSplash = !F().isVisible();
            QVERIFY(!Pop::Instance().isVisible());
            // Closing the splash lets the start-up go on.
            static_cast<Splash&>(d).Quit.ClickIt();
        });
        QVERIFY(fx.StartMain());
        // Shown() lists the modal dialogs shown so far; here only the splash.
        QCOMPARE(platform::ModalSeam::Shown(), QStringList{"Splash"});
        QVERIFY(mainHiddenDuringSplash);
        // Quit unloads the splash rather than just hiding it.
        QVERIFY(!Splash::Loaded());
        QVERIFY(F().isVisible());
        Pop& pop = Pop::Instance();
        QVERIFY(pop.isVisible());
        QVERIFY(!Minimised(pop));
        // The task-bar window carries the program's name and stands at (-1000, -1000), away from
        // the visible screen.
        QCOMPARE(pop.windowTitle(), QString("Brivanta"));
        QCOMPARE(pop.pos(), QPoint(-1000, -1000));
    }

    void startupWithoutSplash() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        fx.SetSetting("Settings", "SplashAuto", "False");
        QVERIFY(fx.StartMain());
        // Without the splash no modal is shown, and start-up leaves the stored "False" as it was.
        QVERIFY(platform::ModalSeam::Shown().isEmpty());
        QCOMPARE(fx.Setting("Settings", "SplashAuto"), QString("False"));
        QVERIFY(Pop::Instance().isVisible());
    }

    void minimiseAndRestoreTheMainWindow() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // Preset to the splash's code 8, so the 99 checked after the click can only have been
        // written by Btn_Min.
        General::FenetreReduite = 8;
        F().Btn_Min.ClickIt();
        Pop& pop = Pop::Instance();
        QCOMPARE(int(General::FenetreReduite), 99);
        QVERIFY(!F().isVisible());
        QVERIFY(pop.isVisible());
        QVERIFY(Minimised(pop));
        // The button pops back up: Value cleared and the shown picture is the up picture again,
        // compared by cacheKey, which matches only when both pixmaps share their data.
        QVERIFY(!F().Btn_Min.Value());
        QCOMPARE(F().Btn_Min.Picture.cacheKey(), F().Btn_Min.PictureUp.cacheKey());

        // Restore on code 99 shows the main window and un-minimises the task-bar window, with no
        // modal shown.
        pop.Restaurer();
        QVERIFY(F().isVisible());
        QVERIFY(!Minimised(pop));
        QVERIFY(pop.isVisible());
        QVERIFY(platform::ModalSeam::Shown().isEmpty());
    }

    void minimiseAndRestoreTheSplashWindow() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // Tool 9 opens the splash window.
        F().Outils[9]->ClickIt();
        Splash& sp = Splash::Instance();
        QVERIFY(sp.isVisible());
        // A dynamic property marks this object, so after the restore the test can tell the same
        // splash from a freshly loaded one.
        sp.setProperty("marque", true);
        // Preset to the main window's code, so the 8 checked next can only come from the splash's
        // Mini.
        General::FenetreReduite = 99;

        sp.Mini.ClickIt();
        Pop& pop = Pop::Instance();
        QCOMPARE(int(General::FenetreReduite), 8);
        QVERIFY(!sp.isVisible());
        QVERIFY(!F().isVisible());
        QVERIFY(Minimised(pop));
        QVERIFY(pop.isVisible());
        QVERIFY(!sp.Mini.Value());
        QCOMPARE(sp.Mini.Picture.cacheKey(), sp.Mini.PictureUp.cacheKey());

        // Restore with code 8 brings back the main window and the same splash, shown modally once
        // more: Shown() now lists it twice.
        pop.Restaurer();
        QVERIFY(F().isVisible());
        // The same window, shown modally again.
        QVERIFY(Splash::Loaded());
        QVERIFY(Splash::Instance().property("marque").toBool());
        QVERIFY(Splash::Instance().isVisible());
        QCOMPARE(platform::ModalSeam::Shown(), (QStringList{"Splash", "Splash"}));
    }

    void restoreLoadsAnUnloadedWindowAfresh() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        Splash::Instance().setProperty("marque", true);
        // Quit unloads the marked splash; Flush completes its deletion.
        Splash::Instance().Quit.ClickIt();
        QVERIFY(!Splash::Loaded());
        Flush();
        // Code 8 names the splash although none is loaded, so the restore must load a new one,
        // which lacks the "marque" property.
        General::FenetreReduite = 8;
        Pop& pop = Pop::Instance();
        pop.Minimiser();
        pop.Restaurer();
        QVERIFY(Splash::Loaded());
        QVERIFY(!Splash::Instance().property("marque").isValid());
        QVERIFY(Splash::Instance().isVisible());
    }

    void restoreWithACodeOfNoWindow_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("6") << 6;
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
        QTest::newRow("9") << 9;
        QTest::newRow("99") << 99;
    }
    // Each code in the data rows leads the restore to show no dialog: only the main and task-bar
    // windows come back, and Shown() stays empty.
    void restoreWithACodeOfNoWindow() {
        QFETCH(int, code);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // Minimised first so there is something to restore; the code is set afterwards, replacing
        // the 99 the click stored.
        F().Btn_Min.ClickIt();
        General::FenetreReduite = static_cast<short>(code);
        Pop::Instance().Restaurer();
        QVERIFY(F().isVisible());
        QVERIFY(Pop::Instance().isVisible());
        QVERIFY(platform::ModalSeam::Shown().isEmpty());
    }

    // A loaded dialog takes its Mini and Quit pictures from the main window's buttons and its
    // backdrop from the task-bar window's PetitEcran, all compared by cacheKey; the hover signals
    // switch each button's shown picture to PictureHover and back to PictureUp.
    void dialogCopiesTheMainWindowButtons() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        Splash& sp = Splash::Instance();
        QCOMPARE(sp.Mini.PictureUp.cacheKey(), F().Btn_Min.PictureUp.cacheKey());
        QCOMPARE(sp.Mini.PictureDn.cacheKey(), F().Btn_Min.PictureDn.cacheKey());
        QCOMPARE(sp.Mini.PictureHover.cacheKey(), F().Btn_Min.PictureHover.cacheKey());
        QCOMPARE(sp.Quit.PictureUp.cacheKey(), F().Btn_Quit.PictureUp.cacheKey());
        QCOMPARE(sp.Quit.PictureHover.cacheKey(), F().Btn_Quit.PictureHover.cacheKey());
        QCOMPARE(sp.SSSplash1.Picture().cacheKey(),
                 Pop::Instance().PetitEcran.Picture().cacheKey());
        QCOMPARE(sp.Mini.toolTip(), QString("Minimiser"));
        QCOMPARE(sp.Quit.toolTip(), QString("Fermer"));
        for (platform::PictureButton* b : {&sp.Mini, &sp.Quit}) {
            emit b->MouseEnter();
            QCOMPARE(b->Picture.cacheKey(), b->PictureHover.cacheKey());
            emit b->MouseLeave();
            QCOMPARE(b->Picture.cacheKey(), b->PictureUp.cacheKey());
        }
    }

    void workWindowFrame_data() {
        QTest::addColumn<bool>("modeSplash");
        QTest::addColumn<int>("mode");
        QTest::newRow("Mode") << false << 2;
        QTest::newRow("then the Splash key") << true << 1;
    }
    void workWindowFrame() {
        QFETCH(bool, modeSplash);
        QFETCH(int, mode);
        Fixture fx;
        fx.WriteSeed(kSeed);
        // The two keys differ so the shown mode tells which one the frame read.
        fx.SetSetting("Patch", "Mode", "2");
        fx.SetSetting("Splash", "Splash", "1");
        QVERIFY(fx.StartMain());
        Essai e(modeSplash);
        QCOMPARE(e.SSSplash1.Mode(), mode);
        // Layout values as Width(), Left() and Top() report them: Mini at 11250 and Quit at 11580
        // both lie inside the 12000 width.
        QCOMPARE(e.Width(), 12000.0);
        QCOMPARE(e.Fond.Left(), 120.0);
        QCOMPARE(e.Fond.Top(), 480.0);
        QCOMPARE(e.Mini.Left(), 11250.0);
        QCOMPARE(e.Quit.Left(), 11580.0);
        // Titre[1] and Titre[0] both show the program's name, Titre[0] being the shadow checked
        // below; Titre[2] holds the caption given to DisposerFenetreTravail.
        QCOMPARE(e.Titre[1]->Caption(), QString("Brivanta"));
        QCOMPARE(e.Titre[0]->Caption(), QString("Brivanta"));
        QCOMPARE(e.Titre[2]->Caption(), QString("Rechercher"));
        // Each shadow lies right of and below its label.
        QVERIFY(e.Titre[0]->Left() > e.Titre[1]->Left());
        QVERIFY(e.Titre[0]->Top() > e.Titre[1]->Top());
        // Work windows share the main window's background and the task-bar window's GrandEcran
        // backdrop, whereas the splash uses PetitEcran.
        QCOMPARE(e.Fond.Picture().cacheKey(), F().Fond.Picture().cacheKey());
        QCOMPARE(e.SSSplash1.Picture().cacheKey(), Pop::Instance().GrandEcran.Picture().cacheKey());
        QCOMPARE(e.Mini.PictureDn.cacheKey(), F().Btn_Min.PictureDn.cacheKey());
        // Its minimise stores its own code.
        e.ShowModal();
        e.Mini.ClickIt();
        // The code passed to the DialogFrame constructor.
        QCOMPARE(int(General::FenetreReduite), 5);
        QVERIFY(!e.isVisible());
        QVERIFY(Minimised(Pop::Instance()));
    }

    // answer is the queued reply to the quit question; scratch says whether temp.bmp exists in the
    // fixture directory beforehand.
    void quit_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("scratch");
        QTest::newRow("no") << int(platform::vbNo) << true;
        QTest::newRow("yes with temp.bmp") << int(platform::vbYes) << true;
        QTest::newRow("yes without temp.bmp") << int(platform::vbYes) << false;
    }
    // Yes ends the program once and removes temp.bmp when present; No ends nothing, leaves the
    // file, and keeps the main window shown with Quit popped back up.
    void quit() {
        QFETCH(int, answer);
        QFETCH(bool, scratch);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        const QString bmp = fx.Dir() + "/temp.bmp";
        if (scratch) Fixture::WriteFile(bmp, "BM");
        // Emptied so Calls() below counts only the quit question.
        platform::MessageSeam::Clear();
        platform::MessageSeam::Answer({answer});
        F().Btn_Quit.ClickIt();
        QCOMPARE(Calls().size(), 1);
        QCOMPARE(Calls()[0].prompt, QString("Voulez vous quitter Brivanta ?"));
        // The style is the Yes/No buttons flag added to the question icon flag.
        QCOMPARE(Calls()[0].style, int(platform::vbYesNo + platform::vbQuestion));
        const bool yes = answer == platform::vbYes;
        QCOMPARE(platform::EndSeam::Calls(), yes ? 1 : 0);
        // The file survives only with scratch and No; e.g. scratch with Yes expects false, the
        // file removed.
        QCOMPARE(QFile::exists(bmp), scratch && !yes);
        if (!yes) {
            QVERIFY(!F().Btn_Quit.Value());
            QVERIFY(F().isVisible());
        }
    }

    void closingTheTaskBarEntryWithNo() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        F().Btn_Min.ClickIt();
        QVERIFY(!F().isVisible());
        platform::MessageSeam::Clear();
        platform::MessageSeam::Answer({platform::vbNo});
        // close() succeeds even on No: the task-bar window goes away (Pop no longer loaded) while
        // the program runs on.
        QVERIFY(Pop::Instance().close());
        QCOMPARE(Calls().size(), 1);
        QCOMPARE(Calls()[0].prompt, QString("Voulez vous quitter Brivanta ?"));
        QCOMPARE(platform::EndSeam::Calls(), 0);
        QVERIFY(!Pop::Loaded());
        // The program runs on, in its main window.
        QVERIFY(F().isVisible());
        // The next minimise brings the task-bar entry back.
        F().Btn_Min.ClickIt();
        // Minimising loads a new task-bar window with the same title, and restoring from it still
        // works.
        QVERIFY(Pop::Loaded());
        QVERIFY(Pop::Instance().isVisible());
        QVERIFY(Minimised(Pop::Instance()));
        QCOMPARE(Pop::Instance().windowTitle(), QString("Brivanta"));
        QVERIFY(!F().isVisible());
        Pop::Instance().Restaurer();
        QVERIFY(F().isVisible());
    }

    // The quit question stands over the main window from both roads, over
    // the dialog in front when there is one, and in the middle of the screen
    // while the program is minimised; never at the task-bar window's place.
    void messageBoxInFrontOfTheUser_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("quit button") << "quit";
        QTest::newRow("task-bar entry") << "pop";
        QTest::newRow("task-bar entry, minimised") << "pop minimised";
        QTest::newRow("dialog in front") << "dialog";
    }
    void messageBoxInFrontOfTheUser() {
        QFETCH(QString, road);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        QVERIFY(QTest::qWaitForWindowExposed(&F()));
        // The real QMessageBox is shown; the 10 ms timer finds it as the active modal, records its
        // frame centre and presses Non or OK, since the box's own event loop would otherwise hold
        // the test.
        platform::MessageSeam::Disable();
        // Reference rectangle for the main-window roads; the minimised and dialog roads replace
        // it.
        QRect over = F().frameGeometry();
        QPoint centre;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            answer.stop();
            centre = box->frameGeometry().center();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Non" || b->text() == "OK") b->click();
        });
        answer.start();
        if (road == "quit") {
            F().Btn_Quit.ClickIt();
        } else if (road == "pop") {
            // The entry is closed from the task bar; the task-bar window
            // never takes the keyboard, which stays in the main window.
            Pop::Instance().close();
        } else if (road == "pop minimised") {
            F().Btn_Min.ClickIt();
            QVERIFY(!F().isVisible());
            // With the main window hidden the box must be centred on the primary screen's
            // available area.
            over = QGuiApplication::primaryScreen()->availableGeometry();
            Pop::Instance().close();
        } else {
            // Anim2's double-click opens the display-mode window, Patch.
            F().Anim2_DblClick();
            Patch& p = Patch::Instance();
            // Moved to (40, 50), so its centre rather than the main window's is what the box must
            // match.
            p.move(40, 50);
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            over = p.frameGeometry();
            // A plain message with OK, which the timer presses.
            platform::MsgBox("Essai");
        }
        QVERIFY(!centre.isNull());
        // Up to 2 px of rounding, summed over x and y.
        QVERIFY2((centre - over.center()).manhattanLength() <= 2,
                 qPrintable(QString("box centred at %1,%2, window centre %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(over.center().x())
                                .arg(over.center().y())));
        QCOMPARE(platform::EndSeam::Calls(), 0);
    }

    void closingTheTaskBarEntryWithYes() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        platform::MessageSeam::Answer({platform::vbYes});
        Pop::Instance().close();
        // Yes on the task-bar close ends the program once.
        QCOMPARE(platform::EndSeam::Calls(), 1);
    }

    void splashCheckBox_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        // An empty row removes the key: a missing SplashAuto reads as ticked, the same as "True".
        QTest::newRow("absent") << "" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("False") << "False" << false;
    }
    void splashCheckBox() {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        if (stored.isEmpty())
            QSettings(fx.SettingsFile(), QSettings::IniFormat).remove("Settings/SplashAuto");
        else
            fx.SetSetting("Settings", "SplashAuto", stored);
        Splash& sp = Splash::Instance();
        // The box follows the stored value; e.g. "False": unticked, a click ticks it and writes
        // "True", and a click on the caption unticks it and writes "False" again.
        QCOMPARE(sp.SphashAuto.isChecked(), ticked);
        // A click on the box writes the new state.
        QTest::mouseClick(&sp.SphashAuto, Qt::LeftButton);
        QCOMPARE(sp.SphashAuto.isChecked(), !ticked);
        QCOMPARE(fx.Setting("Settings", "SplashAuto"), QString(!ticked ? "True" : "False"));
        // A click on its caption does the same.
        QCOMPARE(sp.LSphashAuto.Caption(), QString("Afficher cet écran au démarrage"));
        QTest::mouseClick(&sp.LSphashAuto, Qt::LeftButton);
        QCOMPARE(sp.SphashAuto.isChecked(), ticked);
        QCOMPARE(fx.Setting("Settings", "SplashAuto"), QString(ticked ? "True" : "False"));
    }

    void splashLinkOpensThePartnerSite() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // While enabled, the seam records each address opened, read back by Opened(); disabled
        // again at the end.
        platform::ShellOpenSeam::Enable();
        Splash& sp = Splash::Instance();
        // The shipped address ends with "/": the program names the site without it.
        QCOMPARE(sp.lien.Caption(), QString("http://recettes.exemple.org"));
        sp.lien.ClickIt();
        QCOMPARE(platform::ShellOpenSeam::Opened(), QStringList{"http://recettes.exemple.org"});
        // The link button pops back up after opening.
        QVERIFY(!sp.lien.Value());
        platform::ShellOpenSeam::Disable();
    }

    void patchSelectsTheStoredMode_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("selected");
        QTest::newRow("none") << "" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        // "7" lies outside the three options and selects the first, as a missing key does.
        QTest::newRow("out of range") << "7" << 0;
    }
    void patchSelectsTheStoredMode() {
        QFETCH(QString, stored);
        QFETCH(int, selected);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        if (!stored.isEmpty()) fx.SetSetting("Patch", "Mode", stored);
        Patch& p = Patch::Instance();
        // Exactly one of the three options c[0..2] is checked.
        for (int i = 0; i < 3; ++i) QCOMPARE(p.c[i]->isChecked(), i == selected);
        QCOMPARE(p.c[0]->text(), QString("Mode 1"));
        // No minimise button is shown here; Quit shares the main window's picture.
        QVERIFY(!p.Mini.isVisible());
        QCOMPARE(p.Quit.PictureUp.cacheKey(), F().Btn_Quit.PictureUp.cacheKey());
    }

    void patchStoresTheChoice_data() {
        QTest::addColumn<int>("option");
        QTest::newRow("Mode 1") << 0;
        QTest::newRow("Mode 2") << 1;
        QTest::newRow("Mode 3") << 2;
    }
    void patchStoresTheChoice() {
        QFETCH(int, option);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // A dialog loaded before the choice keeps its mode.
        Splash& before = Splash::Instance();
        before.hide();
        QCOMPARE(before.SSSplash1.Mode(), 0);
        F().Anim2_DblClick();
        Patch& p = Patch::Instance();
        p.c[option]->click();
        // Clicking an option stores nothing: the key is still absent.
        QVERIFY(!platform::HasSetting("Brivanta", "Patch", "Mode"));
        // OK writes the option index (0 to 2) as the mode and pops back up; a second OK rewrites
        // the same value and leaves the window open.
        p.OK.ClickIt();
        QCOMPARE(fx.Setting("Patch", "Mode"), QString::number(option));
        QVERIFY(!p.OK.Value());
        p.OK.ClickIt();
        QCOMPARE(fx.Setting("Patch", "Mode"), QString::number(option));
        QVERIFY(p.isVisible());
        QCOMPARE(before.SSSplash1.Mode(), 0);
        // Closing unloads it; the next dialog loaded uses the mode.
        p.Quit.ClickIt();
        QVERIFY(!Patch::Loaded());
        // Unloaded and flushed so the next Instance() builds a splash that reads the stored mode.
        Splash::Unload();
        Flush();
        QCOMPARE(Splash::Instance().SSSplash1.Mode(), option);
    }

    // The keyboard alone: the window opens with the focus on the stored
    // mode, the arrows move among the three modes and select, Tab goes on
    // to OK, where Space stores the mode, then to the close button.
    void patchModeChosenWithTheArrows() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        fx.SetSetting("Patch", "Mode", "2");
        QTest::mouseDClick(&F().Anim2, Qt::LeftButton, {}, F().Anim2.rect().center());
        QVERIFY(Patch::Loaded());
        Patch& p = Patch::Instance();
        // Activated by hand so focusWidget() and the key clicks belong to this window.
        QApplication::setActiveWindow(&p);
        QVERIFY(QTest::qWaitForWindowActive(&p));
        // The focus starts on the stored mode, index 2.
        QCOMPARE(QApplication::focusWidget(), p.c[2].get());
        const struct {
            Qt::Key key;
            int then;
        } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Up, 0}, {Qt::Key_Right, 1}};
        for (const auto& k : steps) {
            QTest::keyClick(QApplication::focusWidget(), k.key);
            QCOMPARE(QApplication::focusWidget(), p.c[k.then].get());
            for (int i = 0; i < 3; ++i) QCOMPARE(p.c[i]->isChecked(), i == k.then);
        }
        // Choosing stores nothing until OK; Tab moves on without choosing.
        QCOMPARE(fx.Setting("Patch", "Mode"), QString("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab from c[1] focuses c[2] without checking it; the check stays on c[1].
        QCOMPARE(QApplication::focusWidget(), p.c[2].get());
        QVERIFY(p.c[1]->isChecked() && !p.c[2]->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &p.OK);
        // Space on OK stores the checked index, 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(fx.Setting("Patch", "Mode"), QString("1"));
        QVERIFY(p.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &p.Quit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab wraps from Quit back to the first option.
        QCOMPARE(QApplication::focusWidget(), p.c[0].get());
        p.Quit.ClickIt();
        Flush();
    }

    // A user's mouse on the OK button reaches it, though the window's empty
    // label spreads over it.
    void patchOkTakesARealClick() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        F().Anim2_DblClick();
        Patch& p = Patch::Instance();
        QVERIFY(p.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The label's rectangle holds OK's, yet childAt and widgetAt must both return OK, so OK
        // lies above the label.
        QVERIFY(p.Label1.geometry().contains(p.OK.geometry()));
        const QPoint ok = p.OK.mapTo(&p, p.OK.rect().center());
        QCOMPARE(p.childAt(ok), static_cast<QWidget*>(&p.OK));
        QCOMPARE(QApplication::widgetAt(p.mapToGlobal(ok)), static_cast<QWidget*>(&p.OK));
        const QPoint mode3 = p.c[2]->mapTo(&p, p.c[2]->rect().center());
        QCOMPARE(p.childAt(mode3), static_cast<QWidget*>(p.c[2].get()));
        // Pointer in: the caption turns blue; then a press and release there.
        QWindow* win = p.windowHandle();
        // The pointer first goes near the bottom-left corner so the next move is an entry onto OK,
        // which turns its caption blue.
        QTest::mouseMove(win, QPoint(5, p.height() - 3));
        QTest::mouseMove(win, ok);
        QTRY_COMPARE(p.OK.ForeColor, QColor(0, 0, 255));
        // Clicking the third option checks it; then a real press and release on OK store "2".
        QTest::mouseClick(win, Qt::LeftButton, {}, mode3);
        QVERIFY(p.c[2]->isChecked());
        QTest::mousePress(win, Qt::LeftButton, {}, ok);
        QTest::mouseRelease(win, Qt::LeftButton, {}, ok);
        QCOMPARE(fx.Setting("Patch", "Mode"), QString("2"));
        QVERIFY(!p.OK.Value());
        // Leaving OK turns its caption black again.
        QTest::mouseMove(win, QPoint(5, p.height() - 3));
        QTRY_COMPARE(p.OK.ForeColor, QColor(0, 0, 0));
        // Where no control lies, the label is still what the pointer meets.
        const QPoint free = p.Label1.mapTo(&p, QPoint(p.Label1.width() - 3, 3));
        QCOMPARE(p.childAt(free), static_cast<QWidget*>(&p.Label1));
    }

    // Hover colours driven by the signals alone, no pointer: black, blue on enter, black on leave.
    void patchOkHover() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        Patch& p = Patch::Instance();
        QCOMPARE(p.OK.ForeColor, QColor(0, 0, 0));
        emit p.OK.MouseEnter();
        QCOMPARE(p.OK.ForeColor, QColor(0, 0, 255));
        emit p.OK.MouseLeave();
        QCOMPARE(p.OK.ForeColor, QColor(0, 0, 0));
    }

    // The backdrop pictures are smaller than the dialogs, so stretched,
    // tiled and centred give three visibly different images of one dialog.
    void displayModesLookDifferent_data() {
        QTest::addColumn<bool>("splash");
        QTest::addColumn<double>("least");  // share of pixels that must differ
        QTest::newRow("splash window") << true << 0.2;
        // Its work area covers most of the backdrop; the margins show it.
        QTest::newRow("work window") << false << 0.01;
    }
    // For modes 0, 1 and 2 in turn, a freshly loaded splash or a new Essai picks the stored mode
    // up when built; each backdrop is grabbed, then the three pairs of shots are compared.
    void displayModesLookDifferent() {
        QFETCH(bool, splash);
        QFETCH(double, least);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        QList<QImage> shots;
        for (int mode : {0, 1, 2}) {
            fx.SetSetting("Patch", "Mode", QString::number(mode));
            std::unique_ptr<Essai> work;
            DialogFrame* d = nullptr;
            if (splash) {
                // Unloaded and flushed so Instance() builds a splash that reads the newly stored
                // mode.
                Splash::Unload();
                Flush();
                d = &Splash::Instance();
            } else {
                work = std::make_unique<Essai>(false);
                d = work.get();
            }
            QCOMPARE(d->SSSplash1.Mode(), mode);
            const QSize native = d->SSSplash1.Picture().size();
            QVERIFY(native.width() < d->SSSplash1.width());
            QVERIFY(native.height() < d->SSSplash1.height());
            shots << d->SSSplash1.grab().toImage();
        }
        // Share of pixels that differ between two shots.
        auto ecart = [](const QImage& a, const QImage& b) {
            int n = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
            return double(n) / (a.width() * a.height());
        };
        for (auto [i, j] : {std::pair{0, 1}, {0, 2}, {1, 2}}) {
            QCOMPARE(shots[i].size(), shots[j].size());
            const double e = ecart(shots[i], shots[j]);
            QVERIFY2(
                e > least,
                qPrintable(
                    QString("modes %1 and %2 differ on %3 of the pixels").arg(i).arg(j).arg(e)));
        }
    }

    // The splash window's large title reads whole in its box, before the
    // check box; the display-mode window's caption stands clear of the
    // divider line of its title strip.
    void titlesReadWhole() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        Splash& sp = Splash::Instance();
        // The labels at index 2 and 3 both show the program's name; each must hold its text's
        // width and height, be at least 14 pt, and end left of the check box.
        for (int i : {2, 3}) {
            const platform::Label& t = *sp.Titre[i];
            QCOMPARE(t.Caption(), QString("Brivanta"));
            const QFontMetrics m(t.font());
            QVERIFY2(m.horizontalAdvance(t.Caption()) <= t.width(),
                     qPrintable(QString("%1 px of text in %2 px")
                                    .arg(m.horizontalAdvance(t.Caption()))
                                    .arg(t.width())));
            QVERIFY(m.height() <= t.height());
            QVERIFY(t.font().pointSizeF() >= 14);
            QVERIFY(t.geometry().right() < sp.SphashAuto.geometry().left());
        }
        F().Anim2_DblClick();
        Patch& p = Patch::Instance();
        // Separateur() gives the divider line's rectangle in the title strip.
        const QRect divider = p.SSSplash1.Separateur();
        QVERIFY(!divider.isEmpty());
        QVERIFY2(p.Label2.geometry().bottom() < divider.top(),
                 qPrintable(QString("caption ends at %1, divider starts at %2")
                                .arg(p.Label2.geometry().bottom())
                                .arg(divider.top())));
        const QFontMetrics m(p.Label2.font());
        QVERIFY(m.horizontalAdvance(p.Label2.Caption()) <= p.Label2.width());
    }

    void backdropDisplayModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("corner");  // the picture covers the corner
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("offCentre");  // a point off the centre tile
        QTest::newRow("0 stretched") << 0 << true << true << true;
        QTest::newRow("1 tiled") << 1 << true << true << false;
        QTest::newRow("2 centred") << 2 << false << true << false;
        QTest::newRow("other, as 0") << 5 << true << true << true;
    }
    void backdropDisplayModes() {
        QFETCH(int, mode);
        QFETCH(bool, corner);
        QFETCH(bool, centre);
        QFETCH(bool, offCentre);
        // A bare 100×100 backdrop, without fixture or main window.
        Backdrop b;
        b.resize(100, 100);
        // A 20×20 red square with a transparent ring: tiles leave gaps.
        QImage img(20, 20, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 18; ++x) img.setPixelColor(x, y, Qt::red);
        b.SetPicture(QPixmap::fromImage(img));
        b.SetMode(mode);
        QCOMPARE(b.Mode(), mode);
        const QImage shot = b.grab().toImage();
        auto red = [&](int x, int y) { return shot.pixelColor(x, y) == QColor(Qt::red); };
        // Traced for the 20×20 picture with red on 2..17: stretched ×5, red covers 10..89, so all
        // three points are red; tiled, a point is red when x%20 and y%20 are in 2..17, so (15,15)
        // and (50,50) are red but x 40 falls on a ring; centred at 40..59, red is 42..57, so only
        // (50,50) is red. Mode 5 draws as 0.
        QCOMPARE(red(15, 15), corner);
        QCOMPARE(red(50, 50), centre);
        QCOMPARE(red(40, 50), offCentre);
    }
};

QTEST_MAIN(TestFrame)
#include "test_frame.moc"
