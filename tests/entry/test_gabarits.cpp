// Recipe pages written here from a few recipe records, through the templates
// of other sites: attributes in other orders and more of them on every
// element the reader's markers read, comments and scripts (JSON-LD too) in
// the head, between and inside the items, inline tags and line ends inside
// names and texts, CRLF, tabs and no-break spaces, relative, absolute and
// https links, photo names with capitals, the partner's current and older
// layouts. Each page is served from 127.0.0.1, read in the import window's
// real browser, created, and every field and every stored row is compared
// with the record the page was written from.
#include <QtTest>

#include "entry/Facile.h"
#include "entry/LecturePage.h"
#include "platform/Inet.h"
#include "platform/MessageBox.h"
#include "shell/General.h"
#include "support/Fixture.h"
#include "support/Importation.h"
#include "support/ServeurPages.h"

namespace {

struct Ligne {
    QString qte, unite, nom;
};

// A recipe as its page shows it.
struct Fiche {
    QString nom;
    int cout = 0, difficulte = 0;
    QString categorie;
    bool blancFinal = false;  // the partner writes a blank after the category
    QString verre, methode;
    QStringList etapes;
    QString decor;
    QStringList histoire;  // its lines; none: no history on the page
    QList<Ligne> lignes;
    QString photo;  // its file name on the site; empty: no photo
    QString page;   // its path on the site
};

QList<Fiche> Fiches() {
    return {
        {.nom = QStringLiteral("Planter's punch"),
         .cout = 4,
         .difficulte = 3,
         .categorie = QStringLiteral("Punchs et grogs"),
         .blancFinal = true,
         .verre = QStringLiteral("Tumbler"),
         .methode = QStringLiteral("Au shaker"),
         .etapes = {QStringLiteral("Frapper énergiquement le rhum, les jus et le sirop avec de "
                                   "la glace."),
                    QStringLiteral("Verser sans glace dans le verre bien froid.")},
         .decor = QStringLiteral("une tranche d'orange et une cerise."),
         .histoire = {QStringLiteral("Né à la Jamaïque vers 1900, le punch des planteurs se "
                                     "buvait frais."),
                      QStringLiteral("Sa recette tenait dans une comptine.")},
         .lignes = {{"6", "cl", "Rhum ambré"},
                    {"1,5", "cl", "Jus d'orange"},
                    {"1/2", "", "Citron vert"},
                    {"", "", "Sirop de sucre de canne"},
                    {"1", "trait", "Grenadine"}},
         .photo = QStringLiteral("Planteur-Ancien.jpg"),
         .page = QStringLiteral("/recette-cocktail-planteur.htm")},
        {.nom = QStringLiteral("L'Été indien"),
         .cout = 2,
         .difficulte = 1,
         .categorie = QStringLiteral("Tropical"),
         .verre = QStringLiteral("Old fashioned"),
         .methode = QStringLiteral("Au verre"),
         .etapes = {QStringLiteral("Piler la menthe avec le sucre au fond du verre."),
                    QStringLiteral("Ajouter le bourbon, le citron et le blanc d'oeuf puis "
                                   "remuer.")},
         .decor = QStringLiteral("une branche de menthe et un zeste de citron."),
         .histoire = {QStringLiteral("Servi pour la première fois un soir d'octobre, près du "
                                     "port.")},
         .lignes = {{"5", "cl", "Bourbon"},
                    {"1/2", "cuillère à café", "Sucre de canne"},
                    {"8", "feuilles", "Menthe fraîche"},
                    {"", "glaçons", "Glace pilée"},
                    {"2", "cl", "Jus de citron"}},
         .photo = QStringLiteral("Bay-Breeze.jpg"),
         .page = QStringLiteral("/recette-cocktail-ete-indien.htm")},
        // No photo and no history: nothing of the page before may show.
        {.nom = QStringLiteral("Americano"),
         .cout = 1,
         .difficulte = 0,
         .categorie = QStringLiteral("Apéritifs"),
         .blancFinal = true,
         .verre = QStringLiteral("Flûte"),
         .methode = QStringLiteral("Au mélangeur"),
         .etapes = {QStringLiteral("Verser le Campari et le vermouth sur la glace."),
                    QStringLiteral("Allonger d'eau gazeuse et servir aussitôt.")},
         .decor = QStringLiteral("une demi tranche d'orange."),
         .histoire = {},
         .lignes = {{"3", "cl", "Campari"}, {"3", "cl", "Vermouth rouge"}, {"", "", "Eau gazeuse"}},
         .photo = {},
         .page = QStringLiteral("/recette-cocktail-americano.htm")},
    };
}

// How a site writes its recipe pages.
struct Gabarit {
    bool ancien = false;        // the partner's older layout, in a table
    bool desordre = false;      // attributes in other orders, and more of them
    bool commentaires = false;  // comments, scripts, styles, JSON-LD
    bool balises = false;       // inline tags and line ends inside names and texts
    bool blancs = false;        // CRLF, tabs, no-break spaces
    enum Adresses { Absolues, Relatives, Https } adresses = Absolues;
    bool finHistoire = true;  // the readers' comments close the history
    bool etiquettes = true;   // the rating bars have their labels
};

}  // namespace

