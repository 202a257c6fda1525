// The recipe page reader on saved page text: each field reader's cut and
// cleaning, the order of the readers on a line, the state kept from one
// page to the next, and pages built to hurt.
#include <QRandomGenerator>
#include <QtTest>

#include "entry/LecturePage.h"
#include "shell/General.h"

using Module1::Panneau;

namespace {

// Separator that Lire puts between page lines to make one page text; finsDeLigne calls the module
// directly instead, so it can feed a bare CR and a bare LF.
const QString kCrLf = QStringLiteral("\r\n");

// The one site given to every read and to LireTitre in these tests.
Module1::Site SiteTest() {
    return {QStringLiteral("http://recettes.test"), QStringLiteral("Recettes")};
}

// Records what the reader tells; fetches nothing.
struct Note : Module1::Suivi {
    // photos and illisibles collect, in call order, each address the reader reports and each item
    // text it could not read; pb collects the progress values it reports.
    QStringList photos, illisibles;
    QList<int> pb;
    void Progression(int p) override { pb << p; }
    void PhotoTrouvee(const QString& a) override { photos << a; }
    void IngredientIlisible(const QString& t) override { illisibles << t; }
};

// Builds one list item shaped like the page's: the add-link, the quantity text inserted as given,
// then a link whose title and text are both the name and whose href ends in ingredients. Blanks
// around the quantity reach the reader unchanged, so Ingredient("4 cl ", "Rhum") yields …</A>4 cl
// <A title="Rhum" …>Rhum</A></LI>.
QString Ingredient(const QString& quantite, const QString& nom) {
    return QStringLiteral("<LI><A class=ajout href=\"#\">Ajouter à mes ingrédients</A>") +
           quantite + QStringLiteral("<A title=\"") + nom +
           QStringLiteral("\" href=\"http://recettes.test/cocktails/ingredients\">") + nom +
           QStringLiteral("</A></LI>");
}

// Joins the lines with CRLF into one page text and returns the module's count. When no Note is
// given, a local one takes the callbacks and is dropped afterwards, so only tests that pass their
// own can check reports.
int Lire(const QStringList& lignes, Panneau& p, Note* note = nullptr) {
    Note n;
    return Module1::Lire(lignes.join(kCrLf), p, note ? *note : n, SiteTest());
}

}  // namespace

class TestLecture : public QObject {
    Q_OBJECT
private slots:
    // Loads the labels once, before any test; the notation rows compare against General::Couts and
    // General::Difficultes after this call.
    void initTestCase() { General::ChargerLibelles(); }
    // Each test starts with both reader globals reset, so a label kind or an open history left by
    // an earlier test cannot leak in. This runs only between test functions, not between the reads
    // inside one test.
    void init() {
        Module1::TypeNotation = 0;
        Module1::DansHistoire = false;
    }

