// The selected row of every list of the program reads: its text, as the
// list draws it, stands out from its band at a contrast of at least 4.5:1.
// The colours are read from the pixels of the rows drawn, the list opened
// and the row chosen as a user does.
#include <QFileDialog>
#include <QListView>
#include <QListWidget>
#include <QtTest>

#include "card/Astuces.h"
#include "card/FicheAlbum.h"
#include "card/FrmFind.h"
#include "entry/Manuelle.h"
#include "pictures/Acquisition.h"
#include "platform/CommonDialog.h"
#include "platform/Scanner.h"
#include "recipe_view/CadreRecette.h"
#include "shell/Frmmain.h"
#include "support/Contraste.h"
#include "support/Fixture.h"
#include "support/Modale.h"

namespace {

Frmmain& F() {
    return Frmmain::Instance();
}

// The current row of the list, read from its pixels, reads; the row shows
// text (an empty band would read as nothing at all).
void Lisible(QAbstractItemView& v, const QString& liste) {
    QVERIFY2(v.currentIndex().isValid(), qPrintable(liste + ": no row chosen"));
    QVERIFY2(v.selectionModel()->isSelected(v.currentIndex()),
             qPrintable(liste + ": the chosen row is not selected"));
    const contraste::Rangee r = contraste::MesurerCourante(v);
    qInfo().noquote() << liste << r.Dire();
    if (qEnvironmentVariableIsSet("SELECTION_IMAGES"))
        v.viewport()->grab().save(qEnvironmentVariable("SELECTION_IMAGES") + "/" + liste + ".png");
    QVERIFY2(r.pixelsTexte > 20, qPrintable(liste + ": " + r.Dire()));
    QVERIFY2(r.rapport >= 4.5, qPrintable(liste + ": " + r.Dire()));
}

// The row of a list that shows this text, under the list's root.
QModelIndex Rangee(const QAbstractItemView& v, const QString& texte) {
    const QAbstractItemModel& m = *v.model();
    for (int r = 0; r < m.rowCount(v.rootIndex()); ++r)
        if (m.index(r, 0, v.rootIndex()).data().toString() == texte)
            return m.index(r, 0, v.rootIndex());
    return {};
}

// A real click on a row of a list.
void CliquerRangee(QAbstractItemView& v, int rangee) {
    const QModelIndex i = v.model()->index(rangee, 0, v.rootIndex());
    v.scrollTo(i);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualRect(i).center());
    QCOMPARE(v.currentIndex().row(), rangee);
}

