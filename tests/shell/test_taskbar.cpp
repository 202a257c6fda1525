// The application's task-bar entry under a real X server and a window
// manager that speaks EWMH: one entry (the task-bar window's) at start,
// with a dialog open and when minimised; the minimise and restore roads as
// the window manager sees them; a switch of workspace, which is none of
// them. The test starts its own Xvfb and openbox and skips, saying why,
// where they cannot run.
#include <QtTest>

#include "card/FrmFind.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/TextBox.h"
#include "shell/Frmmain.h"
#include "shell/General.h"
#include "shell/Pop.h"
#include "shell/Splash.h"
#include "support/Fixture.h"
#include "support/Openbox.h"

namespace {

using namespace X;

// The windows a task bar shows: managed, neither transient nor skipped.
QList<WId> Entrees() {
    QList<WId> out;
    for (WId id : Clients())
        if (!Prop(id, "_NET_WM_STATE").contains("SKIP_TASKBAR") &&
            !Prop(id, "WM_TRANSIENT_FOR").contains("window id"))
            out << id;
    return out;
}

Frmmain& F() {
    return Frmmain::Instance();
}

// The window manager minimises the entry, as a click on it in a task bar
// would.
void ReduireParLeGestionnaire(WId id) {
    Xdotool({QStringLiteral("windowminimize"), QString::number(id)});
}

// openbox's own "show desktop" key (Super+D in its default bindings).
void MontrerLeBureau() {
    Touches({QStringLiteral("super+d")});
}

// What the user does to the program from outside it: the window manager
// minimises the task-bar entry or the window given, or shows the desktop.
void Geste(const QString& geste, WId fenetre) {
    if (geste == QLatin1String("bureau"))
        MontrerLeBureau();
    else if (geste == QLatin1String("entree"))
        ReduireParLeGestionnaire(Pop::Instance().winId());
    else
        ReduireParLeGestionnaire(fenetre);
}

// The windows of the program the window manager shows (mapped, not
// minimised), the task-bar entry apart.
QList<WId> Montrees(WId pop) {
    QList<WId> out;
    for (WId id : Clients())
        if (id != pop && !Iconifiee(id)) out << id;
    return out;
}

const char* kSeed = R"({"categories": ["Tropical"], "verres": [{"nom": "Tumbler"}],
  "recettes": [{"nom": "Mojito", "categorie": "Tropical", "verre": "Tumbler"}]})";
}  // namespace