    // Each row gives one page line, the count Lire should return, and the expected Qte[0], Qte2[0]
    // and Ingre[0]. The rows show how the quantity text is split into quantity and measure.
    void ingredient_data() {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("compte");
        QTest::addColumn<QString>("qte");
        QTest::addColumn<QString>("mesure");
        QTest::addColumn<QString>("nom");
        // The word before the first blank becomes the quantity and the rest becomes the measure,
        // with the trailing blank dropped: "4 cl " gives "4" and "cl".
        QTest::newRow("4 cl et blanc") << Ingredient("4 cl ", "Rhum") << 1 << "4"
                                       << "cl"
                                       << "Rhum";
        // A leading blank leaves the quantity empty and puts all the text, trimmed, in the
        // measure: " 4 cl" gives "" and "4 cl".
        QTest::newRow("blanc puis 4 cl") << Ingredient(" 4 cl", "Rhum") << 1 << ""
                                         << "4 cl"
                                         << "Rhum";
        // A single word with no blank after it goes to the measure, not to the quantity.
        QTest::newRow("un mot") << Ingredient("sucre", "Sucre") << 1 << ""
                                << "sucre"
                                << "Sucre";
        // An empty quantity still makes an item that is counted, with only the name filled.
        QTest::newRow("rien") << Ingredient("", "Glace") << 1 << ""
                              << ""
                              << "Glace";
        // Only the first word is the quantity; all later words stay together as the measure,
        // "trait fin".
        QTest::newRow("trois mots") << Ingredient("1 trait fin ", "Angostura") << 1 << "1"
                                    << "trait fin"
                                    << "Angostura";
        // Without the name link's closing tag, no item is read and nothing is filled.
        QTest::newRow("une seule fin de lien")
            << QStringLiteral("Ajouter à mes ingrédients</A>4 cl <A title=x ingredients\">Rhum")
            << 0 << ""
            << ""
            << "";
        // A name link with a title but no ingredients address is not taken as an item.
        QTest::newRow("sans la marque du nom")
            << QStringLiteral("<A>Ajouter à mes ingrédients</A>4 cl <A title=x>Rhum</A>") << 0 << ""
            << ""
            << "";
        // The link to the ingredients' page with parameters or a fragment.
        QTest::newRow("lien avec paramètres")
            << QStringLiteral(
                   "<A>Ajouter à mes ingrédients</A>4 cl <A title=Rhum "
                   "href=\"http://x/ingredients?id=3&amp;p=2\">Rhum</A>")
            << 1 << "4"
            << "cl"
            << "Rhum";
        // The ingredients address may end in a fragment as well as in a query string.
        QTest::newRow("lien avec fragment")
            << QStringLiteral(
                   "<A>Ajouter à mes ingrédients</A>4 cl <A title=Rhum "
                   "href=\"http://x/ingredients#rhum\">Rhum</A>")
            << 1 << "4"
            << "cl"
            << "Rhum";
        // An anchor with neither a title nor an href holding the address reads as no item, even
        // though the word ingredients appears in it.
        QTest::newRow("sans le titre du lien")
            << QStringLiteral("<A>Ajouter à mes ingrédients</A>4 cl <A x=\"ingredients\">Rhum</A>")
            << 0 << ""
            << ""
            << "";
        // Whatever other attributes the link has, before or after the
        // markers' ones, and with no title at all.
        QTest::newRow("autres attributs après l'adresse")
            << QStringLiteral(
                   "<A>Ajouter à mes ingrédients</A>4 cl <A title=Rhum "
                   "href=\"http://x/cocktails/ingredients\" class=lien target=_blank>Rhum</A>")
            << 1 << "4"
            << "cl"
            << "Rhum";
        // Here the quantity text is "1/2 " with a trailing blank, so "1/2" goes to the quantity
        // and the measure stays empty.
        QTest::newRow("lien sans titre")
            << QStringLiteral(
                   "<A>Ajouter à mes ingrédients</A>1/2 <A href=\"http://x/cocktails/ingredients\" "
                   "rel=nofollow>Citron vert</A>")
            << 1 << "1/2"
            << ""
            << "Citron vert";
        // Inline tags in the quantity and in the name: their text only.
        QTest::newRow("balises dans la quantité et le nom")
            << QStringLiteral(
                   "<A>Ajouter à mes ingrédients</A><SPAN class=q>1,5</SPAN>&nbsp;<SPAN>cl</SPAN> "
                   "<A title=x href=\"http://x/cocktails/ingredients\"><SPAN>Jus</SPAN> "
                   "<EM>d'orange</EM></A>")
            << 1 << "1,5"
            << "cl"
            << "Jus d'orange";
        // The add-link's words in its own title are no second item.
        QTest::newRow("le titre du lien d'ajout")
            << QStringLiteral(
                   "<A title=\"Ajouter à mes ingrédients\" href=\"#\">Ajouter à mes "
                   "ingrédients</A>6 cl <A title=Rhum href=\"http://x/ingredients\">Rhum</A>")
            << 1 << "6"
            << "cl"
            << "Rhum";
    }
    // Slot 0 is checked even in rows where the count is 0, which shows the reader leaves a fresh
    // Panneau's fields empty when it reads nothing.
    void ingredient() {
        QFETCH(QString, ligne);
        QFETCH(int, compte);
        Panneau p;
        QCOMPARE(Lire({ligne}, p), compte);
        QTEST(p.Qte[0], "qte");
        QTEST(p.Qte2[0], "mesure");
        QTEST(p.Ingre[0], "nom");
    }

    // Every item of a line is read, and one that cannot be read is told as
    // the page shows it.
    void articlesSurUneLigne() {
        // There are three items on one line, and the middle one has no name link. Two are counted,
        // and the readable ones take slots 0 and 1 in page order, so the unreadable item takes no
        // slot. It is reported with its tags removed and &amp; decoded.
        Panneau p;
        Note n;
        const QString ligne = Ingredient("4 cl ", "Rhum") +
                              QStringLiteral(
                                  "<LI><A href=\"#\">Ajouter à mes ingrédients</A>2 cl Sirop "
                                  "<EM>maison</EM> &amp; miel</LI>") +
                              Ingredient("1 trait ", "Angostura");
        QCOMPARE(Lire({ligne}, p, &n), 2);
        QCOMPARE(p.Ingre[0], QStringLiteral("Rhum"));
        QCOMPARE(p.Ingre[1], QStringLiteral("Angostura"));
        QCOMPARE(p.Qte2[1], QStringLiteral("trait"));
        QCOMPARE(n.illisibles, QStringList{QStringLiteral("2 cl Sirop maison & miel")});
    }

    // The warnings after a page: the lines beyond the seventh, the items
    // that could not be read, or both.
    void avisIngredients() {
        // The tail shared by both messages that list unread items; parts are joined with bare CRs.
        const QString fin = QStringLiteral(
            "\r\rVeuillez noter les ingrédients manquants pour les ajouter "
            "manuellement !");
        // Seven lines or fewer with no unread item give an empty message; eight lines give exactly
        // the too-many text.
        QCOMPARE(Module1::MessageIngredients(7, {}), QString());
        QCOMPARE(Module1::MessageIngredients(8, {}), Module1::MessageTropIngredients());
        // One unread item uses the singular wording, and each item is quoted between « » after a
        // blank line.
        QCOMPARE(Module1::MessageIngredients(3, {QStringLiteral("2 cl Sirop")}),
                 QStringLiteral("           Un ingrédient de la page n'a pas pu être lu  !!!"
                                "\r\r« 2 cl Sirop »") +
                     fin);
        // With both problems, the too-many line comes first, then the plural count ("2
        // ingrédients"), then each item on its own CR-separated line.
        QCOMPARE(Module1::MessageIngredients(9, {QStringLiteral("a"), QStringLiteral("b")}),
                 QStringLiteral("           Le nombre d'ingrédients est plus que 7  !!!\r"
                                "           2 ingrédients de la page n'ont pas pu être lus  !!!"
                                "\r\r« a »\r« b »") +
                     fin);
    }

