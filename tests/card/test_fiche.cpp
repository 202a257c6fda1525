// The recipe card window: filled from the main window, paging through the
// list the shown recipe came from, its layout, hide and show.
#include <QAccessible>
#include <QtTest>

#include "Carte.h"
#include "card/ChargerAlbums.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/VbText.h"
#include "recipe_view/CadreRecette.h"
#include "shell/General.h"
#include "shell/Pop.h"

using namespace carte;

namespace {
// Collects the Top of every button in the array in ForEach order, so one QCOMPARE can check a
// whole column of rows against a list of twips.
QList<double> Tops(const platform::ControlArray<platform::PictureButton>& a) {
    QList<double> out;
    a.ForEach([&](int, platform::PictureButton& b) { out << b.Top(); });
    return out;
}

// Looks up the named entry of F().Liste and turns the number held in its key into a long long, for
// the comparison with the dereferenced RecetteAffichee in nextAndPreviousMoveOnlyTheSelection.
long long Numero(const QString& nom) {
    return platform::Val(platform::KeyNumber(Fixture::Entry(F().Liste, nom)->Key()));
}

// Shows the lower list of a category (kind 1) and clicks one of its recipes.
void MontrerDansCategorie(const QString& categorie, const QString& nom) {
    // The kind button comes first: the category entry looked up next is searched for in the upper
    // list only after kind 1 is shown there.
    F().Bouton[1]->ClickIt();
    platform::ListItem* cat = Fixture::Entry(F().Liste, categorie);
    // QVERIFY in a helper returns only from this helper; the calling test goes on, and its later
    // checks then fail on whatever is shown.
    QVERIFY(cat);
    F().Liste.Select(cat);
    // Liste_Click runs after Select so the handler acts on the new selection; the recipe is looked
    // up in LFilms only after it.
    F().Liste_Click();
    platform::ListItem* it = Fixture::Entry(F().LFilms, nom);
    QVERIFY(it);
    F().LFilms.Select(it);
    F().LFilms_Click();
}
}  // namespace

