/*
 * Shows one glass from the Verre table inside a scroll panel: its name with an optional capacity,
 * its picture centred in a frame, and its description. ChargerVerre reads the row for a number,
 * keeps its key in affiche_, and only after closing the database loads the picture file from a
 * path that CheminImage has made absolute. A click on the capacity button lays an edit box over
 * it. Edits to the capacity and the description write fields 2 and 3 of the shown glass at once
 * through Ecriture::Ecrire, and do nothing while affiche_ is empty. Presses on the frame or the
 * picture are caught by eventFilter and passed to one photo handler.
 */
#include "recipe_view/CadreVerre.h"

#include <QFileInfo>
#include <QMouseEvent>

#include "db/Schema.h"
#include "platform/AppFolder.h"
#include "platform/MessageBox.h"
#include "platform/Resume.h"
#include "platform/VbText.h"
#include "recipe_view/CadreRecette.h"
#include "recipe_view/Ecriture.h"
#include "shell/AccesBase.h"
#include "shell/Frmmain.h"
#include "shell/Images.h"
#include "shell/Skin.h"

using platform::IntDiv;

namespace {

// The table name and key column that every write call passes to AccesBase.
const QString kVerre = QStringLiteral("Verre");
const QString kNVerre = QStringLiteral("NVerre");
const QString kPasDePhoto = QStringLiteral("Pas de photo");

}  // namespace

CadreVerre::CadreVerre(platform::ScrollPanel& scroll, const platform::Panel& cadre)
    : Scroll(scroll),
      Cadre(cadre),
      InfoVerre(scroll.Content()),
      Contenance(scroll.Content()),
      SaisieContenance(scroll.Content()),
      Desciption(scroll.Content(), true),
      CadrephotoVerre(scroll.Content()) {
    // The name and its capacity on one line, the picture under them, centred,
    // and the description below taking the rest of the panel.
    InfoVerre.Move(120, 240, 6000, 480);
    InfoVerre.setFont(platform::SkinFont(12, true));
    InfoVerre.SetForeColor(Skin::kOr);
    InfoVerre.SetAlignment(Qt::AlignCenter);
    Contenance.Move(3000, 240, 2760, 480);
    Contenance.setFont(platform::SkinFont(12));
    // Given the recipe cells' skin, after Move because Habiller draws at the button's size.
    CadreRecette::Habiller(Contenance);
    Contenance.setAccessibleName(QStringLiteral("Contenance"));
    // The button stays hidden until a glass with a capacity is loaded, and the edit box until the
    // button is clicked.
    Contenance.hide();
    SaisieContenance.Move(3000, 240, 2760, 480);
    SaisieContenance.setFont(platform::SkinFont(12));
    SaisieContenance.Editor()->setFont(SaisieContenance.font());
    SaisieContenance.setAccessibleName(QStringLiteral("Contenance"));
    SaisieContenance.Editor()->setAccessibleName(SaisieContenance.accessibleName());
    SaisieContenance.hide();
    CadrephotoVerre.Move(1500, 960, 3600, 2700);
    CadrephotoVerre.SetCaption(kPasDePhoto);
    CadrephotoVerre.SetAlignment(Qt::AlignCenter);
    CadrephotoVerre.SetForeColor(Skin::kCreme);
    CadrephotoVerre.SetPicture(
        Skin::Picture(QStringLiteral("photo_frame"), CadrephotoVerre.size()));
    PhotoVerre.Move(120, 120, 3360, 2460);
    PhotoVerre.setToolTip(QStringLiteral("Cliquer ICI pour modifier l'image"));
    PhotoVerre.setAccessibleName(PhotoVerre.toolTip());
    Desciption.Move(240, 3900, 6000, 1500);
    Desciption.setFont(platform::SkinFont(14.25));
    Desciption.Editor()->setFont(Desciption.font());
    Desciption.setAccessibleName(QStringLiteral("Description"));
    Desciption.Editor()->setAccessibleName(Desciption.accessibleName());
    // The same dark background and cream text as the recipe panel's text boxes.
    for (platform::TextBox* t : {&SaisieContenance, &Desciption}) {
        QPalette p = t->Editor()->palette();
        p.setColor(QPalette::Base, QColor(36, 28, 30));
        p.setColor(QPalette::Text, Skin::kCreme);
        t->Editor()->setPalette(p);
    }

    connect(&Contenance, &platform::PictureButton::Click, this, &CadreVerre::Contenance_Click);
    connect(&SaisieContenance, &platform::TextBox::Change, this,
            &CadreVerre::SaisieContenance_Change);
    connect(&SaisieContenance, &platform::TextBox::LostFocus, this,
            &CadreVerre::SaisieContenance_LostFocus);
    connect(&Desciption, &platform::TextBox::Change, this, &CadreVerre::Desciption_Change);
    // Both filters send mouse presses to eventFilter.
    CadrephotoVerre.installEventFilter(this);
    PhotoVerre.installEventFilter(this);
}