    // Nine lines fill the seven rows with the first seven and are all
    // counted; seven fill them exactly.
    void neufIngredients() {
        // With 7 and with 9 lines, the return value equals the number of lines, even past seven.
        // Only slots 0 to 6 exist to check: slot i holds quantity i+1 and name I(i+1), so items
        // beyond the seventh are counted but not stored.
        for (int n : {7, 9}) {
            QStringList lignes;
            for (int i = 1; i <= n; ++i)
                lignes << Ingredient(QStringLiteral("%1 cl ").arg(i), QStringLiteral("I%1").arg(i));
            Panneau p;
            QCOMPARE(Lire(lignes, p), n);
            for (int i = 0; i < 7; ++i) {
                QCOMPARE(p.Qte[static_cast<size_t>(i)], QString::number(i + 1));
                QCOMPARE(p.Ingre[static_cast<size_t>(i)], QStringLiteral("I%1").arg(i + 1));
            }
        }
        QCOMPARE(Module1::MessageTropIngredients(),
                 QStringLiteral("           Le nombre d'ingrédients est plus que 7  !!!\r\r"
                                "Veuillez noter les ingrédients manquants pour les ajouter "
                                "manuellement !"));
    }

    // Each row gives lines, the expected Liste[0] (cost) and Liste[1] (difficulty). A bar fills
    // the field of the label kind seen last, and its width picks the level: 48px gives index 3,
    // 32px gives 2, 80px gives 5.
    void notation_data() {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("cout");
        QTest::addColumn<QString>("difficulte");
        const QString cher = QStringLiteral("Coût : <EM>cher</EM>");
        const QString diff = QStringLiteral("Niveau : <EM>difficile</EM>");
        auto barre = [](const QString& w) {
            return QStringLiteral("<SPAN class=ratingFill style=\"WIDTH: %1\"></SPAN>").arg(w);
        };
        // A bar after the cost label fills only the cost; the difficulty stays empty.
        QTest::newRow("48 après le coût")
            << QStringList{cher, barre("48px")} << General::Couts[3] << "";
        QTest::newRow("48 après la difficulté")
            << QStringList{diff, barre("48px")} << "" << General::Difficultes[3];
        // A width of 96 falls back to index 0 instead of giving a higher level.
        QTest::newRow("96 ne dit rien")
            << QStringList{cher, barre("96px")} << General::Couts[0] << "";
        // A percentage width is accepted and here gives index 5.
        QTest::newRow("95 %") << QStringList{cher, barre("95%")} << General::Couts[5] << "";
        // Halves are settled toward the even neighbour: 47.5 lands on level 3 and 46.5 on level 2.
        QTest::newRow("moitié vers le pair, en haut")
            << QStringList{cher, barre("47.5px")} << General::Couts[3] << "";
        QTest::newRow("moitié vers le pair, en bas")
            << QStringList{cher, barre("46.5px")} << General::Couts[2] << "";
        // A width that is not a number, or a negative width, gives index 0.
        QTest::newRow("pas un nombre")
            << QStringList{cher, barre("grand")} << General::Couts[0] << "";
        QTest::newRow("négative") << QStringList{cher, barre("-40px")} << General::Couts[0] << "";
        // A bar before any label fills neither field.
        QTest::newRow("avant toute étiquette") << QStringList{barre("48px")} << ""
                                               << "";
        // Each bar overwrites the previous one for the same label, so the 80px bar decides.
        QTest::newRow("la dernière barre l'emporte")
            << QStringList{cher, barre("16px"), barre("80px")} << General::Couts[5] << "";
        // With both labels on one line, the later one, difficulty, takes the bar.
        QTest::newRow("les deux sur une ligne")
            << QStringList{cher + diff + barre("32px")} << "" << General::Difficultes[2];
    }
    // The return value is not checked; only the two notation fields are.
    void notation() {
        QFETCH(QStringList, lignes);
        Panneau p;
        Lire(lignes, p);
        QTEST(p.Liste[0], "cout");
        QTEST(p.Liste[1], "difficulte");
    }

    // The kind of the last label stays with its page: a bar of the next
    // page before any label says nothing.
    void notationDUnePageALAutre() {
        // The first page ends with a difficulty label, and the second page's bar comes before any
        // label. init does not run between these two reads, so the empty fields show that the
        // reader itself drops the label kind at each page start. Lowercase class and width are
        // used on purpose.
        Panneau p;
        Lire({QStringLiteral("<EM>difficile</EM>")}, p);
        Panneau q;
        Lire({QStringLiteral("<SPAN class=ratingfill style=\"width:64px\">")}, q);
        QCOMPARE(q.Liste[1], QString());
        QCOMPARE(q.Liste[0], QString());
    }

    // The rows check the name cut out of a TITLE line by LireTitre.
    void titre_data() {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("nom");
        // The prefix is dropped, and the name stops before " .:. ".
        QTest::newRow("au début")
            << "<TITLE>Recette du Cocktail Mojito .:. Recettes, cocktails</TITLE>"
            << "Mojito";
        // When the prefix is not at the start of the title, the text kept is "du Cocktail
        // Daïquiri".
        QTest::newRow("plus loin") << "<TITLE>Recettes : Recette du Cocktail Daïquiri</TITLE>"
                                   << "du Cocktail Daïquiri";
        // The name stops before " !", and the closing tag may be lowercase.
        QTest::newRow("point d'exclamation et Recette Cocktail")
            << "<TITLE>Americano ! Recette Cocktail</title>"
            << "Americano";
        // A hyphen ends the name, so only "Sex" is kept.
        QTest::newRow("tiret") << "<TITLE>Recette du Cocktail Sex-on-the-beach</TITLE>"
                               << "Sex";
        // With no closing tag, the name runs to the end of the line.
        QTest::newRow("sans fin") << "<HEAD><TITLE>Recette du Cocktail Bellini"
                                  << "Bellini";
        // A title with no name leaves Recette empty, and so does a line with no TITLE tag.
        QTest::newRow("vide") << "<TITLE>!</TITLE>"
                              << "";
        QTest::newRow("sans titre") << "<H1>Mojito</H1>"
                                    << "";
    }
    void titre() {
        QFETCH(QString, ligne);
        Panneau p;
        // Calls the title reader directly on one line, bypassing the line loop of Lire.
        Module1::LireTitre(ligne, p, SiteTest());
        QTEST(p.Recette, "nom");
    }

