#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QDialog;

// Modal display of the program's windows and the end of the program. Both
// block or end the event loop, so tests go through their seams.
namespace platform {

// Shows the window modally and returns when it is closed or hidden. It
// stands over the window that opened it, which has the keyboard back, on
// the control that had it, once it is closed.
void ShowModal(QDialog& window);

// A window the user sees: shown, not minimised, on a screen.
bool EnVue(const QWidget* w);

// The program's main window: a modal window opened while no other window
// of the program is in front stands over it.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// While a modal window or box is up: the window the user was in when it
// opened and the control that had the keyboard there. When the modal
// window closes, that window takes the keyboard back on that control, in
// place of whichever window the window manager would choose; nothing
// moves when the window has gone meanwhile (a minimise, the end).
class RetourClavier {
public:
    // ouvrante: the window the modal one stands over, when the caller
    // knows it; else the window in front of the user.
    explicit RetourClavier(QWidget* ouvrante = nullptr);
    ~RetourClavier();
    RetourClavier(const RetourClavier&) = delete;
    RetourClavier& operator=(const RetourClavier&) = delete;

    QWidget* Ouvrante() const { return fenetre_; }
    // Makes the window a transient of the opener for the window manager,
    // which keeps it over the opener.
    void Rattacher(QWidget& window) const;

private:
    QPointer<QWidget> fenetre_;
    QPointer<QWidget> controle_;
};

// Shows the window in its normal state, in front: a minimise the window
// manager made earlier would otherwise bring it back minimised.
void ShowRaised(QWidget& window);

// Qt raises every tool window it shows, and the program's windows are tool
// windows (the task bar shows the task-bar window alone). A platform that
// keeps no stacking order, as the offscreen one of the tests and the bench,
// answers each raise with "This plugin does not support raise()": from this
// call on, that one message is dropped; every other goes on as before.
void KeepRaiseQuietWithoutStacking();

namespace ModalSeam {
// From Enable on, a modal show does not block: the window is shown, the
// next scripted action (if any) runs with it, and the show returns. Each
// show is recorded by the window's object name.
void Enable();
void Disable();
bool Enabled();
void OnShow(std::function<void(QDialog&)> action);
QStringList Shown();
void Clear();
}  // namespace ModalSeam

// Ends the program at once (every event loop left, every window hidden).
void EndProgram();
// True once EndProgram has run.
bool Ending();

namespace EndSeam {
// From Enable on, EndProgram only counts its calls.
void Enable();
void Disable();
int Calls();
}  // namespace EndSeam

}  // namespace platform
