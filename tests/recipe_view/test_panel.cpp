// The recipe panel: one recipe shown from a real collection file, its
// layout, and what the main lists' clicks, right clicks and renames do.
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include "db/Photo.h"
#include "db/Schema.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/VbText.h"
#include "recipe_view/CadreRecette.h"
#include "shell/Frmmain.h"
#include "shell/General.h"
#include "shell/Pop.h"
#include "support/Fixture.h"

namespace MessageSeam = platform::MessageSeam;

namespace {

// Categories Tropical 1, Classique 2, Vide 3; glasses Tumbler 1, Coupe 2;
// quantities 4 → 1, 1/2 → 2, 2 → 3; units cl → 1; ingredients Rhum blanc 1,
// Citron vert 2, Tequila 3.
const char* kSeed = R"({
  "categories": ["Tropical", "Classique", "Vide"],
  "verres": [{"nom": "Tumbler", "contenance": "30 cl"}, {"nom": "Coupe", "contenance": "15 cl"}],
  "realisations": ["Au shaker"],
  "recettes": [
    {"nom": "Mojito", "categorie": "Tropical", "verre": "Tumbler", "realisation": "Au shaker",
     "cout": 2, "difficulte": 3, "teneur": 4,
     "lignes": [["4", "cl", "Rhum blanc"], ["1/2", "", "Citron vert"]],
     "preparation": "  Piler la menthe.\r\nAjouter le rhum.  ", "description": "Frais",
     "histoire": "Cuba"},
    {"nom": "Margarita", "categorie": "Classique", "verre": "Coupe", "cout": 3, "difficulte": 5,
     "teneur": 6, "deco": "Sel", "preparation": "Frapper."},
    {"nom": "Daïquiri", "categorie": "Classique", "verre": "Coupe", "cout": 2, "difficulte": 2,
     "teneur": 5, "lignes": [["2", "cl", "Tequila"]]}
  ]})";

// Shorthand for the main window's single instance. Each test starts it through the fixture, and
// cleanup() unloads it.
Frmmain& F() {
    return Frmmain::Instance();
}
// The recipe panel owned by the main window. It is fetched again on every call, so it always
// belongs to the instance the current test started.
CadreRecette& R() {
    return Frmmain::Instance().Recette();
}

// Opens its own connection on each call and writes to the collection directly. The tests use it to
// set up rows and values the JSON seed cannot express.
void Exec(const QString& sql) {
    platform::Database d = db::OpenDb();
    d.Execute(sql);
}

// Collects captions in the array's iteration order and replaces the long dotted filler with a
// single ellipsis, so expectations stay readable. For example, a spare ingredient row reads "…"
// instead of 855 dots.
QStringList Captions(const platform::ControlArray<platform::PictureButton>& a) {
    QStringList out;
    a.ForEach([&](int, const platform::PictureButton& b) {
        out << (b.Caption() == CadreRecette::Pointilles() ? QString("…") : b.Caption());
    });
    return out;
}

// A small real picture, as bytes.
QByteArray Png() {
    // 8 by 6 pixels, so photos() can check the decoded picture against QSize(8, 6) and tell it
    // apart from any frame size.
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    return Fixture::ImageBytes(img, "PNG");
}

// Selects the entry and then calls the list's click handler directly, so the panel updates as it
// would after a user's click. ClickLower does the same on the lower list.
void ClickUpper(const QString& text) {
    F().Liste.Select(Fixture::Entry(F().Liste, text));
    F().Liste_Click();
}

void ClickLower(const QString& text) {
    F().LFilms.Select(Fixture::Entry(F().LFilms, text));
    F().LFilms_Click();
}

// A real right press on an entry of a list.
void RightPress(platform::ListView& l, const QString& text) {
    // QVERIFY here returns from this helper only, not from the calling test. Scrolling first keeps
    // the item's rectangle inside the viewport, so the press lands on the entry.
    platform::ListItem* it = Fixture::Entry(l, text);
    QVERIFY(it);
    l.scrollToItem(it);
    // Press and release go to the viewport at the item's centre, because that widget receives the
    // list's mouse events.
    QTest::mousePress(l.viewport(), Qt::RightButton, {}, l.visualItemRect(it).center());
    QTest::mouseRelease(l.viewport(), Qt::RightButton, {}, l.visualItemRect(it).center());
}

