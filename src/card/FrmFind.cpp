/*
 * Runs the multi-criteria search window. The four kind buttons index `kGenres` and set
 * `TableRecherche` and `IconeRecherche`; the cost, difficulty and alcohol criteria are enabled
 * only for recipes. `Creer_Click` builds the SQL with `Requete`, records the searched table in
 * `TableResultats` and hands the query, the match mode and the typed word to
 * `AccesBase::RechercherTexte`, which fills `Liste`. Opening a result, by double-click or Enter,
 * switches the main window's list to the result's kind if needed, selects the entry there, saves
 * that kind under "Tris" and unloads this window.
 */
#include "card/FrmFind.h"

#include <QKeyEvent>

#include "card/Habillage.h"
#include "db/Schema.h"
#include "platform/AppFolder.h"
#include "platform/MessageBox.h"
#include "platform/Resume.h"
#include "platform/Settings.h"
#include "platform/VbText.h"
#include "shell/AccesBase.h"
#include "shell/Frmmain.h"
#include "shell/General.h"
#include "shell/Skin.h"

namespace {

// References to the skin's colours, so the captions follow whatever those objects hold.
const QColor& kTexte = Skin::kCreme;
const QColor& kTitre = Skin::kOr;
// Caption colours of the search button at rest and under the pointer, swapped by the MouseEnter
// and MouseLeave handlers in the constructor.
const QColor kRepos(0, 0, 0);
const QColor kSurvol(0, 0, 255);

// One searchable kind: its table, key and name columns, the icon number its results are shown
// with, and the number the main list uses for that kind.
struct Genre {
    const char* table;
    const char* cle;  // the number column
    const char* nom;  // the name column
    int icone;
    int kind;  // the main list's kind
};
// Indexed by the kind option.
const Genre kGenres[4] = {
    {"Cocktails", "Numero", "Recette", 1, 0},
    {"Categorie", "NCategorie", "Categorie", 2, 1},
    {"Verre", "NVerre", "Verre", 3, 2},
    {"Ingredient", "NIngredient", "Ingredient", 7, 6},
};

// Exact, case-sensitive match on the table name; any unknown name falls back to the recipes entry,
// so callers always get a usable kind.
const Genre& GenreDe(const QString& table) {
    for (const Genre& g : kGenres)
        if (table == QLatin1String(g.table)) return g;
    return kGenres[0];
}

// Light captions for the dark panel, greyed when disabled, as the criteria are for any kind other
// than recipes.
void Clair(QWidget& w) {
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, kTexte);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 120, 110));
    w.setPalette(p);
}

// The entry of the key is still in its table (with a name, as the main
// list shows only named rows).
bool Existe(const Genre& g, const QString& key) {
    // `platform::Val` turns the key into a number before it enters the SQL, so only digits reach
    // the statement; for an ingredient key of 12 the query reads "Select NIngredient From
    // Ingredient where NIngredient = 12 and Ingredient is not null".
    auto d = db::OpenDb();
    auto rs = d.OpenRecordset(
        QStringLiteral("Select ") + QLatin1String(g.cle) + QStringLiteral(" From ") +
        QLatin1String(g.table) + QStringLiteral(" where ") + QLatin1String(g.cle) +
        QStringLiteral(" = ") + QString::number(platform::Val(key)) + QStringLiteral(" and ") +
        QLatin1String(g.nom) + QStringLiteral(" is not null"));
    // True only when at least one row matched.
    return rs.RecordCount() > 0;
}

}  // namespace

