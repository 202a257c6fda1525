#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The keyboard in windows whose editors (pick-lists, text boxes) are laid
// over their controls and whose controls are made as they are needed, so
// that Qt's own chain, made once in the order of creation, cannot follow
// the screen.
namespace Clavier {

// The editors a window lays over its controls, each over one at a time.
// While an editor lies over a control it stands for it: it takes the
// keyboard the control had and the control's turn in Tab, and the control
// under it takes no focus. Escape in it (a list closed) takes it away.
// However it is hidden, the control takes the focus again, and the keyboard
// when the editor had it.
class EditeursPoses : public QObject {
public:
    explicit EditeursPoses(QObject* parent = nullptr);

    // Shows editor e where the caller placed it, over `dessous`; either may
    // be a box whose focus proxy takes the keys. True when the keyboard went
    // to the editor, the control having had it.
    bool Poser(QWidget& e, QWidget& dessous);
    // Hides editor e, the keyboard given back to the control under it first.
    void Lever(QWidget& e);
    // The control a shown editor lies over; none for a hidden one.
    QWidget* Dessous(const QWidget& e) const;
    // The stops given, each control under an editor replaced by the editor.
    QList<QWidget*> Arrets(QList<QWidget*> arrets) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Pose {
        QPointer<QWidget> cible;
        int politique = 0;
    };
    // The editor that o is, or whose keys o takes; none when it lies nowhere.
    QWidget* Editeur(QObject* o) const;
    void Decouvrir(QWidget& e);
    QHash<const QWidget*, Pose> poses_;
};

// Tab (next) or Shift+Tab from the control that has the keyboard in
// `fenetre`. The stops of `partie`, in the order of the screen, are given
// at each key, so that controls made or covered since are in their place:
// inside the part the keyboard goes from stop to stop. Outside it, it goes
// along Qt's chain, in which the part takes the one place of its own
// widget: reached there, it is entered at its first stop (its last), and
// left past its last stop (its first) for what follows that place. A part
// that is the whole window comes round. A scrolled container shows the
// control reached. False when no control takes the keyboard.
bool Tabuler(QWidget& fenetre, QWidget& partie, const QList<QWidget*>& arrets, bool next);

}  // namespace Clavier