// The label editor the list has open now (an earlier one may linger hidden).
QLineEdit* Editor(const platform::ListView& l) {
    // Returns the first visible line edit among the list's children, or null when no edit is open.
    for (QLineEdit* e : l.findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Types a new label over the selected entry and ends the edit with `end`.
void EditLabel(platform::ListView& l, const QString& text, Qt::Key end) {
    l.StartLabelEdit();
    // The list deletes its editor once the edit ends.
    QPointer<QLineEdit> editor = Editor(l);
    QVERIFY(editor);
    // Selecting everything first makes the typed text replace the old label instead of being added
    // to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the new label; Escape abandons the edit, as renamesThatWriteNothingOrFail
    // relies on.
    QTest::keyClick(editor, end);
    // The QPointer becomes null once the list deletes its editor, so the wait passes whether the
    // editor is gone or only hidden.
    QTRY_VERIFY(!editor || !editor->isVisible());
}

// Clicks the sort button for that kind and confirms General::Tris() now reports the same number.
// The kinds used here run from 0 to 6.
void SortBy(int kind) {
    F().Bouton[static_cast<size_t>(kind)]->ClickIt();
    QCOMPARE(General::Tris(), kind);
}

}  // namespace

class TestPanel : public QObject {
    Q_OBJECT
private slots:
    // Every test starts with the message and menu seams enabled and emptied, so Calls() and
    // Popups() hold only what that test caused.
    void init() {
        MessageSeam::Enable();
        MessageSeam::Clear();
        platform::MenuSeam::Enable();
        platform::MenuSeam::Clear();
    }
    void cleanup() {
        // Unloads the main window so the next test's StartMain builds a new one, then turns both
        // seams off.
        Frmmain::Unload();
        MessageSeam::Disable();
        platform::MenuSeam::Disable();
    }

    void layoutOnTheSmallestScreen() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        // Starts the main window at 12000 by 9000 and checks the panel's fixed positions. Any
        // change to the margins or row heights would shift these numbers.
        QVERIFY(fx.StartMain(12000, 9000));
        // At this size the recipe frame is 6190 wide, and the widths checked below are derived
        // from it.
        QCOMPARE(F().Cadre[0]->Width(), 6190.0);
        R().ChargerRecette(2);  // no lines: only row 0
        QCOMPARE(R().Ingre.Count(), 1);
        // Row 0 ends at 5170, and label 3 starts 400 below it at 5570.
        QCOMPARE(R().Ingre[0].Top() + R().Ingre[0].Height(), 5170.0);
        QCOMPARE(R().Libelle[3].Top(), 5570.0);
        for (int i : {0, 1, 6}) QVERIFY(R().Data[i].Width() > 0);
        // 6190 - 3240 - 400 gives 2550 for the category's value field.
        QCOMPARE(R().Data[6].Width(), 6190.0 - 3240 - 400);
        // Each pick-list takes the width of the value it edits: LCategorie matches Data[6] and
        // LVerre matches Data[0].
        QCOMPARE(R().LCategorie.Width(), R().Data[6].Width());
        QCOMPARE(R().LVerre.Width(), R().Data[0].Width());
        QCOMPARE(R().Saisie[3]->Width(), R().Saisie[0]->Width());
        QVERIFY(R().Ingre[0].Width() > 0 && R().Saisie[0]->Width() > 0);
        // Laid out again, nothing moves; the extent ends one margin below.
        QList<double> tops;
        // Records the tops of labels 0 through 10 before laying the panel out a second time.
        for (int i = 0; i <= 10; ++i) tops << R().Libelle[i].Top();
        R().PlacerCadreRecette();
        for (int i = 0; i <= 10; ++i) QCOMPARE(R().Libelle[i].Top(), tops.at(i));
        R().ChargerRecette(2);
        // After reloading, the scroll extent is the bottom of Saisie[3] plus 400.
        QCOMPARE(R().Scroll.ScrollHeight(), R().Saisie[3]->Top() + R().Saisie[3]->Height() + 400);
    }

    void ingredientRows() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // Two lines and the spare row, 200 twips apart.
        R().ChargerRecette(1);
        // Recipe 1 has two lines, so it shows three rows. A part without a value shows the filler,
        // which is why the second line's empty unit and the spare row read "…".
        QCOMPARE(Captions(R().Quantite), QStringList({"4", "1/2", "…"}));
        QCOMPARE(Captions(R().Mesure), QStringList({"cl", "…", "…"}));
        QCOMPARE(Captions(R().Ingre), QStringList({"Rhum blanc", "Citron vert", "…"}));
        QCOMPARE(R().Mesure[1].toolTip(), QString());  // unit 0 has no row
        QCOMPARE(R().Ingre[0].toolTip(), QString("Rhum blanc"));
        QCOMPARE(R().Ingre[2].toolTip(), QString());
        for (int i : {1, 2}) {
            // Each row starts 200 below the bottom of the row above it, and the quantity shares
            // its ingredient's top.
            QCOMPARE(R().Ingre[i].Top(), R().Ingre[i - 1].Top() + R().Ingre[i - 1].Height() + 200);
            QCOMPARE(R().Quantite[i].Top(), R().Ingre[i].Top());
            QVERIFY(R().Ingre[i].Visible());
        }
        // The label after the ingredients follows the last row with a gap of 400, twice the gap
        // between rows.
        QCOMPARE(R().Libelle[3].Top(), R().Ingre[2].Top() + R().Ingre[2].Height() + 400);

        // A recipe without lines keeps row 0 alone, empty.
        R().ChargerRecette(2);
        // When row 0 is alone it shows an empty caption, not the filler.
        QCOMPARE(Captions(R().Ingre), QStringList({""}));
        QCOMPARE(R().Ingre[0].toolTip(), QString());

        // An ingredient without a row, a line with a part missing, and a
        // quantity of one blank.
        Exec("INSERT INTO Ingre VALUES (1, 1, 1, 99)");
        Exec("INSERT INTO Ingre VALUES (1, 1, NULL, 2)");
        // Quantity 9 is a single blank. The UPDATE points the Citron vert line (ingredient 2) at
        // it.
        Exec("INSERT INTO Quantite VALUES (9, ' ')");
        Exec("UPDATE Ingre SET NQuantite = 9 WHERE Numero = 1 AND NIngre = 2");
        R().ChargerRecette(1);
        // The panel now has four rows, and the added lines show the filler where their text cannot
        // be found.
        QCOMPARE(Captions(R().Ingre), QStringList({"Rhum blanc", "Citron vert", "…", "…"}));
        // A blank quantity shows the filler on its button, while the tooltip keeps the blank
        // itself.
        QCOMPARE(R().Quantite[1].Caption(), CadreRecette::Pointilles());
        QCOMPARE(R().Quantite[1].toolTip(), QString(" "));
        QCOMPARE(R().Quantite[2].Caption(), QString("4"));
        QCOMPARE(R().Ingre[2].toolTip(), QString());
        QCOMPARE(R().Ingre[3].Top(), R().Ingre[2].Top() + R().Ingre[2].Height() + 200);
        // The filler is exactly 855 dots.
        QCOMPARE(CadreRecette::Pointilles(), QString(855, u'.'));
    }

    void attributesTextsAndLevels() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        R().ChargerRecette(1);
        QCOMPARE(R().Data[6].Caption(), QString("Tropical"));
        QCOMPARE(R().Data[0].Caption(), QString("Tumbler"));
        QCOMPARE(R().Data[1].Caption(), QString("Au shaker"));
        // Data[2], Data[3] and Data[4] show the words for Mojito's cost 2, difficulty 3 and
        // strength 4.
        QCOMPARE(R().Data[2].Caption(), QString("Raisonnable"));
        QCOMPARE(R().Data[3].Caption(), QString("Faible"));
        QCOMPARE(R().Data[4].Caption(), QString("Moyen"));
        // Trimmed, with its line break shown as one.
        QCOMPARE(R().Saisie[0]->Text(), QString("Piler la menthe.\r\nAjouter le rhum."));
        // The editor holds two blocks, which proves the \r\n became one line break and not two.
        auto* edit = qobject_cast<QPlainTextEdit*>(R().Saisie[0]->Editor());
        QCOMPARE(edit->document()->blockCount(), 2);
        QCOMPARE(R().Saisie[1]->Text(), QString());
        QCOMPARE(R().Saisie[3]->Text(), QString("Cuba"));
        // RecetteAffichee gives the number of the recipe shown, or nothing when no recipe is
        // shown.
        QCOMPARE(R().RecetteAffichee(), std::optional<long long>(1));

        // Strength 6 has its word; 7, a Null method and a Null category
        // leave empty captions rather than the previous recipe's.
        R().ChargerRecette(2);
        QCOMPARE(R().Data[4].Caption(), QString("Très Fort"));
        QCOMPARE(R().Data[1].Caption(), QString());
        // Puts recipe 1 out of range with strength 7, no category and cost -1, so these captions
        // have no word to show.
        Exec("UPDATE Cocktails SET Teneur = 7, NCategorie = NULL, Cout = -1 WHERE Numero = 1");
        R().ChargerRecette(1);
        QCOMPARE(R().Data[4].Caption(), QString());
        QCOMPARE(R().Data[2].Caption(), QString());
        QCOMPARE(R().Data[6].Caption(), QString());
        // Fields that are still valid load as before, and the recipe stays the one shown.
        QCOMPARE(R().Data[0].Caption(), QString("Tumbler"));
        QCOMPARE(R().Saisie[3]->Text(), QString("Cuba"));
        QCOMPARE(R().RecetteAffichee(), std::optional<long long>(1));
    }

    void aNumberThatMatchesNothing() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        R().ChargerRecette(1);
        // A number given as text with a leading blank, matching no recipe. The previous recipe's
        // captions stay on screen, but the shown number is cleared.
        R().ChargerRecette(" 999");
        QCOMPARE(R().Data[6].Caption(), QString("Tropical"));
        QCOMPARE(R().Saisie[3]->Text(), QString("Cuba"));
        // The ingredient rows drop back to row 0 alone.
        QCOMPARE(R().Ingre.Count(), 1);
        // Nothing shown any more to write to.
        QVERIFY(!R().RecetteAffichee());
        // An unmatched number shows no prompt.
        QVERIFY(MessageSeam::Calls().isEmpty());
    }

    void loadsNeverWrite() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        // Snapshot of the collection file's bytes, taken before the main window opens.
        const QByteArray before = Fixture::ReadFile(fx.DbFile());
        QVERIFY(fx.StartMain());
        // Loads the same recipe twice and refills the pick-lists each time. The file must still
        // match the snapshot byte for byte.
        for (int n : {1, 1, 2, 3}) {
            R().ChargerRecette(n);
            F().Recette().RemplirListes();
        }
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), before);
    }

    void photos_data() {
        // Each row gives the Photo value stored for recipe 1, whether a picture must appear, and
        // the caption the photo frame must show.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("frame");
        // PhotoInline turns the PNG bytes into the inline text form stored in the field.
        const QString png = db::PhotoInline(Png());
        QTest::newRow("inline") << png << true << "";
        QTest::newRow("inline ending with #") << png + "#" << true << "";
        // Text after ## is ignored, so the junk tail still leaves a readable picture.
        QTest::newRow("inline cut at ##") << png + "##12#zz" << true << "";
        // Inline text whose decoded bytes no image reader accepts.
        QTest::newRow("inline not a picture") << "66#77" << false << "Pas de photo";
        QTest::newRow("missing file") << "/nonexistent/photo.jpg" << false << "Pas de photo";
        // @texte and @image are replaced below with files in the fixture folder. A file that is
        // not a picture leaves the frame caption empty, while a missing file shows "Pas de photo".
        QTest::newRow("file not a picture") << "@texte" << false << "";
        QTest::newRow("picture file") << "@image" << true << "";
        QTest::newRow("one blank") << " " << false << "Pas de photo";
        QTest::newRow("no value") << QString() << false << "Pas de photo";
    }
    void photos() {
        QFETCH(QString, value);
        QFETCH(bool, picture);
        QFETCH(QString, frame);
        Fixture fx;
        fx.WriteSeed(kSeed);
        // One file has a .jpg name but contains text; the other is a real PNG.
        Fixture::WriteFile(fx.Dir() + "/texte.jpg", "pas une image");
        Fixture::WriteFile(fx.Dir() + "/image.png", Png());
        value.replace("@texte", fx.Dir() + "/texte.jpg").replace("@image", fx.Dir() + "/image.png");
        {
            // Writes recipe 1's Photo field through a recordset. A null QString is stored as a
            // Null value, not as an empty text.
            platform::Database d = db::OpenDb();
            auto rs = d.OpenRecordset("SELECT * From Cocktails where Numero = 1");
            rs.Edit();
            rs.SetField("Photo", value.isNull() ? QVariant() : QVariant(value));
            rs.Update();
        }
        QVERIFY(fx.StartMain());
        // Recipe 2 is loaded first, so loading recipe 1 is a switch from another recipe rather
        // than a first load.
        R().ChargerRecette(2);
        R().ChargerRecette(1);
        QCOMPARE(!R().Photo.Picture().isNull(), picture);
        QCOMPARE(R().CadrePhoto.Caption(), frame);
        QVERIFY(R().Photo.Visible());
        if (picture) {
            // ImageTemp holds the picture at its own 8 by 6 size, before any fitting.
            QCOMPARE(F().ImageTemp.Picture().size(), QSize(8, 6));
            // Fitted inside the frame.
            QVERIFY(R().Photo.Left() >= 0 && R().Photo.Width() <= R().CadrePhoto.Width());
        }
        // Showing a photo must leave no temp.bmp in the folder.
        QVERIFY(!QFile::exists(fx.Dir() + "/temp.bmp"));
    }

    void inlineDecoding_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");
        // Decimal numbers separated by # each give one byte, and a final # adds nothing.
        QTest::newRow("final #") << "66#77#" << QByteArray("\x42\x4d", 2);
        // Decoding stops at ##, so only the numbers before it count.
        QTest::newRow("## stops") << "66##77#88" << QByteArray("\x42", 1);
        QTest::newRow("letters give 0") << "66#ab#77" << QByteArray("\x42\x00\x4d", 3);
        // A value above 255 or below 0 gives a zero byte.
        QTest::newRow("out of range gives 0") << "300#-1#7" << QByteArray("\x00\x00\x07", 3);
    }
    void inlineDecoding() {
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(db::PhotoShownBytes(value), bytes);
    }

    void aLoadThatFailsShowsNoRecipe() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        R().ChargerRecette(1);
        // With the file removed, the next load fails.
        QVERIFY(QFile::remove(fx.DbFile()));
        R().ChargerRecette(2);
        // The failed load shows one prompt, then empties the panel: no number, empty captions, row
        // 0 alone and the no-photo frame.
        QCOMPARE(MessageSeam::Calls().size(), 1);
        QVERIFY(MessageSeam::Calls().first().prompt.startsWith("La recette ne peut pas"));
        QVERIFY(!R().RecetteAffichee());
        QCOMPARE(R().Data[6].Caption(), QString());
        QCOMPARE(R().Saisie[3]->Text(), QString());
        QCOMPARE(R().Ingre.Count(), 1);
        QCOMPARE(R().CadrePhoto.Caption(), QString("Pas de photo"));
    }

    void listsShowAndMark() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // Kind 0: the first recipe is shown from the upper list.
        QCOMPARE(F().LTDroit.Caption(), QString("Daïquiri"));
        QCOMPARE(R().RecetteAffichee(), std::optional<long long>(3));
        QCOMPARE(F().Outils[2]->Tag, QString("H"));
        QCOMPARE(F().ListeAffichee(), QChar('H'));
        QVERIFY(F().Outils[2]->Visible());
        QVERIFY(F().Cadre[0]->Visible());
        // The six pick-lists are filled, the attribute ones on the recipe's value.
        QCOMPARE(R().LCategorie.ListCount(), 3);
        QCOMPARE(R().LCategorie.Text(), QString("Classique"));
        QCOMPARE(R().LVerre.Text(), QString("Coupe"));
        QCOMPARE(R().LIngre.ListCount(), 3);
        QCOMPARE(R().LQuantite.ListCount(), 3);

        // Kind 1, an empty category: nothing below, no panel, no card tool.
        SortBy(1);
        ClickUpper("Vide");
        QCOMPARE(F().LFilms.Count(), 0);
        // The count label keeps its leading blank and its trailing dots.
        QCOMPARE(F().LBGauche.Caption(), QString(" 0 Recette(s) ..."));
        QVERIFY(!F().Cadre[0]->Visible());
        QVERIFY(!F().Outils[2]->Visible());
        // A recipe of the lower list is shown and marked "B".
        ClickUpper("Classique");
        QCOMPARE(Fixture::Texts(F().LFilms).size(), 2);
        QVERIFY(Fixture::Texts(F().LFilms).contains("Margarita"));
        ClickLower("Margarita");
        QVERIFY(F().Cadre[0]->Visible());
        QCOMPARE(F().LTDroit.Caption(), QString("Margarita"));
        QCOMPARE(R().RecetteAffichee(), std::optional<long long>(2));
        QCOMPARE(F().Outils[2]->Tag, QString("B"));
        QVERIFY(F().Outils[2]->Visible());
        // The upper list keeps its highlight.
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("Classique"));

        // Kind 2: the glass's recipes below and the glass panel.
        SortBy(2);
        ClickUpper("Tumbler");
        QCOMPARE(Fixture::Texts(F().LFilms), QStringList({"Mojito"}));
        QVERIFY(F().Cadre[1]->Visible());
        QVERIFY(!F().Cadre[0]->Visible());
    }

    void rightClicks_data() {
        // Columns: the sort kind, the entry pressed, whether that entry is in the lower list, how
        // many menus pop up, whether Supprimer is enabled, and the card tool's expected tag.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<int>("menus");
        QTest::addColumn<bool>("deleteEnabled");
        QTest::addColumn<QString>("mark");
        QTest::newRow("recipes") << 0 << "Mojito" << false << 1 << true << "H";
        // Supprimer is disabled on a category, glass or ingredient still used by a recipe, and
        // enabled on the empty category.
        QTest::newRow("category in use") << 1 << "Classique" << false << 1 << false << "";
        QTest::newRow("empty category") << 1 << "Vide" << false << 1 << true << "";
        QTest::newRow("glass in use") << 2 << "Coupe" << false << 1 << false << "";
        QTest::newRow("ingredient in use") << 6 << "Tequila" << false << 1 << false << "";
        // Cost and strength levels, kinds 3 and 5, open no menu.
        QTest::newRow("cost levels") << 3 << "Moyen" << false << 0 << false << "";
        QTest::newRow("strength levels") << 5 << "Fort" << false << 0 << false << "";
        // Only a press that selects a recipe marks the card tool: H from the upper list, B from
        // the lower.
        QTest::newRow("lower list") << 1 << "Margarita" << true << 1 << true << "B";
    }
    void rightClicks() {
        QFETCH(int, kind);
        QFETCH(QString, entry);
        QFETCH(bool, lower);
        QFETCH(int, menus);
        QFETCH(bool, deleteEnabled);
        QFETCH(QString, mark);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        // Kind 0 is the sort at start, so it needs no click.
        if (kind != 0) SortBy(kind);
        // Selecting Classique first fills the lower list with its recipes.
        if (lower) ClickUpper("Classique");
        // Drops menus recorded during startup and sorting, so only the right press is counted.
        platform::MenuSeam::Clear();
        RightPress(lower ? F().LFilms : F().Liste, entry);
        // The right press acts on the entry under the pointer.
        QCOMPARE((lower ? F().LFilms : F().Liste).SelectedItem()->Text(), entry);
        const auto popups = platform::MenuSeam::Popups();
        QCOMPARE(popups.size(), menus);
        if (menus) {
            QCOMPARE(popups.first().menu, QString("Menu1"));
            // The disabled field lists the menu entries greyed out in that popup.
            QCOMPARE(popups.first().disabled.contains("Supprimer"), !deleteEnabled);
        }
        QCOMPARE(F().Outils[2]->Tag, mark);
    }

    void aRightClickElsewhereKeepsTheShownRecipe() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        SortBy(1);
        ClickUpper("Classique");
        ClickLower("Margarita");
        RightPress(F().Liste, "Tropical");
        // The lower list shows the group the upper list selects, and the
        // panel's recipe is still the one it loaded.
        QCOMPARE(F().Liste.SelectedItem()->Text(), QString("Tropical"));
        QCOMPARE(Fixture::Texts(F().LFilms), QStringList({"Mojito"}));
        QCOMPARE(R().RecetteAffichee(), std::optional<long long>(2));
        // ListeAffichee still reports B, while the card tool's tag has been cleared.
        QCOMPARE(F().ListeAffichee(), QChar('B'));
        QCOMPARE(F().Outils[2]->Tag, QString());
    }

    void renames_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("entry");
        // The query reads the renamed value back. It is empty for the kind whose rename writes
        // nothing.
        QTest::addColumn<QString>("sql");
        QTest::newRow("recipe") << 0 << "Mojito"
                                << "SELECT Recette From Cocktails where Numero = 1";
        QTest::newRow("category") << 1 << "Tropical"
                                  << "SELECT Categorie From Categorie where NCategorie = 1";
        QTest::newRow("glass") << 2 << "Tumbler"
                               << "SELECT Verre From Verre where NVerre = 1";
        QTest::newRow("ingredient") << 6 << "Rhum blanc"
                                    << "SELECT Ingredient From Ingredient where NIngredient = 1";
        // Renaming a difficulty level changes only the list entry, so the test checks that the
        // file is unchanged.
        QTest::newRow("difficulty level") << 4 << "Faible" << QString();
    }
    void renames() {
        QFETCH(int, kind);
        QFETCH(QString, entry);
        QFETCH(QString, sql);
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        if (kind != 0) SortBy(kind);
        // Clicking the entry selects it and loads it before the edit starts.
        ClickUpper(entry);
        // Byte snapshot used only by the row that must not write.
        const QByteArray before = Fixture::ReadFile(fx.DbFile());
        // Label editing is switched on for this edit. Liste_LostFocus must switch it off again, as
        // the last check confirms.
        F().Liste.SetLabelEditAutomatic(true);
        EditLabel(F().Liste, "Nouveau nom", Qt::Key_Return);
        // QTRY is used because the entry's text may change only after the key event has returned.
        QTRY_COMPARE(F().Liste.SelectedItem()->Text(), QString("Nouveau nom"));
        if (sql.isEmpty()) {
            QCOMPARE(Fixture::ReadFile(fx.DbFile()), before);
        } else {
            platform::Database d = db::OpenDb();
            QCOMPARE(d.OpenRecordset(sql).Text(0), QString("Nouveau nom"));
        }
        F().Liste_LostFocus();
        QVERIFY(!F().Liste.LabelEditAutomatic());
    }

    void renamesThatWriteNothingOrFail() {
        Fixture fx;
        fx.WriteSeed(kSeed);
        QVERIFY(fx.StartMain());
        SortBy(1);
        ClickUpper("Classique");
        // Selected without running the click handler, so the label edits below act on Margarita.
        F().LFilms.Select(Fixture::Entry(F().LFilms, "Margarita"));
        const QByteArray before = Fixture::ReadFile(fx.DbFile());
        // Its own text, then an abandoned edit: the file is untouched.
        EditLabel(F().LFilms, "Margarita", Qt::Key_Return);
        EditLabel(F().LFilms, "Autre", Qt::Key_Escape);
        QCOMPARE(F().LFilms.SelectedItem()->Text(), QString("Margarita"));
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), before);
        // A rename the collection refuses keeps the old text and says so.
        QVERIFY(QFile::remove(fx.DbFile()));
        // The write goes to a removed file. The assertions that follow expect exactly one prompt,
        // starting "Le nouveau nom".
        EditLabel(F().LFilms, "Margarita royale", Qt::Key_Return);
        QCOMPARE(F().LFilms.SelectedItem()->Text(), QString("Margarita"));
        QCOMPARE(MessageSeam::Calls().size(), 1);
        QVERIFY(MessageSeam::Calls().first().prompt.startsWith("Le nouveau nom"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init and
// cleanup around every one.
QTEST_MAIN(TestPanel)
#include "test_panel.moc"