    // The first title wins; an empty one lets a later line fill the name.
    void premierTitre() {
        // The empty "!" title does not count as a first title, so the second line fills the name
        // even without its closing tag, and the later "Bronx" title is ignored.
        Panneau p;
        Lire({QStringLiteral("<TITLE>!</TITLE>"), QStringLiteral("<TITLE>Recette Cocktail Zombie"),
              QStringLiteral("<TITLE>Bronx</TITLE>")},
             p);
        QCOMPARE(p.Recette, QStringLiteral("Zombie"));
    }

    // Each row gives one line, a field code and the text that field should hold.
    void champs_data() {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("champ");  // 3 category, 4 glass, 5 method, 10 decoration
        QTest::addColumn<QString>("valeur");
        QTest::newRow("catégorie")
            << "<META content=\"Long drinks \" itemprop=\"recipeCategory\">" << 3 << "Long drinks";
        // The content of the meta with recipeCategory is used: '+' and '-' become blanks and the
        // trailing blank is dropped, giving "Short drinks tiki".
        QTest::newRow("catégorie, deux méta")
            << "<META content=x><META content=\"Short-drinks+tiki \" itemprop=\"recipeCategory\">"
               "                                   "
            << 3 << "Short drinks tiki";
        // The content of the meta that names the category, wherever it stands.
        QTest::newRow("catégorie après une autre méta")
            << "<META content=a><META content=\"b\" itemprop=\"recipeCategory\">" << 3 << "b";
        QTest::newRow("catégorie sans blanc final")
            << "<META content=\"Tropical\" itemprop=\"recipeCategory\">" << 3 << "Tropical";
        // Unquoted content is accepted.
        QTest::newRow("catégorie courte")
            << "<META content=Tiki itemprop=\"recipeCategory\">" << 3 << "Tiki";
        QTest::newRow("catégorie, autres attributs")
            << "<META content=\"Long+drinks \" itemprop=\"recipeCategory\" name=categorie>" << 3
            << "Long drinks";
        // recipeCategory may be one token among several in itemprop, and content may come last.
        QTest::newRow("catégorie, attributs dans un autre ordre")
            << "<META name=categorie itemprop=\"x recipeCategory\" content=\"Long+drinks\">" << 3
            << "Long drinks";
        // A token that only begins with recipeCategory does not match, nor does the word outside a
        // tag.
        QTest::newRow("catégorie dans un autre rôle")
            << "<META content=\"fr\" itemprop=\"recipeCategoryX\"> recipeCategory" << 3 << "";
        QTest::newRow("catégorie absente") << "<META content=\"fr\" name=language>" << 3 << "";
        // The glass is the text of the link after the marker, with inner tags removed and a
        // lowercase </a> accepted.
        QTest::newRow("verre") << "Servir dans un verre de type <A href=\"x\"><U>Tumbler</U></a>."
                               << 4 << "Tumbler";
        QTest::newRow("verre sans fin") << "Servir dans un verre de type Coupe" << 4 << " Coupe";
        QTest::newRow("matériel") << "Réalisez la recette <A href=\"x\"><U>Au shaker</U></A>" << 5
                                  << "Au shaker";
        QTest::newRow("matériel sans fin") << "Réalisez la recette au verre" << 5 << " au verre";
        // The decoration runs from after "Décor:" up to <BR. The &nbsp; before it is dropped, and
        // so is the later <B>Autre</B>.
        QTest::newRow("décor") << "<P><B>Décor:</B>&nbsp;une cerise<BR></P><B>Autre</B>" << 10
                               << "une cerise";
        // The leading blank is removed but the trailing one before <BR> is kept.
        QTest::newRow("décor sans fin") << "Décor: une olive <BR>" << 10 << "une olive ";
    }
    // Code 10 selects Saisie[1]; every other code is an index into Liste.
    void champs() {
        QFETCH(QString, ligne);
        QFETCH(int, champ);
        Panneau p;
        Lire({ligne}, p);
        QTEST(champ == 10 ? p.Saisie[1] : p.Liste[static_cast<size_t>(champ)], "valeur");
    }

    // The method, instructions and glass are all read from one line. In the instructions each <BR>
    // starts a "- " line, a <B> word comes framed by CRLF, and a link to the site gives only its
    // text.
    void preparation() {
        Panneau p;
        Lire({QStringLiteral(
                 "<P>Réalisez la recette <A href=\"x\"><U>Au verre</U></A><SPAN "
                 "itemprop=\"recipeInstructions\"><BR>Piler la menthe.<BR>Ajouter le <B>rhum</B> "
                 "et <A href=\"http://recettes.test/cocktail.php\">la glace</A>.</SPAN> "
                 "Servir dans un verre de type <A href=\"y\">Tumbler</A></P>")},
             p);
        QCOMPARE(p.Liste[5], QStringLiteral("Au verre"));
        QCOMPARE(p.Saisie[0], QStringLiteral("- Piler la menthe.\r\n- Ajouter le \r\nrhum\r\n et "
                                             "la glace."));
        QCOMPARE(p.Liste[4], QStringLiteral("Tumbler"));
    }