CadreVerre::~CadreVerre() = default;

bool CadreVerre::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && (o == &CadrephotoVerre || o == &PhotoVerre)) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const int b = Ecriture::BoutonSouris(m->button());
        // The pixel position is scaled by kTwipsPerPixel; Shift is always passed as 0.
        const double x = m->position().x() * platform::kTwipsPerPixel;
        const double y = m->position().y() * platform::kTwipsPerPixel;
        platform::Reported(
            [&] {
                if (o == &PhotoVerre)
                    PhotoVerre_MouseDown(b, 0, x, y);
                else
                    CadrephotoVerre_MouseDown(b, 0, x, y);
            },
            Scroll.Content());
        // Returning true consumes the press, so the widgets do not handle it as well.
        return true;
    }
    return QObject::eventFilter(o, e);
}

// For example, "/img/a.jpg" and "C:\x.jpg" come back unchanged, while "img\a.jpg" becomes the
// application path followed by "/img/a.jpg".
QString CadreVerre::CheminImage(const QString& valeur) {
    // An absolute path as this system writes it, or with a drive.
    if (valeur.startsWith(u'/') || valeur.mid(1, 2) == QStringLiteral(":\\")) return valeur;
    // A blank value gives a single space, which ChargerVerre's Trim check treats as no photo and
    // which fails isFile.
    if (platform::Trim(valeur).isEmpty()) return QStringLiteral(" ");
    QString relatif = valeur;
    relatif.replace(u'\\', u'/');
    return platform::AppPath() + u'/' + relatif;
}

void CadreVerre::Placer() {
    // The scroll height is fixed at the panel's height minus 500.
    Scroll.SetScrollHeight(Scroll.Height() - 500);
    // For example, a frame 8000 wide and a picture frame 3600 wide give a left of 4400 / 2 = 2200.
    CadrephotoVerre.SetLeft(
        static_cast<double>(IntDiv(Cadre.Width() - CadrephotoVerre.Width(), 2)));
    InfoVerre.SetLeft(120);
    // The description keeps its left margin on both sides and ends 400 above the frame's bottom.
    Desciption.SetWidth(Cadre.Width() - 2 * Desciption.Left());
    Desciption.SetHeight(Cadre.Height() - Desciption.Top() - 400);
}

