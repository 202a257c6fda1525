/*
 * Builds and runs the program's main window, a frameless tool window made of skin pieces that are
 * placed at their design sizes in twips, stretched to the screen, then painted with skin pictures
 * at their pixel sizes. The constructor places and skins the pieces and wires the buttons and
 * lists to their handlers. Form_Load runs next: it checks the screen, takes the single-instance
 * lock, sets up the settings warning and fills the level lists, then AdapterEcran lays everything
 * out and StartupTail shows the start list, the splash and Pop. A pick in the upper list Liste
 * decides what the right block shows: the recipe panel Cadre[0], the glass panel Cadre[1], or the
 * related recipes in LFilms. The tool and sort buttons store a window code in
 * General::FenetreReduite before they act. The one window lives in g_frmmain; Unload removes
 * Splash, Patch and Pop before it.
 */
#include "shell/Frmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <random>

#include "card/ChargerAlbums.h"
#include "platform/AppFolder.h"
#include "platform/Lisibilite.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/Remplacement.h"
#include "platform/Resume.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/ShellOpen.h"
#include "platform/VbText.h"
#include "recipe_view/CadreRecette.h"
#include "recipe_view/CadreVerre.h"
#include "shell/AccesBase.h"
#include "shell/Clavier.h"
#include "shell/Configuration.h"
#include "shell/Fenetres.h"
#include "shell/General.h"
#include "shell/Patch.h"
#include "shell/Pop.h"
#include "shell/Sauvegarde.h"
#include "shell/Skin.h"
#include "shell/Splash.h"

using platform::AppTitle;
using platform::IntDiv;
using platform::Resume;

namespace {
// Made on the first call to Instance and deleted by Unload; Loaded only tests it, so a window that
// was made but never passed Form_Load still counts as loaded.
Frmmain* g_frmmain = nullptr;

// Colours of the title text, in the order of the colour table.
const QColor kTitleColours[13] = {
    {255, 255, 255}, {0, 0, 0},       {255, 255, 0},   {128, 255, 128}, {0, 255, 0},
    {128, 255, 255}, {0, 255, 255},   {192, 192, 255}, {128, 128, 255}, {255, 192, 255},
    {255, 0, 255},   {255, 255, 192}, {255, 0, 0},
};

// Text on the dark skin: cream for captions, gold for headings.
const QColor& kTexte = Skin::kCreme;
const QColor& kTitre = Skin::kOr;
// The wallpaper named by FondScreen replaces the design one.
bool g_fondPerso = false;

// The help button's place on the left bar, under the sort buttons.
constexpr double kHautAide = 6600;

// Window code stored by each tool button before its action.
const short kCodeOutil[12] = {0, 1, 2, 3, 5, 99, 99, 99, 99, 8, 99, 4};

// Hover texts of the seven sort buttons, indexed like Bouton and like General::Tris(): 3, 4 and 5
// are the cost, difficulty and alcohol sorts, which Liste_AfterLabelEdit does not rename. Trimmed,
// they also serve as the buttons' accessible names.
const char* const kAideTri[7] = {
    "Liste de Cocktails triée par ordre alphabétique ",
    "Liste de Cocktails triée par Catégorie",
    "Liste de Cocktails triée par Type de Verre",
    "Liste de Cocktails triée par Cout ",
    "Liste de Cocktails triée par Difficulté",
    "Liste de Cocktails triée par Teneur en Alcool",
    "Liste de Cocktails triée par Ingrédients",
};

// Hover text of tool button i, indexed like Outils. The texts for 1, 7 and 11 read the partner's
// site or domain from Configuration at each call. Any index outside 0..11 gives an empty string.
QString AideOutil(int i) {
    switch (i) {
        case 0:
            return QStringLiteral("Créer une nouvelle recette ");
        case 1:
            return QStringLiteral("Ajouter des nouvelles recettes à partir du site ") +
                   Configuration::SitePartenaire() + QStringLiteral(" ");
        case 2:
            return QStringLiteral("Imprimer les recettes ");
        case 3:
            return QStringLiteral("Acquérir de nouvelles images ");
        case 4:
            return QStringLiteral("Rechercher une recette avec plusieurs critères ");
        case 5:
            return QStringLiteral("Sauvegarder la base ");
        case 6:
            return QStringLiteral("Restaurer une ancienne base ");
        case 7:
            return QStringLiteral("Visiter le site de notre partenaire ") +
                   Configuration::DomainePartenaire() + QStringLiteral(" ");
        case 8:
            return QStringLiteral("Visiter le site de l'auteur ");
        case 9:
            return QStringLiteral("A Propos ...");
        case 10:
            return QStringLiteral("Aide de ") + AppTitle() + QStringLiteral(" ... ");
        case 11:
            return QStringLiteral("Conseils pratiques de ") + Configuration::DomainePartenaire() +
                   QStringLiteral(" ...");
        default:
            return QString();
    }
}

// The size is the widget's present size, so a picture only fits once the layout has given the
// widget its final size; Habiller therefore runs again at the end of AdapterEcran.
QPixmap Pix(const char* name, const QWidget& w) {
    return Skin::Picture(QString::fromLatin1(name), w.size());
}

// Gives a list and its header the dark palette: cream text, gold header text, a near-black window,
// and a pale highlight with blue selected text. The frame is removed so the list sits flush in its
// border pieces.
void TexteSombre(platform::ListView& l) {
    QPalette p = l.palette();
    p.setColor(QPalette::Text, kTexte);
    p.setColor(QPalette::WindowText, kTexte);
    p.setColor(QPalette::Window, QColor(24, 18, 22));
    p.setColor(QPalette::Button, QColor(48, 36, 30));
    p.setColor(QPalette::ButtonText, kTitre);
    // A pale highlight, so that the blue of the selected entry reads well.
    p.setColor(QPalette::Highlight, QColor(246, 226, 170));
    p.setColor(QPalette::HighlightedText, QColor(0, 0, 255));
    l.setPalette(p);
    l.setFrameShape(QFrame::NoFrame);
    l.header()->setPalette(p);
}

// Reads a key from the "Settings" section under the program title and returns def when the key is
// absent.
QString Setting(const char* key, const char* def) {
    return platform::GetSetting(AppTitle(), QStringLiteral("Settings"), QString::fromLatin1(key),
                                QString::fromLatin1(def));
}
}  // namespace

// Only creates the window. The caller must run Form_Load itself, which is where the checks, the
// lock and the layout happen.
Frmmain& Frmmain::Instance() {
    if (!g_frmmain) g_frmmain = new Frmmain();
    return *g_frmmain;
}

bool Frmmain::Loaded() {
    return g_frmmain != nullptr;
}

// The dependent windows go first, then the main window. The custom-wallpaper flag and the
// refused-setting callback are reset, so that a later Instance and Form_Load start from the design
// wallpaper with no warning armed.
void Frmmain::Unload() {
    Splash::Unload();
    Patch::Unload();
    Pop::Unload();
    delete g_frmmain;
    g_frmmain = nullptr;
    g_fondPerso = false;
    platform::SurReglageRefuse(nullptr);
}