    // The markers' tags with other attributes after theirs are the same
    // tags, as another template writes them.
    void baliseAvecAttributs() {
        // Every marker tag carries extra attributes, and the results match the bare-tag tests. The
        // cost bar still gives level 3 from WIDTH 48px, even with MAX-WIDTH 90px written before
        // it.
        Panneau p;
        Lire({QStringLiteral("<TITLE lang=fr>Recette du Cocktail Mojito .:. Recettes</TITLE>"),
              QStringLiteral("<DIV style=\"WIDTH: 300px\">Coût : <EM class=e>cher</EM> <SPAN "
                             "class=ratingfill style=\"MAX-WIDTH: 90px; WIDTH: 48px\"></SPAN>"),
              QStringLiteral("<P>Réalisez la recette <A href=\"x\"><U class=o>Au verre</U></A>"
                             "<SPAN itemprop=\"recipeInstructions\" class=e><BR class=s>Piler."
                             "<BR class=s>Verser <B class=g>doucement</B>.</SPAN> Servir dans un "
                             "verre de type <A title=v href=\"y\" class=v><U class=o>Tumbler</U>"
                             "</A></P>"),
              QStringLiteral("<P><B class=t>Décor:</B>&nbsp;une cerise<BR class=f></P>"),
              QStringLiteral("<H2 class=t>Histoire du cocktail</H2>"),
              QStringLiteral("<P>Né à <STRONG class=s>Cuba</STRONG>.<BR class=f>Fin</P>")},
             p);
        QCOMPARE(p.Recette, QStringLiteral("Mojito"));
        QCOMPARE(p.Liste[0], General::Couts[3]);
        QCOMPARE(p.Liste[5], QStringLiteral("Au verre"));
        QCOMPARE(p.Saisie[0], QStringLiteral("- Piler.\r\n- Verser \r\ndoucement\r\n."));
        QCOMPARE(p.Liste[4], QStringLiteral("Tumbler"));
        QCOMPARE(p.Saisie[1], QStringLiteral("une cerise"));
        // In the history the heading is followed by CRLF and <BR> becomes CRLF. "Né à
        // <STRONG…>Cuba" keeps two blanks before Cuba.
        QCOMPARE(p.Saisie[3], QStringLiteral("Histoire du cocktail\r\nNé à  Cuba.\r\nFin"));
    }

    // Inline tags and links to other sites in the instructions give their
    // text only, never a piece of a tag.
    void preparationSansBalises() {
        // STRONG, EM and SPAN inside the instructions give their text with no CRLF, unlike B.
        // Links to another host or to the site in https give their text. The inner </SPAN> does
        // not end the instructions, so "Servir aussitôt." is still read.
        Panneau p;
        Lire({QStringLiteral(
                 "<P>Réalisez la recette <A href=\"x\"><U>Au shaker</U></A><SPAN "
                 "itemprop=\"recipeInstructions\"><BR>Frapper <STRONG>énergiquement</STRONG> "
                 "le <A href=\"http://ailleurs.test/bourbon.php\">bourbon</A>, le citron et le "
                 "blanc d'oeuf <EM>sans glace</EM>.<BR><SPAN class=n>Servir</SPAN> "
                 "<A title=t href=\"https://recettes.test/cocktail.php\">aussitôt</A>.</SPAN> "
                 "Servir dans un verre de type <A href=\"y\">Coupe</A></P>")},
             p);
        QCOMPARE(p.Saisie[0], QStringLiteral("- Frapper énergiquement le bourbon, le citron et le "
                                             "blanc d'oeuf sans glace.\r\n- Servir aussitôt."));
    }

    // The older layout: from "A préparer" on, the cells left open as the
    // browser writes them, and the method from the cell of the marker when
    // it stands in that cut; the fields read as the page shows them.
    void preparationAncienne() {
        // The first page uses the important2gras cell, and its link gives the method "Shaker". The
        // instructions text keeps &nbsp; as U+00A0 and joins the cells with no separator. The
        // second page's plain cell leaves the method empty, while the instructions are still read.
        Panneau p;
        Lire({QStringLiteral("<TR><TD>A préparer au <A href=\"http://recettes.test/cocktail.php\">"
                             "<U>shaker</U></A><BR>Frapper.<TD class=important2gras vAlign=center "
                             "align=left>&nbsp;<A href=\"http://recettes.test/materiel.php\">"
                             "Shaker</A></TR>")},
             p);
        QCOMPARE(p.Saisie[0], QStringLiteral("A préparer au shaker\r\nFrapper.\u00a0Shaker"));
        QCOMPARE(p.Liste[5], QStringLiteral("Shaker"));
        Panneau q;
        Lire({QStringLiteral("<TR><TD>A préparer au shaker<BR>Frapper.<TD>Coupe</TR>")}, q);
        QCOMPARE(q.Saisie[0], QStringLiteral("A préparer au shaker\r\nFrapper.Coupe"));
        QCOMPARE(q.Liste[5], QString());
    }

