#include "platform/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform {
namespace {
struct ModalState {
    bool enabled = false;
    QList<std::function<void(QDialog&)>> actions;
    QStringList shown;
};
ModalState& Modal() {
    static ModalState s;
    return s;
}
struct EndState {
    bool enabled = false;
    int calls = 0;
    bool ending = false;
};
EndState& End() {
    static EndState s;
    return s;
}
}  // namespace

namespace {
QtMessageHandler g_nextHandler = nullptr;
void WithoutRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text == QLatin1String("This plugin does not support raise()"))
        return;
    g_nextHandler(type, context, text);
}
}  // namespace

void KeepRaiseQuietWithoutStacking() {
    if (!g_nextHandler) g_nextHandler = qInstallMessageHandler(WithoutRaiseWarning);
}

bool EnVue(const QWidget* w) {
    if (!w) return false;
    const QWidget* win = w->window();
    return win->isVisible() && !win->isMinimized() &&
           QGuiApplication::screenAt(win->geometry().center()) != nullptr;
}

namespace {
QPointer<QWidget>& Principale() {
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

void SetMainWindow(QWidget* window) {
    Principale() = window;
}

QWidget* MainWindow() {
    return Principale();
}

RetourClavier::RetourClavier(QWidget* ouvrante) {
    // The window the user is in; else the one in front of the program.
    for (QWidget* w :
         {ouvrante, QApplication::activeWindow(), QApplication::activeModalWidget(), MainWindow()})
        if (EnVue(w)) {
            fenetre_ = w->window();
            break;
        }
    if (fenetre_) controle_ = fenetre_->focusWidget();
}

RetourClavier::~RetourClavier() {
    if (Ending() || !EnVue(fenetre_)) return;
    // A modal window that opened meanwhile keeps the user.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != fenetre_ && EnVue(modal)) return;
    if (controle_ && controle_->window() == fenetre_ && controle_->isVisible() &&
        controle_->isEnabled())
        controle_->setFocus(Qt::ActiveWindowFocusReason);
    fenetre_->activateWindow();
}

void RetourClavier::Rattacher(QWidget& window) const {
    if (!fenetre_ || fenetre_ == &window) return;
    window.winId();
    if (QWindow* h = window.windowHandle()) h->setTransientParent(fenetre_->windowHandle());
}

void ShowRaised(QWidget& window) {
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void ShowModal(QDialog& window) {
    ModalState& s = Modal();
    if (!s.enabled) {
        // A window already in its modal display is only brought back to
        // the front: a second display would nest in the first.
        static QList<QPointer<QDialog>> enCours;
        for (const QPointer<QDialog>& w : enCours)
            if (w == &window) {
                ShowRaised(window);
                return;
            }
        // A window that unloads itself may be gone when its display ends.
        const QPointer<QDialog> garde(&window);
        enCours.append(garde);
        const RetourClavier retour;
        retour.Rattacher(window);
        ShowRaised(window);
        window.exec();
        enCours.removeAll(garde);
        return;
    }
    s.shown.append(window.objectName());
    ShowRaised(window);
    if (!s.actions.isEmpty()) {
        const auto action = s.actions.takeFirst();
        action(window);
    }
}

namespace ModalSeam {
void Enable() {
    Modal().enabled = true;
}
void Disable() {
    Modal() = ModalState();
}
bool Enabled() {
    return Modal().enabled;
}
void OnShow(std::function<void(QDialog&)> action) {
    Modal().actions.append(std::move(action));
}
QStringList Shown() {
    return Modal().shown;
}
void Clear() {
    Modal().shown.clear();
    Modal().actions.clear();
}
}  // namespace ModalSeam

void EndProgram() {
    EndState& s = End();
    if (s.enabled) {
        ++s.calls;
        return;
    }
    s.ending = true;
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    // Leaves the nested loops now, and the main loop as soon as it runs
    // (the end may come before the main loop has started).
    QCoreApplication::exit(0);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

bool Ending() {
    return End().ending;
}

namespace EndSeam {
void Enable() {
    End().enabled = true;
}
void Disable() {
    End() = EndState();
}
int Calls() {
    return End().calls;
}
}  // namespace EndSeam

}  // namespace platform