// A tool window: the task-bar entry of the program is Pop's alone.
Frmmain::Frmmain() : Twips<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowTitle(AppTitle());
    setWindowIcon(QIcon(Skin::Picture(QStringLiteral("app_icon"), {64, 64})));
    platform::SetMainWindow(this);
    // Qt's own dialogs and menus show their selected entries readable too.
    platform::RendreSelectionLisibleApplication();
    // BuildPieces must come first: it creates Outils, Bouton, Cadre and c, and gives every piece
    // the geometry that Habiller's Pix sizes its pictures from. The connect loops below also
    // depend on those buttons existing.
    BuildPieces();
    Habiller();
    // Each tool button gets its index captured by value. A click goes through platform::Reported,
    // so an exception from the action is reported against this window instead of escaping the
    // signal.
    for (int i = 0; i < 12; ++i) {
        platform::PictureButton* b = Outils[i].get();
        connect(b, &platform::PictureButton::Click, this,
                [this, i] { platform::Reported([&] { Outils_Click(i); }, this); });
        connect(b, &platform::PictureButton::MouseEnter, this, [this, i] { Outils_MouseEnter(i); });
        connect(b, &platform::PictureButton::MouseLeave, this, [this] { Outils_MouseLeave(); });
    }
    for (int i = 0; i < 7; ++i) {
        platform::PictureButton* b = Bouton[i].get();
        connect(b, &platform::PictureButton::Click, this,
                [this, i] { platform::Reported([&] { Bouton_Click(i); }, this); });
        connect(b, &platform::PictureButton::MouseEnter, this, [this, i] { Bouton_MouseEnter(i); });
        connect(b, &platform::PictureButton::MouseLeave, this, [this, i] { Bouton_MouseLeave(i); });
    }
    connect(&Btn_Min, &platform::PictureButton::Click, this, &Frmmain::Btn_Min_Click);
    connect(&Btn_Min, &platform::PictureButton::MouseEnter, this, &Frmmain::Btn_Min_MouseEnter);
    connect(&Btn_Min, &platform::PictureButton::MouseLeave, this, &Frmmain::Btn_Min_MouseLeave);
    connect(&Btn_Quit, &platform::PictureButton::Click, this, &Frmmain::Btn_Quit_Click);
    connect(&Btn_Quit, &platform::PictureButton::MouseEnter, this, &Frmmain::Btn_Quit_MouseEnter);
    connect(&Btn_Quit, &platform::PictureButton::MouseLeave, this, &Frmmain::Btn_Quit_MouseLeave);
    // Anim2's double clicks are caught in eventFilter, which opens Patch.
    Anim2.installEventFilter(this);
    // Every 2 seconds Timer1_Timer gives the title a new colour. The timer is only started in
    // Form_Load.
    Timer1.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &Frmmain::Timer1_Timer);
    connect(&Liste, &platform::ListView::Click, this,
            [this] { platform::Reported([&] { Liste_Click(); }, this); });
    connect(&LFilms, &platform::ListView::Click, this,
            [this] { platform::Reported([&] { LFilms_Click(); }, this); });
    connect(&Liste, &platform::ListView::MouseDown, this, [this](int b, int s, double x, double y) {
        platform::Reported([&] { Liste_MouseDown(b, s, x, y); }, this);
    });
    connect(&LFilms, &platform::ListView::MouseDown, this,
            [this](int b, int s, double x, double y) {
                platform::Reported([&] { LFilms_MouseDown(b, s, x, y); }, this);
            });
    connect(&Liste, &platform::ListView::LostFocus, this, &Frmmain::Liste_LostFocus);
    connect(&LFilms, &platform::ListView::LostFocus, this, &Frmmain::LFilms_LostFocus);
    connect(&Liste, &platform::ListView::AfterLabelEdit, this, &Frmmain::Liste_AfterLabelEdit);
    connect(&LFilms, &platform::ListView::AfterLabelEdit, this, &Frmmain::LFilms_AfterLabelEdit);
}