Q_DECLARE_METATYPE(Gabarit)

namespace {

// Writes a record's page through a template, for the site at `base`.
class Ecrivain {
public:
    Ecrivain(const Gabarit& g, const QString& base) : g_(g), base_(base) {
        nl_ = g.blancs ? QStringLiteral("\r\n") : QStringLiteral("\n");
        retrait_ = g.blancs ? QStringLiteral("\t") : QString();
    }

    QByteArray Page(const Fiche& f) const {
        QString s = g_.ancien ? QStringLiteral("<html>") + nl_
                              : QStringLiteral("<!DOCTYPE html>") + nl_ +
                                    QStringLiteral("<html lang=\"fr\">") + nl_;
        s += Tete(f) + (g_.ancien ? CorpsAncien(f) : Corps(f)) + QStringLiteral("</html>") + nl_;
        return s.toUtf8();
    }

private:
    static QString E(const QString& t) { return t.toHtmlEscaped(); }

    // The attributes the reader's markers read, in the partner's order; the
    // template's own come around them, the markers' in the other order.
    QString Attributs(const QStringList& lus, const QStringList& autres = {}) const {
        if (!g_.desordre) return lus.isEmpty() ? QString() : u' ' + lus.join(u' ');
        QStringList a;
        const qsizetype moitie = autres.size() / 2;
        a << autres.first(moitie);
        for (qsizetype i = lus.size() - 1; i >= 0; --i) a << lus[i];
        a << autres.sliced(moitie);
        return a.isEmpty() ? QString() : u' ' + a.join(u' ');
    }
    QString Balise(const QString& nom, const QStringList& lus, const QStringList& autres) const {
        return u'<' + nom + Attributs(lus, autres) + u'>';
    }
    QString Commentaire(const QString& t) const {
        return g_.commentaires ? QStringLiteral("<!-- ") + t + QStringLiteral(" -->") : QString();
    }
    QString Script(const QString& t) const {
        return g_.commentaires ? QStringLiteral("<script>") + t + QStringLiteral("</script>")
                               : QString();
    }

    // A path of the site as the template writes its links; `rang` varies
    // the relative forms.
    QString Lien(const QString& chemin, int rang = 0) const {
        switch (g_.adresses) {
            case Gabarit::Absolues:
                return base_ + chemin;
            case Gabarit::Https:
                return QString(base_).replace(QStringLiteral("http://"),
                                              QStringLiteral("https://")) +
                       chemin;
            case Gabarit::Relatives:
                break;
        }
        switch (rang % 3) {
            case 0:
                return chemin;
            case 1:
                return chemin.mid(1);
            default:
                return QStringLiteral("..") + chemin;
        }
    }
    // The photo's address: never in https (nothing answers it here).
    QString Photo(const QString& nom) const {
        return g_.adresses == Gabarit::Relatives ? QStringLiteral("photos/") + nom
                                                 : base_ + QStringLiteral("/photos/") + nom;
    }

    // A name in a link: its words in spans apart on two lines, or a comment
    // between them; a no-break space between the first two.
    QString Nom(const QString& nom, bool insecable = false) const {
        const QStringList mots = nom.split(u' ');
        QString r;
        for (qsizetype i = 0; i < mots.size(); ++i) {
            QString m = E(mots[i]);
            if (g_.balises)
                m = (mots.size() == 1 ? QStringLiteral("<em>%1</em>")
                                      : QStringLiteral("<span>%1</span>"))
                        .arg(m);
            if (i == 1) {
                r += g_.balises               ? nl_ + retrait_
                     : insecable && g_.blancs ? QStringLiteral("&nbsp;")
                                              : QStringLiteral(" ");
                r += Commentaire(QStringLiteral("nom"));
            } else if (i > 1) {
                r += u' ';
            }
            r += m;
        }
        return r;
    }

    // A sentence: words in inline tags (the second in `tag`, the third in a
    // span after a bare line end), the fifth in the link `lien`; tabs and
    // line ends between others.
    QString Texte(const QString& texte, const QString& tag, const QString& lien = {}) const {
        const QStringList mots = texte.split(u' ');
        QString r;
        for (qsizetype i = 0; i < mots.size(); ++i) {
            QString m = E(mots[i]);
            QString avant = QStringLiteral(" ");
            if (g_.balises) {
                if (i == 1) m = QStringLiteral("<%1>%2</%1>").arg(tag, m);
                if (i == 2) {
                    m = QStringLiteral("<span class=\"mot\">%1</span>").arg(m);
                    avant = nl_ + retrait_;
                }
                if (i == 4 && !lien.isEmpty()) m = lien + m + QStringLiteral("</a>");
            }
            if (g_.blancs && i == 3) avant = QStringLiteral("\t") + nl_ + retrait_ + u' ';
            if (g_.commentaires && i == 5) avant += Commentaire(QStringLiteral("mot"));
            if (i > 0) r += avant;
            r += m;
        }
        return r;
    }

