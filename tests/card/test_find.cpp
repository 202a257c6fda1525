// The search window over a real collection file: the query it builds, the
// matching of the word, the criteria, and the opening of a result in the
// main window.
#include <QtTest>

#include "card/FrmFind.h"
#include "db/Schema.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/VbText.h"
#include "shell/Frmmain.h"
#include "shell/General.h"
#include "shell/Pop.h"
#include "support/Fixture.h"

namespace {

// Numbers follow the order: Cosmo is the newest recipe. (One apostrophe is
// written as a JSON escape: moc reads raw strings as plain code.)
const char* kSeed = R"({
  "categories": ["Tropical", "Classique"],
  "verres": [{"nom": "Tumbler"}, {"nom": "coupe"}, {"nom": "Flûte"}],
  "recettes": [
    {"nom": "Mojito", "categorie": "Tropical", "verre": "Tumbler", "cout": 0, "difficulte": 2, "teneur": 4,
     "lignes": [["4", "cl", "Rhum blanc"]]},
    {"nom": "MOSCOW MULE", "categorie": "Classique", "verre": "Tumbler", "cout": 2, "difficulte": 1, "teneur": 4,
     "lignes": [["4", "cl", "Vodka"]]},
    {"nom": "Écume d'été", "categorie": "Tropical", "verre": "coupe", "cout": 0, "difficulte": 1, "teneur": 1,
     "lignes": [["10", "cl", "Jus d'orange"]]},
    {"nom": "100% _Zeste_ d\u0027or", "categorie": "Classique", "verre": "Flûte", "cout": 5, "difficulte": 4, "teneur": 6},
    {"nom": "Cosmo", "categorie": "Classique", "verre": "coupe", "cout": 3, "difficulte": 2, "teneur": 4,
     "lignes": [["4", "cl", "Vodka"], ["1", "trait", "Citron vert"]]}
  ]})";

// Returns the main window singleton the cases inspect.
Frmmain& F() {
    return Frmmain::Instance();
}

// Each case builds its own Started, writing the seed afresh before the main window starts; qFatal
// ends the whole run, since a constructor cannot use QVERIFY.
struct Started {
    Fixture fx;
    Started() {
        fx.WriteSeed(kSeed);
        if (!fx.StartMain()) qFatal("start-up failed");
    }
};

// The window as the tool bar opens it.
FrmFind& Ouvrir() {
    // Tool button 4 opens the search window; the form then comes from FrmFind::Instance, the same
    // object across openings while it stays loaded.
    F().Outils[4]->ClickIt();
    return FrmFind::Instance();
}

QStringList Chercher(FrmFind& w, const QString& mot, bool partout = false) {
    // TypeIt sets the whole word, so a second search replaces the first word instead of appending,
    // as secondSearchReplacesTheFirst relies on.
    w.Saisie.TypeIt(mot);
    // Choix[0] matches names beginning with the word, Choix[1] names containing it; the helper
    // sets one of the two each time, so no search inherits the previous mode.
    w.Choix[partout ? 1 : 0]->ClickIt();
    w.Creer.ClickIt();
    // Texts returns the result captions in list order, so callers check the order as well.
    return Fixture::Texts(w.Liste);
}