// Every piece at its design place; the layout then fits them to the screen.
void Frmmain::BuildPieces() {
    // The whole window at its design size in twips; Form_Load later sizes it to the screen and
    // AdapterEcran stretches the pieces to match.
    Move(0, 0, 14865, 9525);
    Fond.Move(0, 0, 13815, 9495);
    HautGauche.Move(0, 0, 75, 420);
    Anim.Move(60, 0, 10740, 420);
    Anim2.Move(0, 0, 1695, 375);
    Anim2.SetCaption(QStringLiteral(" Brivanta "));
    Anim2.setFont(platform::SkinFont(9.75));
    Anim2.SetForeColor(kTitleColours[0]);
    Coin.Move(5760, 0, 795, 420);
    Btn_Min.Move(90, 40, 350, 330);
    Btn_Min.setToolTip(QStringLiteral("Minimiser"));
    Btn_Quit.Move(400, 40, 375, 330);
    Btn_Quit.setToolTip(QStringLiteral("Fermer"));
    HautDroit.Move(11280, 0, 75, 420);
    CoinGT.Move(30, 420, 1335, 1125);
    TopMenu.Move(1185, 420, 9255, 795);
    Tooltiptext.Move(1500, 1200, 9015, 255);
    Tooltiptext.setFont(platform::SkinFont(9));
    Tooltiptext.SetForeColor(kTexte);
    Chargement.Move(9840, 525, 1695, 495);
    ChargementTexte.Move(60, 30, 1575, 255);
    ChargementTexte.SetCaption(QStringLiteral("Chargement ..."));
    Pb.Move(60, 315, 1575, 120);
    Chargement.hide();
    BordGauche.Move(60, 1550, 1140, 10920);
    Gauche.Move(1440, 1560, 3900, 6495);
    TGauche.Move(120, 120, 3705, 300);
    LTGauche.Move(120, 150, 3615, 255);
    Liste.Move(180, 435, 3550, 1935);
    // The lists' own pointer: a cocktail pick whose tip points.
    Liste.SetMouseIcon(QCursor(Skin::Picture(QStringLiteral("list_pointer"), {32, 32}), 1, 1));
    TCentre.Move(195, 2640, 3615, 300);
    LTCentre2.Move(195, 2655, 3135, 300);
    LTCentre2.SetCaption(QStringLiteral("Liste des cocktails"));
    LFilms.setAccessibleName(LTCentre2.Caption());
    LFilms.Move(180, 2880, 3550, 2175);
    BGauche.Move(0, 6000, 3900, 300);
    LBGauche.Move(240, 6020, 3495, 255);

    struct G {
        double l, t, w, h;
    };
    // Geometry of the sixteen border pieces, relative to their parent: entries 0 to 7 belong to
    // Gauche and 8 to 15 to Fr_Droit, matching kBords in Habiller index for index. AdapterEcran
    // later moves and stretches most of them.
    const G borders[16] = {
        {0, 0, 180, 300},      {3765, 120, 150, 6165}, {-20, 6320, 195, 200},
        {120, 0, 3640, 150},   {3760, 0, 150, 200},    {3760, 6270, 150, 255},
        {-20, 100, 200, 6250}, {120, 6360, 3645, 150}, {-10, 120, 210, 6255},
        {-10, 6340, 200, 195}, {195, 6375, 4965, 150}, {180, 0, 5000, 150},
        {5160, 0, 150, 195},   {5160, 120, 150, 6165}, {5160, 6280, 150, 255},
        {0, 0, 180, 300},
    };
    Fr_Droit.Move(6120, 1560, 7335, 6375);
    TDroit.Move(195, 120, 4890, 300);
    LTDroit.Move(840, 150, 3690, 255);
    // Cadre[0] holds the recipe view and Cadre[1] the glass view. Cadre[1] is created later and
    // lies over Cadre[0], so it starts hidden and ListeHaute and LFilms_Click choose which one
    // shows.
    Cadre[0] = std::make_unique<platform::Panel>(&Fr_Droit);
    Cadre[0]->Move(0, 0, 6015, 5655);
    Scroll[0] = std::make_unique<platform::ScrollPanel>(Cadre[0].get());
    Scroll[0]->Move(0, 0, 5535, 5655);
    Cadre[1] = std::make_unique<platform::Panel>(&Fr_Droit);
    Cadre[1]->Move(120, 120, 6855, 6255);
    Scroll[1] = std::make_unique<platform::ScrollPanel>(Cadre[1].get());
    Scroll[1]->Move(0, 0, 6735, 5655);
    Cadre[1]->hide();
    BDroit.Move(0, 6000, 6450, 300);
    // The index decides the parent: below 8 the piece goes in Gauche, from 8 on in Fr_Droit.
    for (int i = 0; i < 16; ++i) {
        c[i] = std::make_unique<platform::Panel>(i < 8 ? &Gauche : &Fr_Droit);
        c[i]->Move(borders[i].l, borders[i].t, borders[i].w, borders[i].h);
    }
    BarreHor.Move(480, 9000, 10740, 420);
    BarreHor.SetCaption(QStringLiteral(" Brivanta "));
    BarreHor.setFont(platform::SkinFont(9.75, true));
    BarreHor.SetForeColor(kTitre);
    BarreHor.SetAlignment(Qt::AlignCenter);
    BasGauche.Move(0, 9000, 75, 420);
    BasDroit.Move(11280, 9000, 75, 420);
    Icone_DEco.Move(240, 120, 300, 300);
    Icone_DEco.SetStretch(true);
    ImageTemp.hide();

    // Tool buttons on the top bar, help on the left bar.
    const struct {
        int index;
        double l, t;
    } tools[11] = {{0, 360, 70},   {1, 1080, 70}, {3, 1800, 75}, {4, 2520, 75},
                   {11, 3240, 75}, {5, 3960, 75}, {6, 4680, 75}, {2, 5400, 70},
                   {7, 6240, 75},  {8, 6960, 75}, {9, 7680, 70}};
    // Eleven tool buttons go on the top bar; index 10, the help button, is missing from this table
    // and is put on the left bar just below. Button 0 is 700 twips wide and the others 705.
    for (const auto& t : tools) {
        Outils[t.index] = std::make_unique<platform::PictureButton>(&TopMenu);
        Outils[t.index]->Move(t.l, t.t, t.index == 0 ? 700 : 705, 600);
    }
    Outils[10] = std::make_unique<platform::PictureButton>(&BordGauche);
    Outils[10]->Move(400, kHautAide, 640, 600);
    // Runs only after all twelve Outils exist, index 10 included, since it dereferences each one.
    for (int i = 0; i < 12; ++i) Outils[i]->setAccessibleName(platform::Trim(AideOutil(i)));
    // The seven sort buttons stand 900 twips apart down the left bar, except the last, which is
    // 890 below the sixth.
    const double tops[7] = {250, 1150, 2050, 2950, 3850, 4750, 5640};
    for (int i = 0; i < 7; ++i) {
        Bouton[i] = std::make_unique<platform::PictureButton>(&BordGauche);
        Bouton[i]->Move(420, tops[i], i == 0 ? 600 : 615, 750);
        Bouton[i]->Group = 1;
        // Drawn buttons are named by the text their hover shows.
        Bouton[i]->setAccessibleName(platform::Trim(QString::fromUtf8(kAideTri[i])));
    }

    // The bars' buttons take the keyboard by Tab only: a click on one
    // leaves it in the list the user works in.
    for (auto& b : Outils) b->setFocusPolicy(Qt::TabFocus);
    for (auto& b : Bouton) b->setFocusPolicy(Qt::TabFocus);
    Btn_Min.setFocusPolicy(Qt::TabFocus);
    Btn_Quit.setFocusPolicy(Qt::TabFocus);

    // The recipe and glass views are built inside the scroll areas of Cadre[0] and Cadre[1].
    // focusNextPrevChild tests recette_ because it is still null before this line.
    recette_ = std::make_unique<CadreRecette>(*Scroll[0], *Cadre[0]);
    verre_ = std::make_unique<CadreVerre>(*Scroll[1], *Cadre[1]);

    // Seven 16-pixel icons, img_1 to img_7; ListeHaute looks up the heading icon with the selected
    // entry's SmallIcon.
    for (int i = 1; i <= 7; ++i) Img.Add(Skin::Picture(QStringLiteral("img_%1").arg(i), {16, 16}));

    for (platform::Label* l : {&LTGauche, &LTCentre2, &LTDroit}) l->SetForeColor(kTitre);
    // The heading of the right block starts after the entry's icon.
    LTDroit.setIndent(26);
    LBGauche.SetForeColor(kTexte);
    ChargementTexte.SetForeColor(kTexte);
    TexteSombre(Liste);
    TexteSombre(LFilms);
    // In tile mode the list's tile, copied to Fr_Droit in Form_Load, repeats across the whole
    // right block instead of being stretched.
    Fr_Droit.SetPictureMode(platform::Panel::PictureMode::Tile);
    // The list background is a tile; the other lists and panels copy it.
    Liste.SetPicture(Skin::Picture(QStringLiteral("list_background")));
    for (int i = 0; i < 12; ++i)
        Outils[i]->Icon = Skin::Picture(QStringLiteral("tool_%1").arg(i), {64, 64});
    for (int i = 0; i < 7; ++i)
        Bouton[i]->Icon = Skin::Picture(QStringLiteral("sort_%1").arg(i), {56, 56});
}

