// The recipe panel's pick-lists on the user's road: real clicks on the
// cells, the lists' arrows and their entries, over the sample collection,
// with the file read back after each step.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include "db/Schema.h"
#include "platform/Controls.h"
#include "recipe_view/CadreRecette.h"
#include "recipe_view/CadreVerre.h"
#include "shell/Frmmain.h"
#include "support/Fixture.h"

namespace {

Frmmain& F() {
    return Frmmain::Instance();
}
CadreRecette& R() {
    return F().Recette();
}

// The ingredient lines of a recipe, as "quantity|unit|ingredient" texts.
QStringList Lignes(const QString& recette) {
    QStringList l =
        Fixture::Rows(QStringLiteral("SELECT coalesce(q.Quantite, ''), coalesce(m.Mesure, ''), "
                                     "coalesce(i.Ingredient, '') FROM Ingre l "
                                     "JOIN Cocktails c ON c.Numero = l.Numero "
                                     "LEFT JOIN Quantite q ON q.NQuantite = l.NQuantite "
                                     "LEFT JOIN Mesure m ON m.NMesure = l.NMesure "
                                     "LEFT JOIN Ingredient i ON i.NIngredient = l.NIngre "
                                     "WHERE c.Recette = '%1' ORDER BY 1, 2, 3")
                          .arg(recette));
    l.sort();
    return l;
}

// A real click on a control of the panel, scrolled into view first as the
// user would.
void Cliquer(QWidget& w, QPoint at = {}) {
    platform::ScrollPanel& s = R().Scroll;
    s.ensureWidgetVisible(&w, 0, 0);
    QTest::mouseClick(&w, Qt::LeftButton, {}, at.isNull() ? w.rect().center() : at);
}

// A key typed where the keyboard is.
void Touche(int k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
}
void Taper(const QString& texte) {
    QTest::keyClicks(QApplication::focusWidget(), texte);
}

bool ALeClavier(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// The panel's controls that take the keyboard as the eye reads them: from
// the top down, from left to right along a line.
QList<QWidget*> ALEcran() {
    QList<QWidget*> w;
    for (QWidget* c : R().Contenu->findChildren<QWidget*>())
        if ((qobject_cast<platform::PictureButton*>(c) || qobject_cast<platform::TextBox*>(c)) &&
            c->isVisibleTo(&F()))
            w << c;
    std::stable_sort(w.begin(), w.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(R().Contenu, QPoint()), pb = b->mapTo(R().Contenu, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return w;
}

// What a control of the panel is, for the messages.
QString Nom(const QWidget* w) {
    if (!w) return QStringLiteral("rien");
    for (int i : {0, 1, 2, 3, 4, 6})
        if (&R().Data[i] == w) return QStringLiteral("Data(%1)").arg(i);
    for (int i = 0; i <= R().Ingre.UBound(); ++i)
        for (auto [a, n] :
             {std::pair{&R().Quantite, "Quantite"}, {&R().Mesure, "Mesure"}, {&R().Ingre, "Ingre"}})
            if (&(*a)[i] == w) return QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i);
    for (int i = 0; i < 4; ++i)
        if (R().Saisie[size_t(i)].get() == w) return QStringLiteral("Saisie(%1)").arg(i);
    return w->accessibleName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->accessibleName();
}

// The control of `parmi` that has the keyboard.
QWidget* Arret(const QList<QWidget*>& parmi) {
    for (QWidget* w : parmi)
        if (ALeClavier(w)) return w;
    return nullptr;
}

// Tab until w has the keyboard, as a user reaches a control.
void TabJusquA(const QWidget* w) {
    for (int k = 0; k < 100 && !ALeClavier(w); ++k) Touche(Qt::Key_Tab);
    QVERIFY2(ALeClavier(w), qPrintable(Nom(w)));
}

// The control shows whole in the panel's view.
bool EnVue(const QWidget* w) {
    const QWidget* v = R().Scroll.viewport();
    return v->rect().contains(QRect(w->mapTo(v, QPoint()), w->size()));
}

}  // namespace

class TestChoix : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> fx;

    void Demarrer() {
        fx = std::make_unique<Fixture>();
        QVERIFY(fx->StartSampleOnScreen());
    }

private slots:
    void cleanup() { fx.reset(); }

    // A list laid over a cell keeps what it showed last; opening it to look
    // at the entries is no pick, whatever it shows: only the entry then
    // clicked is written.
    void ouvrirUneListeDeLigneNEcritRien_data() {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("premier");
        QTest::addColumn<QString>("montre");
        QTest::addColumn<QString>("ensuite");
        QTest::addColumn<QString>("ligneEcrite");
        QTest::newRow("ingrédient") << 2 << "Aperol"
                                    << "Campari"
                                    << "Cognac"
                                    << "3|cl|Cognac";
        QTest::newRow("quantité") << 0 << "6"
                                  << "3"
                                  << "4"
                                  << "4|cl|Campari";
        QTest::newRow("mesure") << 1 << "pincée"
                                << "cl"
                                << "traits"
                                << "3|traits|Campari";
    }
    void ouvrirUneListeDeLigneNEcritRien() {
        QFETCH(int, colonne);
        QFETCH(QString, premier);
        QFETCH(QString, montre);
        QFETCH(QString, ensuite);
        QFETCH(QString, ligneEcrite);
        Demarrer();
        platform::ComboBox& l = colonne == 0   ? R().LQuantite
                                : colonne == 1 ? R().LMesure
                                               : R().LIngre;
        auto cellules = [&]() -> platform::ControlArray<platform::PictureButton>& {
            return colonne == 0 ? R().Quantite : colonne == 1 ? R().Mesure : R().Ingre;
        };

        // A real pick on Alexander's spare row.
        Fixture::ClickEntry(F().Liste, "Alexander");
        Cliquer(cellules()[cellules().UBound()]);
        QVERIFY(l.isVisible());
        Fixture::OpenList(l);
        Fixture::ClickListEntry(l, premier);
        QCOMPARE(l.Text(), premier);
        QCOMPARE(Lignes("Alexander").size(), 6);

        // Americano's first line, then the arrow of the list laid over it.
        Fixture::ClickEntry(F().Liste, "Americano");
        const QStringList americano = Lignes("Americano");
        Cliquer(cellules()[0]);
        QVERIFY(l.isVisible());
        QCOMPARE(l.Text(), premier);
        const QByteArray avant = Fixture::ReadFile(fx->DbFile());
        Fixture::OpenList(l);
        QCOMPARE(cellules()[0].Caption(), montre);
        QCOMPARE(Fixture::ReadFile(fx->DbFile()), avant);

        // The entry clicked is the user's pick.
        Fixture::ClickListEntry(l, ensuite);
        QCOMPARE(cellules()[0].Caption(), ensuite);
        QStringList attendu = americano;
        attendu.replace(attendu.indexOf("3|cl|Campari"), ligneEcrite);
        attendu.sort();
        QCOMPARE(Lignes("Americano"), attendu);
    }

    // The attribute lists of the panel, opened to look at their entries and
    // closed again: nothing is written, even over a text typed and not
    // committed that names another entry.
    void ouvrirUneListeDAttributNEcritRien_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tape");
        QTest::newRow("catégorie") << 6 << "Digestif";
        QTest::newRow("verre") << 0 << "Coupe";
        QTest::newRow("matériel") << 1 << "Au shaker";
        QTest::newRow("coût") << 2 << "";
        QTest::newRow("difficulté") << 3 << "";
        QTest::newRow("teneur") << 4 << "";
    }
    void ouvrirUneListeDAttributNEcritRien() {
        QFETCH(int, index);
        QFETCH(QString, tape);
        Demarrer();
        Fixture::ClickEntry(F().Liste, "Americano");
        platform::PictureButton& b = R().Data[index];
        const QString legende = b.Caption();
        Cliquer(b);
        platform::ComboBox* l = nullptr;
        for (platform::ComboBox* c :
             {&R().LVerre, &R().LMateriel, &R().LCout, &R().LDiff, &R().LTeneur, &R().LCategorie})
            if (c->isVisible()) l = c;
        QVERIFY(l);
        if (!tape.isEmpty()) {
            l->setFocus();
            QTest::keyClick(l, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(l, tape);
            QCOMPARE(l->Text(), tape);
        }
        const QByteArray avant = Fixture::ReadFile(fx->DbFile());
        Fixture::OpenList(*l);
        Fixture::CloseList(*l);
        QVERIFY(l->isVisible());
        QCOMPARE(b.Caption(), legende);
        QCOMPARE(Fixture::ReadFile(fx->DbFile()), avant);
    }

    // Scrolled down to the ingredient rows, a line committed by Enter or by
    // a pick leaves the panel where it was, the row on screen.
    void uneLigneEcriteLaisseLePanneauEnPlace() {
        Demarrer();
        Fixture::ClickEntry(F().Liste, "Americano");
        platform::ScrollPanel& s = R().Scroll;
        s.ensureWidgetVisible(&R().Ingre[R().Ingre.UBound()], 0, 0);
        const int position = s.verticalScrollBar()->value();
        QVERIFY(position > 0);
        auto enPlace = [&](const platform::PictureButton& cellule) {
            QCOMPARE(s.verticalScrollBar()->value(), position);
            const QRect r(cellule.mapTo(s.viewport(), QPoint()), cellule.size());
            QVERIFY(s.viewport()->rect().contains(r));
        };

        QTest::mouseClick(&R().Quantite[1], Qt::LeftButton);
        platform::ComboBox& q = R().LQuantite;
        QVERIFY(q.isVisible());
        QTest::mouseClick(q.lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(q.hasFocus());
        QTest::keyClick(&q, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&q, "5");
        QTest::keyClick(&q, Qt::Key_Return);
        QVERIFY(!q.isVisible());
        QCOMPARE(R().Quantite[1].Caption(), QString("5"));
        QVERIFY(Lignes("Americano").contains("5|cl|Vermouth rouge"));
        enPlace(R().Quantite[1]);
        if (QTest::currentTestFailed()) return;

        QTest::mouseClick(&R().Ingre[2], Qt::LeftButton);
        platform::ComboBox& i = R().LIngre;
        Fixture::OpenList(i);
        Fixture::ClickListEntry(i, "Cognac");
        QVERIFY(!i.isVisible());
        QVERIFY(Lignes("Americano").contains("||Cognac"));
        enPlace(R().Ingre[2]);
    }

    // From a cell or an attribute button reached with Tab, Space lays the
    // list over it with the keyboard in it: Tab and Shift+Tab go on from
    // the list to the controls either side, Escape gives the keyboard back
    // to the control, and the keys then make the change, written at once.
    // A click on a quantity cell gives the keyboard to its list as well.
    void uneListeOuverteAuClavierPrendLeClavier_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<bool>("clic");
        QTest::addColumn<QStringList>("touches");
        QTest::addColumn<QString>("requete");
        QTest::addColumn<QString>("ecrit");
        const QString ligne =
            "SELECT coalesce(q.Quantite, '') || '|' || coalesce(m.Mesure, '') || '|' || "
            "coalesce(i.Ingredient, '') FROM Ingre l JOIN Cocktails c ON c.Numero = l.Numero "
            "LEFT JOIN Quantite q ON q.NQuantite = l.NQuantite "
            "LEFT JOIN Mesure m ON m.NMesure = l.NMesure "
            "LEFT JOIN Ingredient i ON i.NIngredient = l.NIngre "
            "WHERE c.Recette = 'Americano' AND i.Ingredient = '%1'";
        QTest::newRow("quantité") << "Quantite(1)" << false << QStringList{"5", "Entrée"}
                                  << ligne.arg("Vermouth rouge") << "5|cl|Vermouth rouge";
        QTest::newRow("quantité au clic") << "Quantite(0)" << true << QStringList{"4", "Entrée"}
                                          << ligne.arg("Campari") << "4|cl|Campari";
        QTest::newRow("mesure") << "Mesure(1)" << false
                                << QStringList{"Alt+Bas", "traits", "Entrée"}
                                << ligne.arg("Vermouth rouge") << "3|traits|Vermouth rouge";
        QTest::newRow("ingrédient")
            << "Ingre(2)" << false << QStringList{"Alt+Bas", "Cognac", "Entrée"}
            << ligne.arg("Cognac") << "||Cognac";
        QTest::newRow("verre") << "Data(0)" << false << QStringList{"Coupe", "Entrée"}
                               << "SELECT v.Verre FROM Cocktails c JOIN Verre v ON "
                                  "v.NVerre = c.Nverre WHERE c.Recette = 'Americano'"
                               << "Coupe";
        QTest::newRow("coût") << "Data(2)" << false << QStringList{"Bas"}
                              << "SELECT Cout FROM Cocktails WHERE Recette = 'Americano'"
                              << "3";
    }
    void uneListeOuverteAuClavierPrendLeClavier() {
        QFETCH(QString, controle);
        QFETCH(bool, clic);
        QFETCH(QStringList, touches);
        QFETCH(QString, requete);
        QFETCH(QString, ecrit);
        Demarrer();
        Fixture::ClickEntry(F().Liste, "Americano");
        const QList<QWidget*> ecran = ALEcran();
        QWidget* c = nullptr;
        for (QWidget* w : ecran)
            if (Nom(w) == controle) c = w;
        QVERIFY(c);
        const qsizetype ici = ecran.indexOf(c);
        const QByteArray avant = Fixture::ReadFile(fx->DbFile());
        platform::ComboBox* l = nullptr;
        auto ouvrir = [&] {
            if (clic) {
                Cliquer(*c);
            } else {
                TabJusquA(c);
                Touche(Qt::Key_Space);
            }
            l = nullptr;
            for (platform::ComboBox* x :
                 {&R().LCout, &R().LDiff, &R().LTeneur, &R().LCategorie, &R().LVerre,
                  &R().LMateriel, &R().LQuantite, &R().LMesure, &R().LIngre})
                if (x->isVisible()) l = x;
            QVERIFY(l);
            QVERIFY2(ALeClavier(l), qPrintable(Nom(QApplication::focusWidget())));
        };

        // The list takes the control's turn in Tab: from it to the next
        // control, and back from there to the control, the list gone.
        ouvrir();
        if (QTest::currentTestFailed()) return;
        Touche(Qt::Key_Tab);
        QCOMPARE(Nom(Arret(ecran)), Nom(ecran[ici + 1]));
        QVERIFY(!l->isVisible());
        Touche(Qt::Key_Backtab);
        QCOMPARE(Nom(Arret(ecran)), controle);
        ouvrir();
        if (QTest::currentTestFailed()) return;
        Touche(Qt::Key_Backtab);
        QCOMPARE(Nom(Arret(ecran)), Nom(ecran[ici - 1]));
        QVERIFY(!l->isVisible());

        // Escape closes the list, the keyboard back on the control.
        ouvrir();
        if (QTest::currentTestFailed()) return;
        Touche(Qt::Key_Escape);
        QVERIFY(!l->isVisible());
        QCOMPARE(Nom(Arret(ecran)), controle);
        QCOMPARE(Fixture::ReadFile(fx->DbFile()), avant);

        // The keys make the change: typed text and Enter, the arrows in the
        // closed drop-down list, Alt+Down then the keys in the open list.
        ouvrir();
        if (QTest::currentTestFailed()) return;
        for (const QString& t : touches) {
            if (t == "Entrée") {
                Touche(Qt::Key_Return);
            } else if (t == "Bas") {
                Touche(Qt::Key_Down);
            } else if (t == "Alt+Bas") {
                Touche(Qt::Key_Down, Qt::AltModifier);
                QTRY_VERIFY(l->view()->isVisible());
            } else {
                Taper(t);
            }
        }
        QTRY_VERIFY(!l->view()->isVisible());
        QCOMPARE(Fixture::Rows(requete), QStringList{ecrit});
        // A lookup or a line written hides its list, the keyboard on the
        // control; a level list stays for another pick.
        if (l == &R().LCout) {
            QVERIFY(l->isVisible() && ALeClavier(l));
        } else {
            QVERIFY(!l->isVisible());
            QCOMPARE(Nom(Arret(ecran)), controle);
        }
    }

    // The glass's capacity, clicked, takes what is typed at once; Escape
    // gives the keyboard back to it, and Space opens it again from there.
    void laContenanceCliqueeSeSaisitAuClavier() {
        Demarrer();
        QTest::mouseClick(F().Bouton[2].get(), Qt::LeftButton);
        Fixture::ClickEntry(F().Liste, "Collins");
        CadreVerre& v = F().Verre();
        QVERIFY(v.Contenance.isVisible());
        const QString contenance = "SELECT Contenance FROM Verre WHERE Verre = 'Collins'";
        QCOMPARE(Fixture::Rows(contenance), QStringList{"35 cl"});
        QTest::mouseClick(&v.Contenance, Qt::LeftButton);
        QVERIFY(v.SaisieContenance.isVisible());
        QVERIFY(ALeClavier(&v.SaisieContenance));
        Taper(" environ");
        QCOMPARE(Fixture::Rows(contenance), QStringList{"35 cl environ"});
        Touche(Qt::Key_Escape);
        QVERIFY(!v.SaisieContenance.isVisible());
        QVERIFY(ALeClavier(&v.Contenance));
        QCOMPARE(v.Contenance.Caption(), QString("35 cl environ"));
        Touche(Qt::Key_Space);
        QVERIFY(v.SaisieContenance.isVisible() && ALeClavier(&v.SaisieContenance));
        Touche(Qt::Key_Backspace);
        QCOMPARE(Fixture::Rows(contenance), QStringList{"35 cl enviro"});
    }

    // Tab goes through the panel as the eye does: the attribute buttons,
    // the ingredient rows line by line, then the four texts, whatever rows
    // the last recipe shown made; the panel scrolls to the control reached.
    void tabSuitLEcran() {
        Demarrer();
        for (const char* nom : {"Americano", "Long Island Iced Tea", "Alexander"}) {
            Fixture::ClickEntry(F().Liste, nom);
            const QList<QWidget*> ecran = ALEcran();
            QStringList attendu;
            for (QWidget* w : ecran) attendu << Nom(w);
            QVERIFY(attendu.size() > 6 + 3 * 3 + 4);
            QCOMPARE(attendu.first(), QString("Data(6)"));
            QCOMPARE(attendu.last(), QString("Saisie(3)"));
            TabJusquA(ecran.first());
            QStringList vu{Nom(Arret(ecran))}, horsVue;
            const auto voir = [&] {
                if (!Arret(ecran) || !EnVue(Arret(ecran))) horsVue << Nom(Arret(ecran));
            };
            for (qsizetype k = 1; k < ecran.size(); ++k) {
                Touche(Qt::Key_Tab);
                vu << Nom(Arret(ecran));
                voir();
            }
            QCOMPARE(vu, attendu);
            QCOMPARE(horsVue, QStringList());
            // On out of the panel, and back into it at « Histoire ».
            Touche(Qt::Key_Tab);
            QVERIFY(!Arret(ecran));
            Touche(Qt::Key_Backtab);
            QCOMPARE(Nom(Arret(ecran)), QString("Saisie(3)"));
            // Shift+Tab goes back up the same way.
            vu = QStringList{Nom(Arret(ecran))};
            for (qsizetype k = ecran.size() - 2; k >= 0; --k) {
                Touche(Qt::Key_Backtab);
                vu.prepend(Nom(Arret(ecran)));
                voir();
            }
            QCOMPARE(vu, attendu);
            QCOMPARE(horsVue, QStringList());
            if (QTest::currentTestFailed()) return;
        }

        // Round the window from the panel back to it, every control of the
        // main window is reached once.
        QList<QWidget*> fenetre{&F().Btn_Min, &F().Btn_Quit, &F().Liste};
        for (auto& o : F().Outils)
            if (o->isVisible()) fenetre << o.get();
        for (auto& b : F().Bouton) fenetre << b.get();
        QStringList manque;
        for (QWidget* w : fenetre) manque << w->accessibleName();
        const QList<QWidget*> ecran = ALEcran();
        QVERIFY(ALeClavier(ecran.first()));
        for (int k = 0; k < 100 && (k == 0 || !ALeClavier(ecran.first())); ++k) {
            Touche(Qt::Key_Tab);
            if (QWidget* w = Arret(fenetre)) manque.removeOne(w->accessibleName());
        }
        QVERIFY(ALeClavier(ecran.first()));
        QCOMPARE(manque, QStringList());
    }

    // A stored text shows as typed on a value field and in an ingredient
    // cell: its "&" is no shortcut, its tags are no markup, a screen reader
    // reads it whole.
    void unTexteStockeSeMontreTelQuel() {
        const QString texte = QStringLiteral("Apéro &Gin <b>Rhum</b> &amp; <i>blanc</i> < 3");
        Demarrer();
        {
            auto d = db::OpenDb();
            d.Execute(QStringLiteral("UPDATE Categorie SET Categorie = '%1' WHERE NCategorie = "
                                     "(SELECT NCategorie FROM Cocktails WHERE Recette = 'Americano')")
                          .arg(texte));
            d.Execute(QStringLiteral("UPDATE Ingredient SET Ingredient = '%1' WHERE NIngredient = "
                                     "(SELECT min(NIngre) FROM Ingre l JOIN Cocktails c ON "
                                     "c.Numero = l.Numero WHERE c.Recette = 'Americano')")
                          .arg(texte));
        }
        Fixture::ClickEntry(F().Liste, "Americano");
        platform::PictureButton& categorie = R().Data[6];
        QCOMPARE(categorie.Caption(), texte);
        QCOMPARE(categorie.accessibleName(), texte);
        QVERIFY(categorie.shortcut().isEmpty());
        platform::PictureButton* cellule = nullptr;
        for (int i = 0; i < R().Ingre.Count(); ++i)
            if (R().Ingre[i].Caption() == texte) cellule = &R().Ingre[i];
        QVERIFY(cellule);
        QCOMPARE(cellule->accessibleName(), texte);
        QCOMPARE(cellule->toolTip(), texte);

        // Alt with the letter after "&" opens nothing.
        const QByteArray avant = Fixture::ReadFile(fx->DbFile());
        QTest::keyClick(&F(), Qt::Key_G, Qt::AltModifier);
        QVERIFY(!R().LCategorie.isVisible());
        QCOMPARE(Fixture::ReadFile(fx->DbFile()), avant);

        // The tooltip the user sees reads the text itself.
        R().Scroll.ensureWidgetVisible(cellule, 0, 0);
        QHelpEvent aide(QEvent::ToolTip, cellule->rect().center(),
                        cellule->mapToGlobal(cellule->rect().center()));
        QApplication::sendEvent(cellule, &aide);
        QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
        QTextDocument vu;
        vu.setHtml(QToolTip::text());
        QCOMPARE(vu.toPlainText(), texte);
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestChoix)
#include "test_choix.moc"