    QString Categorie(const Fiche& f) const {
        QString c = f.categorie;
        if (g_.desordre || g_.ancien) c.replace(u' ', u'+');
        if (f.blancFinal) c += u' ';
        return E(c);
    }

    QString Tete(const Fiche& f) const {
        QString s = QStringLiteral("<head>") + nl_;
        s += g_.ancien ? QStringLiteral(
                             "<meta http-equiv=\"Content-Type\" "
                             "content=\"text/html; charset=utf-8\">")
                       : QStringLiteral("<meta charset=\"utf-8\">");
        s += nl_ + retrait_ + Balise(QStringLiteral("title"), {}, {"lang=\"fr\""}) +
             QStringLiteral("Recette du Cocktail ") + E(f.nom) +
             QStringLiteral(" .:. Recettes, le site des cocktails</title>") + nl_;
        s += retrait_ +
             Balise(QStringLiteral("meta"), {"content=\"fr\"", "name=\"language\""}, {}) + nl_;
        if (g_.commentaires) {
            // A JSON-LD block that repeats the recipe's words and the
            // reader's markers, and comments that look like markup.
            s += QStringLiteral(
                     "<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\","
                     "\"@type\":\"Recipe\",\"name\":\"%1\",\"recipeCategory\":\"Faux\","
                     "\"image\":\"%2/photos/faux.jpg og:image\",\"recipeInstructions\":"
                     "\"Réalisez la recette <u>Faux</u> Servir dans un verre de type <a "
                     "href='#'>Faux</a>\",\"description\":\"Décor: faux<b> Histoire du "
                     "cocktail</b>\",\"recipeIngredient\":[\"Ajouter à mes ingrédients</a>9 cl "
                     "<a title='Faux' href='/cocktails/ingredients'>Faux</a>\"]}</script>")
                     .arg(E(f.nom), base_) +
                 nl_;
            s += QStringLiteral("<!-- <meta content=\"Faux \" itemprop=\"recipeCategory\"> -->") +
                 nl_;
            s += QStringLiteral("<style>.ratingfill { width: 99px } /* Décor: faux */</style>") +
                 nl_;
        }
        s += retrait_ +
             Balise(QStringLiteral("meta"),
                    {QStringLiteral("content=\"%1\"").arg(Categorie(f)),
                     QStringLiteral("itemprop=\"recipeCategory\"")},
                    {QStringLiteral("name=\"categorie\""), QStringLiteral("data-rang=\"2\"")}) +
             nl_;
        if (!f.photo.isEmpty())
            s += retrait_ +
                 Balise(QStringLiteral("meta"),
                        {QStringLiteral("content=\"%1\"").arg(Photo(f.photo)),
                         QStringLiteral("property=\"og:image\"")},
                        {QStringLiteral("data-largeur=\"600\"")}) +
                 nl_;
        return s + QStringLiteral("</head>") + nl_;
    }

    // A rating: its label, then its bar of 16 pixels a level.
    QString Notation(const QString& libelle, const QString& mot, int niveau) const {
        QString s = libelle + QStringLiteral(" : ");
        if (g_.etiquettes)
            s += Balise(QStringLiteral("em"), {}, {"class=\"etiquette\""}) + mot +
                 QStringLiteral("</em> ");
        const QString largeur = QStringLiteral("style=\"width: %1px\"").arg(niveau * 16);
        if (g_.ancien)
            return s + Balise(QStringLiteral("img"),
                              {"class=\"ratingfill\"",
                               QStringLiteral("src=\"%1\"").arg(Lien("/images/barre.gif")), largeur,
                               "height=\"10\""},
                              {"alt=\"note\"", "data-note=\"1\""});
        return s + QStringLiteral("<span class=\"rating\">") +
               Balise(QStringLiteral("span"), {"class=\"ratingfill\"", largeur},
                      {"title=\"note\"", "data-note=\"1\""}) +
               QStringLiteral("</span></span>");
    }

    // The quantity text as the partner writes it: "4 cl " before the name's
    // link, a lone word without its blank.
    QString Quantite(const Ligne& l) const {
        if (l.qte.isEmpty()) return E(l.unite);
        const auto mot = [&](const QString& t, const char* classe) {
            return g_.balises ? QStringLiteral("<span class=\"%1\">%2</span>")
                                    .arg(QLatin1String(classe), E(t))
                              : E(t);
        };
        QString s = mot(l.qte, "qte");
        if (!l.unite.isEmpty())
            s += (g_.blancs ? QStringLiteral("&nbsp;") : QStringLiteral(" ")) +
                 Commentaire(QStringLiteral("unité")) + mot(l.unite, "unite");
        return s + (g_.blancs ? nl_ + retrait_ : QStringLiteral(" "));
    }

