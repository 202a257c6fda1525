#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <optional>

// A Windows metafile written record by record: a frame of its own when
// unitsPerInch is given (the placeable header), no pen unless one is asked
// for, and shapes filled with plain brushes.
class Metafichier {
public:
    Metafichier& Rectangle(const QRect& r, QRgb c) { return Forme(0x041B, Coins(r), c); }
    Metafichier& Ellipse(const QRect& r, QRgb c) { return Forme(0x0418, Coins(r), c); }
    // Shapes outlined by a pen one unit wide of that colour.
    Metafichier& Plume(QRgb c) {
        plume_ = c;
        return *this;
    }
    Metafichier& Polygone(const QList<QPoint>& points, QRgb c) {
        QList<quint16> p{Mot(points.size())};
        for (const QPoint& pt : points) p << Mot(pt.x()) << Mot(pt.y());
        return Forme(0x0324, p, c);
    }
    // The drawing state saved and restored around the records between.
    Metafichier& SaveDC() {
        Enregistrement(formes_, 0x001E, {});
        return *this;
    }
    Metafichier& RestoreDC() {
        Enregistrement(formes_, 0x0127, {Mot(-1)});
        return *this;
    }
    Metafichier& AlignementTexte(quint16 alignement) {
        Enregistrement(formes_, 0x012E, {alignement});
        return *this;
    }
    Metafichier& CouleurTexte(QRgb c) {
        Enregistrement(formes_, 0x0209, {Rg(c), quint16(qBlue(c))});
        return *this;
    }
    // Text in a bold font of that height, black unless a text colour was
    // set, at the point given: its top left corner, unless a text alignment
    // says otherwise. The height is the characters' (written negative), or
    // their cell's (positive).
    Metafichier& Texte(const QPoint& at, int hauteur, const QByteArray& texte,
                       bool cellule = false) {
        const int ecrite = cellule ? hauteur : -hauteur;
        QByteArray police(18, 0);
        police[0] = char(ecrite & 0xFF);
        police[1] = char((ecrite >> 8) & 0xFF);
        police[8] = char(700 & 0xFF);
        police[9] = char(700 >> 8);
        police += QByteArray("Arial").leftJustified(32, 0);
        Enregistrement(formes_, 0x02FB, Mots(police));
        Enregistrement(formes_, 0x012D, {1});
        QList<quint16> p{Mot(texte.size())};
        p << Mots(texte) << Mot(at.y()) << Mot(at.x());
        Enregistrement(formes_, 0x0521, p);
        Enregistrement(formes_, 0x01F0, {1});
        return *this;
    }
    // A map mode set before the window, as drawing programs write it.
    Metafichier& ModeDeMappage(quint16 mode) {
        mode_ = mode;
        return *this;
    }
    QByteArray Octets(const QRect& cadre, int unitsPerInch) const {
        QByteArray corps;
        if (mode_) Enregistrement(corps, 0x0103, {mode_});
        // Window origin and extent, then the pen as object 0.
        Enregistrement(corps, 0x020B, {Mot(cadre.top()), Mot(cadre.left())});
        Enregistrement(corps, 0x020C, {Mot(cadre.height()), Mot(cadre.width())});
        if (plume_)
            Enregistrement(corps, 0x02FA, {0, 1, 0, Rg(*plume_), quint16(qBlue(*plume_))});
        else
            Enregistrement(corps, 0x02FA, {5, 0, 0, 0, 0});
        Enregistrement(corps, 0x012D, {0});
        corps += formes_;
        Enregistrement(corps, 0x0000, {});
        QByteArray out;
        if (unitsPerInch > 0) {
            QList<quint16> p{0xCDD7,
                             0x9AC6,
                             0,
                             Mot(cadre.left()),
                             Mot(cadre.top()),
                             Mot(cadre.left() + cadre.width()),
                             Mot(cadre.top() + cadre.height()),
                             Mot(unitsPerInch),
                             0,
                             0};
            quint16 somme = 0;
            for (quint16 m : p) somme ^= m;
            p << somme;
            for (quint16 m : p) Ajouter(out, m);
        }
        const quint32 mots = 9 + static_cast<quint32>(corps.size() / 2);
        for (quint16 m : {quint16(1), quint16(9), quint16(0x0300), quint16(mots & 0xFFFF),
                          quint16(mots >> 16), quint16(2), quint16(max_), quint16(0), quint16(0)})
            Ajouter(out, m);
        return out + corps;
    }

private:
    static quint16 Mot(int v) { return static_cast<quint16>(static_cast<qint16>(v)); }
    // The bottom, right, top and left edges, the right and bottom ones outside.
    static QList<quint16> Coins(const QRect& r) {
        return {Mot(r.bottom() + 1), Mot(r.right() + 1), Mot(r.top()), Mot(r.left())};
    }
    // The red and green of a colour, in the first word of its COLORREF.
    static quint16 Rg(QRgb c) { return quint16(qRed(c) | (qGreen(c) << 8)); }
    static QList<quint16> Mots(QByteArray b) {
        if (b.size() % 2) b.append('\0');
        QList<quint16> out;
        for (qsizetype i = 0; i < b.size(); i += 2)
            out << quint16(uchar(b[i]) | (uchar(b[i + 1]) << 8));
        return out;
    }
    static void Ajouter(QByteArray& b, quint16 m) {
        b.append(char(m & 0xFF));
        b.append(char(m >> 8));
    }
    void Enregistrement(QByteArray& b, quint16 fonction, const QList<quint16>& params) const {
        const auto taille = static_cast<quint32>(3 + params.size());
        max_ = std::max(max_, taille);
        Ajouter(b, quint16(taille & 0xFFFF));
        Ajouter(b, quint16(taille >> 16));
        Ajouter(b, fonction);
        for (quint16 m : params) Ajouter(b, m);
    }
    // A brush of that colour as object 1, the shape, and the brush deleted.
    Metafichier& Forme(quint16 fonction, const QList<quint16>& params, QRgb c) {
        Enregistrement(formes_, 0x02FC, {0, Rg(c), quint16(qBlue(c)), 0});
        Enregistrement(formes_, 0x012D, {1});
        Enregistrement(formes_, fonction, params);
        Enregistrement(formes_, 0x01F0, {1});
        return *this;
    }
    QByteArray formes_;
    std::optional<QRgb> plume_;
    quint16 mode_ = 0;
    mutable quint32 max_ = 9;
};