void DoubleCliquer(FrmFind& w, const QString& texte) {
    // Entry looks the row up by its caption; QVERIFY here only returns from this helper when it is
    // missing.
    w.Liste.Select(Fixture::Entry(w.Liste, texte));
    QVERIFY(w.Liste.SelectedItem());
    // visualItemRect is in viewport coordinates, so both events go to the viewport at the row's
    // centre.
    const QRect r = w.Liste.visualItemRect(w.Liste.SelectedItem());
    // The press and release that come before a double-click, then the
    // double-click itself.
    QTest::mouseClick(w.Liste.viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(w.Liste.viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

class TestFind : public QObject {
    Q_OBJECT
private slots:
    void loadState() {
        Started s;
        FrmFind& w = Ouvrir();
        // Opening records FrmFind once with ModalSeam, and FenetreReduite takes 5, the search
        // window's value.
        QCOMPARE(platform::ModalSeam::Shown(), QStringList{"FrmFind"});
        QCOMPARE(int(General::FenetreReduite), 5);
        QCOMPARE(w.Titre[2]->Caption(), QString("Recherche multicritères"));
        QCOMPARE(w.L[0]->Caption(), QString("Saisir le mot recherché"));
        QCOMPARE(w.L[1]->Caption(), QString("Résultats de Recherche"));
        QCOMPARE(w.Choix[0]->Caption(), QString("Commençant par"));
        QCOMPARE(w.Choix[1]->Caption(), QString("Rechercher Partout"));
        const QStringList genres = {"Liste des Cocktails", "Liste des Catégorie",
                                    "Liste des Verres", "Liste des Ingrédients"};
        for (int i = 0; i < 4; ++i) QCOMPARE(w.Opt_Liste[i]->Caption(), genres[i]);
        QCOMPARE(w.Chk[0]->Caption(), QString("Coût"));
        QCOMPARE(w.Chk[1]->Caption(), QString("Difficulté"));
        QCOMPARE(w.Chk[2]->Caption(), QString("Teneur en Alcool"));
        QCOMPARE(w.Creer.Caption(), QString("Rechercher"));
        // The defaults are matching from the start and the recipe kind, which sets TableRecherche
        // to Cocktails and IconeRecherche to 1.
        QVERIFY(w.Choix[0]->Value() && w.Opt_Liste[0]->Value());
        QCOMPARE(w.TableRecherche, QString("Cocktails"));
        QCOMPARE(w.IconeRecherche, 1);
        // Cost and difficulty offer six levels, strength seven, the last being "Très Fort" at
        // index 6.
        QCOMPARE(w.LChk[0]->ListCount(), 6);
        QCOMPARE(w.LChk[1]->ListCount(), 6);
        QCOMPARE(w.LChk[2]->ListCount(), 7);
        QCOMPARE(w.LChk[2]->List(6), QString("Très Fort"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!w.Chk[i]->Value());
            // No criterion is ticked and no level chosen at load.
            QCOMPARE(w.LChk[i]->ListIndex(), -1);
        }
        QCOMPARE(w.Liste.columnCount(), 1);
        QCOMPARE(w.Liste.headerItem()->text(0), QString("Titre"));
        QCOMPARE(w.Liste.Count(), 0);
        // Equal cache keys show the results list uses the very same picture as the main list.
        QCOMPARE(w.Liste.Picture().cacheKey(), F().Liste.Picture().cacheKey());
        // Geometry of the design, in twips.
        QCOMPARE(w.Liste.Left(), 5985.0);
        QCOMPARE(w.Creer.Top(), 6450.0);
        QCOMPARE(w.LChk[2]->Height(), 1980.0);
    }

    // Matching ignores letter case; recipes come newest first.
    void matching_data() {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("partout");
        QTest::addColumn<QStringList>("found");
        // Recipes are numbered in seed order, so Numero descending runs from Cosmo (5) down to
        // Mojito (1); an empty word matches them all.
        const QStringList tous = {"Cosmo", "100% _Zeste_ d'or", "Écume d'été", "MOSCOW MULE",
                                  "Mojito"};
        QTest::newRow("empty word") << "" << false << tous;
        QTest::newRow("empty word anywhere") << "" << true << tous;
        // "mo" begins MOSCOW MULE and Mojito whatever the case; only the anywhere mode also finds
        // Cosmo.
        QTest::newRow("mo begins") << "mo" << false << QStringList{"MOSCOW MULE", "Mojito"};
        QTest::newRow("mo anywhere")
            << "mo" << true << QStringList{"Cosmo", "MOSCOW MULE", "Mojito"};
        // "éCU" finds "Écume d'été", so case folding also covers accented letters.
        QTest::newRow("accented capital") << "éCU" << false << QStringList{"Écume d'été"};
        QTest::newRow("longer than names") << "Mojito royal" << false << QStringList{};
        QTest::newRow("apostrophe")
            << "d'" << true << QStringList{"100% _Zeste_ d'or", "Écume d'été"};
        // The apostrophe is taken as text: anywhere, "d'" finds two names, while no name begins
        // with "'".
        QTest::newRow("quote alone") << "'" << false << QStringList{};
        // % and _ are matched as literal characters, so only the one name holding them is found;
        // as LIKE wildcards they would match every name. That name begins with "1", hence nothing
        // for "%" at the start.
        QTest::newRow("percent") << "%" << true << QStringList{"100% _Zeste_ d'or"};
        QTest::newRow("underscore") << "_" << true << QStringList{"100% _Zeste_ d'or"};
        QTest::newRow("percent begins") << "%" << false << QStringList{};
        // A word that reads as SQL is matched as plain text and finds nothing.
        QTest::newRow("sql text") << "' or 1=1 --" << true << QStringList{};
        // The leading blank is kept, and no name contains " mo" in any case.
        QTest::newRow("blank kept") << " mo" << true << QStringList{};
    }
    void matching() {
        QFETCH(QString, mot);
        QFETCH(bool, partout);
        QFETCH(QStringList, found);
        Started s;
        FrmFind& w = Ouvrir();
        QCOMPARE(Chercher(w, mot, partout), found);
        // The search button gives its pressed state back after each run.
        QVERIFY(!w.Creer.Value());
        for (int i = 1; i <= w.Liste.Count(); ++i) {
            // Every recipe result carries icon 1 and a key beginning with "N  " followed by the
            // number.
            QCOMPARE(w.Liste.Item(i)->SmallIcon(), 1);
            QVERIFY(w.Liste.Item(i)->Key().startsWith("N  "));
        }
    }

    // Typed with the keyboard and run with a real click.
    void typedAndClicked() {
        Started s;
        FrmFind& w = Ouvrir();
        // Real keystrokes and a click: in begins mode "mul" starts no name.
        QTest::keyClicks(w.Saisie.Editor(), "mul");
        QTest::mouseClick(&w.Creer, Qt::LeftButton);
        QCOMPARE(Fixture::Texts(w.Liste), QStringList{});
        // Switching to anywhere, the same word finds MOSCOW MULE, recipe 2 in seed order, hence
        // key "N  2".
        QTest::mouseClick(w.Choix[1].get(), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(w.Choix[1]->Value() && !w.Choix[0]->Value());
        QTest::mouseClick(&w.Creer, Qt::LeftButton);
        QCOMPARE(Fixture::Texts(w.Liste), QStringList{"MOSCOW MULE"});
        QCOMPARE(w.Liste.Item(1)->Key(), QString("N  2"));
    }

    void criteria_data() {
        QTest::addColumn<QList<int>>("levels");  // cost, difficulty, strength; -1 unticked
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("found");
        // The base query keeps every recipe and each ticked criterion appends " and <column> =
        // <level>" with two blanks before the order clause; the comparison is exact, blanks
        // included.
        const QString debut = "Select Numero, Recette From Cocktails where Numero > 0 ";
        const QString fin = "   order by Numero desc";
        QTest::newRow("none") << QList<int>{-1, -1, -1} << debut + fin
                              << QStringList{"Cosmo", "100% _Zeste_ d'or", "Écume d'été",
                                             "MOSCOW MULE", "Mojito"};
        // Ticking alone selects "Sans Commentaire".
        QTest::newRow("cost ticked alone")
            << QList<int>{0, -1, -1} << debut + " and Cout =  0" + fin
            << QStringList{"Écume d'été", "Mojito"};
        QTest::newRow("difficulty 1")
            << QList<int>{-1, 1, -1} << debut + " and Difficulte =  1" + fin
            << QStringList{"Écume d'été", "MOSCOW MULE"};
        // Cost 3 with strength 4 leaves Cosmo alone, the only recipe with cout 3.
        QTest::newRow("strength 4 and cost 3")
            << QList<int>{3, -1, 4} << debut + " and Cout =  3 and Teneur =  4" + fin
            << QStringList{"Cosmo"};
        // All three criteria name the one recipe with cout 5, difficulte 4 and teneur 6.
        QTest::newRow("all three")
            << QList<int>{5, 4, 6}
            << debut + " and Cout =  5 and Difficulte =  4 and Teneur =  6" + fin
            << QStringList{"100% _Zeste_ d'or"};
        // No recipe costs 1, so the query returns an empty list.
        QTest::newRow("no match") << QList<int>{1, -1, -1} << debut + " and Cout =  1" + fin
                                  << QStringList{};
    }
    void criteria() {
        QFETCH(QList<int>, levels);
        QFETCH(QString, sql);
        QFETCH(QStringList, found);
        Started s;
        FrmFind& w = Ouvrir();
        for (int i = 0; i < 3; ++i) {
            if (levels[i] < 0) continue;
            // Ticking sets the level list to index 0 when none was chosen; a positive level is
            // picked only after that.
            w.Chk[i]->ClickIt();
            QVERIFY(w.Chk[i]->Value());
            QCOMPARE(w.LChk[i]->ListIndex(), 0);
            if (levels[i] > 0) w.LChk[i]->PickIt(levels[i]);
        }
        // Requete is read before searching; the search then uses an empty word, so only the
        // criteria filter.
        QCOMPARE(w.Requete(), sql);
        QCOMPARE(Chercher(w, ""), found);
    }

    // Unticking keeps the level; ticking again keeps a level chosen before.
    void tickKeepsAChosenLevel() {
        Started s;
        FrmFind& w = Ouvrir();
        // Level 3 is picked before ticking, and the tick keeps it instead of resetting to 0.
        w.LChk[1]->PickIt(3);
        w.Chk[1]->ClickIt();
        QCOMPARE(w.LChk[1]->ListIndex(), 3);
        w.Chk[1]->ClickIt();
        QVERIFY(!w.Chk[1]->Value());
        QCOMPARE(w.LChk[1]->ListIndex(), 3);
        // A ticked criterion whose level the user cleared searches level 0.
        w.Chk[0]->ClickIt();
        // SetListIndex(-1) clears the level under a ticked box; Creer puts it back to 0 and
        // searches cost 0: Écume d'été and Mojito.
        w.LChk[0]->SetListIndex(-1);
        w.Creer.ClickIt();
        QCOMPARE(w.LChk[0]->ListIndex(), 0);
        QCOMPARE(Fixture::Texts(w.Liste), (QStringList{"Écume d'été", "Mojito"}));
    }

    void otherKinds_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("found");
        // Each other kind queries its own table sorted by name, with its own icon: 2 for
        // categories, 3 for glasses, 7 for ingredients.
        QTest::newRow("categories") << 1
                                    << "Select NCategorie, Categorie From Categorie order "
                                       "by Categorie asc "
                                    << 2 << QStringList{"Classique", "Tropical"};
        // "coupe" before "Flûte" shows the ordering ignores case, since in code point order the
        // capital F would come first.
        QTest::newRow("glasses") << 2 << "Select NVerre, Verre From Verre order by Verre asc " << 3
                                 << QStringList{"coupe", "Flûte", "Tumbler"};
        QTest::newRow("ingredients")
            << 3 << "Select NIngredient, Ingredient From Ingredient order by Ingredient asc " << 7
            << QStringList{"Citron vert", "Jus d'orange", "Rhum blanc", "Vodka"};
    }
    void otherKinds() {
        QFETCH(int, option);
        QFETCH(QString, sql);
        QFETCH(int, icon);
        QFETCH(QStringList, found);
        Started s;
        FrmFind& w = Ouvrir();
        // Criteria left ticked do not count for another kind.
        w.Chk[0]->ClickIt();
        w.LChk[2]->PickIt(3);
        Chercher(w, "mo");
        const QStringList avant = Fixture::Texts(w.Liste);
        w.Opt_Liste[option]->ClickIt();
        // The results already shown stay until the next search.
        QCOMPARE(Fixture::Texts(w.Liste), avant);
        // Under another kind every criterion and level list is disabled, yet keeps its tick and
        // level.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!w.Chk[i]->Enabled());
            QVERIFY(!w.LChk[i]->Enabled());
        }
        QVERIFY(w.Chk[0]->Value());
        QCOMPARE(w.LChk[2]->ListIndex(), 3);
        // The query holds no criterion, and an empty word lists the whole table.
        QCOMPARE(w.Requete(), sql);
        QCOMPARE(Chercher(w, ""), found);
        QCOMPARE(w.Liste.Item(1)->SmallIcon(), icon);
        // One kind is chosen; the way of matching is a choice of its own.
        for (int i = 0; i < 4; ++i) QCOMPARE(w.Opt_Liste[i]->Value(), i == option);
        QVERIFY(w.Choix[0]->Value() && !w.Choix[1]->Value());
        // Back to recipes: the criteria come back with their state.
        w.Opt_Liste[0]->ClickIt();
        // Cost is still ticked at level 0, so its clause returns to the recipe query.
        QVERIFY(w.Chk[0]->Enabled() && w.LChk[2]->Enabled());
        QVERIFY(w.Requete().contains(" and Cout =  0"));
    }

    // The arrow keys move among the kinds and among the ways of matching,
    // in the order of the screen, and choose as a click does.
    void optionGroupsAnswerTheArrows() {
        Started s;
        FrmFind& w = Ouvrir();
        // The window is made active so focusWidget reports the option and the key events reach it.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        platform::OptionButton& ingredients = *w.Opt_Liste[3];
        // The click at the option's left, halfway down, chooses Ingredients and gives it focus.
        QTest::mouseClick(&ingredients, Qt::LeftButton, {}, QPoint(8, ingredients.height() / 2));
        QCOMPARE(w.TableRecherche, QString("Ingredient"));
        // The steps imply the screen order Categories, Recipes, Ingredients, Glasses: Down and
        // Right go forward, Up and Left back, wrapping at the ends, e.g. Right from Glasses
        // reaches Categories.
        const struct {
            Qt::Key key;
            int option;
            const char* table;
        } steps[] = {{Qt::Key_Down, 2, "Verre"},     {Qt::Key_Right, 1, "Categorie"},
                     {Qt::Key_Down, 0, "Cocktails"}, {Qt::Key_Down, 3, "Ingredient"},
                     {Qt::Key_Up, 0, "Cocktails"},   {Qt::Key_Left, 1, "Categorie"}};
        for (const auto& k : steps) {
            QTest::keyClick(QApplication::focusWidget(), k.key);
            QCOMPARE(QApplication::focusWidget(), w.Opt_Liste[k.option].get());
            for (int i = 0; i < 4; ++i) QCOMPARE(w.Opt_Liste[i]->Value(), i == k.option);
            QCOMPARE(w.TableRecherche, QString(k.table));
            // Each move chooses as a click does: the table changes, and the criteria are enabled
            // only under recipes.
            QCOMPARE(w.Chk[0]->Enabled(), k.option == 0);
        }
        QVERIFY(w.Choix[0]->Value());

        // Down from Categories chooses Recipes again before the matching options are tried.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::mouseClick(w.Choix[0].get(), Qt::LeftButton, {}, QPoint(8, 8));
        // Right moves focus and choice from "begins" to "anywhere" while the kind stays on
        // recipes, so "mo" then finds Cosmo too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w.Choix[1].get());
        QVERIFY(w.Choix[1]->Value() && !w.Choix[0]->Value());
        QVERIFY(w.Opt_Liste[0]->Value());
        w.Saisie.TypeIt(QStringLiteral("mo"));
        w.Creer.ClickIt();
        QCOMPARE(Fixture::Texts(w.Liste), (QStringList{"Cosmo", "MOSCOW MULE", "Mojito"}));
        // Left brings the choice back to "begins".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QVERIFY(w.Choix[0]->Value() && !w.Choix[1]->Value());
    }

    void secondSearchReplacesTheFirst() {
        Started s;
        FrmFind& w = Ouvrir();
        // Each search clears the earlier results: "co" begins only Cosmo, "zz" nothing.
        QCOMPARE(Chercher(w, "mo"), (QStringList{"MOSCOW MULE", "Mojito"}));
        QCOMPARE(Chercher(w, "co"), QStringList{"Cosmo"});
        QCOMPARE(Chercher(w, "zz"), QStringList{});
    }

    void quitOnlyHides() {
        Started s;
        FrmFind& w = Ouvrir();
        w.Opt_Liste[0]->ClickIt();
        w.Chk[2]->ClickIt();
        w.LChk[2]->PickIt(4);
        // "100% _Zeste_ d'or" also contains "o" but has teneur 6, so strength 4 leaves three
        // names.
        QCOMPARE(Chercher(w, "o", true), (QStringList{"Cosmo", "MOSCOW MULE", "Mojito"}));
        w.Liste.Select(w.Liste.Item(2));
        // Quit hides the form but keeps it loaded, so the next opening returns the same object
        // with word, mode, criterion, results and selection intact.
        w.Quit.ClickIt();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Quit.Value());
        QVERIFY(FrmFind::Loaded());

        FrmFind& again = Ouvrir();
        QCOMPARE(&again, &w);
        QVERIFY(again.isVisible());
        QCOMPARE(again.Saisie.Text(), QString("o"));
        QVERIFY(again.Choix[1]->Value());
        QVERIFY(again.Chk[2]->Value());
        QCOMPARE(again.LChk[2]->ListIndex(), 4);
        QCOMPARE(Fixture::Texts(again.Liste), (QStringList{"Cosmo", "MOSCOW MULE", "Mojito"}));
        QCOMPARE(again.Liste.SelectedItem()->Text(), QString("MOSCOW MULE"));
        QCOMPARE(again.Liste.columnCount(), 1);
        QCOMPARE(platform::ModalSeam::Shown(), (QStringList{"FrmFind", "FrmFind"}));
    }

    void minimiseAndRestoreKeepTheResults() {
        Started s;
        FrmFind& w = Ouvrir();
        Chercher(w, "mo");
        // Minimise hides the main window too and leaves FenetreReduite at 5; Restaurer shows both
        // again with the results kept.
        w.Mini.ClickIt();
        QCOMPARE(int(General::FenetreReduite), 5);
        QVERIFY(!w.isVisible());
        QVERIFY(!F().isVisible());
        Pop::Instance().Restaurer();
        QVERIFY(F().isVisible());
        QCOMPARE(&FrmFind::Instance(), &w);
        QVERIFY(w.isVisible());
        QCOMPARE(Fixture::Texts(w.Liste), (QStringList{"MOSCOW MULE", "Mojito"}));
    }

    // A glass under the recipe kind: the main list turns to glasses, shows
    // the glass and keeps the kind for the next start.
    void openingAGlassSwitchesTheMainList() {
        Started s;
        // Tag "0" is the main list's recipe kind at start.
        QCOMPARE(F().Liste.Tag, QString("0"));
        FrmFind& w = Ouvrir();
        w.Opt_Liste[2]->ClickIt();
        Chercher(w, "");
        // Coupe is glass 2 in seed order, hence key "N  2"; opening it unloads the search window.
        DoubleCliquer(w, "coupe");
        QVERIFY(!FrmFind::Loaded());
        QVERIFY(!w.isVisible());
        // The kind is written to the Tris setting as well as to the list's tag.
        QCOMPARE(s.fx.Setting("Settings", "Tris"), QString("2"));
        QCOMPARE(F().Liste.Tag, QString("2"));
        QCOMPARE(F().Liste.SelectedItem()->Key(), QString("N  2"));
        QCOMPARE(F().LTDroit.Caption(), QString("coupe"));
        QStringList recettes = Fixture::Texts(F().LFilms);
        // Sorted before comparing, as the order of LFilms is not part of the check.
        recettes.sort();
        QCOMPARE(recettes, (QStringList{"Cosmo", "Écume d'été"}));
        // The next opening starts afresh.
        FrmFind& fresh = Ouvrir();
        // The form was unloaded, so opening again gives the defaults and an empty list.
        QVERIFY(fresh.Opt_Liste[0]->Value());
        QCOMPARE(fresh.Liste.Count(), 0);
        QCOMPARE(fresh.TableRecherche, QString("Cocktails"));
    }

    // From the keyboard: Enter in the results opens the entry chosen with
    // the arrows, as a double-click does; with none chosen it opens nothing.
    void enterOpensTheResultChosenWithTheArrows_data() {
        QTest::addColumn<int>("touche");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
    }
    void enterOpensTheResultChosenWithTheArrows() {
        QFETCH(int, touche);
        // The keypad Enter arrives with KeypadModifier; Return arrives with none.
        const Qt::KeyboardModifiers pave =
            touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        Started s;
        FrmFind& w = Ouvrir();
        QTest::keyClicks(w.Saisie.Editor(), "mo");
        QTest::mouseClick(&w.Creer, Qt::LeftButton);
        // The newest first, as the collection numbers them.
        const QStringList attendus = Fixture::Rows(
            "SELECT Recette FROM Cocktails WHERE upper(substr(Recette, 1, 2)) = 'MO' "
            "ORDER BY Numero DESC");
        // upper(substr(Recette, 1, 2)) = 'MO' mirrors the begins search for "mo"; two rows must
        // come back.
        QCOMPARE(attendus.size(), 2);
        QCOMPARE(Fixture::Texts(w.Liste), attendus);
        w.Liste.setFocus();
        // With no result chosen yet, Enter opens nothing and the window stays.
        QTest::keyClick(&w.Liste, Qt::Key(touche), pave);
        QVERIFY(FrmFind::Loaded() && w.isVisible());
        QTest::keyClick(&w.Liste, Qt::Key_Down);
        QTest::keyClick(&w.Liste, Qt::Key_Down);
        // After two Downs the second result is current.
        QCOMPARE(w.Liste.SelectedItem()->Text(), attendus[1]);
        QTest::keyClick(&w.Liste, Qt::Key(touche), pave);
        QVERIFY(!FrmFind::Loaded());
        QCOMPARE(F().Liste.SelectedItem()->Text(), attendus[1]);
        QCOMPARE(F().LTDroit.Caption(), attendus[1]);
        // The main window's NumeroSelection must equal the Numero the collection gives that name.
        QCOMPARE(QString::number(F().NumeroSelection),
                 Fixture::Rows(QStringLiteral("SELECT Numero FROM Cocktails WHERE Recette = '%1'")
                                   .arg(attendus[1]))
                     .value(0));
    }

    // A recipe under the recipe kind: the list stays as it was filled.
    void openingARecipeKeepsTheMainList() {
        Started s;
        // Item 1 is tagged as a marker: the same pointer with the same tag afterwards shows the
        // list was not refilled.
        platform::ListItem* avant = F().Liste.Item(1);
        avant->Tag = "repère";
        FrmFind& w = Ouvrir();
        Chercher(w, "mo");
        DoubleCliquer(w, "MOSCOW MULE");
        QVERIFY(!FrmFind::Loaded());
        QCOMPARE(F().Liste.Item(1), avant);
        QCOMPARE(avant->Tag, QString("repère"));
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("MOSCOW MULE"));
        QVERIFY(F().Liste.SelectedItem()->Bold());
        // MOSCOW MULE is recipe 2; the list stays kind 0 and Tris stays "0".
        QCOMPARE(F().NumeroSelection, 2LL);
        QCOMPARE(F().LTDroit.Caption(), QString("MOSCOW MULE"));
        QCOMPARE(F().Liste.Tag, QString("0"));
        QCOMPARE(s.fx.Setting("Settings", "Tris"), QString("0"));
    }

    // Under the category kind, an ingredient turns the list to kind 6.
    void openingAnIngredientFromAnotherKind() {
        Started s;
        // Tris 1 is written and the list shown as kind 1, so the case starts under categories.
        s.fx.SetSetting("Settings", "Tris", "1");
        General::AfficherListe(1);
        FrmFind& w = Ouvrir();
        w.Opt_Liste[3]->ClickIt();
        Chercher(w, "vod");
        DoubleCliquer(w, "Vodka");
        // Vodka opens kind 6, listing the recipes that use it, Cosmo and MOSCOW MULE.
        QCOMPARE(s.fx.Setting("Settings", "Tris"), QString("6"));
        QCOMPARE(F().Liste.Tag, QString("6"));
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("Vodka"));
        QStringList recettes = Fixture::Texts(F().LFilms);
        recettes.sort();
        QCOMPARE(recettes, (QStringList{"Cosmo", "MOSCOW MULE"}));
    }

    // A kind chosen after the search does not change what the results name:
    // the double-click opens the entry of the table they came from.
    void resultsKeepTheirTable_data() {
        QTest::addColumn<int>("cherche");  // the kind option of the search
        QTest::addColumn<int>("ensuite");  // the one clicked afterwards
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("resultat");
        QTest::addColumn<QString>("tris");
        QTest::addColumn<QString>("cle");
        // Flûte is glass 3, and recipe 3 is Écume d'été.
        QTest::newRow("glass, then recipes") << 2 << 0 << "fl"
                                             << "Flûte"
                                             << "2"
                                             << "N  3";
        // MOSCOW MULE is recipe 2, and glass 2 is coupe.
        QTest::newRow("recipe, then glasses") << 0 << 2 << "mos"
                                              << "MOSCOW MULE"
                                              << "0"
                                              << "N  2";
        // Vodka is ingredient 2, and category 2 is Classique.
        QTest::newRow("ingredient, then categories") << 3 << 1 << "vod"
                                                     << "Vodka"
                                                     << "6"
                                                     << "N  2";
    }
    void resultsKeepTheirTable() {
        QFETCH(int, cherche);
        QFETCH(int, ensuite);
        QFETCH(QString, mot);
        QFETCH(QString, resultat);
        QFETCH(QString, tris);
        QFETCH(QString, cle);
        Started s;
        FrmFind& w = Ouvrir();
        // Real clicks choose the kind, run the search, then choose another kind; the results stay
        // until double-clicked.
        QTest::mouseClick(w.Opt_Liste[cherche].get(), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(w.Opt_Liste[cherche]->Value());
        QTest::keyClicks(w.Saisie.Editor(), mot);
        QTest::mouseClick(&w.Creer, Qt::LeftButton);
        QCOMPARE(Fixture::Texts(w.Liste), QStringList{resultat});
        QTest::mouseClick(w.Opt_Liste[ensuite].get(), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(w.Opt_Liste[ensuite]->Value() && !w.Opt_Liste[cherche]->Value());
        QCOMPARE(Fixture::Texts(w.Liste), QStringList{resultat});
        DoubleCliquer(w, resultat);
        QVERIFY(!FrmFind::Loaded());
        QCOMPARE(s.fx.Setting("Settings", "Tris"), tris);
        QCOMPARE(F().Liste.Tag, tris);
        QVERIFY(F().Liste.SelectedItem());
        QCOMPARE(F().Liste.SelectedItem()->Text(), resultat);
        QCOMPARE(F().Liste.SelectedItem()->Key(), cle);
        // The heading is checked except when the kind clicked afterwards is categories.
        if (ensuite != 1) QCOMPARE(F().LTDroit.Caption(), resultat);
    }

    // A collection that cannot be read is told of; the window stays.
    void unreadableCollection() {
        Started s;
        FrmFind& w = Ouvrir();
        Chercher(w, "mo");
        // Deleting the collection file makes the next search fail.
        QVERIFY(QFile::remove(s.fx.DbFile()));
        w.Creer.ClickIt();
        // One message is shown, the button is released, the window stays, and the list is emptied.
        QCOMPARE(platform::MessageSeam::Calls().size(), 1);
        QVERIFY(!w.Creer.Value());
        QVERIFY(w.isVisible());
        QCOMPARE(w.Liste.Count(), 0);
    }

    // No selection, or an entry deleted since the search: nothing happens.
    void openingNothing() {
        Started s;
        FrmFind& w = Ouvrir();
        Chercher(w, "zz");
        // A double-click signal with no item leaves the window open.
        emit w.Liste.itemDoubleClicked(nullptr, 0);
        QVERIFY(FrmFind::Loaded() && w.isVisible());

        w.Opt_Liste[2]->ClickIt();
        Chercher(w, "Flû");
        {
            // The block limits the handle's life to the deletion, before the double-click.
            auto d = db::OpenDb();
            // Flûte, glass 3, is deleted after the search, so its result names a row no longer in
            // the table.
            d.Execute("DELETE FROM Verre WHERE NVerre = 3");
        }
        DoubleCliquer(w, "Flûte");
        QVERIFY(FrmFind::Loaded() && w.isVisible());
        // Nothing opened: the list stays kind 0 and Tris reads "<absent>", unlike the value an
        // opening writes.
        QCOMPARE(F().Liste.Tag, QString("0"));
        QCOMPARE(s.fx.Setting("Settings", "Tris"), QString("<absent>"));

        // A recipe deleted while the main list still shows it is not opened.
        w.Opt_Liste[0]->ClickIt();
        Chercher(w, "co");
        General::AfficherListe(0);
        // The list is cleared after kind 0 is shown, so Cosmo has no entry to select and the
        // window must stay.
        F().Liste.Clear();
        DoubleCliquer(w, "Cosmo");
        QVERIFY(FrmFind::Loaded() && w.isVisible());
    }
};

// QTEST_MAIN builds the application and runs each private slot of TestFind as a test, each case
// starting its own Started.
QTEST_MAIN(TestFind)
#include "test_find.moc"