    // One item: the add-link, the quantity, the link to the ingredient.
    QString Article(const Ligne& l, int i) const {
        const QString ajout =
            g_.ancien
                ? Balise(QStringLiteral("a"),
                         {QStringLiteral("href=\"%1\"")
                              .arg(Lien(QStringLiteral("/mes-ingredients.php?ajout=%1").arg(i)))},
                         {"title=\"Ajouter à mes ingrédients\"", "class=\"ajout\""})
                : Balise(QStringLiteral("a"), {"class=\"ajout\"", "href=\"#\""},
                         {"title=\"Ajouter à mes ingrédients\"",
                          QStringLiteral("data-rang=\"%1\"").arg(i)});
        QString adresse = Lien(QStringLiteral("/cocktails/ingredients"), i);
        if (g_.adresses == Gabarit::Relatives && i % 2)
            adresse += QStringLiteral("?nom=%1&amp;page=2").arg(i);
        // Other attributes before the markers' on one item, after them on
        // the next.
        const QStringList lus{QStringLiteral("title=\"%1\"").arg(E(l.nom)),
                              QStringLiteral("href=\"%1\"").arg(adresse)};
        const QString lien =
            g_.desordre && i % 2
                ? QStringLiteral("<a ") + lus.join(u' ') +
                      QStringLiteral(
                          " class=\"lien\" target=\"_blank\" "
                          "rel=\"nofollow\">")
                : Balise(QStringLiteral("a"), lus,
                         {"class=\"produit\"", QStringLiteral("data-id=\"%1\"").arg(i)});
        return ajout + QStringLiteral("Ajouter à mes ingrédients</a>") +
               Commentaire(QStringLiteral("quantité")) + Quantite(l) +
               Script(QStringLiteral("var rang = %1;").arg(i)) + lien + Nom(l.nom, true) +
               QStringLiteral("</a>");
    }

    // The history's lines, apart by line breaks.
    QString Histoire(const Fiche& f) const {
        QStringList l;
        for (const QString& t : f.histoire)
            l << Texte(t, QStringLiteral("em"),
                       QStringLiteral("<a href=\"%1\">").arg(Lien(QStringLiteral("/bars.php"))));
        return l.join(Balise(QStringLiteral("br"), {}, {"class=\"saut\""}) + nl_ + retrait_);
    }

    QString Liens() const {
        return QStringLiteral(
                   "<a href=\"%1\">• Variantes de Cocktails</a> &nbsp;<a href=\"%2\">"
                   "• Dates de conception des grands cocktails classiques</a>")
            .arg(Lien(QStringLiteral("/variantes.php")), Lien(QStringLiteral("/dates.php")));
    }

    // The steps, the first with a link to another site, the second with one
    // to the partner's page on the shaker.
    QStringList Etapes(const Fiche& f) const {
        QStringList e;
        for (qsizetype i = 0; i < f.etapes.size(); ++i)
            e << Texte(
                f.etapes[i], QStringLiteral("strong"),
                i == 0
                    ? QStringLiteral("<a href=\"https://autre.exemple/bourbon.php\" "
                                     "title=\"Ailleurs\">")
                    : QStringLiteral("<a href=\"%1\">").arg(Lien(QStringLiteral("/cocktail.php"))));
        return e;
    }