void CadreVerre::ChargerVerre(const QString& n) {
    Placer();
    Frmmain& f = Frmmain::Instance();
    // Used on both failure paths, so nothing of the previous glass stays shown or editable.
    auto vider = [&] {
        affiche_.reset();
        InfoVerre.SetCaption(QString());
        Desciption.SetText(QString());
        PhotoVerre.SetPicture(QPixmap());
        // Nothing of another glass may stay editable.
        Contenance.hide();
        SaisieContenance.hide();
        CadrephotoVerre.SetCaption(kPasDePhoto);
    };
    QString image;
    bool avecImage = false;
    try {
        auto d = db::OpenDb();
        auto rs = d.OpenRecordset(QStringLiteral("SELECT * From Verre where NVerre = ") + n +
                                  QStringLiteral(" order by Verre asc"));
        if (rs.RecordCount() == 0) {
            vider();
            return;
        }
        // Columns are read by position: 0 is the key, 1 the name, 2 the capacity, 3 the
        // description and 4 the picture.
        affiche_ = rs.Fields(0).toLongLong();
        InfoVerre.SetCaption(rs.Text(1));
        const QVariant contenance = rs.Fields(2);
        if (!contenance.isNull()) {
            InfoVerre.SetCaption(InfoVerre.Caption() + QStringLiteral("  -  "));
            // For example, with a scroll width of 8000 and a left of 120, the name gets 7880 / 2 =
            // 3940, and the capacity button gets 3700 at left 4060.
            InfoVerre.SetWidth(static_cast<double>(IntDiv(Scroll.Width() - InfoVerre.Left(), 2)));
            Contenance.SetWidth(InfoVerre.Width() - 240);
            Contenance.SetLeft(InfoVerre.Left() + InfoVerre.Width());
            InfoVerre.SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Contenance.SetCaption(contenance.toString());
            Contenance.show();
        } else {
            // Without a capacity, the name spans the full width and is centred.
            InfoVerre.SetWidth(Scroll.Width() - 2 * InfoVerre.Left());
            Contenance.hide();
            InfoVerre.SetAlignment(Qt::AlignCenter);
        }
        SaisieContenance.hide();
        Desciption.SetText(rs.Text(3));
        PhotoVerre.SetPicture(QPixmap());
        // A null picture field and an empty one are told apart here. The text is kept so it can be
        // used after the database is closed.
        avecImage = !rs.Fields(4).isNull();
        image = rs.Text(4);
    } catch (const std::exception& e) {
        vider();
        platform::MsgBox(
            QStringLiteral("Le verre ne peut pas être affiché.\r\r") + QString::fromUtf8(e.what()),
            platform::vbExclamation);
        return;
    }
    if (!avecImage) {
        CadrephotoVerre.SetCaption(kPasDePhoto);
        return;
    }
    // The file is closed: the picture steps read no database.
    CadrephotoVerre.SetCaption(QString());
    const QString chemin = CheminImage(image);
    if (platform::Trim(chemin).isEmpty()) CadrephotoVerre.SetCaption(kPasDePhoto);
    f.ImageTemp.SetPicture(QPixmap());
    const bool existe = QFileInfo(chemin).isFile();
    if (!existe) CadrephotoVerre.SetCaption(kPasDePhoto);
    // PhotoVerre is loaded only when ImageTemp accepted the file, and AjusterPhoto runs between
    // the two loads.
    if (existe && f.ImageTemp.LoadPicture(chemin)) {
        ChargerAlbums::AjusterPhoto(CadrephotoVerre, PhotoVerre);
        PhotoVerre.LoadPicture(chemin);
    }
    // Shown even when there is no picture.
    PhotoVerre.show();
}

void CadreVerre::Contenance_Click() {
    // Acts only when the button reports a true Value, and sets it back to false once the box is
    // laid.
    if (!Contenance.Value()) return;
    // The box takes the button's place and width but keeps its own height.
    SaisieContenance.Move(Contenance.Left(), Contenance.Top(), Contenance.Width(),
                          SaisieContenance.Height());
    SaisieContenance.SetText(Contenance.Caption());
    SaisieContenance.raise();
    posees_.Poser(SaisieContenance, Contenance);
    Contenance.SetValue(false);
}

void CadreVerre::SaisieContenance_Change() {
    if (!affiche_) return;
    const long long verre = *affiche_;
    const QString texte = SaisieContenance.Text();
    // The caption follows the text only when Ecrire reports that the write succeeded.
    if (Ecriture::Ecrire([&] { AccesBase::ModifierChamp(kVerre, verre, texte, kNVerre, 2); }))
        Contenance.SetCaption(texte);
}

void CadreVerre::SaisieContenance_LostFocus() {
    // Leaving the box takes it down again.
    posees_.Lever(SaisieContenance);
}

void CadreVerre::Desciption_Change() {
    if (!affiche_) return;
    const long long verre = *affiche_;
    const QString texte = Desciption.Text();
    Ecriture::Ecrire([&] { AccesBase::ModifierChamp(kVerre, verre, texte, kNVerre, 3); });
}

void CadreVerre::CadrephotoVerre_MouseDown(int Button, int, double, double) {
    std::function<void()> enregistrer;
    // The glass number is captured by value, so a later load cannot redirect the save. With no
    // glass shown, PressionPhoto receives an empty function.
    if (affiche_)
        enregistrer = [this, verre = *affiche_] {
            AccesBase::EnregistrerPhoto(PhotoVerre.Tag, kVerre, verre, 4);
        };
    Ecriture::PressionPhoto(Button, 1, PhotoVerre, CadrephotoVerre, enregistrer);
}

void CadreVerre::PhotoVerre_MouseDown(int Button, int Shift, double X, double Y) {
    // A press on the picture is handled exactly like a press on its frame.
    CadrephotoVerre_MouseDown(Button, Shift, X, Y);
}