// Draws every skin piece at its present size in pixels.
void Frmmain::Habiller() {
    // When the user's FondScreen picture has loaded, it is kept. Otherwise the design wallpaper is
    // drawn at the screen width by Fond's height, never below 1×1 pixel.
    if (!g_fondPerso) {
        const QSize s(std::max(1, platform::ToPixels(platform::ScreenWidthTwips())),
                      std::max(1, platform::ToPixels(Fond.Height())));
        Fond.SetPicture(Skin::Picture(QStringLiteral("wallpaper"), s));
    }
    HautGauche.SetPicture(Pix("titlebar_left", HautGauche));
    Anim.SetPicture(Pix("titlebar", Anim));
    // The button holder shows the part of the title bar it lies on.
    {
        // Copies the part of Anim's picture that lies under Coin's geometry, so this must follow
        // the SetPicture of Anim just above.
        QPixmap coin(Coin.size());
        coin.fill(Qt::transparent);
        QPainter p(&coin);
        p.drawPixmap(QPoint(0, 0), Anim.Picture(), Coin.geometry());
        p.end();
        Coin.SetPicture(coin);
    }
    HautDroit.SetPicture(Pix("titlebar_right", HautDroit));
    CoinGT.SetPicture(Pix("corner_ornament", CoinGT));
    TopMenu.SetPicture(Pix("toolbar", TopMenu));
    Chargement.SetPicture(Pix("loading", Chargement));
    BordGauche.SetPicture(Pix("leftbar", BordGauche));
    for (platform::Panel* p : {&TGauche, &TCentre, &BGauche, &TDroit, &BDroit})
        p->SetPicture(Pix("strip", *p));
    // Border pieces by number: the left block's, then the right block's.
    static const char* const kBords[16] = {
        "border_tl",   "border_right",  "border_bl",   "border_top", "border_tr",     "border_br",
        "border_left", "border_bottom", "border_left", "border_bl",  "border_bottom", "border_top",
        "border_tr",   "border_right",  "border_br",   "border_tl"};
    // Each border piece gets the picture named at its own index in kBords, drawn at the piece's
    // size.
    for (int i = 0; i < 16; ++i) c[i]->SetPicture(Pix(kBords[i], *c[i]));
    BarreHor.SetPicture(Pix("bottombar", BarreHor));
    BasGauche.SetPicture(Pix("bottombar_left", BasGauche));
    BasDroit.SetPicture(Pix("bottombar_right", BasDroit));

    // The window buttons and the tool and sort buttons take their pictures from the skin by family
    // name: btn_min, btn_quit, tool and sort.
    Skin::Habiller(Btn_Min, QStringLiteral("btn_min"));
    Skin::Habiller(Btn_Quit, QStringLiteral("btn_quit"));
    for (auto& b : Outils) Skin::Habiller(*b, QStringLiteral("tool"));
    for (auto& b : Bouton) Skin::Habiller(*b, QStringLiteral("sort"));
}

bool Frmmain::Form_Load() {
    // The window stays hidden while it is loaded and laid out; it is shown at the end of Form_Load
    // or in StartupTail.
    hide();
    General::ChargerLibelles();

    // A screen narrower than 12000 twips, the 800-pixel width the message names, stops the load
    // with false before anything is locked.
    if (platform::ScreenWidthTwips() < 12000) {
        platform::MsgBox(
            QStringLiteral("La configuration minimum de 800*600 est nécessaire pour le "
                           "fonctionnement de ") +
                AppTitle() + QStringLiteral(" !"),
            platform::vbCritical + platform::vbOKOnly);
        return false;
    }
    // The lock object is kept only while it holds the lock: for any other outcome it is reset on
    // the next lines.
    instance_ =
        std::make_unique<platform::SingleInstance>(platform::SingleInstance::DefaultLockPath());
    // Only a running copy refuses this one; a lock that cannot be made
    // leaves the program usable.
    const auto verrou = instance_->Prendre();
    const QString raison = instance_->Raison();
    if (verrou != platform::SingleInstance::Issue::Pris) instance_.reset();
    // Another running copy holds the lock, so this load stops.
    if (verrou == platform::SingleInstance::Issue::Occupe) {
        platform::MsgBox(QStringLiteral("  ") + AppTitle() +
                             QStringLiteral(" est en cours d'utilsation sur votre machine") +
                             QStringLiteral("\r\r") +
                             QStringLiteral("Pour pouvoir l'utiliser de nouveau, veuillez fermer "
                                            "la version ouverte !"),
                         platform::vbCritical);
        return false;
    }
    // The lock could not be made at all. The user is warned, with the collection path, the lock
    // path and the reason, and the load goes on.
    if (verrou == platform::SingleInstance::Issue::Impossible)
        platform::MsgBox(
            AppTitle() +
                QStringLiteral(" ne peut pas s'assurer qu'il est seul à utiliser la "
                               "collection « ") +
                QDir::toNativeSeparators(platform::SingleInstance::CheminCollection()) +
                QStringLiteral(" » : le fichier de verrou « ") +
                QDir::toNativeSeparators(platform::SingleInstance::DefaultLockPath()) +
                QStringLiteral(" » ") + raison + QStringLiteral(".\r\r") + AppTitle() +
                QStringLiteral(" démarre quand même ; n'en ouvrez pas une deuxième copie sur "
                               "cette collection."),
            platform::vbExclamation);
    // A backup or a restore killed before its rename left its copy beside
    // the collection.
    platform::Remplacement::Nettoyer(
        QFileInfo(platform::SingleInstance::CheminCollection()).absolutePath());
    // Settings that will not be kept are told once: at once when the file
    // cannot be written or does not read as settings, else at the first
    // value it refuses (a full disk).
    const auto reglagesPerdus = [] {
        // Readability is checked again at each call, so the message names the problem as it stands
        // when the first setting is refused.
        const bool lisible = platform::SettingsReadable(AppTitle());
        platform::MsgBox(
            QStringLiteral("Les réglages de ") + AppTitle() +
                QStringLiteral(" ne pourront pas être enregistrés : le fichier « ") +
                QDir::toNativeSeparators(platform::SettingsFile(AppTitle())) +
                (lisible ? QStringLiteral(" » ne peut pas être écrit.\r\r") + AppTitle() +
                               QStringLiteral(" démarre quand même, mais vos choix (tri de la "
                                              "liste, écran d'accueil, mode d'affichage) ne "
                                              "seront pas gardés.")
                         : QStringLiteral(" » ne peut pas être lu comme un fichier de réglages ; "
                                          "il est laissé tel quel.\r\r") +
                               AppTitle() +
                               QStringLiteral(" démarre avec les réglages par défaut, et vos "
                                              "choix (tri de la liste, écran d'accueil, mode "
                                              "d'affichage) ne seront gardés que jusqu'à sa "
                                              "fermeture.")),
            platform::vbExclamation);
    };
    // Both checks passing arms the callback for a later refused write; otherwise the callback is
    // cleared and the warning shows now, so it appears at most once.
    if (platform::SettingsReadable(AppTitle()) && platform::SettingsWritable(AppTitle())) {
        platform::SurReglageRefuse(reglagesPerdus);
    } else {
        platform::SurReglageRefuse(nullptr);
        reglagesPerdus();
    }

    // Full-width columns for now; AdapterEcran narrows them by 250 twips once the lists have their
    // final widths.
    Liste.SetColumnHeader(QStringLiteral("Titre"), Liste.Width());
    LFilms.SetColumnHeader(QStringLiteral("Titre"), LFilms.Width());
    General::InitCouleurSelection();
    Timer1.start();

    // From here a failing step is skipped and the load goes on.
    Resume([&] {
        // An empty value or one ending in a backslash is ignored. Only a picture that loads sets
        // g_fondPerso, which keeps Habiller from drawing the design wallpaper over it.
        const QString wall = Setting("FondScreen", "");
        if (!wall.isEmpty() && !platform::Trim(wall).endsWith(u'\\')) {
            QPixmap p;
            if (p.load(wall)) {
                Fond.SetPicture(p);
                g_fondPerso = true;
            }
        }
    });
    // LFilms and Fr_Droit take Liste's tile, and the strips take TGauche's picture.
    Resume([&] {
        LFilms.SetPicture(Liste.Picture());
        Fr_Droit.SetPicture(Liste.Picture());
        for (platform::Panel* p : {&TDroit, &BDroit, &BGauche, &TCentre})
            p->SetPicture(TGauche.Picture());
    });
    // 99 is the code the tool table gives to actions that open no window.
    General::FenetreReduite = 99;
    // From here the window covers the whole screen, in twips; AdapterEcran reads this size as W
    // and H.
    Resume([&] {
        SetHeight(platform::ScreenHeightTwips());
        SetWidth(platform::ScreenWidthTwips());
    });
    Resume([&] {
        BarreHor.SetTop(Height() - BarreHor.Height());
        BasGauche.SetTop(BarreHor.Top());
        BasDroit.SetTop(BarreHor.Top());
    });
    Resume([&] {
        Move(-Width(), -Height());
        Move(0, 0);
    });
    Resume([&] {
        CadreRecette& r = Recette();
        r.LCout.AddItems(General::Couts);
        r.LDiff.AddItems(General::Difficultes);
        r.LTeneur.AddItems(General::Teneurs);
        // Each level list stands on its first word, and the level buttons
        // show it until a recipe is shown; nothing is written.
        int i = 2;
        // Level lists go to Data[2], Data[3] and Data[4] in this order: cost, difficulty, alcohol.
        // Each is set to its first item, the button shows that text, and its Tag is "0".
        for (platform::ComboBox* l : {&r.LCout, &r.LDiff, &r.LTeneur}) {
            l->SetListIndex(0);
            r.Data[i].SetCaption(l->Text());
            r.Data[i++].Tag = QStringLiteral("0");
        }
        for (platform::ComboBox* l :
             {&r.LCout, &r.LDiff, &r.LTeneur, &r.LCategorie, &r.LMateriel, &r.LVerre})
            l->setCursor(Liste.MouseIcon());
    });
    // AdapterEcran ends with StartupTail, so the splash, Pop and any collection warning all come
    // from inside this step.
    Resume([&] { AdapterEcran(); });
    // The keyboard starts in the upper list, whichever window the window
    // manager had given it to; also when the window first shows at the
    // restore of a program minimised during the start-up.
    Liste.setFocus(Qt::ActiveWindowFocusReason);
    // A program minimised into Pop during start-up, or one already ending, leaves the window
    // hidden; it shows later when Pop restores it.
    if (!Pop::Reduit() && !platform::Ending()) {
        show();
        Liste.setFocus(Qt::ActiveWindowFocusReason);
        activateWindow();
    }
    // Set only at the end, so activations during the load never reach Form_Activate and never lay
    // the window out a second time.
    loaded_ = true;
    return true;
}