    QString Corps(const Fiche& f) const {
        const QString r = retrait_;
        QString s = QStringLiteral("<body>") + nl_;
        s += QStringLiteral("<div class=\"entete\"><a href=\"%1/\">Recettes</a> &gt; %2</div>")
                 .arg(base_, E(f.nom)) +
             nl_;
        s += QStringLiteral("<h1>") + E(f.nom) + QStringLiteral("</h1>") + nl_;
        const QString notes = g_.desordre
                                  ? QStringLiteral("<div style=\"width: 300px\" class=\"notes\">")
                                  : QStringLiteral("<div class=\"notes\">");
        s += notes + Notation(QStringLiteral("Coût"), QStringLiteral("cher"), f.cout) +
             QStringLiteral("</div>") + nl_;
        s += notes + Notation(QStringLiteral("Niveau"), QStringLiteral("difficile"), f.difficulte) +
             QStringLiteral("</div>") + nl_;
        s += QStringLiteral("<ul class=\"ingredients\">") + nl_;
        for (qsizetype i = 0; i < f.lignes.size(); ++i) {
            s += r + Balise(QStringLiteral("li"), {}, {"class=\"ingredient\""}) +
                 Article(f.lignes[i], static_cast<int>(i)) + QStringLiteral("</li>") +
                 Commentaire(QStringLiteral("<li>Ajouter à mes ingrédients</li>")) + nl_;
            if (i == 0 && g_.commentaires)
                s += r +
                     QStringLiteral(
                         "<script>document.querySelector('ul').dataset.pret = "
                         "'1';</script><noscript><p>Ajouter à mes ingrédients</a>9 cl "
                         "<a title=\"Faux\" href=\"/cocktails/ingredients\">Faux</a>"
                         "</p></noscript><style>li { color: black }</style>") +
                     nl_;
        }
        s += QStringLiteral("</ul>") + nl_;
        const QString br = Balise(QStringLiteral("br"), {}, {"class=\"etape\""});
        const QString avant = g_.balises ? nl_ + r : QStringLiteral(" ");
        s += Balise(QStringLiteral("p"), {}, {"id=\"realisation\"", "class=\"realisation\""}) +
             QStringLiteral("Réalisez la recette") + avant +
             Balise(QStringLiteral("a"),
                    {QStringLiteral("href=\"%1\"")
                         .arg(Lien(QStringLiteral("/cocktails/materiel.php")))},
                    {"class=\"materiel\"", "title=\"Le matériel\""}) +
             Balise(QStringLiteral("u"), {}, {"class=\"outil\""}) + Nom(f.methode) +
             QStringLiteral("</u></a>") + (g_.balises ? nl_ + r : QString()) +
             Balise(QStringLiteral("span"), {"itemprop=\"recipeInstructions\""},
                    {"class=\"etapes\"", "data-n=\"2\""}) +
             Commentaire(QStringLiteral("préparation")) + br + nl_ + r +
             Etapes(f).join(br + Script(QStringLiteral("var etape = 2;")) + nl_ + r) +
             QStringLiteral("</span>") + avant + QStringLiteral("Servir dans un verre de type") +
             avant + Commentaire(QStringLiteral("verre")) +
             Balise(QStringLiteral("a"),
                    {QStringLiteral("href=\"%1\"")
                         .arg(Lien(QStringLiteral("/cocktails/verres.php?verre=1&amp;t=2")))},
                    {"class=\"verre\"", "title=\"Voir le verre\""}) +
             Nom(f.verre) + QStringLiteral("</a></p>") + nl_;
        s += QStringLiteral("<p class=\"decor\">") +
             Balise(QStringLiteral("b"), {}, {"class=\"titre\""}) + QStringLiteral("Décor:</b>") +
             Commentaire(QStringLiteral("décor")) + QStringLiteral("&nbsp;") +
             Texte(f.decor, QStringLiteral("em")) +
             Balise(QStringLiteral("br"), {}, {"class=\"fin\""}) + QStringLiteral("</p>") + nl_;
        if (!f.histoire.isEmpty()) {
            s += Balise(QStringLiteral("h2"), {}, {"class=\"titre\"", "id=\"histoire\""}) +
                 QStringLiteral("Histoire du cocktail</h2>") + nl_;
            s += Balise(QStringLiteral("p"), {}, {"class=\"texte\""}) + nl_ + r + Histoire(f) +
                 nl_ + QStringLiteral("</p>") + nl_;
            s += QStringLiteral("<p class=\"liens\">") + Liens() + QStringLiteral("</p>") + nl_;
        }
        if (g_.finHistoire)
            s += QStringLiteral("<h2>Commentaires de la recette</h2>") + nl_ +
                 QStringLiteral("<p>Un avis de lecteur.</p>") + nl_;
        return s + QStringLiteral("</body>") + nl_;
    }

    QString CorpsAncien(const Fiche& f) const {
        const QString tr = Balise(QStringLiteral("tr"), {}, {"class=\"ligne\""});
        const QString td2 = Balise(QStringLiteral("td"), {"colspan=\"2\""}, {"class=\"cellule\""});
        QString s = QStringLiteral("<body bgcolor=\"#FFFFFF\">") + nl_ +
                    QStringLiteral(
                        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" "
                        "cellspacing=\"0\">") +
                    nl_;
        s += tr + td2 + Notation(QStringLiteral("Coût"), QStringLiteral("cher"), f.cout) +
             QStringLiteral("</tr>") + nl_;
        s += tr + td2 +
             Notation(QStringLiteral("Niveau"), QStringLiteral("difficile"), f.difficulte) +
             QStringLiteral("</tr>") + nl_;
        for (qsizetype i = 0; i < f.lignes.size(); ++i)
            s += tr + td2 + Article(f.lignes[i], static_cast<int>(i)) +
                 QStringLiteral("</td></tr>") + Commentaire(QStringLiteral("ligne")) + nl_;
        const QString br = Balise(QStringLiteral("br"), {}, {"class=\"etape\""});
        s += tr + QStringLiteral("<td width=\"70%\">A préparer :") + br + nl_ +
             Etapes(f).join(br + nl_) +
             Balise(QStringLiteral("td"),
                    {"class=\"important2gras\"", "valign=\"center\"", "align=\"left\""},
                    {"width=\"30%\"", "id=\"materiel\""}) +
             QStringLiteral("&nbsp;<a href=\"%1\">")
                 .arg(Lien(QStringLiteral("/cocktails/materiel.php?m=1"))) +
             Nom(f.methode) + QStringLiteral("</a></td></tr>") + nl_;
        s +=
            tr + QStringLiteral("<td>Servir dans un verre de type ") +
            Balise(QStringLiteral("a"),
                   {QStringLiteral("href=\"%1\"").arg(Lien(QStringLiteral("/php/verres.php?v=1")))},
                   {"class=\"verre\"", "title=\"Voir le verre\""}) +
            Nom(f.verre) + QStringLiteral("</a><td>&nbsp;</td></tr>") + nl_;
        s += tr + td2 + Balise(QStringLiteral("b"), {}, {"class=\"titre\""}) +
             QStringLiteral("Décor:</b>&nbsp;") + Texte(f.decor, QStringLiteral("em")) +
             QStringLiteral("</tr>") + nl_;
        if (!f.histoire.isEmpty()) {
            s += tr + td2 + QStringLiteral("<b>Histoire du cocktail</b><br></tr>") + nl_;
            s += tr + td2 + Histoire(f) + QStringLiteral("</tr>") + nl_;
            s += tr + td2 + Liens() + QStringLiteral("</tr>") + nl_;
        }
        if (g_.finHistoire)
            s += tr + td2 + QStringLiteral("<b>Commentaires de la recette</b></tr>") + nl_ + tr +
                 td2 + QStringLiteral("Un avis de lecteur.</tr>") + nl_;
        return s + QStringLiteral("</table>") + nl_ + QStringLiteral("</body>") + nl_;
    }

