/*
 * Fills the main window's two lists and collects the warnings raised while doing so.
 * AfficherListeDemarrage points g_differes at a local list, so Avertir stores messages instead of
 * showing boxes, and returns them joined. AfficherListe and RemplirListe lay out the left column
 * and fill the upper list, either from a table through Remplissage or from the label sets for
 * kinds 3 to 5. ListerRecettesLiees fills the lower list with the recipes tied to the upper
 * selection. ChargerLibelles and InitCouleurSelection must run before a fill that uses the labels
 * or the selection colour.
 */
#include <QApplication>
#include <QFileInfo>

#include "db/Schema.h"
#include "platform/AppFolder.h"
#include "platform/MessageBox.h"
#include "platform/Resume.h"
#include "platform/Settings.h"
#include "platform/VbText.h"
#include "platform/Verrous.h"
#include "shell/Frmmain.h"
#include "shell/General.h"

using platform::Str;

namespace General {

short FenetreReduite = 99;
// Each word's index becomes its row key "N i" in RemplirListe, so "Sans Commentaire" is always key
// "N 0".
QStringList Couts;
QStringList Difficultes;
QStringList Teneurs;
// Set by InitCouleurSelection and given to the first row of each upper fill.
QColor CouleurSelection;

// Until this runs the three sets are empty, and kinds 3 to 5 fill no rows.
void ChargerLibelles() {
    Couts = {QStringLiteral("Sans Commentaire"),
             QStringLiteral("Peu Coûteux"),
             QStringLiteral("Raisonnable"),
             QStringLiteral("Moyen"),
             QStringLiteral("Cher"),
             QStringLiteral("Très Cher")};
    Difficultes = {QStringLiteral("Sans Commentaire"), QStringLiteral("Très Facile"),
                   QStringLiteral("Facile"),           QStringLiteral("Faible"),
                   QStringLiteral("Moyenne"),          QStringLiteral("Difficile")};
    Teneurs = {QStringLiteral("Sans Commentaire"),
               QStringLiteral("Sans Alcool"),
               QStringLiteral("Très Faible"),
               QStringLiteral("Faible"),
               QStringLiteral("Moyen"),
               QStringLiteral("Fort"),
               QStringLiteral("Très Fort")};
}

// FF0000 in blue-green-red order: pure blue.
void InitCouleurSelection() {
    CouleurSelection = QColor(0, 0, 255);
}

// Kind is not range-checked, so callers keep it in 0 to 6. Kinds 3 to 5 have no table and are
// filled from the label sets instead. For example, Kind(2) reads table "Verre" sorted on "Verre".
const ListKind& Kind(int kind) {
    static const ListKind kinds[7] = {
        {"Cocktails", "Recette", " Liste des Cocktails ", " Cocktail(s) ..."},
        {"Categorie", "Categorie", " Liste des Catégories ", " Catégorie(s) ..."},
        {"Verre", "Verre", " Liste des Verres", " Verre(s) ..."},
        {"", "", "  Coûts ", ""},
        {"", "", " Niveaux de difficulté", ""},
        {"", "", " Teneurs en alcool", ""},
        {"Ingredient", "Ingredient", " Liste des Ingrédients ", " Ingrédient(s) ..."},
    };
    return kinds[kind];
}

int Tris() {
    // Only a hand-edited file holds another kind; it reads as the recipes.
    const long long kind =
        platform::Val(platform::GetSetting(platform::AppTitle(), QStringLiteral("Settings"),
                                           QStringLiteral("Tris"), QStringLiteral("0")));
    // For example, a stored "4" gives 4, while "9" or "-1" gives 0.
    return kind >= 0 && kind <= 6 ? static_cast<int>(kind) : 0;
}

namespace {

// Messages kept for the end of the start-up, while it runs.
QStringList* g_differes = nullptr;
// Tables whose left-out rows the user was told of.
QSet<QString> g_signalees;

// When the reason is the one from SansVerrous, the hint about restoring an older base is left off.
QString MessageCollection(const QString& path, const QString& why) {
    const QString message =
        QStringLiteral("Le fichier de la collection « %1 » ne peut pas être utilisé : %2.")
            .arg(path, why);
    // A file put back in the same folder would not open either.
    if (why == platform::SansVerrous()) return message;
    // The button's name is held together by no-break blanks.
    return message + QStringLiteral(
                         "\nUne ancienne base peut être remise en place avec le bouton "
                         "«\u00a0Restaurer\u00a0une\u00a0ancienne\u00a0base\u00a0».");
}

}  // namespace

// During AfficherListeDemarrage the text is kept and returned at its end. At any other time it
// shows at once in a message box.
void Avertir(const QString& texte) {
    if (g_differes)
        g_differes->append(texte);
    else
        platform::MsgBox(texte, platform::vbExclamation + platform::vbOKOnly, platform::AppTitle());
}

// Lets each table be reported again on the next start-up fill.
void OublierAvertissements() {
    g_signalees.clear();
}

Remplissage::Remplissage(platform::ListView& liste, QString table)
    : liste_(liste), table_(std::move(table)) {}

// Rows are only gathered here and reach the list in Terminer. A row is left out and counted when
// its number is not a LongLong. It is also left out when its "N n" key is already pending or
// already in the list. For example, numbers 5, 5 and the text "7" keep one row and count 2.
void Remplissage::Ajouter(const QVariant& numero, const QString& texte, int icone) {
    // Only a number stored as a whole number names its row without doubt.
    if (numero.typeId() != QMetaType::LongLong) {
        ++ecartees_;
        return;
    }
    QString key = QStringLiteral("N ") + Str(numero.toLongLong());
    if (cles_.contains(key) || liste_.Find(key)) {
        ++ecartees_;
        return;
    }
    cles_.insert(key);
    lignes_.push_back({std::move(key), texte, icone});
}

// All gathered rows are added in one call. The left-out count is reported once per table until
// OublierAvertissements clears g_signalees.
void Remplissage::Terminer() {
    liste_.AddMany(std::move(lignes_));
    lignes_.clear();
    cles_.clear();
    if (ecartees_ == 0 || g_signalees.contains(table_)) return;
    g_signalees.insert(table_);
    Avertir(QStringLiteral("La table %1 a %2 ligne(s) qui ne peuvent pas être affichées : leur "
                           "numéro n'est pas un nombre entier ou figure déjà dans la liste.\n"
                           "Les autres lignes sont affichées.")
                .arg(table_)
                .arg(ecartees_));
}

// The Finally resets g_differes on every exit, including a throw, so it never keeps the address of
// the local avis. The result is empty when nothing went wrong.
QString AfficherListeDemarrage() {
    QStringList avis;
    g_differes = &avis;
    platform::Finally fin([] { g_differes = nullptr; });
    OublierAvertissements();
    const QString path = db::DbPath();
    // A write cut short leaves a journal that the engine plays back when
    // our own file is opened for writing; the examination only reads.
    if (QFileInfo::exists(path + QStringLiteral("-journal")))
        platform::Resume([&] { db::OpenDb().Close(); });
    const db::Examination e = db::Examine(path);
    if (!e) avis << MessageCollection(path, e.why);
    // The list is shown for what can be read; its failure is told only when
    // the examination found nothing.
    try {
        // When the examination already failed, a failing fill adds no second message about the
        // same file. DbError is worded through db::Why, and other exceptions through what().
        AfficherListe(Tris());
    } catch (const platform::DbError& err) {
        if (e) avis << MessageCollection(path, db::Why(err));
    } catch (const std::exception& err) {
        if (e) avis << MessageCollection(path, QString::fromUtf8(err.what()));
    }
    // Two messages come out separated by one blank line.
    return avis.join(QStringLiteral("\n\n"));
}

namespace {
// The two columns a list shows of a table: its key and its name.
QString KeyAndName(const QString& table) {
    // Only the column positions matter to the readers, Fields(0) as key and Fields(1) as name. For
    // example, "Verre" gives "NVerre, Verre".
    if (table == QStringLiteral("Cocktails")) return QStringLiteral("Numero, Recette");
    return QStringLiteral("N") + table + QStringLiteral(", ") + table;
}
}  // namespace

// A kind outside 0 to 6 fills nothing but still sets the pointers below. LTCentre2 is shown first
// because RemplirListe hides it again for kind 0.
void AfficherListe(int kind) {
    Frmmain& f = Frmmain::Instance();
    f.LTCentre2.show();
    if (kind >= 0 && kind <= 6) {
        const ListKind& k = Kind(kind);
        RemplirListe(QString::fromUtf8(k.table), QString::fromUtf8(k.sortColumn),
                     QString::fromUtf8(k.title), QString::fromUtf8(k.suffix), kind);
        f.ListeHaute();
    }
    platform::Resume([&] { f.Liste.raise(); });
    // With rows present, the lower list takes the upper list's mouse icon and both use it. An
    // empty upper list drops its own pointer and leaves the lower list's as it was.
    platform::Resume([&] {
        if (f.Liste.Count() > 0) {
            f.LFilms.SetMouseIcon(f.Liste.MouseIcon());
            f.Liste.UseCustomPointer(true);
            f.LFilms.UseCustomPointer(true);
        } else {
            f.Liste.UseCustomPointer(false);
        }
    });
}

// Kind 0 gives the upper list the whole column. Other kinds halve that height and put the lower
// list under TCentre. For example, G=6000, T=300 and L=330 give 5340 for kind 0. Otherwise they
// give 2670, with TCentre at 3000 and LFilms 2370 high at 3000+U.
void RemplirListe(const QString& table, const QString& sortColumn, const QString& title,
                  const QString& suffix, int kind) {
    Frmmain& f = Frmmain::Instance();
    platform::ShowHourglass();
    // A failing read still takes the hourglass and the loading panel away.
    platform::Finally restore([&] {
        f.Chargement.hide();
        platform::RestorePointer();
    });

    f.Liste.Clear();
    f.Liste.Tag = QString::number(kind);
    f.Liste.SetSmallIcons(&f.Img);

    const double G = f.Gauche.Height();
    const double T = f.TGauche.Height();
    const double L = f.Liste.Top();
    const double U = f.TCentre.Height();
    if (kind == 0) {
        f.Liste.SetHeight(G - 2 * T - 2 * (L - T));
        f.TCentre.hide();
        f.LTCentre2.hide();
        f.LFilms.hide();
    } else {
        f.LFilms.Clear();
        f.LFilms.SetHeight(f.Liste.Height());
        f.LFilms.SetTop(f.Liste.Top());
        f.LFilms.show();
        f.Liste.SetHeight((G - 2 * T - 2 * (L - T)) / 2);
        f.TCentre.SetTop(L + f.Liste.Height());
        f.LTCentre2.SetTop(f.TCentre.Top() + 30);
        f.LFilms.SetHeight(f.Liste.Height() - T);
        f.LFilms.SetTop(f.TCentre.Top() + U);
        f.TCentre.show();
    }

    f.Chargement.raise();
    f.Pb.SetValue(0);
    f.Chargement.show();
    // repaint draws the panel now, since the fill below does not return to the event loop.
    f.Chargement.repaint();

    f.LTGauche.SetCaption(title);
    f.Liste.setAccessibleName(platform::Trim(title));
    f.LTGauche.Tag = title;
    f.LBGauche.SetCaption(QString());
    // Kinds 3 to 5 stay unsorted so the words keep their label order.
    f.Liste.SetSorted(false);

    if (kind == 0 || kind == 1 || kind == 2 || kind == 6) {
        f.Liste.SetSorted(true);
        auto d = db::OpenDb();
        // Only the key and the name are read: photos and long texts stay on
        // disk.
        // A table of another layout is refused before any key is read.
        db::CheckColumns(
            d.OpenRecordset(QStringLiteral("SELECT * From ") + table + QStringLiteral(" where 0")),
            table);
        auto rs = d.OpenRecordset(QStringLiteral("SELECT ") + KeyAndName(table) +
                                  QStringLiteral(" From ") + table + QStringLiteral(" order by ") +
                                  sortColumn + QStringLiteral(" asc"));
        const long count = rs.RecordCount();
        Remplissage entries(f.Liste, table);
        int shown = 0;
        // With count 0 the loop never runs, so nothing is divided by zero. MoveNext follows each
        // row, including the last.
        for (long walked = 1; walked <= count; ++walked, rs.MoveNext()) {
            const QVariant name = rs.Fields(1);
            // A row with a null name is skipped without being counted as left out. The icon index
            // is kind+1.
            if (!name.isNull()) entries.Ajouter(rs.Fields(0), name.toString(), kind + 1);
            // The bar moves by whole percents: one repaint per step, not per row.
            const double pct = static_cast<double>(walked) / count * 100.0;
            f.Pb.SetValue(pct);
            if (static_cast<int>(pct) != shown) {
                shown = static_cast<int>(pct);
                f.Pb.repaint();
            }
        }
        entries.Terminer();
        // The count is of rows read, so it includes rows left out. For example, "12 Cocktail(s)
        // ...".
        f.LBGauche.SetCaption(Str(count) + suffix);
        f.LBGauche.repaint();
        rs.Close();
        d.Close();
    } else if (kind >= 3 && kind <= 5) {
        // These rows come from no table, so LBGauche keeps its empty caption.
        const QStringList& words = kind == 3 ? Couts : kind == 4 ? Difficultes : Teneurs;
        for (qsizetype i = 0; i < words.size(); ++i)
            f.Liste.Add(QStringLiteral("N ") + Str(i), words[i], kind + 1);
    }

    // Item indices start at 1. The first row is selected and drawn bold in CouleurSelection, and
    // its text goes to the right block's title.
    if (f.Liste.Count() > 0) {
        platform::ListItem* first = f.Liste.Item(1);
        f.Liste.Select(first);
        f.LTDroit.SetCaption(first->Text());
        first->SetForeColor(CouleurSelection);
        first->SetBold(true);
        f.LTDroit.Tag = QStringLiteral("1");
    }
}

// Kind 0 and unknown kinds leave the lower list unchanged.
void ListerRecettesLiees(int kind) {
    switch (kind) {
        case 1:
            ListerRecettesCritere(QStringLiteral("Cocktails"), QStringLiteral("NCategorie"));
            break;
        case 2:
            ListerRecettesCritere(QStringLiteral("Cocktails"), QStringLiteral("NVerre"));
            break;
        case 3:
            ListerRecettesCritere(QStringLiteral("Cocktails"), QStringLiteral("Cout"));
            break;
        case 4:
            ListerRecettesCritere(QStringLiteral("Cocktails"), QStringLiteral("Difficulte"));
            break;
        case 5:
            ListerRecettesCritere(QStringLiteral("Cocktails"), QStringLiteral("Teneur"));
            break;
        case 6:
            ListerRecettesIngredient();
            break;
        default:
            break;
    }
}

namespace {
// Returns the selected upper row's key passed through KeyNumber, or an empty string when nothing
// is selected.
QString SelectedKeyNumber() {
    const platform::ListItem* it = Frmmain::Instance().Liste.SelectedItem();
    return it ? platform::KeyNumber(it->Key()) : QString();
}
}  // namespace

// Lists the rows of table whose column equals the upper selection's number. Rows pass through
// Remplissage, so a non-integer or repeated key is counted and reported.
void ListerRecettesCritere(const QString& table, const QString& column) {
    Frmmain& f = Frmmain::Instance();
    platform::ShowHourglass();
    platform::Finally restore([] { platform::RestorePointer(); });
    f.LFilms.Clear();
    f.LFilms.SetSmallIcons(&f.Img);
    auto d = db::OpenDb();
    db::CheckColumns(
        d.OpenRecordset(QStringLiteral("SELECT * From ") + table + QStringLiteral(" where 0")),
        table);
    auto rs = d.OpenRecordset(QStringLiteral("SELECT ") + KeyAndName(table) +
                              QStringLiteral(" From ") + table + QStringLiteral(" where ") +
                              column + QStringLiteral(" = ") + SelectedKeyNumber() +
                              QStringLiteral(" order by ") + column + QStringLiteral(" desc"));
    Remplissage entries(f.LFilms, table);
    for (long i = 0; i < rs.RecordCount(); ++i, rs.MoveNext())
        entries.Ajouter(rs.Fields(0), rs.Text(1), 1);
    // Only the names were kept as text, so the file is closed before the rows reach the list.
    d.Close();
    entries.Terminer();
}

// The first column of each Ingre row is read as a recipe number and looked up in Cocktails.
// Numbers with no recipe add nothing. Entries are gathered first and added in one call at the end.
void ListerRecettesIngredient() {
    Frmmain& f = Frmmain::Instance();
    platform::ShowHourglass();
    platform::Finally restore([] { platform::RestorePointer(); });
    f.LFilms.Clear();
    f.LFilms.SetSmallIcons(&f.Img);
    // From here on a failing step leaves the list with what could be added.
    std::vector<platform::ListView::Entry> entries;
    QSet<QString> keys;
    platform::Resume([&] {
        auto d = db::OpenDb();
        auto lines = d.OpenRecordset(QStringLiteral("SELECT * From Ingre where NIngre = ") +
                                     SelectedKeyNumber() + QStringLiteral(" order by NIngre desc"));
        for (long i = 0; i < lines.RecordCount(); ++i, lines.MoveNext()) {
            // Each line is looked up in its own Resume, so one failing lookup does not stop the
            // lines after it.
            platform::Resume([&] {
                const long long n = lines.Fields(0).toLongLong();
                auto rs = d.OpenRecordset(
                    QStringLiteral("SELECT Numero, Recette From Cocktails where Numero = ") +
                    Str(n) + QStringLiteral(" order by Numero desc"));
                const QString key = QStringLiteral("N ") + Str(n);
                // A recipe with several lines of the ingredient is listed once.
                if (rs.RecordCount() > 0 && !keys.contains(key)) {
                    keys.insert(key);
                    entries.push_back({key, rs.Text(QStringLiteral("Recette")), 1});
                }
            });
        }
    });
    // This adds whatever was gathered, even when the outer loop stopped early.
    platform::Resume([&] { f.LFilms.AddMany(std::move(entries)); });
}

}  // namespace General