void Frmmain::AdapterEcran() {
    // W and H are read once here. The later steps use these values even though the window is
    // hidden and moved in between.
    const double W = Width();
    const double H = Height();
    const double screenH = platform::ScreenHeightTwips();

    // Fond is zero wide during the layout; StartupTail gives it the screen width again.
    Fond.SetWidth(0);
    Fond.SetHeight(screenH);

    // Gauche stops 700 twips above Fond's foot, and Fr_Droit takes the same height.
    Gauche.SetHeight(Fond.Height() - Gauche.Top() - 700);
    Fr_Droit.SetHeight(Gauche.Height());
    // Gauche takes a third of the width right of its left edge, less 230. For example, with W =
    // 15360: 15360 - 1440 = 13920, divided by 3 gives 4640, less 230 gives 4410. Fr_Droit then
    // gets 15360 - (1440 + 4410 + 230) - 500 = 8780.
    Gauche.SetWidth(IntDiv(platform::RoundHalfEven(W - Gauche.Left()), 3) - 230);
    Fr_Droit.SetWidth(W - (Gauche.Left() + Gauche.Width() + 230) - 500);

    // The list fills Gauche between the left and right border pieces (200 and 150 twips wide), so
    // 4410 gives 4060. The headings, LFilms and the lower strip follow its width.
    Liste.SetWidth(Gauche.Width() - (c[6]->Width() + c[1]->Width()));
    LTGauche.SetWidth(Liste.Width() + 100);
    TGauche.SetWidth(Liste.Width() + 100);
    LFilms.SetWidth(Liste.Width());
    LTCentre2.SetWidth(Liste.Width());
    TCentre.SetWidth(Liste.Width());
    LBGauche.SetWidth(Liste.Width());
    BGauche.SetWidth(Liste.Width());
    // The left bar runs down to the top of the bottom bar. The help button keeps its 6600 top
    // unless the bar is shorter: with a 5000-twip bar and a 600-twip button it moves to 4400, and
    // it is never placed above 0.
    BordGauche.SetHeight(H - BordGauche.Top() - BarreHor.Height());
    // On a short screen (800×600) the bar ends above the help button's foot:
    // the button then stands whole at the bar's foot, under the sort buttons.
    Outils[10]->SetTop(
        std::max(0.0, std::min(kHautAide, BordGauche.Height() - Outils[10]->Height())));
    // The three right-hand border pieces of the left block stand 40 twips right of the list's
    // edge.
    c[1]->SetLeft(Liste.Left() + Liste.Width() + 40);
    c[4]->SetLeft(Liste.Left() + Liste.Width() + 40);
    c[5]->SetLeft(Liste.Left() + Liste.Width() + 40);
    c[3]->SetWidth(Gauche.Width() - (c[5]->Width() + c[4]->Width()) + 100);
    c[7]->SetWidth(c[3]->Width());
    Liste.SetColumnHeader(QStringLiteral("Titre"), Liste.Width() - 250);
    LFilms.SetColumnHeader(QStringLiteral("Titre"), Liste.Width() - 250);
    LBGauche.SetLeft(LTGauche.Left());
    BGauche.SetLeft(LBGauche.Left());
    // The side borders fill Gauche's height between the corner pieces, plus 300 twips.
    c[6]->SetHeight(Gauche.Height() - (c[0]->Height() + c[2]->Height()) + 300);
    c[1]->SetHeight(c[6]->Height());
    // The order matters here: c[2] takes c[7]'s new top and c[5] stands 60 above it, both before
    // c[7] itself moves 40 further down.
    c[7]->SetTop(Gauche.Height() - c[7]->Height());
    c[2]->SetTop(c[7]->Top());
    c[5]->SetTop(c[7]->Top() - 60);
    c[7]->SetTop(c[7]->Top() + 40);
    TDroit.SetWidth(Fr_Droit.Width() - 30);
    BDroit.SetWidth(TDroit.Width());
    LTDroit.SetWidth(TDroit.Width());
    BGauche.SetWidth(TGauche.Width());
    LTGauche.SetWidth(TGauche.Width());
    // The lower strip sits above the bottom border, 30 twips into it, and its caption is 20 below
    // the strip's top.
    BGauche.SetTop(Gauche.Height() - BGauche.Height() - c[7]->Height() + 30);
    LBGauche.SetTop(BGauche.Top() + 20);

    // The right block starts 300 twips right of Gauche: 1440 + 4410 + 300 = 6150 in the example
    // above.
    Fr_Droit.SetLeft(Gauche.Left() + Gauche.Width() + 300);
    BDroit.SetTop(Fr_Droit.Height() - BDroit.Height() - 120);
    Tooltiptext.SetWidth(Fr_Droit.Left() + Fr_Droit.Width() - Gauche.Left());
    Gauche.show();
    Btn_Quit.show();
    Move(0, 0);
    BarreHor.SetWidth(W);
    BarreHor.SetTop(H - BarreHor.Height());
    LTDroit.SetWidth(Fr_Droit.Width());
    TDroit.SetWidth(Fr_Droit.Width());
    LTDroit.SetLeft(200);
    TDroit.SetLeft(200);
    BDroit.SetWidth(LTDroit.Width());
    BDroit.SetLeft(LTDroit.Left());

    // Each right-block panel fills the space between the foot of TDroit and the top of BDroit, 350
    // twips narrower than Fr_Droit. Its scroll area covers the whole panel and shows the list's
    // tile.
    for (int i = 0; i < 2; ++i) {
        Cadre[i]->SetLeft(TDroit.Left());
        Cadre[i]->SetWidth(Fr_Droit.Width() - 350);
        Cadre[i]->SetTop(TDroit.Top() + TDroit.Height());
        Cadre[i]->SetHeight(BDroit.Top() - TDroit.Top() - TDroit.Height());
        Scroll[i]->Move(0, 0, Cadre[i]->Width(), Cadre[i]->Height());
        Scroll[i]->SetPicture(Liste.Picture());
    }

    // The window stays hidden until StartupTail shows it.
    hide();

    // The title bar runs to 130 twips short of the edge, the button holder stands 900 from it, and
    // the right caps sit at the edge.
    Anim.SetWidth(W - 130);
    Btn_Min.show();
    Coin.SetLeft(W - 900);
    HautDroit.SetLeft(W - HautDroit.Width());
    BasGauche.SetLeft(0);
    BasDroit.SetLeft(HautDroit.Left());
    BarreHor.SetLeft(BasGauche.Width());
    BarreHor.SetWidth(W - BasGauche.Width() - BasDroit.Width());
    TopMenu.SetWidth(W - TopMenu.Left());

    // Border pieces of the right block: the sides follow the left block's side height and the
    // bottom border spans between the corner pieces.
    c[8]->SetHeight(c[6]->Height());
    c[13]->SetHeight(c[6]->Height());
    c[9]->SetTop(c[2]->Top());
    c[14]->SetTop(c[5]->Top());
    c[12]->SetLeft(Fr_Droit.Width() - c[12]->Width());
    c[14]->SetLeft(c[12]->Left());
    c[10]->SetTop(Fr_Droit.Height() - c[10]->Height() + 30);
    c[10]->SetWidth(Fr_Droit.Width() - (c[13]->Width() + c[15]->Width()));
    c[11]->SetWidth(c[10]->Width());
    c[13]->SetLeft(Fr_Droit.Width() - c[13]->Width());
    Recette().Photo.setCursor(Liste.MouseIcon());
    Verre().PhotoVerre.setCursor(Liste.MouseIcon());

    // The pictures are redrawn last, at the sizes just set.
    Habiller();
    // Every call to AdapterEcran, including one from Form_Activate after a change of screen width,
    // runs the start tail again.
    StartupTail();
}