    Gabarit g_;
    QString base_, nl_, retrait_;
};

// What the panel shows of a record read from its page, field by field.
struct Panneau {
    QString recette;
    std::array<QString, 6> liste;
    std::array<QString, 4> saisie;
    QList<Ligne> lignes;
};

Panneau Attendu(const Fiche& f, const Gabarit& g) {
    Panneau p;
    p.recette = f.nom;
    if (g.etiquettes) {
        p.liste[0] = General::Couts[f.cout];
        p.liste[1] = General::Difficultes[f.difficulte];
    }
    p.liste[3] = f.categorie;
    p.liste[4] = f.verre;
    p.liste[5] = f.methode;
    // The older layout gives its preparation from "A préparer" to the end of
    // the method's cell, its no-break space first; the current one as lines
    // each begun with a dash.
    p.saisie[0] = g.ancien ? QStringLiteral("A préparer :\r\n") +
                                 f.etapes.join(QStringLiteral("\r\n")) + QChar(0x00A0) + f.methode
                           : QStringLiteral("- ") + f.etapes.join(QStringLiteral("\r\n- "));
    p.saisie[1] = f.decor;
    if (!f.histoire.isEmpty())
        p.saisie[3] =
            QStringLiteral("Histoire du cocktail\r\n") + f.histoire.join(QStringLiteral("\r\n"));
    // Without the readers' comments after it, the history runs to the end
    // of the page, the partner's links included.
    if (!f.histoire.isEmpty() && !g.finHistoire)
        p.saisie[3] += QStringLiteral(
            "• Variantes de Cocktails  • Dates de conception des grands cocktails classiques");
    p.lignes = f.lignes;
    return p;
}

// The name stored: the web import adds " (L')" after a vowel, " (Le)" else.
QString NomStocke(const QString& nom) {
    return nom + (QStringLiteral("AEIOUY").contains(nom.left(1).toUpper())
                      ? QStringLiteral(" (L')")
                      : QStringLiteral(" (Le)"));
}

QString EnLigne(const QByteArray& octets) {
    QStringList o;
    for (unsigned char c : octets) o << QString::number(c);
    return o.join(u'#');
}

const char* const kTables[] = {"Categorie", "Verre",  "Realisation",
                               "Quantite",  "Mesure", "Ingredient"};

// The texts of a lookup table.
QStringList Textes(const char* table) {
    return Fixture::Rows(QStringLiteral("SELECT %1 From %1").arg(QLatin1String(table)));
}

// The texts a record brings to each lookup table.
QList<QStringList> TextesDe(const Fiche& f) {
    QList<QStringList> t{{f.categorie}, {f.verre}, {f.methode}, {}, {}, {}};
    for (const Ligne& l : f.lignes) {
        if (!l.qte.isEmpty()) t[3] << l.qte;
        if (!l.unite.isEmpty()) t[4] << l.unite;
        t[5] << l.nom;
    }
    return t;
}

// The partner site: each record's page through the template, and its photo
// at its name as written, capitals and all.
struct Site {
    ServeurPages srv;
    QByteArray photo = PhotoJpeg();
    QList<Fiche> fiches = Fiches();
    explicit Site(const Gabarit& g) {
        const Ecrivain e(g, srv.Base());
        for (const Fiche& f : fiches) {
            srv.Page(f.page, e.Page(f));
            if (!f.photo.isEmpty())
                srv.Page(QStringLiteral("/photos/") + f.photo, photo, "image/jpeg");
        }
    }
};
struct AvecSite {
    Site site;
};
struct Ouvert : AvecSite, Importation {
    explicit Ouvert(const Gabarit& g) : AvecSite{Site(g)}, Importation(site.srv) {}
};

}  // namespace