// The open pick-list's highlighted rows read: the one it opens on (none
// over a typed text), and the one the pointer then moves over.
void ListeOuverteLisible(platform::ComboBox& l, const QString& nom) {
    Fixture::OpenList(l);
    QAbstractItemView* v = l.view();
    if (v->selectionModel()->isSelected(v->currentIndex())) Lisible(*v, nom);
    const QModelIndex survol = v->model()->index(std::min(2, l.count() - 1), 0);
    QTest::mouseMove(v->viewport(), v->visualRect(survol).center());
    QTRY_COMPARE(v->currentIndex(), survol);
    Lisible(*v, nom + ", row under the pointer");
    Fixture::CloseList(l);
}

}  // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // The upper list with the shown recipe's row, after the card moved its
    // selection back to a row that was highlighted before, and the lower
    // list of a group.
    void listesPrincipales() {
        Fixture fx;
        QVERIFY(fx.StartSampleOnScreen());
        Lisible(F().Liste, "Liste");
        const QString premier = F().Liste.Item(1)->Text();
        Fixture::ClickEntry(F().Liste, F().Liste.Item(2)->Text());
        Lisible(F().Liste, "Liste, second row");
        F().Outils[2]->ClickIt();
        FicheAlbum::Instance().Navi[0].ClickIt();
        QCOMPARE(F().Liste.SelectedItem()->Text(), premier);
        Lisible(F().Liste, "Liste, row chosen by the card");
        FicheAlbum::Instance().Quit.ClickIt();

        F().Bouton[1]->ClickIt();
        QVERIFY(F().LFilms.Count() > 1);
        CliquerRangee(F().LFilms, 1);
        Lisible(F().LFilms, "LFilms");
        Lisible(F().Liste, "Liste of categories");
    }

    // The search results and the three level lists of the search window.
    void recherche() {
        Fixture fx;
        QVERIFY(fx.StartSampleOnScreen());
        F().Outils[4]->ClickIt();
        FrmFind& w = FrmFind::Instance();
        w.Creer.ClickIt();
        QVERIFY(w.Liste.Count() > 3);
        CliquerRangee(w.Liste, 2);
        Lisible(w.Liste, "FrmFind.Liste");
        for (size_t i = 0; i < w.LChk.size(); ++i) {
            w.Chk[i]->ClickIt();
            Lisible(*w.LChk[i], "FrmFind.LChk " + w.Chk[i]->Caption());
            CliquerRangee(*w.LChk[i], 3);
            Lisible(*w.LChk[i], "FrmFind.LChk " + w.Chk[i]->Caption() + ", row 3");
        }
        w.Quit.ClickIt();
    }

    // The lexicon's first word as the window opens, then a word clicked.
    void lexique() {
        Fixture fx;
        QVERIFY(fx.StartSampleOnScreen());
        F().Outils[11]->ClickIt();
        Astuces& a = Astuces::Instance();
        QVERIFY(a.Lexique.Count() > 3);
        Lisible(a.Lexique, "Lexique");
        CliquerRangee(a.Lexique, 3);
        Lisible(a.Lexique, "Lexique, row 3");
        a.Quit.ClickIt();
    }

    // The pick-lists of the recipe panel and of « Création Recette », open.
    void listesDeroulantes() {
        Fixture fx;
        QVERIFY(fx.StartSampleOnScreen());
        CadreRecette& r = F().Recette();
        for (int i : {0, 1, 2, 3, 4, 6}) {
            r.Data[i].ClickIt();
            platform::ComboBox* ouverte = nullptr;
            for (platform::ComboBox* l : r.Scroll.findChildren<platform::ComboBox*>())
                if (l->isVisible()) ouverte = l;
            QVERIFY2(ouverte, qPrintable(QString("no list over Data %1").arg(i)));
            ListeOuverteLisible(*ouverte, QString("recipe panel, Data %1").arg(i));
            QTest::keyClick(ouverte, Qt::Key_Escape);
        }

        QTest::mouseClick(F().Outils[0].get(), Qt::LeftButton);
        Manuelle& m = Manuelle::Instance();
        QApplication::setActiveWindow(&m);
        QTRY_VERIFY(m.isActiveWindow());
        for (auto& l : m.Liste) ListeOuverteLisible(*l, "Manuelle " + l->accessibleName());
        QTest::mouseClick(m.Qte2[0]->Editor(), Qt::LeftButton);
        QVERIFY(m.LQte2.isVisible());
        ListeOuverteLisible(m.LQte2, "Manuelle LQte2");
        Manuelle::Unload();
    }

    // Qt's own lists the program shows: the file dialog of the picture
    // window and its scanner chooser (SANE's test scanners).
    void listesDesDialoguesDeQt() {
        QTemporaryDir sane;
        Fixture::WriteFile(sane.path() + "/dll.conf", "test\n");
        qputenv("SANE_CONFIG_DIR", (sane.path() + ":").toUtf8());
        Fixture fx;
        QVERIFY(fx.StartSampleOnScreen());
        const QString image = Fixture::WriteImage(fx.Dir() + "/photo.bmp");
        platform::CommonDialogSeam::Disable();
        platform::ScannerSeam::Disable();
        F().Outils[3]->ClickIt();
        Acquisition& a = Acquisition::Instance();

        const bool fichiers =
            Pendant<QFileDialog>([&] { a.Btn_ScanS[Acquisition::kOuvrir]->ClickIt(); },
                                 [&](QFileDialog& d) {
                                     const Fermeture fermer{d};
                                     auto* v = d.findChild<QListView*>(QStringLiteral("listView"));
                                     QVERIFY(v);
                                     d.setDirectory(fx.Dir());
                                     // The folder is read in the background: the file's row
                                     // comes when it has been.
                                     QModelIndex fichier;
                                     QTRY_VERIFY((fichier = Rangee(*v, "photo.bmp")).isValid());
                                     CliquerRangee(*v, fichier.row());
                                     Lisible(*v, "file dialog");
                                 });
        QVERIFY(fichiers);

        const bool scanners =
            Pendant<QDialog>([&] { a.Btn_ScanS[Acquisition::kScanner]->ClickIt(); },
                             [&](QDialog& d) {
                                 const Fermeture fermer{d};
                                 auto& v = *d.findChild<QListWidget*>();
                                 QVERIFY(v.count() > 1);
                                 Lisible(v, "scanner chooser");
                                 CliquerRangee(v, 1);
                                 Lisible(v, "scanner chooser, row 1");
                             },
                             [](QDialog& d) { return d.findChild<QListWidget*>() != nullptr; });
        QVERIFY(scanners);
        Acquisition::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestSelection)
#include "test_selection.moc"