// Builds the window with code 5; every position below is in the units `Move` takes.
FrmFind::FrmFind() : DialogFrame(QStringLiteral("FrmFind"), 5) {
    DisposerFenetreTravail(QStringLiteral("Recherche multicritères"));
    SSPanel1.Move(0, 0, 11775, 8100);
    SSPanel1.SetPicture(Skin::Picture(QStringLiteral("work_panel"), SSPanel1.size()));

    // Each row of `places` is left, top, width and height for the label with the same index; the
    // third label has no caption.
    const char* const titres[3] = {"Saisir le mot recherché", "Résultats de Recherche", ""};
    const double places[3][4] = {
        {600, 460, 2280, 240}, {6120, 465, 2340, 240}, {6120, 7560, 75, 240}};
    for (size_t i = 0; i < L.size(); ++i) {
        L[i] = std::make_unique<platform::Label>(&SSPanel1);
        L[i]->Move(places[i][0], places[i][1], places[i][2], places[i][3]);
        L[i]->setFont(platform::SkinFont(9.75));
        L[i]->SetCaption(QString::fromUtf8(titres[i]));
        L[i]->SetForeColor(kTitre);
    }
    // Ties the first label to the editor, so the editor is what the label stands for.
    L[0]->setBuddy(Saisie.Editor());

    Saisie.Move(440, 730, 5000, 300);
    Saisie.setAccessibleName(L[0]->Caption());
    Saisie.Editor()->setAccessibleName(L[0]->Caption());

    SSPanel2.Move(460, 1040, 4935, 500);
    const char* const choix[2] = {"Commençant par", "Rechercher Partout"};
    // Each row holds the left edge and the width; both buttons sit at the top of `SSPanel2` with a
    // height of 375.
    const double choixPlaces[2][3] = {{0, 2055}, {2600, 2415}};
    for (size_t i = 0; i < Choix.size(); ++i) {
        Choix[i] = std::make_unique<platform::OptionButton>(&SSPanel2);
        Choix[i]->Move(choixPlaces[i][0], 0, choixPlaces[i][1], 375);
        Choix[i]->SetCaption(QString::fromUtf8(choix[i]));
        Clair(*Choix[i]);
    }
    // Matching by the beginning is the default; `Creer_Click` passes this button's value as the
    // begins-with flag.
    Choix[0]->SetValue(true);

    const char* const genres[4] = {"Liste des Cocktails", "Liste des Catégorie", "Liste des Verres",
                                   "Liste des Ingrédients"};
    // Rows are left, top and width, in the order of `kGenres`, because a button's index is also
    // its index into that table.
    const double genrePlaces[4][3] = {
        {600, 3000, 4575}, {3000, 2400, 2295}, {600, 2400, 2055}, {600, 1800, 4575}};
    for (int i = 0; i < 4; ++i) {
        auto& o = Opt_Liste[static_cast<size_t>(i)];
        o = std::make_unique<platform::OptionButton>(&SSPanel1);
        o->Move(genrePlaces[i][0], genrePlaces[i][1], genrePlaces[i][2], 375);
        o->SetCaption(QString::fromUtf8(genres[i]));
        Clair(*o);
        // Each lambda captures its own index, so one handler serves all four buttons.
        connect(o.get(), &platform::OptionButton::Click, this, [this, i] { Opt_Liste_Click(i); });
    }
    // Recipes are selected at start, matching the `TableRecherche` that `Form_Load` sets.
    Opt_Liste[0]->SetValue(true);

    // The criteria order (cost, difficulty, alcohol) must match the word lists filled in
    // `Form_Load` and the clauses in `Requete`, since all three are read by the same index.
    const char* const criteres[3] = {"Coût", "Difficulté", "Teneur en Alcool"};
    const double chkPlaces[3][3] = {{600, 3480, 1575}, {600, 5440, 1575}, {3000, 3480, 2415}};
    const double listPlaces[3][4] = {
        {600, 3800, 2175, 1500}, {600, 5760, 2175, 1500}, {3000, 3800, 2175, 1980}};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        Chk[k] = std::make_unique<platform::CheckBox>(&SSPanel1);
        Chk[k]->Move(chkPlaces[i][0], chkPlaces[i][1], chkPlaces[i][2], 375);
        Chk[k]->SetCaption(QString::fromUtf8(criteres[i]));
        Clair(*Chk[k]);
        connect(Chk[k].get(), &platform::CheckBox::Click, this, [this, i] { Chk_Click(i); });
        LChk[k] = std::make_unique<platform::ListBox>(&SSPanel1);
        LChk[k]->Move(listPlaces[i][0], listPlaces[i][1], listPlaces[i][2], listPlaces[i][3]);
        LChk[k]->setAccessibleName(Chk[k]->Caption());
    }

    Creer.Move(3120, 6450, 1935, 795);
    Creer.SetCaption(QStringLiteral("Rechercher"));
    Creer.setAccessibleName(Creer.Caption());
    Creer.Icon = Skin::Picture(QStringLiteral("tool_4"), {64, 64});
    Skin::Habiller(Creer, QStringLiteral("ok_face"));
    Creer.SetForeColor(kRepos);
    // A failing read is told to the user; the window stays as it was.
    connect(&Creer, &platform::PictureButton::Click, this,
            [this] { platform::Reported([this] { Creer_Click(); }, this); });
    connect(&Creer, &platform::PictureButton::MouseEnter, this,
            [this] { Creer.SetForeColor(kSurvol); });
    connect(&Creer, &platform::PictureButton::MouseLeave, this,
            [this] { Creer.SetForeColor(kRepos); });

    Liste.Move(5985, 735, 5310, 6770);
    Liste.setAccessibleName(L[1]->Caption());
    connect(&Liste, &QTreeWidget::itemDoubleClicked, this,
            [this] { platform::Reported([this] { Liste_DblClick(); }, this); });
    // Enter opens the result chosen with the arrows, as the double-click
    // does: without it a result could not be opened from the keyboard.
    Liste.installEventFilter(this);

    // The tab order follows the work: word, way of matching, kind, criteria.
    OrdreClavier({Saisie.Editor(), Choix[0].get(), Choix[1].get(), Opt_Liste[3].get(),
                  Opt_Liste[2].get(), Opt_Liste[1].get(), Opt_Liste[0].get(), Chk[0].get(),
                  LChk[0].get(), Chk[2].get(), LChk[2].get(), Chk[1].get(), LChk[1].get(), &Creer,
                  &Liste});
}