class TestGabarits : public QObject {
    Q_OBJECT

    // Reads the record's page in the window, checks every field (and the
    // warnings `avis`), creates the recipe and checks every row it stored,
    // then goes back to the browser.
    void Importer(Ouvert& o, const Fiche& f, const Gabarit& g, const QStringList& avis = {}) {
        Facile& w = o.W();
        platform::MessageSeam::Clear();
        platform::InetSeam::Clear();
        QVERIFY(o.Aller(f.page));
        QVERIFY(w.Analyse.Visible());
        if (qEnvironmentVariableIsSet("VOIR")) qDebug().noquote() << w.WebBrowser1.InnerHTML();
        Cliquer(&w.Analyse);
        QVERIFY(w.Scroll0.Visible());
        QCOMPARE(o.Messages(), avis);
        platform::MessageSeam::Clear();

        const Panneau a = Attendu(f, g);
        QCOMPARE(w.Recette.Text(), a.recette);
        for (size_t i = 0; i < 6; ++i) QCOMPARE(w.Liste[i]->Text(), a.liste[i]);
        for (size_t i = 0; i < 4; ++i) QCOMPARE(w.Saisie[i]->Text(), DansLaBoite(a.saisie[i]));
        for (size_t i = 0; i < 7; ++i) {
            const Ligne l = a.lignes.value(static_cast<int>(i));
            QCOMPARE(w.Qte[i]->Text(), l.qte);
            QCOMPARE(w.Qte2[i]->Text(), l.unite);
            QCOMPARE(w.Ingre[i]->Text(), l.nom);
        }
        // The photo fetched where the page puts it, as it writes it.
        const QString photo = f.photo.isEmpty()
                                  ? QString()
                                  : o.site.srv.Base() + QStringLiteral("/photos/") + f.photo;
        QCOMPARE(platform::InetSeam::Demandes(),
                 photo.isEmpty() ? QStringList() : QStringList{photo});
        QCOMPARE(w.Photo.toolTip(), photo);
        QCOMPARE(w.Photo.Tag, photo);
        QCOMPARE(w.Photo.Picture().isNull(), photo.isEmpty());
        QCOMPARE(Module1::PhotoOctets, photo.isEmpty() ? QByteArray() : o.site.photo);

        // The lookup rows before, and those the record adds.
        QList<QStringList> avant, nouveaux;
        const QList<QStringList> textes = TextesDe(f);
        for (size_t t = 0; t < std::size(kTables); ++t) {
            avant << Textes(kTables[t]);
            QStringList n;
            for (const QString& x : textes[static_cast<qsizetype>(t)])
                if (!avant.last().contains(x, Qt::CaseInsensitive) &&
                    !n.contains(x, Qt::CaseInsensitive))
                    n << x;
            nouveaux << n;
        }

        Cliquer(&w.Creer);
        QCOMPARE(o.Messages(), QStringList{QStringLiteral("Création réussie ! ")});
        const QString numero =
            Fixture::Rows(QStringLiteral("SELECT max(Numero) From Cocktails")).value(0);
        const QStringList stockee{
            NomStocke(f.nom),
            a.liste[3],
            a.liste[4],
            a.liste[5],
            DansLaBoite(a.saisie[0]),
            DansLaBoite(a.saisie[1]),
            QString(),
            DansLaBoite(a.saisie[3]),
            QString::number(g.etiquettes ? f.cout : 0),
            QString::number(g.etiquettes ? f.difficulte : 0),
            QStringLiteral("0"),
            photo.isEmpty() ? QStringLiteral("<null>") : EnLigne(o.site.photo)};
        QCOMPARE(
            Fixture::Rows(
                QStringLiteral(
                    "SELECT c.Recette, k.Categorie, v.Verre, r.Realisation, c.preparation, "
                    "c.Deco, c.Description, c.Histoire, c.Cout, c.difficulte, c.Teneur, c.Photo "
                    "From Cocktails c, Categorie k, Verre v, Realisation r where c.NCategorie = "
                    "k.NCategorie and c.Nverre = v.Nverre and c.NReal = r.NRealisation and "
                    "c.Numero = ") +
                numero),
            QStringList{stockee.join(u'|')});
        QStringList lignes;
        for (const Ligne& l : f.lignes) lignes << QStringList{l.qte, l.unite, l.nom}.join(u'|');
        QCOMPARE(
            Fixture::Rows(
                QStringLiteral(
                    "SELECT coalesce(q.Quantite, ''), coalesce(m.Mesure, ''), i.Ingredient From "
                    "Ingre g left join Quantite q on q.NQuantite = g.NQuantite left join Mesure m "
                    "on m.NMesure = g.NMesure left join Ingredient i on i.NIngredient = g.NIngre "
                    "where g.Numero = ") +
                numero + QStringLiteral(" order by g.rowid desc")),
            lignes);
        // Exactly the record's new lookup rows, and nothing else.
        for (size_t t = 0; t < std::size(kTables); ++t) {
            QStringList apres = Textes(kTables[t]);
            for (const QString& x : avant[static_cast<qsizetype>(t)]) apres.removeOne(x);
            QStringList n = nouveaux[static_cast<qsizetype>(t)];
            apres.sort();
            n.sort();
            QCOMPARE(apres, n);
        }
        Cliquer(&w.Revenir);
        QVERIFY(w.WebBrowser1.Visible());
    }

private slots:
    void initTestCase() {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qRegisterMetaType<Gabarit>();
    }

