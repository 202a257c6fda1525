#pragma once

// The colours a list really draws on its selected row, read from its
// pixels: the band, and the text's glyphs on it.
#include <QAbstractItemView>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <vector>

namespace contraste {

// Relative luminance of an sRGB colour, as WCAG 2 defines it.
inline double Luminance(const QColor& c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

// From 1 (the same) to 21 (black on white).
inline double Rapport(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Rangee {
    QColor bande;
    QColor texte;
    int pixelsTexte = 0;
    double rapport = 0;
    QString Dire() const {
        return QStringLiteral("text %1 on band %2: %3:1 (%4 glyph pixels)")
            .arg(texte.name(), bande.name())
            .arg(rapport, 0, 'f', 2)
            .arg(pixelsTexte);
    }
};

// The band is the colour most of the row is painted in; the text is the
// colour of the glyphs' cores, the pixels of the text's part that stand out
// most from the band (their edges are blended with it). The fifth of them
// is taken, so that one stray pixel does not count. The row's outer two
// pixels are left out, where a focus frame may run.
inline Rangee Mesurer(const QImage& image, const QRect& rangee, int debutTexte) {
    const QRect r = rangee.adjusted(2, 2, -2, -2) & image.rect();
    QHash<QRgb, int> tous;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++tous[image.pixel(x, y) | 0xff000000u];
    Rangee out;
    int n = 0;
    for (auto it = tous.cbegin(); it != tous.cend(); ++it)
        if (it.value() > n) {
            n = it.value();
            out.bande = QColor::fromRgb(it.key());
        }
    std::vector<std::pair<double, QRgb>> texte;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = std::max(r.left(), debutTexte); x <= r.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            const double k = Rapport(c, out.bande);
            if (k > 1.05) texte.emplace_back(k, c.rgb());
        }
    out.pixelsTexte = static_cast<int>(texte.size());
    if (texte.empty()) {
        out.texte = out.bande;
        out.rapport = 1;
        return out;
    }
    const size_t cinquieme = std::min<size_t>(4, texte.size() - 1);
    std::nth_element(texte.begin(), texte.begin() + static_cast<std::ptrdiff_t>(cinquieme),
                     texte.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    out.texte = QColor::fromRgb(texte[cinquieme].second);
    out.rapport = texte[cinquieme].first;
    return out;
}

// The current row of a list view as it is drawn on the screen; the text
// starts past the row's small icon.
inline Rangee MesurerCourante(QAbstractItemView& v) {
    const QModelIndex i = v.currentIndex();
    const QRect row = v.visualRect(i);
    const QImage image = v.viewport()->grab().toImage();
    const bool icone = !i.data(Qt::DecorationRole).isNull();
    const int icon = v.iconSize().isValid() ? v.iconSize().width()
                                            : v.style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int debut = row.left() + (icone ? icon + 8 : 0);
    return Mesurer(image, row, debut);
}

}  // namespace contraste