// Applies the skin, styles the result list after the main window's list, fills the level lists and
// sets the starting kind.
void FrmFind::Form_Load() {
    Habillage h;
    h.fondPrincipal = true;
    ChargerHabillage(h);
    Frmmain& f = Frmmain::Instance();
    Carte::HabillerListe(Liste);

    // The level lists in the colours of the result list, on a plain ground.
    QPalette niveaux = Liste.palette();
    niveaux.setColor(QPalette::Base, QColor(22, 18, 44));
    niveaux.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 100, 96));
    niveaux.setColor(QPalette::Disabled, QPalette::Base, QColor(34, 30, 44));
    // List i gets the words of criterion i, so an entry's position is the level number that
    // `Requete` writes into the SQL.
    const QStringList* mots[3] = {&General::Couts, &General::Difficultes, &General::Teneurs};
    for (size_t i = 0; i < LChk.size(); ++i) {
        LChk[i]->Clear();
        for (const QString& m : *mots[i]) LChk[i]->AddItem(m);
        LChk[i]->setCursor(f.Liste.MouseIcon());
        LChk[i]->setPalette(niveaux);
    }
    Liste.SetMouseIcon(f.Liste.MouseIcon());
    Liste.UseCustomPointer(true);

    // The starting state matches the default kind button: recipes, icon 1, and results counted as
    // coming from that table.
    TableRecherche = QStringLiteral("Cocktails");
    IconeRecherche = 1;
    TableResultats = TableRecherche;
    // One "Titre" column, 400 narrower than the list itself.
    Liste.SetColumnHeader(QStringLiteral("Titre"), Liste.Width() - 400);
    // Opening a result depends on the main window's list: this window goes
    // with it.
    connect(&f, &QObject::destroyed, this, [] { Unload(); });
}

// Click may also reach a button that is not set, so only the button now chosen acts. Criteria
// apply only to recipes (index 0), the sole kind `Requete` filters by level.
void FrmFind::Opt_Liste_Click(int Index) {
    if (!Opt_Liste[static_cast<size_t>(Index)]->Value()) return;
    for (size_t j = 0; j < LChk.size(); ++j) {
        LChk[j]->SetEnabled(Index == 0);
        Chk[j]->SetEnabled(Index == 0);
    }
    TableRecherche = QLatin1String(kGenres[Index].table);
    IconeRecherche = kGenres[Index].icone;
}