    // Every record through every template, one after the other in one
    // import window: each page gives its own record and nothing of the one
    // before (the last record has no photo and no history).
    void pagesDesFiches_data() {
        QTest::addColumn<Gabarit>("g");
        Gabarit g;
        QTest::newRow("partenaire") << g;
        g = {};
        g.adresses = Gabarit::Relatives;
        QTest::newRow("liens relatifs") << g;
        g = {};
        g.desordre = true;
        QTest::newRow("attributs dans un autre ordre, et d'autres") << g;
        g = {};
        g.commentaires = true;
        QTest::newRow("commentaires et scripts") << g;
        g = {};
        g.balises = true;
        QTest::newRow("balises et fins de ligne dans les noms et les textes") << g;
        g = {};
        g.blancs = true;
        g.adresses = Gabarit::Https;
        QTest::newRow("CRLF, tabulations, espaces insécables, liens https") << g;
        g = {};
        g.ancien = true;
        QTest::newRow("ancienne mise en page du partenaire") << g;
        g.desordre = g.commentaires = g.balises = g.blancs = true;
        g.adresses = Gabarit::Relatives;
        QTest::newRow("ancienne mise en page, tout à la fois") << g;
        g.ancien = false;
        QTest::newRow("tout à la fois") << g;
    }
    void pagesDesFiches() {
        QFETCH(Gabarit, g);
        Ouvert o(g);
        for (const Fiche& f : o.site.fiches) {
            Importer(o, f, g);
            if (QTest::currentTestFailed()) {
                qWarning().noquote() << "page" << f.page << ":\n" << o.W().WebBrowser1.InnerHTML();
                return;
            }
        }
    }

    // Two pages one after the other in one window: the first with a photo,
    // its ratings and a history that nothing closes; the second without
    // photo, history or rating labels. Nothing of the first reaches the
    // second: no photo, no history, no rating read as the first's kind.
    void rienDeLaPagePrecedente() {
        Gabarit sansFin;
        sansFin.finHistoire = false;
        Gabarit sansEtiquettes;
        sansEtiquettes.etiquettes = false;
        Ouvert o(sansFin);
        const Fiche premiere = o.site.fiches[0];
        Fiche seconde = o.site.fiches[2];
        seconde.page = QStringLiteral("/recette-cocktail-sans-etiquettes.htm");
        o.site.srv.Page(seconde.page, Ecrivain(sansEtiquettes, o.site.srv.Base()).Page(seconde));
        Importer(o, premiere, sansFin);
        if (QTest::currentTestFailed()) return;
        Importer(o, seconde, sansEtiquettes);
    }

    // An item that the reader cannot read (its ingredient is no link) is
    // told, as the page shows it, and the others are read.
    void ingredientIlisible() {
        const Gabarit g;
        Ouvert o(g);
        const Fiche f = o.site.fiches[0];
        QByteArray page = Ecrivain(g, o.site.srv.Base()).Page(f);
        page.replace("</ul>",
                     "<li><a class=\"ajout\" href=\"#\">Ajouter \xc3\xa0 mes ingr\xc3\xa9"
                     "dients</a>2 cl Sirop <em>maison</em></li></ul>");
        o.site.srv.Page(f.page, page);
        Importer(o, f, g,
                 {QStringLiteral("           Un ingrédient de la page n'a pas pu être lu  !!!"
                                 "\r\r« 2 cl Sirop maison »\r\rVeuillez noter les "
                                 "ingrédients manquants pour les ajouter manuellement !")});
    }

    // The browser sent to the photo's address, written with capitals as the
    // page gives it, fetches the photo again from there.
    void photoDepuisLeNavigateur() {
        const Gabarit g;
        Ouvert o(g);
        Facile& w = o.W();
        const Fiche f = o.site.fiches[1];
        Importer(o, f, g);
        if (QTest::currentTestFailed()) return;
        w.Photo.SetPicture(QPixmap());
        platform::InetSeam::Clear();
        const QString chemin = QStringLiteral("/photos/") + f.photo;
        QVERIFY(o.Aller(chemin));
        QCOMPARE(platform::InetSeam::Demandes(), QStringList{o.site.srv.Base() + chemin});
        QVERIFY(!w.Photo.Picture().isNull());
    }
};

QTEST_MAIN(TestGabarits)
#include "test_gabarits.moc"