// Each step runs inside Resume, so a failing step leaves the rest to run.
void Frmmain::StartupTail() {
    // A collection that cannot be read is told once the window stands.
    QString avis;
    // The message is kept back and shown last, after the window and Pop are up.
    Resume([&] { avis = General::AfficherListeDemarrage(); });
    Resume([&] { hide(); });
    Resume([&] {
        // SplashAuto defaults to true. When it is on, the value is written back before the splash
        // opens.
        if (platform::TextBool(Setting("SplashAuto", "True"), true)) {
            platform::SaveSetting(AppTitle(), QStringLiteral("Settings"),
                                  QStringLiteral("SplashAuto"), platform::BoolText(true));
            General::OuvrirFenetre(General::kSplash);
        }
    });
    // The splash window may have ended the program, or been minimised with
    // it: the main window then waits for the restore.
    if (platform::Ending()) return;
    Resume([&] {
        // A Pop that was minimised while the splash was open keeps the main window hidden.
        if (!Pop::Reduit()) show();
    });
    Resume([] {
        platform::SaveSetting(AppTitle(), QStringLiteral("Settings"), QStringLiteral("FirstTime"),
                              QStringLiteral("1"));
    });
    // Gives Fond back the screen width that AdapterEcran set to zero.
    Resume([&] { Fond.SetWidth(platform::ScreenWidthTwips()); });
    Resume([] { Pop::Instance().Afficher(); });
    if (!avis.isEmpty())
        Resume([&] { platform::MsgBox(avis, platform::vbExclamation + platform::vbOKOnly); });
}

void Frmmain::Form_Activate() {
    Resume([&] {
        // Only a window whose width no longer matches the screen, after a change of resolution for
        // example, is hidden, resized to the screen and laid out again.
        if (platform::ScreenWidthTwips() == Width()) return;
        hide();
        SetWidth(platform::ScreenWidthTwips());
        SetHeight(platform::ScreenHeightTwips());
        Move(0, 0);
        AdapterEcran();
    });
}

void Frmmain::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Any activation after a complete load checks the screen size.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && loaded_) Form_Activate();
}

