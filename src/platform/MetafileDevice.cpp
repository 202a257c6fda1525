#include "platform/MetafileDevice.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

// Last: the library's headers name their integer types by macros.
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>

namespace platform {

namespace {

constexpr int kReference = 100;  // pixels to the em of the fonts measured

struct Toile {
    QPainter* peintre = nullptr;
    QImage* image = nullptr;
    std::optional<QRectF> cadre;  // in the metafile's units, until it is placed
};

Toile& T(wmfAPI* api) {
    return *static_cast<Toile*>(api->device_data);
}

// The box, in the device, that fills the picture.
void Placer(QPainter& p, const QImage& image, const QRectF& boite) {
    if (!(boite.width() > 0 && boite.height() > 0)) return;
    p.resetTransform();
    p.scale(image.width() / boite.width(), image.height() / boite.height());
    p.translate(-boite.left(), -boite.top());
}

// The painter of the play, once the frame is placed: the player maps the
// metafile's units to the device's through the window of its state, which
// the first drawing step shows.
QPainter* Peintre(wmfAPI* api, const wmfDC* dc) {
    Toile& t = T(api);
    if (!t.peintre || !t.image) return nullptr;
    if (t.cadre && dc) {
        auto versDevice = [&](QPointF q) {
            return QPointF((q.x() - dc->Window.Ox) * dc->pixel_width,
                           (q.y() - dc->Window.Oy) * dc->pixel_height);
        };
        Placer(*t.peintre, *t.image,
               QRectF(versDevice(t.cadre->topLeft()), versDevice(t.cadre->bottomRight()))
                   .normalized());
        t.cadre.reset();
    }
    return t.peintre;
}

QColor Couleur(const wmfRGB& c) {
    return QColor(c.r, c.g, c.b);
}

QRectF Rect(const wmfD_Coord& tl, const wmfD_Coord& br) {
    return QRectF(QPointF(tl.x, tl.y), QPointF(br.x, br.y)).normalized();
}

// How many pixels one unit of the device makes, the smaller of the two axes.
double Echelle(const QPainter& p) {
    const QTransform& t = p.worldTransform();
    return std::min(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

// Pens and brushes combine with what is under them as the raster operation
// says (R2_BLACK to R2_WHITE). False for
// the operation that leaves everything as it is.
bool Combiner(QPainter& p, quint16 operation) {
    using M = QPainter::CompositionMode;
    static const M modes[] = {M::CompositionMode_SourceOver,           // R2_BLACK, drawn in black
                              M::RasterOp_NotSourceAndNotDestination,  // R2_NOTMERGEPEN
                              M::RasterOp_NotSourceAndDestination,     // R2_MASKNOTPEN
                              M::RasterOp_NotSource,                   // R2_NOTCOPYPEN
                              M::RasterOp_SourceAndNotDestination,     // R2_MASKPENNOT
                              M::RasterOp_NotDestination,              // R2_NOT
                              M::RasterOp_SourceXorDestination,        // R2_XORPEN
                              M::RasterOp_NotSourceOrNotDestination,   // R2_NOTMASKPEN
                              M::RasterOp_SourceAndDestination,        // R2_MASKPEN
                              M::RasterOp_NotSourceXorDestination,     // R2_NOTXORPEN
                              M::CompositionMode_Destination,          // R2_NOP
                              M::RasterOp_NotSourceOrDestination,      // R2_MERGENOTPEN
                              M::CompositionMode_SourceOver,           // R2_COPYPEN
                              M::RasterOp_SourceOrNotDestination,      // R2_MERGEPENNOT
                              M::RasterOp_SourceOrDestination,         // R2_MERGEPEN
                              M::CompositionMode_SourceOver};          // R2_WHITE, drawn in white
    const M mode = operation >= R2_BLACK && operation <= R2_WHITE ? modes[operation - R2_BLACK]
                                                                  : M::CompositionMode_SourceOver;
    if (mode == M::CompositionMode_Destination) return false;
    p.setCompositionMode(mode);
    return true;
}

// The colour a pen or brush draws with, black or white whatever it is
// under those two operations.
QColor CouleurTracee(const wmfDC* dc, const wmfRGB& c) {
    if (dc->ROPmode == R2_BLACK) return Qt::black;
    if (dc->ROPmode == R2_WHITE) return Qt::white;
    return Couleur(c);
}

QPen Plume(const QPainter& p, const wmfDC* dc) {
    const wmfPen* pen = dc->pen;
    const int style = pen ? pen->lopnStyle & PS_STYLE_MASK : PS_NULL;
    if (style == PS_NULL) return Qt::NoPen;
    QPen q(CouleurTracee(dc, pen->lopnColor));
    const double largeur = std::max(pen->width, pen->height);
    // A nib no wider than a pixel draws lines of one pixel, the only ones
    // drawn dashed.
    if (largeur * Echelle(p) > 1.5) {
        q.setWidthF(largeur);
    } else {
        static const Qt::PenStyle tirets[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};
        q.setCosmetic(true);
        q.setWidthF(1);
        q.setStyle(style == PS_ALTERNATE    ? Qt::DotLine
                   : style <= PS_DASHDOTDOT ? tirets[style]
                                            : Qt::SolidLine);
    }
    const int bout = pen->lopnStyle & PS_ENDCAP_MASK, joint = pen->lopnStyle & PS_JOIN_MASK;
    q.setCapStyle(bout == PS_ENDCAP_SQUARE ? Qt::SquareCap
                  : bout == PS_ENDCAP_FLAT ? Qt::FlatCap
                                           : Qt::RoundCap);
    q.setJoinStyle(joint == PS_JOIN_BEVEL   ? Qt::BevelJoin
                   : joint == PS_JOIN_MITER ? Qt::MiterJoin
                                            : Qt::RoundJoin);
    return q;
}

// A bitmap of the library, or the part of it named, as a picture of ours.
// The library counts its rows from the bottom, as the bitmap stores them.
QImage Image(wmfAPI* api, wmfBMP bmp, int x0, int y0, int l, int h) {
    // The part named, within the bitmap whatever the metafile says.
    l = std::min(l, int(bmp.width) - x0);
    h = std::min(h, int(bmp.height) - y0);
    if (!bmp.data || x0 < 0 || y0 < 0 || l <= 0 || h <= 0) return {};
    QImage out(l, h, QImage::Format_ARGB32);
    if (out.isNull()) return out;
    for (int y = 0; y < h; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto rang = unsigned(y0 + h - 1 - y);
        for (int x = 0; x < l; ++x) {
            wmfRGB c{};
            const int opacite = wmf_ipa_bmp_color(api, &bmp, &c, unsigned(x0 + x), rang);
            ligne[x] = qRgba(c.r, c.g, c.b, std::clamp(opacite, 0, 255));
        }
    }
    return out;
}

QBrush Pinceau(wmfAPI* api, const QPainter& p, const wmfDC* dc) {
    const wmfBrush* b = dc->brush;
    if (!b || b->lbStyle == BS_NULL) return Qt::NoBrush;
    const QColor c = CouleurTracee(dc, b->lbColor);
    QBrush q(c);
    if (b->lbStyle == BS_HATCHED) {
        static const Qt::BrushStyle hachures[] = {Qt::HorPattern,   Qt::VerPattern,
                                                  Qt::FDiagPattern, Qt::BDiagPattern,
                                                  Qt::CrossPattern, Qt::DiagCrossPattern};
        if (b->lbHatch <= HS_DIAGCROSS) q.setStyle(hachures[b->lbHatch]);
    } else if (b->lbStyle != BS_SOLID) {
        const QImage motif = Image(api, b->bmp, 0, 0, b->bmp.width, b->bmp.height);
        if (!motif.isNull()) q.setTextureImage(motif);
    }
    // Patterns are laid in the picture's pixels, whatever the scale.
    const QTransform& t = p.worldTransform();
    if (q.style() != Qt::SolidPattern && t.isInvertible()) q.setTransform(t.inverted());
    return q;
}

// Fills and outlines a shape as the pen, the brush and the state say.
void Tracer(wmfAPI* api, wmfDC* dc, const QPainterPath& forme, bool remplir) {
    QPainter* p = Peintre(api, dc);
    if (!p || !dc) return;
    p->save();
    if (Combiner(*p, dc->ROPmode)) {
        if (remplir) {
            // The gaps of a hatch show the background colour unless it is transparent.
            if (dc->brush && dc->brush->lbStyle == BS_HATCHED && dc->bgmode == OPAQUE)
                p->fillPath(forme, Couleur(dc->bgcolor));
            p->fillPath(forme, Pinceau(api, *p, dc));
        }
        p->strokePath(forme, Plume(*p, dc));
    }
    p->restore();
}

QPainterPath Polygone(const wmfD_Coord* pt, int n, bool fermer) {
    QPainterPath chemin;
    if (!pt || n <= 0) return chemin;
    chemin.moveTo(pt[0].x, pt[0].y);
    for (int i = 1; i < n; ++i) chemin.lineTo(pt[i].x, pt[i].y);
    if (fermer) chemin.closeSubpath();
    return chemin;
}

Qt::FillRule Regle(const wmfDC* dc) {
    return dc && dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

// The angle, as QPainterPath counts it on an ellipse, of the point where
// the ray from the centre along that offset crosses it.
double Angle(const QRectF& r, const wmfD_Coord& decalage) {
    const double rx = r.width() / 2, ry = r.height() / 2;
    if (rx <= 0 || ry <= 0) return 0;
    return qRadiansToDegrees(std::atan2(-decalage.y / ry, decalage.x / rx));
}

// The player gives the ends of an arc as offsets from the centre, the
// metafile's end first: the arc runs counter-clockwise from its "end" to its
// "start", as Windows runs it from the metafile's start to its end. A chord
// closes on its ends, a pie on the centre.
enum class Genre { Arc, Corde, Part };
void Arc(wmfAPI* api, wmfDrawArc_t* a, Genre genre) {
    const QRectF r = Rect(a->TL, a->BR);
    const double debut = Angle(r, a->end);
    double etendue = Angle(r, a->start) - debut;
    if (etendue <= 0) etendue += 360;
    QPainterPath chemin;
    if (genre == Genre::Part)
        chemin.moveTo(r.center());
    else
        chemin.arcMoveTo(r, debut);
    chemin.arcTo(r, debut, etendue);
    if (genre != Genre::Arc) chemin.closeSubpath();
    Tracer(api, a->dc, chemin, genre != Genre::Arc);
}

void DessinerArc(wmfAPI* api, wmfDrawArc_t* a) {
    Arc(api, a, Genre::Arc);
}
void DessinerCorde(wmfAPI* api, wmfDrawArc_t* a) {
    Arc(api, a, Genre::Corde);
}
void DessinerPart(wmfAPI* api, wmfDrawArc_t* a) {
    Arc(api, a, Genre::Part);
}

void DessinerEllipse(wmfAPI* api, wmfDrawArc_t* a) {
    QPainterPath chemin;
    chemin.addEllipse(Rect(a->TL, a->BR));
    Tracer(api, a->dc, chemin, true);
}

// With corners rounded along ellipses of those axes, when it has them.
void DessinerRectangle(wmfAPI* api, wmfDrawRectangle_t* r) {
    QPainterPath chemin;
    if (r->width > 0 && r->height > 0)
        chemin.addRoundedRect(Rect(r->TL, r->BR), r->width / 2, r->height / 2);
    else
        chemin.addRect(Rect(r->TL, r->BR));
    Tracer(api, r->dc, chemin, true);
}

void DessinerLigne(wmfAPI* api, wmfDrawLine_t* l) {
    QPainterPath chemin({l->from.x, l->from.y});
    chemin.lineTo(l->to.x, l->to.y);
    Tracer(api, l->dc, chemin, false);
}

void DessinerPolyligne(wmfAPI* api, wmfPolyLine_t* l) {
    Tracer(api, l->dc, Polygone(l->pt, l->count, false), false);
}

void DessinerPolygone(wmfAPI* api, wmfPolyLine_t* l) {
    QPainterPath chemin = Polygone(l->pt, l->count, true);
    chemin.setFillRule(Regle(l->dc));
    Tracer(api, l->dc, chemin, true);
}

void DessinerPolypolygone(wmfAPI* api, wmfPolyPoly_t* l) {
    QPainterPath chemin;
    chemin.setFillRule(Regle(l->dc));
    for (int i = 0; l->pt && l->count && i < l->npoly; ++i)
        chemin.addPath(Polygone(l->pt[i], l->count[i], true));
    Tracer(api, l->dc, chemin, true);
}

QPainterPath Rectangles(const wmfPolyRectangle_t* r) {
    QPainterPath chemin;
    for (unsigned i = 0; r->TL && r->BR && i < r->count; ++i)
        chemin.addRect(Rect(r->TL[i], r->BR[i]));
    return chemin;
}

void Remplir(wmfAPI* api, wmfDC* dc, const QPainterPath& zone) {
    QPainter* p = Peintre(api, dc);
    if (!p || !dc) return;
    p->save();
    if (Combiner(*p, dc->ROPmode)) p->fillPath(zone, Pinceau(api, *p, dc));
    p->restore();
}

void PeindreRegion(wmfAPI* api, wmfPolyRectangle_t* r) {
    Remplir(api, r->dc, Rectangles(r));
}

// A frame of that thickness inside the edges of each rectangle.
void EncadrerRegion(wmfAPI* api, wmfPolyRectangle_t* r) {
    QPainterPath cadre;
    for (unsigned i = 0; r->TL && r->BR && i < r->count; ++i) {
        const QRectF e = Rect(r->TL[i], r->BR[i]);
        QPainterPath bord, dedans;
        bord.addRect(e);
        dedans.addRect(e.adjusted(r->width, r->height, -r->width, -r->height));
        cadre.addPath(bord.subtracted(dedans));
    }
    Remplir(api, r->dc, cadre);
}

// No rectangle at all lifts the clipping.
void DecouperRegion(wmfAPI* api, wmfPolyRectangle_t* r) {
    QPainter* p = Peintre(api, r->dc);
    if (!p) return;
    if (r->count == 0)
        p->setClipping(false);
    else
        p->setClipPath(Rectangles(r), Qt::ReplaceClip);
}

void DessinerPoint(wmfAPI* api, wmfDrawPixel_t* d) {
    QPainter* p = Peintre(api, d->dc);
    if (!p) return;
    const QPointF ici = p->worldTransform().map(QPointF(d->pt.x, d->pt.y));
    p->save();
    p->resetTransform();
    p->fillRect(QRectF(std::floor(ici.x()), std::floor(ici.y()), 1, 1), Couleur(d->color));
    p->restore();
}

// Fills with the brush's colour, from the point on, the pixels of that
// colour (surface), or those up to that colour (border): row by row, each
// stretch of a row taken whole, and the rows next to it searched for more.
void Inonder(wmfAPI* api, wmfFlood_t* f) {
    Toile& t = T(api);
    if (!Peintre(api, f->dc) || !f->dc) return;
    const QImage& image = *t.image;
    QImage masque(image.size(), QImage::Format_ARGB32);
    if (masque.isNull()) return;
    masque.fill(Qt::transparent);
    const QRgb cible = qRgb(f->color.r, f->color.g, f->color.b);
    const QRgb plein = f->dc->brush ? Couleur(f->dc->brush->lbColor).rgb() : qRgb(0, 0, 0);
    auto libre = [&](int x, int y) {
        if (masque.pixel(x, y) != 0) return false;
        const bool meme = image.pixel(x, y) == cible;
        return f->type == FLOODFILLSURFACE ? meme : !meme;
    };
    std::vector<QPoint> pile{t.peintre->worldTransform().map(QPointF(f->pt.x, f->pt.y)).toPoint()};
    while (!pile.empty()) {
        const QPoint q = pile.back();
        pile.pop_back();
        if (!image.rect().contains(q) || !libre(q.x(), q.y())) continue;
        int gauche = q.x(), droite = q.x();
        while (gauche > 0 && libre(gauche - 1, q.y())) --gauche;
        while (droite < image.width() - 1 && libre(droite + 1, q.y())) ++droite;
        for (int x = gauche; x <= droite; ++x) masque.setPixel(x, q.y(), plein);
        for (const int y : {q.y() - 1, q.y() + 1}) {
            if (y < 0 || y >= image.height()) continue;
            for (int x = gauche; x <= droite; ++x)
                if (libre(x, y) && (x == gauche || !libre(x - 1, y))) pile.push_back({x, y});
        }
    }
    t.peintre->save();
    t.peintre->resetTransform();
    t.peintre->drawImage(0, 0, masque);
    t.peintre->restore();
}

// Blocks drawn with the brush, black, white, or inverting what is there.
void DessinerOperation(wmfAPI* api, wmfROP_Draw_t* r) {
    QPainter* p = Peintre(api, r->dc);
    if (!p || !r->dc) return;
    const QRectF zone = Rect(r->TL, r->BR);
    constexpr U32 kDestinationSeule = 0x00AA0029;
    if (r->ROP == kDestinationSeule) return;
    p->save();
    if (r->ROP == BLACKNESS) {
        p->fillRect(zone, Qt::black);
    } else if (r->ROP == WHITENESS) {
        p->fillRect(zone, Qt::white);
    } else if (r->ROP == DSTINVERT) {
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(zone, Qt::white);
    } else {
        if (r->ROP == PATINVERT) p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(zone, Pinceau(api, *p, r->dc));
    }
    p->restore();
}

// Bitmaps are read by the library, and read back from it pixel by pixel.
void LireImage(wmfAPI* api, wmfBMP_Read_t* b) {
    wmf_ipa_bmp_read(api, b);
}
void LibererImage(wmfAPI* api, wmfBMP* b) {
    wmf_ipa_bmp_free(api, b);
}

// A bitmap, or the part of it named, each of its pixels over pixel_width by
// pixel_height of the device, unsmoothed as Windows stretches it, and
// combined as its raster operation says.
void DessinerImage(wmfAPI* api, wmfBMP_Draw_t* d) {
    QPainter* p = Peintre(api, d->dc);
    if (!p) return;
    QImage image = Image(api, d->bmp, d->crop.x, d->crop.y, d->crop.w, d->crop.h);
    if (image.isNull()) return;
    using M = QPainter::CompositionMode;
    static const std::pair<U32, M> operations[] = {
        {SRCAND, M::RasterOp_SourceAndDestination},
        {SRCPAINT, M::RasterOp_SourceOrDestination},
        {SRCINVERT, M::RasterOp_SourceXorDestination},
        {SRCERASE, M::RasterOp_SourceAndNotDestination},
        {NOTSRCCOPY, M::RasterOp_NotSource},
        {NOTSRCERASE, M::RasterOp_NotSourceAndNotDestination},
        {MERGEPAINT, M::RasterOp_NotSourceOrDestination}};
    M mode = M::CompositionMode_SourceOver;
    for (const auto& [rop, m] : operations)
        if (d->type == rop) mode = m;
    // The raster operations work on opaque pixels only.
    if (mode != M::CompositionMode_SourceOver) image = image.convertToFormat(QImage::Format_RGB32);
    p->save();
    p->setCompositionMode(mode);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->translate(d->pt.x, d->pt.y);
    p->scale(d->pixel_width, d->pixel_height);
    p->drawImage(QPointF(0, 0), image);
    p->restore();
}

// The text of the metafile, in the code page of its font's character set;
// Western European unless the font names another.
QString Decoder(const wmfFont* f, const char* s) {
    static const std::pair<int, const char*> pages[] = {
        {128, "Shift_JIS"},    {129, "windows-949"},  {134, "GBK"},          {136, "Big5"},
        {161, "windows-1253"}, {162, "windows-1254"}, {163, "windows-1258"}, {177, "windows-1255"},
        {178, "windows-1256"}, {186, "windows-1257"}, {204, "windows-1251"}, {222, "windows-874"},
        {238, "windows-1250"}};
    const char* page = "windows-1252";
    for (const auto& [jeu, nom] : pages)
        if (f && f->lfCharSet == jeu) page = nom;
    QStringDecoder decodeur(page);
    const QByteArray octets(s);
    return decodeur.isValid() ? QString(decodeur(octets)) : QString::fromLatin1(octets);
}

// The font of a face named in a metafile, at the size of reference.
QFont Police(const QString& face, int graisse, bool italique) {
    QFont police(face);
    police.setPixelSize(kReference);
    police.setHintingPreference(QFont::PreferNoHinting);
    police.setItalic(italique);
    if (graisse > 0) police.setWeight(QFont::Weight(std::clamp(graisse, 100, 900)));
    return police;
}

// Its ascent and descent, in ems: Windows' own for its core faces, whose
// stand-ins here draw alike along the line but measure taller, and the
// stand-in's for the others.
struct Hauteurs {
    double ascent, descent;
};
Hauteurs Mesurer(const QFont& police) {
    static const std::pair<const char*, Hauteurs> coeur[] = {
        {"Arial", {0.905, 0.212}},           {"Helvetica", {0.905, 0.212}},
        {"Times New Roman", {0.891, 0.216}}, {"Times", {0.891, 0.216}},
        {"Courier New", {0.833, 0.300}},     {"Courier", {0.833, 0.300}},
        {"Verdana", {1.005, 0.210}},         {"Tahoma", {1.000, 0.207}}};
    for (const auto& [nom, h] : coeur)
        if (police.family().compare(QLatin1String(nom), Qt::CaseInsensitive) == 0) return h;
    const QFontMetricsF m(police);
    return {m.ascent() / kReference, m.descent() / kReference};
}

// Text is placed from the point the metafile gives, aligned on it as its
// text alignment says, in a font of ours that the system matches to the
// face named.
void DessinerTexte(wmfAPI* api, wmfDrawText_t* t) {
    wmfDC* dc = t->dc;
    QPainter* p = Peintre(api, dc);
    if (!p || !dc || !t->str || !(t->font_height > 0)) return;
    wmfFont* f = dc->font;
    const QString texte = Decoder(f, t->str);
    if (texte.isEmpty()) return;
    // Along the line and down across it, in the device; the escapement
    // turns the line counter-clockwise, in tenths of a degree.
    const double a = qDegreesToRadians(f ? f->lfEscapement / 10.0 : 0.0);
    const QPointF u(std::cos(a), -std::sin(a)), v(std::sin(a), std::cos(a));
    // The player has already moved the point by its own reckoning of the
    // alignment: half the string's width in its font metrics for any
    // alignment but the left one, and the whole font height for text aligned
    // by its top. Back to the point the metafile gave.
    const quint16 alignement = dc->textalign;
    const bool haut = (alignement & TA_BASELINE) == TA_TOP;
    const bool bas = (alignement & TA_BASELINE) == TA_BOTTOM;
    const int horizontal = alignement & TA_CENTER;
    QPointF ici(t->pt.x, t->pt.y);
    if (haut) ici -= t->font_height * v;
    const auto* polices = static_cast<wmfFontData*>(api->font_data);
    if (horizontal != TA_LEFT && polices && polices->stringwidth && f)
        ici += polices->stringwidth(api, f, t->str) * t->font_height * t->font_ratio / 2 * u;

    // The font drawn at the size of reference, then scaled to the height
    // asked, the characters'. The device's units may differ across and down
    // the page, while the picture's do not: text is laid in pixels.
    QFont police = Police(f && f->lfFaceName ? QString::fromLatin1(f->lfFaceName) : QString(),
                          f ? f->lfWeight : 0, f && f->lfItalic);
    police.setUnderline(f && f->lfUnderline);
    police.setStrikeOut(f && f->lfStrikeOut);
    const QFontMetricsF m(police);
    const Hauteurs h = Mesurer(police);
    const QTransform pixels = p->worldTransform();
    QPointF le = pixels.map(u) - pixels.map(QPointF());
    if (le.isNull()) return;
    le /= std::hypot(le.x(), le.y());
    const QPointF travers(-le.y(), le.x());
    const double k = t->font_height * std::hypot(pixels.m21(), pixels.m22()) / kReference;
    // A width of its own asks the characters' average width, stretching the
    // font; the player gives the ratio 1 where the width was left to it.
    double etirement = 1;
    if (t->font_ratio > 0 && t->font_ratio != 1 && m.averageCharWidth() > 0)
        etirement = t->font_ratio * kReference / m.averageCharWidth();
    const double largeur = m.horizontalAdvance(texte);
    const double x = horizontal == TA_CENTER ? -largeur / 2 : horizontal == TA_RIGHT ? -largeur : 0;
    const double y = (haut ? h.ascent : bas ? -h.descent : 0) * kReference;

    p->save();
    if (t->flags & ETO_OPAQUE) p->fillRect(Rect(t->TL, t->BR), Couleur(dc->bgcolor));
    if (t->flags & ETO_CLIPPED) p->setClipRect(Rect(t->TL, t->BR), Qt::IntersectClip);
    const QPointF origine = pixels.map(ici);
    p->setTransform(QTransform(le.x(), le.y(), travers.x(), travers.y(), origine.x(), origine.y()));
    p->scale(k * etirement, k);
    if (dc->bgmode == OPAQUE)
        p->fillRect(
            QRectF(x, y - h.ascent * kReference, largeur, (h.ascent + h.descent) * kReference),
            Couleur(dc->bgcolor));
    p->setFont(police);
    p->setPen(Couleur(dc->textcolor));
    p->drawText(QPointF(x, y), texte);
    p->restore();
}

void Rien(wmfAPI*) {}
void RienUtilisateur(wmfAPI*, wmfUserData_t*) {}

}  // namespace

void MetafileDevice(wmfAPI* api) {
    auto* f = static_cast<wmfFunctionReference*>(api->function_reference);
    api->device_data = wmf_malloc(api, sizeof(Toile));
    if (!f || api->err != wmf_E_None || !api->device_data) return;
    new (api->device_data) Toile;
    *f = wmfFunctionReference{};
    f->device_open = Rien;
    f->device_close = Rien;
    f->device_begin = Rien;
    f->device_end = Rien;
    f->flood_interior = Inonder;
    f->flood_exterior = Inonder;
    f->draw_pixel = DessinerPoint;
    f->draw_pie = DessinerPart;
    f->draw_chord = DessinerCorde;
    f->draw_arc = DessinerArc;
    f->draw_ellipse = DessinerEllipse;
    f->draw_line = DessinerLigne;
    f->poly_line = DessinerPolyligne;
    f->draw_polygon = DessinerPolygone;
    f->draw_polypolygon = DessinerPolypolygone;
    f->draw_rectangle = DessinerRectangle;
    f->rop_draw = DessinerOperation;
    f->bmp_draw = DessinerImage;
    f->bmp_read = LireImage;
    f->bmp_free = LibererImage;
    f->draw_text = DessinerTexte;
    f->udata_init = RienUtilisateur;
    f->udata_copy = RienUtilisateur;
    f->udata_set = RienUtilisateur;
    f->udata_free = RienUtilisateur;
    f->region_frame = EncadrerRegion;
    f->region_paint = PeindreRegion;
    f->region_clip = DecouperRegion;
}

double MetafileCellHeight(const QString& face, int weight, bool italic) {
    const Hauteurs h = Mesurer(Police(face, weight, italic));
    return h.ascent + h.descent;
}

void MetafileDrawOn(wmfAPI* api, QPainter* painter, QImage* image, const QRectF& box,
                    const QRectF* frame) {
    if (!api || !api->device_data) return;
    Toile& t = T(api);
    t = Toile{painter, image, frame ? std::optional<QRectF>(*frame) : std::nullopt};
    if (painter && image && !frame) Placer(*painter, *image, box);
}

}  // namespace platform
