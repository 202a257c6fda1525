// Where the keyboard is, under a real X server and openbox, as a user
// meets it: after the start-up and after each dialog and box closes, a key
// typed through the X server acts in the main window's upper list (the
// selection moves and the entry is loaded), never in the unseen task-bar
// window; a window opened from the tool bar has it on its first control.
// The suite starts its own Xvfb and openbox and skips, saying why, where
// they cannot run.
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "card/Astuces.h"
#include "card/FicheAlbum.h"
#include "card/FrmFind.h"
#include "entry/Facile.h"
#include "entry/Manuelle.h"
#include "pictures/Acquisition.h"
#include "platform/InputBox.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "recipe_view/CadreRecette.h"
#include "shell/Frmmain.h"
#include "shell/Pop.h"
#include "shell/Splash.h"
#include "support/Fixture.h"
#include "support/Openbox.h"

namespace {

using namespace X;

const char* kSeed = R"({"categories": ["Classique", "Tropical"], "verres": [{"nom": "Tumbler"}],
  "recettes": [{"nom": "Mojito", "categorie": "Tropical", "verre": "Tumbler"},
               {"nom": "Daiquiri", "categorie": "Tropical", "verre": "Tumbler"},
               {"nom": "Zombie", "categorie": "Tropical", "verre": "Tumbler"},
               {"nom": "Negroni", "categorie": "Classique", "verre": "Tumbler"}]})";

Frmmain& F() {
    return Frmmain::Instance();
}

QString Choisie() {
    platform::ListItem* it = F().Liste.SelectedItem();
    return it ? it->Text() : QString();
}

// The names of a table's rows, as the collection file holds them, in the
// order of the list (the names are plain ASCII).
QStringList Noms(const QString& sql) {
    QStringList n = Fixture::Rows(sql);
    std::sort(n.begin(), n.end());
    return n;
}

// A window of the program up and shown by the window manager.
bool Montree(QWidget* w) {
    return w && w->isVisible() && Clients().contains(w->winId()) && !Iconifiee(w->winId());
}

// A box up, with the keyboard: what the user types goes in it.
bool Prete(QWidget* w) {
    return Montree(w) && w->isActiveWindow();
}

template <class D>
D* Modale() {
    return qobject_cast<D*>(QApplication::activeModalWidget());
}