    // The preset "ancienne" is replaced, not appended to. Only the lines from the history heading
    // up to the comments heading are kept. They are joined with no separator ("Fin" then "Sucre"),
    // &lt; and &nbsp; are decoded, and the partner-links line is removed.
    void histoire() {
        Panneau p;
        p.Saisie[3] = QStringLiteral("ancienne");
        Lire(
            {QStringLiteral("<P>avant</P>"), QStringLiteral("<H2>Histoire du cocktail</H2>"),
             QStringLiteral("<P>Né à <STRONG>Cuba</STRONG>&nbsp;en 1930.<BR>Fin</P>"),
             QStringLiteral("<P>Sucre &lt; citron, et voilà"),
             QStringLiteral("<P><A href=x>• Variantes de Cocktails</A> &nbsp;<A href=y>• Dates "
                            "de conception des grands cocktails classiques</A></P>"),
             QStringLiteral("<H2>Commentaires de la recette</H2>"), QStringLiteral("<P>après</P>")},
            p);
        QCOMPARE(p.Saisie[3], QStringLiteral("Histoire du cocktail\r\nNé à  Cuba en 1930.\r\nFin"
                                             "Sucre < citron, et voilà"));
        QVERIFY(!Module1::DansHistoire);
    }

    // Each end line cleans the history it follows, also after many end
    // lines and in a history begun again.
    void histoireReprise() {
        // The history is opened, ended three times with a comment line between the ends, then
        // opened again. Only the second history remains, so a new heading restarts Saisie[3]. A
        // paragraph holding the end words also counts as an end line.
        const QString liens = QStringLiteral(
            "<P><A href=\"http://recettes.test/v.php\">• Variantes de Cocktails</A> &nbsp;<A "
            "href=\"http://recettes.test/d.php\">• Dates de conception des grands cocktails "
            "classiques</A></P>");
        const QString fin = QStringLiteral("<H2>Commentaires de la recette</H2>");
        Panneau p;
        Lire({QStringLiteral("<H2>Histoire du cocktail</H2>"), QStringLiteral("<P>un</P>"), liens,
              fin, fin, QStringLiteral("<P>Commentaires de la recette : bon</P>"), fin,
              QStringLiteral("<H2>Histoire du cocktail</H2>"), QStringLiteral("<P>deux</P>"), liens,
              fin, fin},
             p);
        QCOMPARE(p.Saisie[3], QStringLiteral("Histoire du cocktail\r\ndeux"));
        QVERIFY(!Module1::DansHistoire);
    }

    // The partner's links cut in halves and nested in the history: each
    // end line removes the links once, as removing every occurrence left to
    // right does, so a removal that joins two halves leaves that link to the
    // next end line; however deep they nest, however many end lines follow.
    void histoireImbriquee_data() {
        // Each row gives the depth of nesting and the number of end lines that follow.
        QTest::addColumn<int>("profondeur");
        QTest::addColumn<int>("fins");
        QTest::newRow("une fin pour trois") << 3 << 1;
        QTest::newRow("deux fins pour trois") << 3 << 2;
        QTest::newRow("autant de fins") << 3 << 3;
        QTest::newRow("plus de fins") << 3 << 7;
        QTest::newRow("profonde") << 400 << 150;
        QTest::newRow("profonde, et des fins de reste") << 400 << 1000;
    }
    // Depth copies of the first half come before depth copies of the second half, so only the
    // innermost pair is adjacent at first. Each removal joins the next pair.
    void histoireImbriquee() {
        QFETCH(int, profondeur);
        QFETCH(int, fins);
        const QString debut = QStringLiteral(
            "<P><A href=\"http://recettes.test/v.php\">• Variantes de Cocktails</A> "
            "&nbsp;");
        const QString fin = QStringLiteral(
            "<A href=\"http://recettes.test/d.php\">• Dates de conception des grands cocktails "
            "classiques</A></P>");
        QStringList lignes{QStringLiteral("<H2>Histoire du cocktail</H2>")};
        for (int i = 0; i < profondeur; ++i) lignes << debut;
        for (int i = 0; i < profondeur; ++i) lignes << fin;
        for (int i = 0; i < fins; ++i)
            lignes << QStringLiteral("<P>Commentaires de la recette : avis %1</P>").arg(i);
        Panneau p;
        Lire(lignes, p);
        // Each end line removes one pair, and extra end lines remove nothing more. With depth 3
        // and 1 end, reste is 2: two "• Variantes de Cocktails  " followed by two "• Dates…". The
        // double blank comes from " &nbsp;".
        const int reste = std::max(0, profondeur - fins);
        QCOMPARE(p.Saisie[3],
                 QStringLiteral("Histoire du cocktail\r\n") +
                     QStringLiteral("• Variantes de Cocktails  ").repeated(reste) +
                     QStringLiteral("• Dates de conception des grands cocktails classiques")
                         .repeated(reste));
    }

