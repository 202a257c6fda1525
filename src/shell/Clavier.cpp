#include "shell/Clavier.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>

namespace Clavier {

namespace {

// The widget that takes the keys for w.
QWidget* Cible(QWidget* w) {
    return w->focusProxy() ? w->focusProxy() : w;
}

bool AuClavier(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// A stop that Tab may give the keyboard to now.
bool Prend(QWidget& fenetre, QWidget* w) {
    return w && w->isVisibleTo(&fenetre) && w->isEnabled() &&
           (Cible(w)->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

}  // namespace

EditeursPoses::EditeursPoses(QObject* parent) : QObject(parent) {}

bool EditeursPoses::Poser(QWidget& e, QWidget& dessous) {
    QWidget* cible = Cible(&dessous);
    const auto p = poses_.constFind(&e);
    if (p != poses_.cend() && p->cible != cible) Decouvrir(e);
    const bool avait = AuClavier(cible);
    if (!poses_.contains(&e)) {
        poses_.insert(&e, {cible, static_cast<int>(cible->focusPolicy())});
        // The editor stands for the control: a focus that Qt would move
        // there by itself goes to the editor or past it.
        cible->setFocusPolicy(Qt::NoFocus);
        e.installEventFilter(this);
        Cible(&e)->installEventFilter(this);
    }
    e.show();
    if (avait) e.setFocus(Qt::OtherFocusReason);
    return avait;
}

void EditeursPoses::Lever(QWidget& e) {
    const auto p = poses_.constFind(&e);
    QWidget* cible = p != poses_.cend() ? p->cible.data() : nullptr;
    const bool avait = AuClavier(&e);
    Decouvrir(e);
    // The keyboard goes back before the editor hides: Qt would hand it on
    // to the next control in its chain, and a scrolled panel would follow.
    if (avait && cible && cible->isVisible()) cible->setFocus(Qt::OtherFocusReason);
    e.hide();
}

QWidget* EditeursPoses::Dessous(const QWidget& e) const {
    if (e.isHidden()) return nullptr;
    return poses_.value(&e).cible.data();
}

QList<QWidget*> EditeursPoses::Arrets(QList<QWidget*> arrets) const {
    for (auto p = poses_.cbegin(); p != poses_.cend(); ++p) {
        auto* e = const_cast<QWidget*>(p.key());
        if (e->isHidden() || !p->cible) continue;
        for (QWidget*& w : arrets)
            if (Cible(w) == p->cible) w = e;
    }
    return arrets;
}

QWidget* EditeursPoses::Editeur(QObject* o) const {
    for (auto p = poses_.cbegin(); p != poses_.cend(); ++p) {
        auto* e = const_cast<QWidget*>(p.key());
        if (o == e || o == Cible(e)) return e;
    }
    return nullptr;
}

void EditeursPoses::Decouvrir(QWidget& e) {
    const auto p = poses_.constFind(&e);
    if (p == poses_.cend()) return;
    if (p->cible) p->cible->setFocusPolicy(static_cast<Qt::FocusPolicy>(p->politique));
    poses_.erase(p);
}

bool EditeursPoses::eventFilter(QObject* o, QEvent* ev) {
    QWidget* e = Editeur(o);
    if (!e) return QObject::eventFilter(o, ev);
    if (ev->type() == QEvent::KeyPress) {
        // Keys reach a closed list only: the open one takes them itself.
        const auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            Lever(*e);
            return true;
        }
    } else if (ev->type() == QEvent::Hide && o == e && e->isHidden()) {
        // Hidden by other means than Lever: the control takes the focus
        // again, and the keyboard that the editor had.
        QWidget* cible = poses_.value(e).cible.data();
        const bool avait = AuClavier(e);
        Decouvrir(*e);
        if (avait && cible && cible->isVisible()) cible->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(o, ev);
}

bool Tabuler(QWidget& fenetre, QWidget& partie, const QList<QWidget*>& arrets, bool next) {
    QWidget* f = QApplication::focusWidget();
    if (!f) return false;
    const bool toute = &partie == &fenetre;
    auto dans = [&](const QWidget* w) { return w == &partie || partie.isAncestorOf(w); };
    // The part's first stop (Tab) or last (Shift+Tab) that takes the keys.
    auto entree = [&]() -> QWidget* {
        const qsizetype n = arrets.size();
        for (qsizetype k = 0; k < n; ++k) {
            QWidget* w = arrets[next ? k : n - 1 - k];
            if (Prend(fenetre, w)) return w;
        }
        return nullptr;
    };
    // Along Qt's chain from `depart`. The part takes one place in it, its
    // own: the controls in it come in their order, not in the chain's.
    auto chaine = [&](QWidget* depart) -> QWidget* {
        QWidget* w = depart;
        while ((w = next ? w->nextInFocusChain() : w->previousInFocusChain()) && w != depart) {
            if (w->window() != &fenetre) continue;
            if (w == &partie) {
                if (QWidget* e = entree()) return e;
                continue;
            }
            if (partie.isAncestorOf(w) || w->focusProxy()) continue;
            if (Prend(fenetre, w)) return w;
        }
        return nullptr;
    };

    qsizetype i = -1;
    for (qsizetype k = 0; k < arrets.size() && i < 0; ++k)
        if (arrets[k] == f || arrets[k]->isAncestorOf(f) || Cible(arrets[k]) == f) i = k;

    QWidget* cible = nullptr;
    if (i >= 0) {
        const qsizetype n = arrets.size();
        for (qsizetype pas = 1; pas < n && !cible; ++pas) {
            qsizetype k = i + (next ? pas : -pas);
            if (k < 0 || k >= n) {
                if (toute)
                    k = (k % n + n) % n;
                else
                    break;
            }
            if (Prend(fenetre, arrets[k])) cible = arrets[k];
        }
        // Past the part's end: on from its place, or round it again.
        if (!cible && !toute) cible = chaine(&partie);
        if (!cible) cible = entree();
    } else if (dans(f)) {
        // In the part, on a control that is none of its stops.
        cible = entree();
    } else {
        cible = chaine(f);
    }
    if (!cible) return false;
    cible->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (QWidget* p = cible->parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<QScrollArea*>(p)) s->ensureWidgetVisible(cible);
    return true;
}

}  // namespace Clavier