// The keyboard is in the main window: the X server gives it the keys, and
// the key typed moves the upper list's selection to `attendue` and loads
// that entry (a recipe in the panel, or a group's recipes in the lower
// list), as the collection file has them.
void ToucheDansLaListe(const QString& touche, const QString& attendue, int kind) {
    QTRY_COMPARE_WITH_TIMEOUT(FocusX(), F().winId(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(F().isActiveWindow(), 5000);
    Touches({touche});
    QTRY_COMPARE_WITH_TIMEOUT(Choisie(), attendue, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(F().LTDroit.Caption(), attendue, 5000);
    if (kind == 0) {
        const QStringList n = Fixture::Rows(
            QStringLiteral("SELECT Numero FROM Cocktails WHERE Recette = '%1'").arg(attendue));
        QCOMPARE(n.size(), 1);
        QVERIFY(F().Recette().RecetteAffichee());
        QCOMPARE(QString::number(*F().Recette().RecetteAffichee()), n.constFirst());
    } else {
        QStringList montrees = Fixture::Texts(F().LFilms);
        std::sort(montrees.begin(), montrees.end());
        QCOMPARE(montrees,
                 Noms(QStringLiteral("SELECT c.Recette FROM Cocktails c, Categorie k WHERE "
                                     "c.NCategorie = k.NCategorie AND k.Categorie = '%1'")
                          .arg(attendue)));
    }
}

// The entry after the selected one in `noms`, or before it when it is the
// last, and the key that goes there.
QPair<QString, QString> Voisine(const QStringList& noms) {
    const qsizetype i = noms.indexOf(Choisie());
    if (i < 0)
        return {QStringLiteral("Down"), QStringLiteral("<%1 not in the list>").arg(Choisie())};
    if (i + 1 < noms.size()) return {QStringLiteral("Down"), noms[i + 1]};
    return {QStringLiteral("Up"), noms[i - 1]};
}

}  // namespace

class TestClavier : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!Bureau::Courant()->Pret()) QSKIP(qPrintable(Bureau::Courant()->Raison()));
    }

    // Each window and box the user closes, by the means the user has:
    // the next key acts in the main window's upper list.
    void keyActsInTheMainWindowAfterItCloses_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("start-up") << "demarrage";
        QTest::newRow("start-up, the splash closed") << "splash-demarrage";
        QTest::newRow("start-up, the splash minimised, restored and closed") << "splash-reduit";
        QTest::newRow("splash from the tool bar") << "splash";
        QTest::newRow("Création Recette") << "manuelle";
        QTest::newRow("search window") << "recherche";
        QTest::newRow("input box, OK") << "saisie-ok";
        QTest::newRow("input box, Annuler") << "saisie-annuler";
        QTest::newRow("Information déjà existante !") << "existante";
        QTest::newRow("quit question, Non") << "quitter-non";
    }
    void keyActsInTheMainWindowAfterItCloses() {
        QFETCH(QString, cas);
        Fixture fx;
        fx.WriteSeed(kSeed);
        const bool saisie = cas.startsWith(QLatin1String("saisie")) || cas == "existante";
        const int kind = saisie ? 1 : 0;
        fx.SetSetting("Settings", "Tris", QString::number(kind));
        fx.SetSetting("Settings", "SplashAuto",
                      cas.startsWith(QLatin1String("splash-")) ? "True" : "False");
        // Every window and box for real, answered by the user's hand.
        platform::ModalSeam::Disable();
        platform::MessageSeam::Disable();
        platform::InputSeam::Disable();
        platform::MenuSeam::Disable();

        bool ferme = false;
        // Once the window `fenetre` gives is up with the keyboard, the
        // user's `geste` closes it; `ferme` tells it went by that gesture.
        auto fermer = [&](std::function<QWidget*()> fenetre, std::function<void()> geste) {
            Pendant([=] { return Prete(fenetre()); },
                    [=, &ferme] {
                        geste();
                        ferme = QTest::qWaitFor([&] {
                            QWidget* w = fenetre();
                            return !w || !w->isVisible();
                        });
                    },
                    [=] {
                        if (QWidget* w = fenetre(); w && w->isVisible()) w->hide();
                    });
        };
        auto splash = [] { return Splash::Loaded() ? &Splash::Instance() : nullptr; };
        auto fermerSplash = [&] { fermer(splash, [=] { Cliquer(splash()->Quit); }); };
        if (cas == "splash-demarrage") fermerSplash();
        // The splash minimised with its own button before the main window
        // was ever shown.
        if (cas == "splash-reduit")
            Pendant([=] { return Prete(splash()); }, [=] { Cliquer(splash()->Mini); }, [] {});
        QVERIFY(fx.StartMain());
        const WId pop = Pop::Instance().winId();
        QTRY_VERIFY_WITH_TIMEOUT(Clients().contains(pop), 5000);
        if (cas == "splash-reduit") {
            QTRY_VERIFY_WITH_TIMEOUT(Iconifiee(pop), 5000);
            QVERIFY(!F().isVisible());
            // The task bar's entry brings the two windows back; the splash
            // is closed there.
            fermerSplash();
            Activer(pop);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Montree(&F()), 5000);

        if (cas == "demarrage") {
            // The upper list has the keyboard: a letter picks its entry.
            ToucheDansLaListe(QStringLiteral("n"), QStringLiteral("Negroni"), 0);
            return;
        }
        if (cas == "splash") {
            fermerSplash();
            Cliquer(*F().Outils[9]);
        } else if (cas == "manuelle") {
            auto w = []() -> QWidget* {
                return Manuelle::Loaded() ? &Manuelle::Instance() : nullptr;
            };
            fermer(w, [] { Cliquer(Manuelle::Instance().Quit); });
            Cliquer(*F().Outils[0]);
        } else if (cas == "recherche") {
            fermer([]() -> QWidget* { return &FrmFind::Instance(); },
                   [] { Cliquer(FrmFind::Instance().Quit); });
            Cliquer(*F().Outils[4]);
        } else if (saisie) {
            // The lists' menu on the selected entry, « Ajouter » chosen with
            // its letter, then the input box.
            Pendant([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                    [] { Touches({"a"}); }, [] {});
            auto boite = []() -> QWidget* { return Modale<QInputDialog>(); };
            if (cas == "saisie-annuler")
                fermer(boite, [] {
                    Xdotool({"type", "Digestif"});
                    Touches({"Escape"});
                });
            else
                fermer(boite, [=] {
                    Xdotool({"type", cas == "existante" ? "Tropical" : "Digestif"});
                    Touches({"Return"});
                });
            bool message = false;
            if (cas == "existante")
                fermer([]() -> QWidget* { return Modale<QMessageBox>(); },
                       [&] {
                           message = Modale<QMessageBox>()->text() ==
                                     QStringLiteral("Information déjà existante !");
                           Touches({"Return"});
                       });
            platform::ListView& l = F().Liste;
            Cliquer(*l.viewport(), Qt::RightButton, l.visualItemRect(l.SelectedItem()).center());
            if (cas == "existante") QTRY_VERIFY_WITH_TIMEOUT(message, 10000);
        } else if (cas == "quitter-non") {
            fermer([]() -> QWidget* { return Modale<QMessageBox>(); },
                   [] {
                       for (QPushButton* b : Modale<QMessageBox>()->findChildren<QPushButton*>())
                           if (b->text() == QLatin1String("Non")) Cliquer(*b);
                   });
            Cliquer(F().Btn_Quit);
        }
        QTRY_VERIFY_WITH_TIMEOUT(ferme, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        QCOMPARE(platform::EndSeam::Calls(), 0);

        const QStringList noms = kind == 0
                                     ? Noms(QStringLiteral("SELECT Recette FROM Cocktails"))
                                     : Noms(QStringLiteral("SELECT Categorie FROM Categorie"));
        if (cas == "saisie-ok") QVERIFY(noms.contains(QStringLiteral("Digestif")));
        if (cas == "saisie-annuler" || cas == "existante")
            QCOMPARE(noms, (QStringList{"Classique", "Tropical"}));
        const auto [touche, attendue] = Voisine(noms);
        ToucheDansLaListe(touche, attendue, kind);
    }

    // A window opened from the tool bar has the keyboard on its first
    // control, not on the frame's minimise button: there a Space, the key
    // that presses a button, minimised the whole program, and a word typed
    // went nowhere. The first control is the one the window's Tab order
    // begins with (by its accessible name).
    void windowOpensWithTheKeyboardOnItsFirstControl_data() {
        QTest::addColumn<int>("outil");
        QTest::addColumn<QString>("premier");
        QTest::newRow("Création Recette") << 0 << "Recette";
        QTest::newRow("import window") << 1 << "Visiter le site";
        QTest::newRow("recipe card") << 2 << "Fiche";
        QTest::newRow("picture window") << 3 << "Ouvrir";
        QTest::newRow("search window") << 4 << "Saisir le mot recherché";
        QTest::newRow("splash window") << 9 << "Afficher cet écran au démarrage";
        QTest::newRow("tips window") << 11 << "Liste des mots";
    }
    void windowOpensWithTheKeyboardOnItsFirstControl() {
        QFETCH(int, outil);
        QFETCH(QString, premier);
        Fixture fx;
        fx.WriteSeed(kSeed);
        fx.SetSetting("Settings", "SplashAuto", "False");
        platform::ModalSeam::Disable();
        platform::MessageSeam::Disable();
        QVERIFY(fx.StartMain());
        QTRY_VERIFY_WITH_TIMEOUT(Montree(&F()), 5000);

        auto fenetre = []() -> DialogFrame* { return Modale<DialogFrame>(); };
        QString clavier, tape;
        bool vu = false;
        Pendant([=] { return Prete(fenetre()); },
                [&] {
                    vu = true;
                    DialogFrame& w = *fenetre();
                    QWidget* f = nullptr;
                    if (!QTest::qWaitFor([&] { return (f = QApplication::focusWidget()); })) return;
                    clavier = f == &w.Mini   ? QStringLiteral("<minimise button>")
                              : f == &w.Quit ? QStringLiteral("<close button>")
                                             : f->accessibleName();
                    // What the user types goes there.
                    if (auto* saisie = qobject_cast<QLineEdit*>(f)) {
                        Touches({"m", "o"});
                        if (QTest::qWaitFor([&] { return saisie->text().size() == 2; }, 2000))
                            tape = saisie->text();
                    }
                },
                [=] {
                    if (DialogFrame* w = fenetre()) w->hide();
                });
        Cliquer(*F().Outils[static_cast<size_t>(outil)]);
        QTRY_VERIFY_WITH_TIMEOUT(vu, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        QCOMPARE(clavier, premier);
        if (outil == 0 || outil == 4) QCOMPARE(tape, QStringLiteral("mo"));
        for (void (*decharger)() :
             {&Manuelle::Unload, &Facile::Unload, &FicheAlbum::Unload, &Acquisition::Unload,
              &FrmFind::Unload, &Splash::Unload, &Astuces::Unload})
            decharger();
    }
};

int main(int argc, char** argv) {
    return RunUnderOpenbox<TestClavier>(argc, argv);
}

#include "test_clavier.moc"