    // Histories of the links' pieces in any order, with text between them
    // and the links in both forms, cleaned by a number of end lines: the
    // reader gives what as many removals over the whole history give.
    void histoireEnMorceaux() {
        // The module's links text, and the same text with &nbsp; turned into a blank, are the two
        // forms a history can hold.
        const QString liens = Module1::LiensHistoire();
        const QString nettoyes =
            QString(liens).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        // Lines of the page, and what each adds to the history.
        const QList<std::pair<QString, QString>> morceaux{
            {QStringLiteral("<A href=x>• Variantes de Cocktails</A> &nbsp;"),
             QStringLiteral("• Variantes de Cocktails  ")},
            {QStringLiteral("<A href=y>• Dates de conception des grands cocktails "
                            "classiques</A>"),
             QStringLiteral("• Dates de conception des grands cocktails classiques")},
            {QStringLiteral("• Variantes"), QStringLiteral("• Variantes")},
            {QStringLiteral(" de Cocktails  • Dates de conception"),
             QStringLiteral(" de Cocktails  • Dates de conception")},
            {QStringLiteral(" des grands cocktails classiques"),
             QStringLiteral(" des grands cocktails classiques")},
            {QStringLiteral("x"), QStringLiteral("x")},
            {QStringLiteral("•"), QStringLiteral("•")}};
        // A fixed seed makes every run build the same 300 pages, so a failure can be repeated.
        QRandomGenerator hasard(29303);
        for (int essai = 0; essai < 300; ++essai) {
            QStringList lignes{QStringLiteral("<H2>Histoire du cocktail</H2>")};
            QString attendu = QStringLiteral("Histoire du cocktail\r\n");
            // bounded excludes its upper limit: 1 to 59 pieces here, and 0 to 11 end lines below.
            const int n = hasard.bounded(1, 60);
            for (int i = 0; i < n; ++i) {
                const auto& m = morceaux[hasard.bounded(morceaux.size())];
                lignes << m.first;
                attendu += m.second;
            }
            const int fins = hasard.bounded(0, 12);
            for (int i = 0; i < fins; ++i) {
                lignes << QStringLiteral("<H2>Commentaires de la recette</H2>");
                // For each end line, the expected text removes every occurrence of the markup form
                // and then of the cleaned form, the same order the comparison expects from the
                // reader.
                attendu.remove(liens);
                attendu.remove(nettoyes);
            }
            // init runs once per test function, and a trial with no end line leaves a history
            // open, so the flag is cleared before each page.
            Module1::DansHistoire = false;
            Panneau p;
            Lire(lignes, p);
            QCOMPARE(p.Saisie[3], attendu);
        }
    }

    // Fields read as the page shows them: the markup's entities decoded
    // once, the tags the cuts leave removed; a field the page does not fill
    // keeps its text as it was.
    void texteDeLaPage_data() {
        // The row code picks which field is read back; 11, 12 and 13 are added here to reach the
        // name, the first ingredient and the history.
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("champ");  // 3 category, 4 glass, 5 method, 10 decoration,
                                         // 11 name, 12 ingredient, 13 history
        QTest::addColumn<QString>("valeur");
        QTest::newRow("nom") << "<TITLE>Recette du Cocktail Gin &amp; tonic .:. Recettes</TITLE>"
                             << 11 << "Gin & tonic";
        // Entities are decoded once: &amp;lt; becomes &lt;, not <.
        QTest::newRow("une seule fois")
            << "<TITLE>Recette Cocktail A &amp;lt; B</TITLE>" << 11 << "A &lt; B";
        QTest::newRow("catégorie") << "<META content=\"Punchs &amp; grogs &quot;maison&quot; \" "
                                      "itemprop=\"recipeCategory\">"
                                   << 3 << "Punchs & grogs \"maison\"";
        QTest::newRow("verre")
            << "Servir dans un verre de type <A href=\"http://x/v.php?a=1&amp;b=2\">"
               "Flûte &lt;haute&gt;</A>"
            << 4 << "Flûte <haute>";
        QTest::newRow("matériel")
            << "Réalisez la recette <A href=\"x\"><U><STRONG>Shaker &amp; passoire</STRONG></U></A>"
            << 5 << "Shaker & passoire";
        QTest::newRow("décor") << "<P><B>Décor:</B>&nbsp;une <I>cerise</I> &amp; un zeste<BR></P>"
                               << 10 << "une cerise & un zeste";
        QTest::newRow("ingrédient") << Ingredient("2 cl ", "Sirop &lt;maison&gt; &amp; citron")
                                    << 12 << "Sirop <maison> & citron";
        QTest::newRow("histoire")
            << "<H2>Histoire du cocktail</H2>Servi chaud (&lt; 70 °C) aux marins&nbsp;!" << 13
            << "Histoire du cocktail\r\nServi chaud (< 70 °C) aux marins !";
    }
    void texteDeLaPage() {
        QFETCH(QString, ligne);
        QFETCH(int, champ);
        Panneau p;
        // Typed text holding raw <, & and a <B> tag is put in Saisie[2], which none of these pages
        // fill. It must come back unchanged, so the cleaning touches only what the page fills.
        const QString tape = QStringLiteral("a < b & c\u00a0d <B>e</B> &amp;");
        p.Saisie[2] = tape;
        Lire({ligne}, p);
        const QString lu = champ == 10   ? p.Saisie[1]
                           : champ == 11 ? p.Recette
                           : champ == 12 ? p.Ingre[0]
                           : champ == 13 ? p.Saisie[3]
                                         : p.Liste[static_cast<size_t>(champ)];
        QTEST(lu, "valeur");
        QCOMPARE(p.Saisie[2], tape);
    }

    // A history without its end runs to the end of its page, and no
    // further: the next page starts outside any history.
    void histoireSansFin() {
        // The open history fills Saisie[3] and leaves DansHistoire set after the page. The next
        // page's first line is not taken as history, and the flag is cleared.
        Panneau p;
        Lire({QStringLiteral("<H2>Histoire du cocktail</H2>"), QStringLiteral("<P>un</P>")}, p);
        QVERIFY(Module1::DansHistoire);
        QCOMPARE(p.Saisie[3], QStringLiteral("Histoire du cocktail\r\nun"));
        Panneau q;
        Lire({QStringLiteral("<P>deux</P>")}, q);
        QCOMPARE(q.Saisie[3], QString());
        QVERIFY(!Module1::DansHistoire);
    }