class TestFiche : public QObject {
    Q_OBJECT
private slots:
    void designAndCaptions() {
        Demarre d;
        Montrer("Alpha");
        Ouvrir();
        FicheAlbum& c = C();
        // ModalSeam records each form shown; a single entry means opening the card showed this
        // form exactly once.
        QCOMPARE(platform::ModalSeam::Shown(), QStringList{"FicheAlbum"});
        // Opening the card sets General::FenetreReduite to 2, the value
        // minimiseAndRestoreKeepsTheCard still finds after the card's own minimise button.
        QCOMPARE(int(General::FenetreReduite), 2);
        QVERIFY(c.isVisible());
        QCOMPARE(c.Titre[2]->Caption(), QString("Fiche Recette"));
        QCOMPARE(c.ScaleWidth(), 12015.0);
        QCOMPARE(c.Height(), 9015.0);
        // The captions are compared exactly, so their leading and trailing blanks are part of what
        // is tested.
        const char* const captions[4] = {"Précédent  ", "   Suivant", " Configurer  ",
                                         "  Imprimer  "};
        const char* const tips[4] = {"Précédent", "Suivant", "Configurer l'imprimante",
                                     "Imprimer la recette"};
        // The lefts follow the index, not the screen: button 3, print, sits at 3360, between next
        // at 1720 and configure at 9840.
        const double lefts[4] = {30, 1720, 9840, 3360};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(c.Navi[i].Caption(), QString::fromUtf8(captions[i]));
            // The tool tip, the accessible name and the name QAccessible reports carry the same
            // text, which can be longer than the caption, e.g. "Configurer l'imprimante" for "
            // Configurer  ".
            QCOMPARE(c.Navi[i].toolTip(), QString::fromUtf8(tips[i]));
            QCOMPARE(c.Navi[i].accessibleName(), QString::fromUtf8(tips[i]));
            QCOMPARE(c.Navi[i].Left(), lefts[i]);
            QCOMPARE(c.Navi[i].Top(), 60.0);
            QCOMPARE(c.Navi[i].Height(), 705.0);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&c.Navi[i]);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::PushButton);
            QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(tips[i]));
        }
        // Headings and values in their colours and fonts.
        const QColor titres(128, 128, 255), orange(255, 128, 0), marine(0, 0, 128);
        // Indices 0 to 10 inclusive: eleven headings share the same colour and style.
        for (int i = 0; i <= 10; ++i) {
            QCOMPARE(c.Libelle[i].ForeColor(), titres);
            QVERIFY(c.Libelle[i].font().bold());
            QVERIFY(c.Libelle[i].font().underline());
            // Police() keeps the design size of 9.75 points, while the font actually applied may
            // be smaller but never larger, hence the two checks.
            QCOMPARE(c.Libelle[i].Police().pointSizeF(), 9.75);
            QVERIFY(c.Libelle[i].font().pointSizeF() <= 9.75);
        }
        QCOMPARE(c.Recette.ForeColor(), orange);
        QCOMPARE(c.Recette.font().pointSizeF(), 14.25);
        QVERIFY(c.Recette.font().bold());
        // On Cout, Teneur, Data, Qte, Mesure, Ingre and Histoire ForeColor is compared as a field,
        // without the call used for Recette.
        QCOMPARE(c.Cout.ForeColor, orange);
        QCOMPARE(c.Teneur.ForeColor, orange);
        QCOMPARE(c.Data[1].ForeColor, marine);
        QCOMPARE(c.Qte[0].ForeColor, QColor(0, 0, 255));
        QCOMPARE(c.Mesure[0].ForeColor, marine);
        QCOMPARE(c.Ingre[0].ForeColor, QColor(0, 0, 0));
        QCOMPARE(c.Histoire.ForeColor, marine);
        QCOMPARE(c.Cout.font().pointSizeF(), 9.0);
        QCOMPARE(c.CadrePhoto.Caption(), QString("Pas de photo"));

        // Everything copied from the main window's panel.
        const CadreRecette& r = F().Recette();
        QCOMPARE(c.Recette.Caption(), QString("Alpha"));
        // Cost, difficulty and strength must match Data 2 to 4 of the panel, so these compare
        // caption to caption.
        QCOMPARE(c.Cout.Caption(), r.Data[2].Caption());
        QCOMPARE(c.Diff.Caption(), r.Data[3].Caption());
        QCOMPARE(c.Teneur.Caption(), r.Data[4].Caption());
        // Alpha's strength caption is the text at index 4 of General::Teneurs.
        QCOMPARE(c.Teneur.Caption(), General::Teneurs[4]);
        QCOMPARE(c.Data[1].Caption(), QString("Tropical"));
        QCOMPARE(c.Data[2].Caption(), QString("Tumbler"));
        QCOMPARE(c.Data[3].Caption(), QString("Au shaker"));
        QCOMPARE(c.Prepa.Caption(), QString("Piler la menthe."));
        QCOMPARE(c.Deco.Caption(), QString("Une feuille."));
        QCOMPARE(c.Desc.Caption(), QString("Frais."));
        QCOMPARE(c.Histoire.Caption(), QString("Né à Cuba."));
        QCOMPARE(c.Ingre[2].Caption(), QString("Menthe"));
        QCOMPARE(c.Mesure[1].Caption(), QString("cl"));
        QCOMPARE(c.Qte[0].Caption(), QString("4"));
        // The photo fitted to the card's frame: 4:3 in 3255 × 3975.
        QVERIFY(!c.Photo.Picture().isNull());
        // Width 3155 and height 3155 × 3 / 4 = 2366.25 keep the 4:3 ratio inside the 3255-wide
        // frame.
        QCOMPARE(c.Photo.Width(), 3155.0);
        QCOMPARE(c.Photo.Height(), 2366.25);
        QCOMPARE(c.Photo.Left(), 50.0);
        QCOMPARE(c.Photo.Top(), 804.0);
    }

    // Rows 475 twips apart from row 0's design top, the text blocks stacked
    // under the last row, the extent 400 below the history.
    void layoutByLineCount_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QList<double>>("tops");
        // Row tops step by 475 from 5280: three lines give 5280, 5755 and 6230.
        QTest::newRow("three lines") << "Alpha" << QList<double>{5280, 5755, 6230};
        QTest::newRow("five lines") << "Bravo" << QList<double>{5280, 5755, 6230, 6705, 7180};
        // Delta has no line, yet row 0 is kept, so the tops list still holds one entry.
        QTest::newRow("no line: one empty row") << "Delta" << QList<double>{5280};
    }
    void layoutByLineCount() {
        QFETCH(QString, nom);
        QFETCH(QList<double>, tops);
        Demarre d;
        Montrer(nom);
        Ouvrir();
        FicheAlbum& c = C();
        // The three columns share the same row tops, so each array is checked against the same
        // list.
        QCOMPARE(Tops(c.Qte), tops);
        QCOMPARE(Tops(c.Mesure), tops);
        QCOMPARE(Tops(c.Ingre), tops);
        // Row 0 is the designed row; only rows from 1 up, the ones the card adds, are checked for
        // visibility, Ingre width 7635 and Mesure left 1350.
        for (int i = 1; i <= c.Qte.UBound(); ++i) {
            QVERIFY(c.Qte[i].Visible());
            QCOMPARE(c.Ingre[i].Width(), 7635.0);
            QCOMPARE(c.Mesure[i].Left(), 1350.0);
        }
        // With no line the kept row shows empty captions in all three columns.
        if (nom == "Delta")
            for (auto* a : {&c.Qte, &c.Mesure, &c.Ingre}) QCOMPARE((*a)[0].Caption(), QString());
        const double bas = tops.last() + 375;
        QCOMPARE(c.Libelle[3].Top(), bas + 400);
        QCOMPARE(c.Prepa.Top(), bas + 640);
        // Each heading sits 240 above its block and each block starts 1335 + 400 below the
        // previous one, e.g. Desc at bas + 640 + 1335 + 400 + 240 = bas + 2615.
        QCOMPARE(c.Libelle[4].Top(), bas + 640 + 1335 + 400);
        QCOMPARE(c.Desc.Top(), bas + 2615);
        QCOMPARE(c.Libelle[5].Top(), bas + 2615 + 1735);
        QCOMPARE(c.Deco.Top(), bas + 4590);
        QCOMPARE(c.Libelle[6].Top(), bas + 4590 + 1735);
        QCOMPARE(c.Histoire.Top(), bas + 6565);
        QCOMPARE(c.Histoire.Height(), 3375.0);
        QCOMPARE(c.Scroll[0]->ScrollHeight(), bas + 6565 + 3375 + 400);
        // The heading and everything above the rows keep their places.
        QCOMPARE(c.Libelle[0].Top(), 5040.0);
        QCOMPARE(c.Data[3].Top(), 4440.0);
    }

    void fiveLinesThenTwoRemoveRowsTwoToFour() {
        Demarre d;
        Montrer("Bravo");
        Ouvrir();
        // UBound 4 means five rows, indices 0 to 4.
        QCOMPARE(C().Qte.UBound(), 4);
        C().Quit.ClickIt();
        Montrer("Charlie");
        Ouvrir();
        FicheAlbum& c = C();
        for (auto* a : {&c.Qte, &c.Mesure, &c.Ingre}) {
            // Going from five rows to two unloads rows 2 to 4 in all three arrays rather than
            // hiding them: Count is 2 and Exists is false for each.
            QCOMPARE(a->Count(), 2);
            for (int i = 2; i <= 4; ++i) QVERIFY(!a->Exists(i));
        }
        QCOMPARE(c.Ingre[1].Caption(), QString("Triple sec"));
        // With two rows the last top is 5755, so the heading moves up to 5755 + 375 + 400 = 6530.
        QCOMPARE(c.Libelle[3].Top(), 5755.0 + 375 + 400);
    }

    // Which of previous and next are enabled, by the place of the row.
    void endsOfTheList_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("precedent");
        QTest::addColumn<bool>("suivant");
        // Alpha is the first row of the upper list and Echo the last; Charlie lies between.
        QTest::newRow("first") << "Alpha" << false << true;
        QTest::newRow("middle") << "Charlie" << true << true;
        QTest::newRow("last") << "Echo" << true << false;
    }
    void endsOfTheList() {
        QFETCH(QString, nom);
        QFETCH(bool, precedent);
        QFETCH(bool, suivant);
        Demarre d;
        Montrer(nom);
        Ouvrir();
        QCOMPARE(C().Navi[0].isEnabled(), precedent);
        QCOMPARE(C().Navi[1].isEnabled(), suivant);
    }

    void singleRowDisablesBoth() {
        Demarre d;
        // The "Seule" category holds Echo alone, as the count check next confirms.
        MontrerDansCategorie("Seule", "Echo");
        QCOMPARE(F().LFilms.Count(), 1);
        Ouvrir();
        QVERIFY(!C().Navi[0].isEnabled());
        QVERIFY(!C().Navi[1].isEnabled());
        QCOMPARE(C().Recette.Caption(), QString("Echo"));
        // A click on a disabled button changes nothing.
        C().Navi[1].ClickIt();
        QCOMPARE(C().Recette.Caption(), QString("Echo"));
        QVERIFY(!C().Navi[1].Value());
    }

    // Next moves the source list's selection only: the main window keeps
    // its highlighted row, its heading and panel show the new recipe.
    void nextAndPreviousMoveOnlyTheSelection() {
        Demarre d;
        Montrer("Alpha");
        // The heading is read before opening, so the later checks show it was Alpha then and Bravo
        // after paging.
        const QString titre = F().LTDroit.Caption();
        Ouvrir();
        C().Navi[1].ClickIt();
        QVERIFY(!C().Navi[1].Value());
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("Bravo"));
        QCOMPARE(C().Recette.Caption(), QString("Bravo"));
        QCOMPARE(C().Qte.UBound(), 4);
        // The panel's shown recipe number follows the card, checked against the number in Bravo's
        // key.
        QCOMPARE(*F().Recette().RecetteAffichee(), Numero("Bravo"));
        QCOMPARE(F().Recette().Ingre[4].Caption(), QString("Cinq"));
        // The bold and CouleurSelection highlight stay on row 1, Alpha, while row 2 gains the
        // selection but not the highlight.
        QVERIFY(F().Liste.Item(1)->Bold());
        QCOMPARE(F().Liste.Item(1)->ForeColor(), General::CouleurSelection);
        QVERIFY(!F().Liste.Item(2)->Bold());
        QCOMPARE(titre, QString("Alpha"));
        QCOMPARE(F().LTDroit.Caption(), QString("Bravo"));
        QVERIFY(C().Navi[0].isEnabled());

        // Next then previous from Bravo goes to Charlie and back; one more previous reaches Alpha,
        // the first row, which disables previous.
        C().Navi[1].ClickIt();
        C().Navi[0].ClickIt();
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("Bravo"));
        C().Navi[0].ClickIt();
        QCOMPARE(C().Recette.Caption(), QString("Alpha"));
        QVERIFY(!C().Navi[0].isEnabled());
        // Alpha's three lines bring the rows back to UBound 2, and its photo is loaded again.
        QCOMPARE(C().Qte.UBound(), 2);
        QVERIFY(!C().Photo.Picture().isNull());
    }

    // The card paged on with its buttons, then closed: the heading over the
    // panel names the recipe it left shown, the one the panel and the next
    // edit are for; the lists keep their highlight.
    void theHeadingNamesTheRecipeThePagedCardLeaves() {
        Fixture fx;
        // This case runs on the sample collection on screen and drives it with real mouse events.
        QVERIFY(fx.StartSampleOnScreen());
        QTest::mouseClick(F().Bouton[2].get(), Qt::LeftButton);
        Fixture::ClickEntry(F().Liste, "Collins");
        Fixture::ClickEntry(F().LFilms, "Long Island Iced Tea");
        QCOMPARE(F().LTDroit.Caption(), QString("Long Island Iced Tea"));
        QTest::mouseClick(F().Outils[2].get(), Qt::LeftButton);
        QVERIFY(C().isVisible());
        // Two nexts from Long Island Iced Tea in the Collins list reach Zombie.
        QTest::mouseClick(&C().Navi[1], Qt::LeftButton);
        QTest::mouseClick(&C().Navi[1], Qt::LeftButton);
        QCOMPARE(C().Recette.Caption(), QString("Zombie"));
        QTest::mouseClick(&C().Quit, Qt::LeftButton);
        QVERIFY(!C().isVisible());
        QCOMPARE(F().LTDroit.Caption(), QString("Zombie"));
        // LFilms keeps Zombie selected and Liste keeps Collins, so closing moves neither selection
        // back.
        QCOMPARE(F().LFilms.SelectedItem()->Text(), QString("Zombie"));
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("Collins"));
        QVERIFY(F().Liste.SelectedItem()->Bold());
        // The panel is Zombie's, and so is the next edit.
        QCOMPARE(Fixture::Rows("SELECT Numero FROM Cocktails WHERE Recette = 'Zombie'"),
                 QStringList{QString::number(*F().Recette().RecetteAffichee())});
        platform::TextBox& deco = *F().Recette().Saisie[1];
        // The box holds the decoration without surrounding blanks, hence trim on the stored value.
        QCOMPARE(Fixture::Rows("SELECT trim(Deco) FROM Cocktails WHERE Recette = 'Zombie'"),
                 QStringList{deco.Text()});
        QTest::mouseClick(deco.Editor(), Qt::LeftButton);
        // Ctrl+End puts the caret at the end, so the typed text is appended.
        QTest::keyClick(deco.Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(deco.Editor(), " Glace.");
        // The stored Deco matches the box right after typing, so the edit went to Zombie's row and
        // not to the recipe the card was opened on.
        QCOMPARE(Fixture::Rows("SELECT Deco FROM Cocktails WHERE Recette = 'Zombie'"),
                 QStringList{deco.Text()});
        QVERIFY(deco.Text().endsWith(" Glace."));
    }

    // The card pages through the list the shown recipe came from, whatever
    // the mark on the tool button says.
    void sourceListIsWhereTheRecipeCameFrom() {
        Demarre d;
        MontrerDansCategorie("Tropical", "Bravo");
        // Tag "B" follows a recipe shown from the lower list; upperListWhenTheRecipeCameFromIt
        // sees "H" for the upper one.
        QCOMPARE(F().Outils[2]->Tag, QString("B"));
        const QString categorie = F().Liste.SelectedItem()->Text();
        Ouvrir();
        QCOMPARE(C().Recette.Caption(), QString("Bravo"));
        C().Navi[1].ClickIt();
        QCOMPARE(F().LFilms.SelectedItem()->Text(), QString("Charlie"));
        // Paging in LFilms leaves the category row selected in Liste.
        QCOMPARE(F().Liste.SelectedItem()->Text(), categorie);
        QCOMPARE(C().Recette.Caption(), QString("Charlie"));
        C().Quit.ClickIt();

        // A right click on the upper list empties the mark while the lower
        // list's recipe stays shown.
        platform::MenuSeam::Choose(QString());
        // The empty choice answers the context menu with no item, so this right click (button 2)
        // only clears the mark.
        F().Liste_MouseDown(2, 0, 0, 0);
        QCOMPARE(F().Outils[2]->Tag, QString());
        QVERIFY(F().Outils[2]->Visible());
        // Reopening still pages LFilms, where Charlie was shown from, so previous returns to
        // Bravo.
        Ouvrir();
        QCOMPARE(C().Recette.Caption(), QString("Charlie"));
        QVERIFY(C().Navi[0].isEnabled());
        C().Navi[0].ClickIt();
        QCOMPARE(F().LFilms.SelectedItem()->Text(), QString("Bravo"));
        QCOMPARE(F().Liste.SelectedItem()->Text(), categorie);
        QCOMPARE(C().Recette.Caption(), QString("Bravo"));
    }

    void upperListWhenTheRecipeCameFromIt() {
        Demarre d;
        Montrer("Charlie");
        QCOMPARE(F().Outils[2]->Tag, QString("H"));
        Ouvrir();
        C().Navi[1].ClickIt();
        // Next from Charlie in Liste reaches Delta, which has a single row.
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("Delta"));
        QCOMPARE(C().Recette.Caption(), QString("Delta"));
        QCOMPARE(C().Qte.Count(), 1);
        // Delta has no photo: the frame shows its caption.
        QVERIFY(C().Photo.Picture().isNull());
    }

    void noSelectedRowDisablesBoth() {
        Demarre d;
        Montrer("Charlie");
        Ouvrir();
        C().Quit.ClickIt();
        // With no row selected, calling ChargerFiche directly fills the card with no recipe: both
        // buttons disable, the title is empty, and the clicks below change nothing.
        F().Liste.Select(nullptr);
        ChargerAlbums::ChargerFiche();
        QVERIFY(!C().Navi[0].isEnabled());
        QVERIFY(!C().Navi[1].isEnabled());
        QCOMPARE(C().Recette.Caption(), QString());
        C().Navi[1].ClickIt();
        C().Navi[0].ClickIt();
        QCOMPARE(C().Recette.Caption(), QString());
        // The empty case raises no message box.
        QVERIFY(platform::MessageSeam::Calls().isEmpty());
    }

    // The close only hides; the tool button refills from what the main
    // window shows then; a value field only gives its pressed state back.
    void hideAndShowAgainRefills() {
        Demarre d;
        Montrer("Bravo");
        Ouvrir();
        C().Quit.ClickIt();
        QVERIFY(!C().isVisible());
        // Quit hides without unloading: Loaded stays true and the card keeps Bravo's captions and
        // five rows.
        QVERIFY(FicheAlbum::Loaded());
        QCOMPARE(C().Recette.Caption(), QString("Bravo"));
        QCOMPARE(C().Qte.UBound(), 4);
        QVERIFY(!C().Quit.Value());

        Montrer("Alpha");
        // Showing another recipe does not touch the hidden card; only reopening refills it, here
        // with Alpha's three rows.
        QCOMPARE(C().Recette.Caption(), QString("Bravo"));
        Ouvrir();
        QVERIFY(C().isVisible());
        QCOMPARE(C().Recette.Caption(), QString("Alpha"));
        QCOMPARE(C().Qte.UBound(), 2);
        // Each opening goes through ModalSeam, so two openings record the form twice.
        QCOMPARE(platform::ModalSeam::Shown(), (QStringList{"FicheAlbum", "FicheAlbum"}));

        const QString cout = C().Cout.Caption();
        // Cout and Histoire answer clicks only by releasing their pressed state; the caption read
        // before shows the click leaves it unchanged.
        C().Cout.ClickIt();
        QVERIFY(!C().Cout.Value());
        C().Histoire.ClickIt();
        QVERIFY(!C().Histoire.Value());
        QCOMPARE(C().Cout.Caption(), cout);
    }

    // Restoring from the task bar shows the card again as it was.
    void minimiseAndRestoreKeepsTheCard() {
        Demarre d;
        Montrer("Bravo");
        Ouvrir();
        // Minimise hides the card while FenetreReduite stays 2.
        C().Mini.ClickIt();
        QCOMPARE(int(General::FenetreReduite), 2);
        QVERIFY(!C().isVisible());
        Montrer("Alpha");
        // Restaurer shows the card as it was, still Bravo with five rows although Alpha was shown
        // meanwhile: restoring does not refill.
        Pop::Instance().Restaurer();
        QVERIFY(C().isVisible());
        QCOMPARE(C().Recette.Caption(), QString("Bravo"));
        QCOMPARE(C().Qte.UBound(), 4);
    }

    void configureOpensThePrinterDialog() {
        Demarre d;
        Montrer("Alpha");
        Ouvrir();
        // The printer seam is primed to answer the setup dialog with false, so the test counts one
        // dialog call without a real dialog.
        platform::PrinterSeam::AnswerDialog({false});
        C().Navi[2].ClickIt();
        QCOMPARE(platform::PrinterSeam::DialogCalls(), 1);
        QVERIFY(!C().Navi[2].Value());
        // After the dialog the card stays open on the same recipe.
        QVERIFY(C().isVisible());
        QCOMPARE(C().Recette.Caption(), QString("Alpha"));
    }
};

// QTEST_MAIN builds the application and runs each private slot of TestFiche as a test, feeding
// each _data slot's rows to the slot of the same name.
QTEST_MAIN(TestFiche)
#include "test_fiche.moc"
