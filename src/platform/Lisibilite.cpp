#include "platform/Lisibilite.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double Luminance(const QColor& c) {
    auto lineaire = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) +
           0.0722 * lineaire(c.blueF());
}

// A style may shade the band it paints from the highlight (a gradient),
// and the thin strokes of a small text never reach their full colour: the
// palette aims well above the least contrast so that the text really drawn
// on the band really drawn still reaches it.
constexpr double kContrasteVise = 6.0;

// The band moved toward black or white, step by step, until the text reads
// on it.
QColor BandeLisible(QColor bande, const QColor& texte) {
    const bool assombrir = Luminance(texte) > Luminance(bande);
    for (int i = 0; i < 100 && Contraste(bande, texte) < kContrasteVise; ++i) {
        auto pas = [assombrir](int v) {
            return assombrir ? v * 95 / 100 : v + std::max(1, (255 - v) * 5 / 100);
        };
        bande = QColor(pas(bande.red()), pas(bande.green()), pas(bande.blue()));
    }
    return bande;
}

class Garde : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            QPalette p = w->palette();
            // Setting the mended palette sends this event again, which then
            // finds nothing to mend.
            if (RendreSelectionLisible(p)) w->setPalette(p);
        }
        return false;
    }
};

}  // namespace

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TexteSurBande(const QColor& propre, const QColor& bande, const QColor& repli) {
    return Contraste(propre, bande) >= kContrasteLisible ? propre : repli;
}

bool RendreSelectionLisible(QPalette& p) {
    bool change = false;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        const QColor bande = p.color(g, QPalette::Highlight);
        const QColor texte = p.color(g, QPalette::HighlightedText);
        if (Contraste(bande, texte) >= kContrasteVise) continue;
        p.setColor(g, QPalette::Highlight, BandeLisible(bande, texte));
        change = true;
    }
    return change;
}

void GarderSelectionLisible(QWidget& w) {
    static Garde* garde = new Garde(qApp);
    w.installEventFilter(garde);
    QPalette p = w.palette();
    if (RendreSelectionLisible(p)) w.setPalette(p);
}

void RendreSelectionLisibleApplication() {
    QPalette p = QApplication::palette();
    if (RendreSelectionLisible(p)) QApplication::setPalette(p);
}

}  // namespace platform