void Frmmain::Timer1_Timer() {
    std::mt19937 rng(static_cast<unsigned>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> rnd(0.0, 1.0);
    // The generator is seeded from the clock at each tick. The index falls in 0..12 and is drawn
    // again while it names the present colour; the 13 colours are all different, so each tick
    // changes the title's colour.
    int i = static_cast<int>(rnd(rng) * 13);
    while (kTitleColours[i] == Anim2.ForeColor()) i = static_cast<int>(rnd(rng) * 13);
    Anim2.SetForeColor(kTitleColours[i]);
}

// An empty list clears the right-hand heading; without a selection nothing else changes.
void Frmmain::ListeHaute() {
    if (Liste.Count() == 0) LTDroit.SetCaption(QString());
    platform::ListItem* sel = Liste.SelectedItem();
    if (!sel) return;
    LTDroit.SetCaption(sel->Text());
    Icone_DEco.SetPicture(Img.ListImages(sel->SmallIcon()));
    sel->SetForeColor(General::CouleurSelection);
    sel->SetBold(true);
    // LTDroit.Tag holds the index of the entry highlighted last time. That entry goes back to the
    // list's text colour, and if it is the entry just picked, the highlight set above is put back.
    const int previous = static_cast<int>(platform::Val(LTDroit.Tag));
    if (platform::ListItem* old = Liste.Item(previous)) {
        old->SetForeColor(Liste.palette().color(QPalette::Text));
        old->SetBold(false);
        if (old == sel) {
            sel->SetForeColor(General::CouleurSelection);
            sel->SetBold(true);
        }
    }
    LTDroit.Tag = QString::number(sel->Index());
    TDroit.SetPicture(TGauche.Picture());
    // The selection's record number is taken from the number part of its key.
    NumeroSelection = platform::Val(platform::KeyNumber(sel->Key()));

    // A nonzero Liste.Tag means the upper list holds groups. LFilms is then filled with the
    // group's recipes and the recipe panel and card button are hidden; a Tag of "2" also loads and
    // shows the glass panel.
    if (platform::Val(Liste.Tag) != 0) {
        General::ListerRecettesLiees(static_cast<int>(platform::Val(Liste.Tag)));
        Cadre[0]->hide();
        LBGauche.SetCaption(platform::Str(LFilms.Count()) + QStringLiteral(" Recette(s) ..."));
        if (Liste.Tag == QStringLiteral("2")) {
            Verre().ChargerVerre(NumeroSelection);
            Cadre[1]->show();
        } else {
            Cadre[1]->hide();
        }
        Outils[2]->hide();
    } else {
        Cadre[1]->hide();
        Cadre[0]->show();
        Cadre[0]->repaint();
        AfficherRecette(platform::KeyNumber(sel->Key()), u'H');
    }
}

// Loads the recipe numbered n into the recipe view. liste is 'H' for the upper list and 'B' for
// the lower, and it is stored only when a recipe is actually shown. Returns whether one is shown.
bool Frmmain::AfficherRecette(const QString& n, QChar liste) {
    CadreRecette& r = Recette();
    r.ChargerRecette(n);
    const bool montree = r.RecetteAffichee().has_value();
    listeAffichee_ = montree ? liste : QChar();
    // The card button's Tag takes the list letter even when no recipe is shown.
    Outils[2]->Tag = QString(liste);
    // The card is offered only while a recipe is shown.
    Outils[2]->setVisible(montree);
    // The edit lists are filled only for a recipe that is shown.
    if (montree) r.RemplirListes();
    return montree;
}

void Frmmain::CacherListeModif() {
    Recette().CacherListes();
}

// Hides the glass capacity entry and the recipe's edit lists before the selection is applied.
void Frmmain::Liste_Click() {
    if (Verre().SaisieContenance.Visible()) Verre().SaisieContenance.hide();
    CacherListeModif();
    ListeHaute();
}

void Frmmain::LFilms_Click() {
    CacherListeModif();
    platform::ListItem* sel = LFilms.SelectedItem();
    if (!sel) return;
    LTDroit.SetCaption(sel->Text());
    // The recipe takes the right block: the glass panel, made after it and
    // lying over it, gives way until a glass is clicked again.
    Cadre[1]->hide();
    // A recipe picked in the lower list always goes to the recipe panel with the list letter 'B'.
    if (Cadre[0]->isHidden()) Cadre[0]->show();
    AfficherRecette(platform::KeyNumber(sel->Key()), u'B');
}

// Any button but 2 is ignored. The card button's Tag is cleared and is set to "H" only for the
// recipe sort.
void Frmmain::Liste_MouseDown(int Button, int, double, double) {
    if (Button != 2) return;
    Outils[2]->Tag.clear();
    Pop& pop = Pop::Instance();
    // Sort 0 allows delete. Sorts 1, 2 and 6 allow it only when the lower list is empty. The cost,
    // difficulty and alcohol sorts open no menu.
    switch (General::Tris()) {
        case 0:
            pop.Supprimer().Enabled = true;
            Outils[2]->Tag = QStringLiteral("H");
            platform::PopupMenu(pop.Menu1, this);
            break;
        case 1:
        case 2:
        case 6:
            pop.Supprimer().Enabled = LFilms.Count() == 0;
            platform::PopupMenu(pop.Menu1, this);
            break;
        default:
            break;
    }
}

// In the lower list delete is always offered and the card button's Tag is set to "B".
void Frmmain::LFilms_MouseDown(int Button, int, double, double) {
    if (Button != 2) return;
    Outils[2]->Tag = QStringLiteral("B");
    Pop& pop = Pop::Instance();
    pop.Supprimer().Enabled = true;
    platform::PopupMenu(pop.Menu1, this);
}

// Losing the keyboard ends automatic label editing, so it must be turned on again before the next
// edit.
void Frmmain::Liste_LostFocus() {
    Liste.SetLabelEditAutomatic(false);
}

void Frmmain::LFilms_LostFocus() {
    LFilms.SetLabelEditAutomatic(false);
}

namespace {
// Writes a rename; a failure keeps the old text and tells the user.
void Renommer(bool& Cancel, const QString& table, const QString& cle, const QString& texte,
              const QString& champ, QWidget* parent) {
    // Only std::exception is caught. Cancel set to true makes the list keep its old text.
    try {
        AccesBase::RenommerEnregistrement(table, cle, texte, champ);
    } catch (const std::exception& e) {
        Cancel = true;
        platform::MsgBox(QStringLiteral("Le nouveau nom n'a pas pu être enregistré.\r\r") +
                             QString::fromUtf8(e.what()),
                         platform::vbExclamation, QString(), parent);
    }
}
}  // namespace

// The table and field to rename depend on the present sort.
void Frmmain::Liste_AfterLabelEdit(bool& Cancel, const QString& NewString) {
    // The entry that was edited, which is the selected one when the edit began.
    platform::ListItem* it = Liste.EditedItem() ? Liste.EditedItem() : Liste.SelectedItem();
    // With no entry edited or selected, nothing is written.
    if (!it) return;
    const QString cle = platform::Trim(platform::KeyNumber(it->Key()));
    // Indexed by General::Tris(). For example, sort 2 writes table "Verre" by "NVerre". The null
    // rows for 3, 4 and 5, and any sort outside 0..6, return without writing.
    static const struct {
        const char* table;
        const char* champ;
    } kTables[7] = {{"Cocktails", "Numero"},      {"Categorie", "NCategorie"}, {"Verre", "NVerre"},
                    {nullptr, nullptr},           {nullptr, nullptr},          {nullptr, nullptr},
                    {"Ingredient", "NIngredient"}};
    const int kind = General::Tris();
    if (kind < 0 || kind > 6 || !kTables[kind].table) return;
    const auto& t = kTables[kind];
    Renommer(Cancel, QString::fromLatin1(t.table), cle, NewString, QString::fromLatin1(t.champ),
             this);
}

void Frmmain::LFilms_AfterLabelEdit(bool& Cancel, const QString& NewString) {
    platform::ListItem* it = LFilms.EditedItem() ? LFilms.EditedItem() : LFilms.SelectedItem();
    // An unchanged name writes nothing.
    if (!it || NewString == it->Text()) return;
    Renommer(Cancel, QStringLiteral("Cocktails"), platform::Trim(platform::KeyNumber(it->Key())),
             NewString, QStringLiteral("Numero"), this);
}

// ------------------------------------------------------------ tool bar

void Frmmain::Outils_Click(int Index) {
    // A click that leaves the button released does nothing.
    platform::PictureButton& b = *Outils[static_cast<size_t>(Index)];
    if (!b.Value()) return;
    // Released on every way out, a failed action included.
    platform::Finally release([&] { b.SetValue(false); });
    // The code is stored before the action, so even a failed action leaves it set: tool 11 stores
    // 4, tool 9 stores 8, and tools 5 to 8 and 10 store 99.
    General::FenetreReduite = kCodeOutil[Index];
    switch (Index) {
        case 2:
            // The card is filled from the shown recipe before it shows.
            ChargerAlbums::ChargerFiche();
            // This opens window code 2, the card.
            General::OuvrirFenetre(kCodeOutil[Index]);
            break;
        case 5:
            General::SauvegarderBase();
            break;
        case 6:
            General::RestaurerBase();
            break;
        case 7:
            platform::ShellOpen(Configuration::SitePartenaire());
            break;
        case 8:
            platform::ShellOpen(Configuration::SiteAuteur());
            break;
        case 10:
            platform::ShellOpen(platform::AppPath() + QStringLiteral("/aide/index.htm"));
            break;
        // Tools 0, 1, 3, 4, 9 and 11 land here and open windows 0, 1, 3, 5, 8 and 4.
        default:
            // The windows the program has; a code without one opens nothing.
            General::OuvrirFenetre(kCodeOutil[Index]);
            break;
    }
}

void Frmmain::Outils_MouseEnter(int Index) {
    Tooltiptext.SetCaption(AideOutil(Index));
}

void Frmmain::Outils_MouseLeave() {
    Tooltiptext.SetCaption(QStringLiteral(" "));
}

// ------------------------------------------------------------ sort bar

void Frmmain::Bouton_Click(int Index) {
    // Clicking the sort already shown, or a click that leaves the button released, changes
    // nothing.
    if (Index == General::Tris()) return;
    if (!Bouton[static_cast<size_t>(Index)]->Value()) return;
    Verre().SaisieContenance.hide();
    // The list is rebuilt for the new sort before the choice is saved as Tris.
    General::AfficherListe(Index);
    platform::SaveSetting(AppTitle(), QStringLiteral("Settings"), QStringLiteral("Tris"),
                          QString::number(Index));
}

void Frmmain::Bouton_MouseEnter(int Index) {
    platform::PictureButton& b = *Bouton[static_cast<size_t>(Index)];
    b.ShowPicture(b.PictureHover);
    Tooltiptext.SetCaption(QString::fromUtf8(kAideTri[Index]));
}

void Frmmain::Bouton_MouseLeave(int Index) {
    platform::PictureButton& b = *Bouton[static_cast<size_t>(Index)];
    b.ShowPicture(b.PictureUp);
    Tooltiptext.SetCaption(QString());
}

// ------------------------------------------------------ window buttons

void Frmmain::Btn_Min_Click() {
    // Stores the main-window code so Pop can restore this window, then minimises Pop, hides this
    // window and shows Pop. The button is released afterwards.
    if (!Btn_Min.Value()) return;
    General::FenetreReduite = General::kPrincipale;
    Pop& pop = Pop::Instance();
    pop.Minimiser();
    hide();
    pop.Afficher();
    Btn_Min.SetValue(false);
    Btn_Min.ShowPicture(Btn_Min.PictureUp);
}

void Frmmain::Btn_Min_MouseEnter() {
    Btn_Min.ShowPicture(Btn_Min.PictureHover);
}
void Frmmain::Btn_Min_MouseLeave() {
    Btn_Min.ShowPicture(Btn_Min.PictureUp);
}

void Frmmain::Btn_Quit_Click() {
    if (!Btn_Quit.Value()) return;
    General::ConfirmerQuitter();
    // When the user chose to quit, the button is left as it is because the program is ending;
    // otherwise it is released.
    if (platform::Ending()) return;
    Btn_Quit.SetValue(false);
    Btn_Quit.ShowPicture(Btn_Quit.PictureUp);
}

void Frmmain::Btn_Quit_MouseEnter() {
    Btn_Quit.ShowPicture(Btn_Quit.PictureHover);
}
void Frmmain::Btn_Quit_MouseLeave() {
    Btn_Quit.ShowPicture(Btn_Quit.PictureUp);
}

void Frmmain::Anim2_DblClick() {
    // Opens Patch modally, as a single instance; the double click comes through eventFilter.
    Patch::Instance().ShowModal();
}

// The double click is consumed here so Anim2 sees none. Every other event goes on as usual.
bool Frmmain::eventFilter(QObject* o, QEvent* e) {
    if (o == &Anim2 && e->type() == QEvent::MouseButtonDblClick) {
        Anim2_DblClick();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

bool Frmmain::focusNextPrevChild(bool next) {
    // The panel's rows are made at each load, after every other control:
    // Qt's chain, in the order of creation, would visit them last.
    if (recette_ && Clavier::Tabuler(*this, *Cadre[0], Recette().Arrets(), next)) return true;
    // Tabuler steps through the recipe panel's stops when it can take this step. Otherwise, or
    // while recette_ is still null, Qt's own chain moves the keyboard.
    return QWidget::focusNextPrevChild(next);
}

// A close asked by the system goes through the quit question like the quit
// button; the window itself never closes.
void Frmmain::closeEvent(QCloseEvent* e) {
    // The close is always refused here. Only ConfirmerQuitter can end the program.
    e->ignore();
    General::ConfirmerQuitter();
}