// Ticking a criterion that has no level chosen picks the first entry, so the level the search uses
// is the one shown. Unticking leaves the selection as it is.
void FrmFind::Chk_Click(int Index) {
    const auto i = static_cast<size_t>(Index);
    if (Chk[i]->Value() && LChk[i]->ListIndex() < 0) LChk[i]->SetListIndex(0);
}

// For example, "Categorie" yields "Select NCategorie, Categorie From Categorie order by Categorie
// asc ", which relies on each of those tables naming its name column after itself. For recipes
// with cost ticked at entry 2, every ticked level is appended after "where Numero > 0", newest
// first.
QString FrmFind::Requete() const {
    const Genre& g = GenreDe(TableRecherche);
    // Only the two columns the search reads: photos and long texts stay on disk.
    const QString colonnes = QLatin1String(g.cle) + QStringLiteral(", ") + QLatin1String(g.nom);
    const QString debut = QStringLiteral("Select ") + colonnes + QStringLiteral(" From ");
    if (TableRecherche != QLatin1String("Cocktails"))
        return debut + TableRecherche + QStringLiteral(" order by ") + TableRecherche +
               QStringLiteral(" asc ");
    QString sql = debut + TableRecherche + QStringLiteral(" where Numero > 0 ");
    const char* const clauses[3] = {" and Cout = ", " and Difficulte = ", " and Teneur = "};
    for (size_t i = 0; i < Chk.size(); ++i)
        if (Chk[i]->Value())
            sql += QLatin1String(clauses[i]) + platform::Str(std::max(0, LChk[i]->ListIndex()));
    // Newest recipes first, ordered by descending number.
    return sql + QStringLiteral("   order by Numero desc");
}

// Acts only while the button is down. The `Finally` releases it on every exit, including an
// exception that `Reported` catches.
void FrmFind::Creer_Click() {
    if (!Creer.Value()) return;
    platform::Finally release([this] { Creer.SetValue(false); });
    // A ticked criterion always has its level: entry 0 when none is chosen.
    if (TableRecherche == QLatin1String("Cocktails"))
        for (int i = 0; i < 3; ++i) Chk_Click(i);
    // Recorded before the search, so a kind chosen afterwards cannot change which table a result
    // key is read against.
    TableResultats = TableRecherche;
    AccesBase::RechercherTexte(Requete(), Liste, IconeRecherche, Choix[0]->Value(), Saisie.Text());
}

// Opens the chosen result in the main window; nothing changes when no row is selected.
void FrmFind::Liste_DblClick() {
    const platform::ListItem* choisi = Liste.SelectedItem();
    if (!choisi) return;
    const QString key = choisi->Key();
    const Genre& g = GenreDe(TableResultats);
    Frmmain& f = Frmmain::Instance();
    // `saved` is what gets stored as "Tris": the main list's current kind, or the result's kind
    // once the list is switched to it.
    int saved = General::Tris();
    if (g.kind != saved) {
        // An entry deleted since the search opens nothing and changes nothing.
        if (!Existe(g, platform::KeyNumber(key))) return;
        saved = g.kind;
        General::AfficherListe(g.kind);
    }
    platform::ListItem* item = f.Liste.Find(key);
    // A key missing from the main list leaves this window open and the setting unchanged.
    if (!item) return;
    f.Liste.Select(item);
    f.ListeHaute();
    f.Liste.scrollToItem(item);
    // Saves the kind now shown in the main list under Settings/Tris.
    platform::SaveSetting(platform::AppTitle(), QStringLiteral("Settings"), QStringLiteral("Tris"),
                          QString::number(saved));
    Unload();
}

// Enter on the result list is handled as a double-click and consumed; every other event goes to
// the base class.
bool FrmFind::eventFilter(QObject* o, QEvent* e) {
    if (o == &Liste && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & ~Qt::KeypadModifier)) {
            platform::Reported([this] { Liste_DblClick(); }, this);
            return true;
        }
    }
    return DialogFrame::eventFilter(o, e);
}

// Releases the pressed button, then only hides the window, so its word, options and results are
// kept.
void FrmFind::Quit_Click() {
    if (!Quit.Value()) return;
    Quit.SetValue(false);
    hide();
}
