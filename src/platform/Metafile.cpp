#include "platform/Metafile.h"

#include <QByteArrayView>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/MetafileDevice.h"

// Last: the library's headers name their integer types by macros.
#include <libwmf/api.h>
#include <libwmf/defs.h>

namespace platform {

namespace {

constexpr quint32 kCleePlacable = 0x9AC6CDD7;
constexpr int kTaillePlacable = 22;
// The resolution the program draws at: 15 twips to the pixel.
constexpr double kPixelsParPouce = 96;

// Every read stops at the end of the bytes: past it, a short file reads 0.
// A view of an empty array holds no pointer at all to read through.
quint16 Mot(QByteArrayView b, qsizetype i) {
    if (i < 0 || i > b.size() - 2) return 0;
    return static_cast<quint16>(uchar(b[i]) | uchar(b[i + 1]) << 8);
}

quint32 DoubleMot(QByteArrayView b, qsizetype i) {
    return Mot(b, i) | quint32(Mot(b, i + 2)) << 16;
}

// The header that follows the placeable one, or begins a plain metafile.
bool EnTeteWmf(QByteArrayView b, qsizetype debut) {
    if (b.size() < debut + 6) return false;
    const quint16 type = Mot(b, debut), taille = Mot(b, debut + 2), version = Mot(b, debut + 4);
    return (type == 1 || type == 2) && taille == 9 && (version == 0x0100 || version == 0x0300);
}

bool Placable(QByteArrayView b) {
    return b.size() >= 4 && DoubleMot(b, 0) == kCleePlacable;
}

// Calls lire(position, size in words, function) on each record from the
// header at debut on, while it says to go on; stops at the end record or at
// one that does not fit in the bytes. Returns where the walk stopped.
template <class Lire>
qsizetype Parcourir(QByteArrayView b, qsizetype debut, Lire lire) {
    qsizetype i = debut + 2 * qsizetype(Mot(b, debut + 2));
    while (i >= 0 && i <= b.size() - 6) {
        const quint32 taille = DoubleMot(b, i);
        const quint16 fonction = Mot(b, i + 4);
        if (fonction == 0 || taille < 3 || taille > quint32((b.size() - i) / 2)) break;
        if (!lire(i, taille, fonction)) break;
        i += 2 * qsizetype(taille);
    }
    return i;
}

// The drawing state that the library's player does not carry across a
// SaveDC, in the player's defaults, which the new state starts from: text
// alignment, background mode, polygon fill mode, raster operation and
// character extra, then the text and background colours.
struct EtatDessin {
    quint16 mots[5] = {TA_TOP, OPAQUE, ALTERNATE, R2_COPYPEN, 0};
    quint32 couleurs[2] = {0x000000, 0xFFFFFF};
};
// The records that set each of them.
constexpr quint16 kFixeMot[] = {0x012E, 0x0102, 0x0106, 0x0104, 0x0108};
constexpr quint16 kFixeCouleur[] = {0x0209, 0x0201};
constexpr quint16 kSaveDC = 0x001E, kRestoreDC = 0x0127;

void AjouterMot(QByteArray& b, quint16 m) {
    b.append(char(m & 0xFF));
    b.append(char(m >> 8));
}

void EcrireDoubleMot(QByteArray& b, qsizetype i, quint32 v) {
    for (int k = 0; k < 4; ++k) b[i + k] = char((v >> (8 * k)) & 0xFF);
}

// The records that set again what differs from the player's defaults.
QByteArray Reprise(const EtatDessin& e) {
    QByteArray out;
    const EtatDessin defaut;
    auto ecrire = [&](quint16 fonction, std::initializer_list<quint16> params) {
        AjouterMot(out, quint16(3 + params.size()));
        AjouterMot(out, 0);
        AjouterMot(out, fonction);
        for (quint16 p : params) AjouterMot(out, p);
    };
    for (size_t k = 0; k < std::size(kFixeMot); ++k)
        if (e.mots[k] != defaut.mots[k]) ecrire(kFixeMot[k], {e.mots[k]});
    for (size_t k = 0; k < std::size(kFixeCouleur); ++k)
        if (e.couleurs[k] != defaut.couleurs[k])
            ecrire(kFixeCouleur[k],
                   {quint16(e.couleurs[k] & 0xFFFF), quint16(e.couleurs[k] >> 16)});
    return out;
}

// The height of a font asked by its cell (a positive height), as the
// height of its characters (a negative one): the library's player keeps
// only the size of the number, which Windows reads as the characters'.
qint16 HauteurDesCaracteres(QByteArrayView police) {
    const auto cellule = qint16(Mot(police, 0));
    if (cellule <= 0) return cellule;
    // The face name, in the 32 bytes after those of the sizes and styles.
    const QByteArrayView champ =
        police.size() > 18 ? police.sliced(18, std::min<qsizetype>(police.size() - 18, 32))
                           : QByteArrayView();
    const QByteArrayView nom =
        champ.first(std::find(champ.begin(), champ.end(), '\0') - champ.begin());
    const double hauteur = MetafileCellHeight(QString::fromLatin1(nom), Mot(police, 8),
                                              police.size() > 10 && police[10]);
    if (!(hauteur > 0)) return cellule;
    return qint16(-std::max(1.0, std::round(cellule / hauteur)));
}

// What the library's player gets wrong, put right in the records before it
// reads them.
// - It begins each SaveDC with its default drawing state instead of a copy
//   of the current one. Programs that set the text alignment and colours
//   once and save around every step (LibreOffice does) would see their text
//   moved and recoloured: after each SaveDC, the state in force is written
//   again, as Windows keeps it.
// - It loses the sign of a font's height: a cell height becomes the
//   characters' height it stands for.
QByteArray Preparer(const QByteArray& octets, qsizetype debut) {
    constexpr quint16 kCreateFontIndirect = 0x02FB;
    const QByteArrayView b(octets);
    std::vector<EtatDessin> pile;
    EtatDessin e;
    QByteArray out = octets.left(debut + 2 * qsizetype(Mot(b, debut + 2)));
    qsizetype ajoutes = 0;
    const qsizetype fin = Parcourir(b, debut, [&](qsizetype i, quint32 taille, quint16 f) {
        const qsizetype ici = out.size();
        out.append(octets.constData() + i, 2 * qsizetype(taille));
        if (f == kCreateFontIndirect && taille > 3) {
            const quint16 h = quint16(HauteurDesCaracteres(b.sliced(i + 6, 2 * (taille - 3))));
            out[ici + 6] = char(h & 0xFF);
            out[ici + 7] = char(h >> 8);
        }
        for (size_t k = 0; k < std::size(kFixeMot); ++k)
            if (f == kFixeMot[k]) e.mots[k] = Mot(b, i + 6);
        for (size_t k = 0; k < std::size(kFixeCouleur); ++k)
            if (f == kFixeCouleur[k]) e.couleurs[k] = DoubleMot(b, i + 6) & 0xFFFFFF;
        if (f == kSaveDC) {
            pile.push_back(e);
            const QByteArray reprise = Reprise(e);
            out += reprise;
            ajoutes += reprise.size() / 2;
        } else if (f == kRestoreDC) {
            // Back by that many states, or to that saved state counted from the first.
            const qint16 n = qint16(Mot(b, i + 6));
            const size_t garder = n < 0 ? pile.size() - std::min(pile.size(), size_t(-n))
                                        : size_t(n > 0 ? n - 1 : pile.size());
            if (garder < pile.size()) {
                e = pile[garder];
                pile.resize(garder);
            }
        }
        return true;
    });
    // What follows the records, from the end one on; nothing when the file
    // ends before its header does.
    out += QByteArrayView(octets).sliced(std::min(fin, octets.size()));
    if (ajoutes == 0) return out;
    // The header's file size and largest record follow.
    EcrireDoubleMot(out, debut + 6, DoubleMot(b, debut + 6) + quint32(ajoutes));
    EcrireDoubleMot(out, debut + 12, std::max<quint32>(DoubleMot(b, debut + 12), 5));
    return out;
}

// One use of the library, released on every way out.
class Lecteur {
public:
    Lecteur() {
        wmfAPI_Options options{};
        options.function = MetafileDevice;
        const unsigned long drapeaux =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, drapeaux, &options) != wmf_E_None || !api_->device_data) {
            if (api_) wmf_api_destroy(api_);
            api_ = nullptr;
        }
    }
    ~Lecteur() {
        if (!api_) return;
        if (ouvert_) wmf_mem_close(api_);
        wmf_api_destroy(api_);
    }
    Lecteur(const Lecteur&) = delete;
    Lecteur& operator=(const Lecteur&) = delete;