    // Each row gives a text and what should remain once EnleverBalises has stripped it.
    void enleverBalises_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("reste");
        QTest::newRow("balises") << "<P>a<B>b</B>c</P>"
                                 << "abc";
        QTest::newRow("< sans >") << "<P>a < b"
                                  << "a < b";
        // A '<' with no '>' after it is kept. Once a later '>' exists, everything from the first
        // '<' to it is removed, so "a < b <I>c" becomes "a c".
        QTest::newRow("< puis > plus loin") << "a < b <I>c"
                                            << "a c";
        QTest::newRow("> seul") << "a > b"
                                << "a > b";
        QTest::newRow("vide") << ""
                              << "";
    }
    void enleverBalises() {
        QFETCH(QString, texte);
        // EnleverBalises edits the string in place; the test reads the same variable back.
        Module1::EnleverBalises(texte);
        QTEST(texte, "reste");
    }

    // Only the first usable address is fetched, as the page writes it; the
    // readers after it on the line see the address in place of the line.
    void photo() {
        // The ftp address is skipped and the first http .jpg address is reported once, with later
        // ones ignored. On the second line the glass marker follows the address, yet Liste[4]
        // stays empty, because the glass reader sees the address instead of the line.
        Panneau p;
        Note n;
        Lire({QStringLiteral("<META content=\"ftp://x/a.jpg\" property=\"og:image\">"),
              QStringLiteral("<META content=\"http://x/B.jpg\" property=\"og:image\"> Servir dans "
                             "un verre de type <A>Coupe</A>"),
              QStringLiteral("<META content=\"http://x/c.jpg\" property=\"og:image\">")},
             p, &n);
        QCOMPARE(n.photos, QStringList{QStringLiteral("http://x/B.jpg")});
        QCOMPARE(p.PhotoAdresse, QStringLiteral("http://x/B.jpg"));
        QCOMPARE(p.Liste[4], QString());
    }

    // An address in https is taken as one in http; on a line that holds
    // both, the first one.
    void photoHttps_data() {
        // Each row gives a line and the photo address expected from it.
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("adresse");
        // https is accepted like http, and when both appear the first one on the line is taken.
        QTest::newRow("https") << "<META content=\"https://x/A.jpg\" property=\"og:image\">"
                               << "https://x/A.jpg";
        QTest::newRow("https puis http")
            << "<META content=\"https://x/a.jpg\" property=\"og:image\"> http://x/b.jpg"
            << "https://x/a.jpg";
        QTest::newRow("http puis https")
            << "<META content=\"http://x/a.jpg\" property=\"og:image\"> https://x/b.jpg"
            << "http://x/a.jpg";
        // An address without .jpg is not taken, so nothing is stored.
        QTest::newRow("https sans .jpg")
            << "<META content=\"https://x/a.png\" property=\"og:image\">"
            << "";
    }
    void photoHttps() {
        QFETCH(QString, ligne);
        Panneau p;
        Note n;
        Lire({ligne}, p, &n);
        QTEST(p.PhotoAdresse, "adresse");
    }

    // Pages built to hurt: one endless line, markers in the wrong order,
    // cuts without their ends. Nothing hangs and nothing is invented.
    void pagesHostiles() {
        // Builds a single line of at least ten million characters by repeating the motif; reserve
        // avoids repeated regrowth.
        QString longue;
        longue.reserve(10'000'000);
        const QString motif = QStringLiteral(
            "</A></A><TITLE>x Réalisez la recette <U>Décor: Servir dans un verre de type >");
        while (longue.size() < 10'000'000) longue += motif;
        Panneau p;
        Lire({longue}, p);
        // With no closing tag, the name starts right after the first TITLE, and the glass stays
        // empty.
        QVERIFY(p.Recette.startsWith(QStringLiteral("x Réalisez")));
        QCOMPARE(p.Liste[4].size(), 0);

        Panneau q;
        // Each marker's end comes before its start: the name stays empty, the method falls back to
        // the raw rest " au verre", the category and photo stay empty, and a line of a thousand
        // '<' produces nothing.
        Lire({QStringLiteral("</TITLE>Mojito<TITLE>"),
              QStringLiteral("</U>Réalisez la recette au verre"),
              QStringLiteral("recipeCategory<META content=\"Tiki\">"),
              QStringLiteral(".jpg http:// og:image"), QString(1000, u'<')},
             q);
        QCOMPARE(q.Recette, QString());
        QCOMPARE(q.Liste[5], QStringLiteral(" au verre"));
        QCOMPARE(q.Liste[3], QString());
        QCOMPARE(q.PhotoAdresse, QString());
    }

    // Lines end at a carriage return, with or without a line feed; a line
    // feed alone stays inside the line.
    void finsDeLigne() {
        // The module is called directly so the line ends can be chosen: bare CR and CRLF both end
        // a line, while a bare LF stays inside it, so the name is "A\nB".
        Panneau p;
        Note n;
        Module1::Lire(QStringLiteral("<TITLE>Recette Cocktail A\nB</TITLE>\rDécor: c\r\n"
                                     "<B>Décor: d"),
                      p, n, SiteTest());
        QCOMPARE(p.Recette, QStringLiteral("A\nB"));
        QCOMPARE(p.Saisie[1], QStringLiteral("c"));
    }
};

// QTEST_MAIN runs every private slot in order. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestLecture)
#include "test_lecture.moc"