class TestTaskbar : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!Bureau::Courant()->Pret()) QSKIP(qPrintable(Bureau::Courant()->Raison()));
    }

    void oneEntryAtStartWithADialogAndMinimised() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        const WId pop = Pop::Instance().winId();
        QTRY_COMPARE_WITH_TIMEOUT(Entrees(), QList<WId>{pop}, 5000);
        QVERIFY(Clients().contains(F().winId()));

        F().Outils[9]->ClickIt();
        Splash& sp = Splash::Instance();
        QTRY_VERIFY_WITH_TIMEOUT(Clients().contains(sp.winId()), 5000);
        QCOMPARE(Entrees(), QList<WId>{pop});

        sp.Mini.ClickIt();
        QTRY_VERIFY_WITH_TIMEOUT(Iconifiee(pop), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!Clients().contains(F().winId()), 5000);
        QVERIFY(!Clients().contains(sp.winId()));
        QCOMPARE(Entrees(), QList<WId>{pop});

        // The window manager restores the entry: the main window and the
        // splash window come back.
        Activer(pop);
        QTRY_VERIFY_WITH_TIMEOUT(!Iconifiee(pop), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(F().isVisible() && Splash::Instance().isVisible(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Clients().contains(F().winId()), 5000);
        QCOMPARE(Entrees(), QList<WId>{pop});
    }

    // The splash window of the start-up, minimised with its own button:
    // the start-up ends with every window gone and the entry minimised;
    // restoring it brings the main window and the splash window back.
    void minimiseTheSplashAtStartUp() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        fx.SetSetting("Settings", "SplashAuto", "True");
        platform::ModalSeam::Disable();
        bool clicked = false;
        Pendant(
            [] {
                return Splash::Loaded() && Splash::Instance().isVisible() &&
                       Clients().contains(Splash::Instance().winId());
            },
            [&] {
                clicked = true;
                Cliquer(Splash::Instance().Mini);
                QTest::qWait(200);
            },
            [] {
                if (Splash::Loaded() && Splash::Instance().isVisible()) Splash::Unload();
            });
        QVERIFY(fx.StartMain());
        QVERIFY(clicked);
        const WId pop = Pop::Instance().winId();
        QTRY_VERIFY_WITH_TIMEOUT(Iconifiee(pop), 5000);
        QVERIFY(!F().isVisible());
        QVERIFY(!Splash::Instance().isVisible());
        QTest::qWait(300);
        QCOMPARE(Montrees(pop), QList<WId>{});
        QCOMPARE(General::FenetreReduite, short(8));

        bool back = false, mainBack = false;
        Pendant(
            [] {
                return Splash::Instance().isVisible() &&
                       Clients().contains(Splash::Instance().winId());
            },
            [&] {
                back = true;
                mainBack = F().isVisible() && Clients().contains(F().winId());
                Cliquer(Splash::Instance().Quit);
            },
            [] {
                if (Splash::Loaded() && Splash::Instance().isVisible()) Splash::Unload();
            });
        Activer(pop);
        QTRY_VERIFY_WITH_TIMEOUT(back, 8000);
        QVERIFY(mainBack);
        QTRY_VERIFY_WITH_TIMEOUT(!Splash::Loaded(), 5000);
        QVERIFY(F().isVisible());
        QVERIFY(!Iconifiee(pop));
    }

    // The window manager minimises the main window itself, or hides every
    // window for its "show desktop": the program takes the minimise road
    // (every window gone, the entry minimised); the restore from the entry
    // brings the main window back in its normal state, twice running.
    void windowManagerMinimisesTheMainWindow_data() {
        QTest::addColumn<QString>("geste");
        QTest::newRow("minimise of the main window") << "reduire";
        QTest::newRow("show desktop") << "bureau";
    }
    void windowManagerMinimisesTheMainWindow() {
        QFETCH(QString, geste);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        const WId pop = Pop::Instance().winId();
        QTRY_COMPARE_WITH_TIMEOUT(Entrees(), QList<WId>{pop}, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Montrees(pop).contains(F().winId()), 5000);
        // Started: the main window has the keyboard.
        QTRY_VERIFY_WITH_TIMEOUT(F().isActiveWindow(), 5000);
        General::FenetreReduite = 5;
        for (int cycle = 0; cycle < 2; ++cycle) {
            Geste(geste, F().winId());

            QTRY_VERIFY_WITH_TIMEOUT(Iconifiee(pop), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!F().isVisible(), 5000);
            QCOMPARE(General::FenetreReduite, short(99));
            QTest::qWait(300);
            QCOMPARE(Montrees(pop), QList<WId>{});

            Activer(pop);
            QTRY_VERIFY_WITH_TIMEOUT(!Iconifiee(pop), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(Montrees(pop) == QList<WId>{F().winId()}, 5000);
            QVERIFY(!F().isMinimized());
            QCOMPARE(Entrees(), QList<WId>{pop});
            // In front, with the keyboard.
            QTRY_VERIFY_WITH_TIMEOUT(F().isActiveWindow(), 5000);
            QTest::qWait(300);
        }
        QCOMPARE(Bureau::Xprop({"-root", "_NET_SHOWING_DESKTOP"}).trimmed(),
                 QString("_NET_SHOWING_DESKTOP(CARDINAL) = 0"));
        // The main window takes the user's clicks again: the sort bar sorts.
        Cliquer(*F().Bouton[1]);
        QTRY_COMPARE_WITH_TIMEOUT(fx.Setting("Settings", "Tris"), QString("1"), 5000);
        QCOMPARE(Fixture::Texts(F().Liste), QStringList{"Tropical"});
    }

    // The search window open, the window manager minimises the entry or
    // that dialog, or shows the desktop: the search window and the main
    // window go and the entry stands minimised; the restore shows both
    // again, in their normal state, with what was typed, in one modal
    // display.
    void windowManagerMinimisesTheSearchWindow_data() {
        QTest::addColumn<QString>("geste");
        QTest::newRow("minimise of the entry") << "entree";
        QTest::newRow("minimise of the search window") << "reduire";
        QTest::newRow("show desktop") << "bureau";
    }
    void windowManagerMinimisesTheSearchWindow() {
        QFETCH(QString, geste);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Recursive call")));
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        platform::ModalSeam::Disable();
        const WId pop = Pop::Instance().winId();
        QTRY_COMPARE_WITH_TIMEOUT(Entrees(), QList<WId>{pop}, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Clients().contains(F().winId()), 5000);

        bool minimised = false, searchHidden = false, mainHidden = false;
        QList<WId> shownWhileMinimised{0};
        auto finir = [] {
            FrmFind& w = FrmFind::Instance();
            if (w.isVisible()) w.hide();
        };
        // Up, shown, and with the keyboard: the user works in it.
        auto montree = [] {
            FrmFind& w = FrmFind::Instance();
            return w.isVisible() && Clients().contains(w.winId()) && !Iconifiee(w.winId()) &&
                   w.isActiveWindow();
        };
        Pendant(
            montree,
            [&] {
                FrmFind::Instance().Saisie.TypeIt(QStringLiteral("Moj"));
                Geste(geste, FrmFind::Instance().winId());
                minimised = QTest::qWaitFor([&] { return Iconifiee(pop); }, 5000);
                searchHidden =
                    QTest::qWaitFor([] { return !FrmFind::Instance().isVisible(); }, 5000);
                QTest::qWait(300);
                shownWhileMinimised = Montrees(pop);
                mainHidden = !F().isVisible();
            },
            finir);
        QTest::mouseClick(F().Outils[4].get(), Qt::LeftButton);
        QVERIFY(minimised);
        QVERIFY(searchHidden);
        QVERIFY(mainHidden);
        QCOMPARE(shownWhileMinimised, QList<WId>{});
        QCOMPARE(General::FenetreReduite, short(5));

        bool back = false, mainBack = false, normal = false;
        QString typed;
        Pendant(
            montree,
            [&] {
                back = true;
                FrmFind& w = FrmFind::Instance();
                mainBack = F().isVisible() && Montrees(pop).contains(F().winId());
                normal = !w.isMinimized() && !F().isMinimized();
                typed = w.Saisie.Text();
                Cliquer(w.Quit);
                QTest::qWait(200);
            },
            finir);
        Activer(pop);
        QTRY_VERIFY_WITH_TIMEOUT(back, 8000);
        QTRY_VERIFY_WITH_TIMEOUT(!FrmFind::Instance().isVisible(), 5000);
        QVERIFY(mainBack);
        QVERIFY(normal);
        QCOMPARE(typed, QString("Moj"));
        // Closed by a real click on its close button: the main window is
        // the program's again.
        QVERIFY(F().isVisible());
        QVERIFY(!Iconifiee(pop));
        QCOMPARE(Montrees(pop), QList<WId>{F().winId()});
        QCOMPARE(Entrees(), QList<WId>{pop});
        Cliquer(*F().Bouton[1]);
        QTRY_COMPARE_WITH_TIMEOUT(fx.Setting("Settings", "Tris"), QString("1"), 5000);
    }

    // The user goes to the other workspace and comes back a while later,
    // from the main window or from the search window: the program is as it
    // was left (nothing minimised, no window gone, the window code kept)
    // and takes the user's clicks and keys at once.
    void workspaceSwitchLeavesTheProgramAsItIs_data() {
        QTest::addColumn<int>("away");
        QTest::addColumn<bool>("search");
        QTest::newRow("away 1 s") << 1000 << false;
        QTest::newRow("away 10 s") << 10000 << false;
        QTest::newRow("away 1 s from the search window") << 1000 << true;
    }
    void workspaceSwitchLeavesTheProgramAsItIs() {
        QFETCH(int, away);
        QFETCH(bool, search);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        platform::ModalSeam::Disable();
        const WId pop = Pop::Instance().winId();
        QTRY_VERIFY_WITH_TIMEOUT(Montrees(pop).contains(F().winId()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(F().isActiveWindow(), 5000);
        QCOMPARE(BureauCourant(), 0);
        const short code = General::FenetreReduite;

        // Away and back; false when a step did not happen. While away the
        // window manager shows none of the program's windows.
        bool parti = false, revenu = false;
        auto allerRetour = [&](QWidget& w) {
            ChangerDeBureau(1);
            parti = QTest::qWaitFor(
                [&] { return BureauCourant() == 1 && !Montrees(pop).contains(w.winId()); });
            QTest::qWait(away);
            ChangerDeBureau(0);
            revenu = QTest::qWaitFor(
                [&] { return BureauCourant() == 0 && Montrees(pop).contains(w.winId()); });
        };
        if (search) {
            bool ouverte = false;
            QString typed;
            Pendant(
                [] {
                    FrmFind& w = FrmFind::Instance();
                    return w.isVisible() && Clients().contains(w.winId()) &&
                           !Iconifiee(w.winId()) && w.isActiveWindow();
                },
                [&] {
                    FrmFind& w = FrmFind::Instance();
                    allerRetour(w);
                    ouverte = w.isVisible() && !w.isMinimized() && F().isVisible() &&
                              Montrees(pop).contains(F().winId());
                    Cliquer(w.Saisie);
                    Touches({"M", "o", "j"});
                    (void)QTest::qWaitFor([&] { return w.Saisie.Text() == QLatin1String("Moj"); });
                    typed = w.Saisie.Text();
                    Cliquer(w.Quit);
                    (void)QTest::qWaitFor([&] { return !w.isVisible(); });
                },
                [] {
                    FrmFind& w = FrmFind::Instance();
                    if (w.isVisible()) w.hide();
                });
            Cliquer(*F().Outils[4]);
            QTRY_VERIFY_WITH_TIMEOUT(revenu, 15000);
            QVERIFY(ouverte);
            QCOMPARE(typed, QString("Moj"));
            QCOMPARE(General::FenetreReduite, short(5));
        } else {
            allerRetour(F());
            QCOMPARE(General::FenetreReduite, code);
        }
        QVERIFY(parti);
        QVERIFY(revenu);
        QVERIFY(F().isVisible());
        QVERIFY(!F().isMinimized());
        QVERIFY(!Iconifiee(pop));
        QCOMPARE(Montrees(pop), QList<WId>{F().winId()});
        QTRY_VERIFY_WITH_TIMEOUT(F().isActiveWindow(), 5000);
        Cliquer(*F().Bouton[1]);
        QTRY_COMPARE_WITH_TIMEOUT(fx.Setting("Settings", "Tris"), QString("1"), 5000);
        QCOMPARE(Fixture::Texts(F().Liste), QStringList{"Tropical"});
    }

    // Closing the entry and answering No, then the next minimise: the entry
    // comes back minimised and the main window goes, then the entry restores.
    void minimiseAfterTheEntryWasClosed_data() {
        QTest::addColumn<bool>("closedMinimised");
        QTest::newRow("closed while shown") << false;
        QTest::newRow("closed while minimised") << true;
    }
    void minimiseAfterTheEntryWasClosed() {
        QFETCH(bool, closedMinimised);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        const WId first = Pop::Instance().winId();
        QTRY_COMPARE_WITH_TIMEOUT(Entrees(), QList<WId>{first}, 5000);
        if (closedMinimised) {
            F().Btn_Min.ClickIt();
            QTRY_VERIFY_WITH_TIMEOUT(Iconifiee(first), 5000);
        }
        platform::MessageSeam::Answer({platform::vbNo});
        Pop::Instance().close();
        QCOMPARE(platform::EndSeam::Calls(), 0);
        QVERIFY(F().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(Entrees().isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Clients().contains(F().winId()), 5000);

        F().Btn_Min.ClickIt();
        const WId pop = Pop::Instance().winId();
        QTRY_VERIFY_WITH_TIMEOUT(Iconifiee(pop), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!Clients().contains(F().winId()), 5000);
        QVERIFY(!F().isVisible());
        QCOMPARE(Entrees(), QList<WId>{pop});

        Activer(pop);
        QTRY_VERIFY_WITH_TIMEOUT(F().isVisible(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Clients().contains(F().winId()), 5000);
        QVERIFY(!Iconifiee(pop));
        QCOMPARE(Entrees(), QList<WId>{pop});
    }
};

int main(int argc, char** argv) {
    return RunUnderOpenbox<TestTaskbar>(argc, argv);
}

#include "test_taskbar.moc"