    wmfAPI* Api() const { return api_; }
    bool Ouvrir(QByteArray& octets) {
        ouvert_ = wmf_mem_open(api_, reinterpret_cast<unsigned char*>(octets.data()),
                               static_cast<long>(octets.size())) == wmf_E_None;
        return ouvert_;
    }

private:
    wmfAPI* api_ = nullptr;
    bool ouvert_ = false;
};

}  // namespace

bool IsMetafile(const QByteArray& head) {
    const QByteArrayView b(head);
    return Placable(b) ? EnTeteWmf(b, kTaillePlacable) : EnTeteWmf(b, 0);
}

MetafilePicture ReadMetafile(const QByteArray& bytes, qint64 maxPixels) {
    MetafilePicture out;
    if (!IsMetafile(bytes)) return out;
    const bool placable = Placable(bytes);
    // The library reads from memory it may not own as constant.
    QByteArray octets = Preparer(bytes, placable ? kTaillePlacable : 0);
    Lecteur lecteur;
    wmfAPI* api = lecteur.Api();
    if (!api || !lecteur.Ouvrir(octets)) return out;
    wmfD_Rect cadre{};
    if (wmf_scan(api, 0, &cadre) != wmf_E_None) return out;
    double largeur = 0, hauteur = 0;
    // The frame of a placeable header, from its corners and units to the inch.
    const quint16 pouce = placable ? Mot(octets, 14) : 0;
    const QRectF cadreLogique(QPointF(qint16(Mot(octets, 6)), qint16(Mot(octets, 8))),
                              QPointF(qint16(Mot(octets, 10)), qint16(Mot(octets, 12))));
    const bool encadre = pouce > 0 && cadreLogique.width() != 0 && cadreLogique.height() != 0;
    const QRectF boite =
        QRectF(QPointF(cadre.TL.x, cadre.TL.y), QPointF(cadre.BR.x, cadre.BR.y)).normalized();
    if (encadre) {
        // The frame of the picture, as its header gives it, sets its size.
        largeur = std::round(std::abs(cadreLogique.width()) / pouce * kPixelsParPouce);
        hauteur = std::round(std::abs(cadreLogique.height()) / pouce * kPixelsParPouce);
    } else {
        // Without a frame, the extent of the drawing, one pixel to the point.
        largeur = std::ceil(boite.width());
        hauteur = std::ceil(boite.height());
    }
    if (!(largeur >= 1 && hauteur >= 1)) return out;
    if (largeur * hauteur > double(maxPixels)) {
        out.tooLarge = true;
        return out;
    }
    QImage image(int(largeur), int(hauteur), QImage::Format_RGB32);
    if (image.isNull()) return out;
    image.fill(Qt::white);
    {
        QPainter peintre(&image);
        // Shapes drawn pixel for pixel, as Windows draws them: shapes that
        // meet leave no seam, and fills up to a colour find it. Text smooth.
        peintre.setRenderHint(QPainter::TextAntialiasing);
        MetafileDrawOn(api, &peintre, &image, boite, encadre ? &cadreLogique : nullptr);
        const wmf_error_t joue = wmf_play(api, 0, &cadre);
        MetafileDrawOn(api, nullptr, nullptr, {}, nullptr);
        if (joue != wmf_E_None || api->err != wmf_E_None) return out;
    }
    out.image = image;
    return out;
}

}  // namespace platform
