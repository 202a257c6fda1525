#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

// An X server of the suite's own (Xvfb, 1024×768) with openbox on it and
// two workspaces, for the suites where the window manager matters. The
// suite's main makes one before its application (RunUnderOpenbox); when
// it cannot run, the suite runs offscreen and every case skips, saying why.
class Bureau {
public:
    Bureau();
    ~Bureau();
    Bureau(const Bureau&) = delete;
    Bureau& operator=(const Bureau&) = delete;
    bool Pret() const { return pret_; }
    QString Raison() const { return raison_; }
    // The one of the running suite.
    static Bureau* Courant();

    static QString Xprop(const QStringList& args);

private:
    std::unique_ptr<QProcess> xvfb_, wm_;
    QString display_, raison_;
    bool pret_ = false;
};

// Runs the suite's cases under the suite's own X server and openbox.
template <class Suite>
int RunUnderOpenbox(int argc, char** argv);

namespace X {

// The windows the window manager manages (_NET_CLIENT_LIST).
QList<WId> Clients();
// One property of a window, as xprop prints it.
QString Prop(WId id, const char* name);
// Minimised, for the window manager (WM_STATE iconic).
bool Iconifiee(WId id);
// xdotool with these arguments, to its end; what it printed.
QString Xdotool(const QStringList& args);
// The window the X server gives the keys to.
WId FocusX();
// The window manager raises the window, as a click on its entry in a task
// bar would; the program first reads what the window manager last told
// it, as it has time to between a user's two clicks.
void Activer(WId id);
// A click of the pointer on the middle of the widget (or at `at` in it),
// through the X server as a user's hand would make it.
void Cliquer(QWidget& w, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(-1, -1));
// Keys typed through the X server, in xdotool's names ("Down", "n",
// "Return", "super+d").
void Touches(const QStringList& keys);
// The window manager's workspace on screen, and a switch to another.
int BureauCourant();
void ChangerDeBureau(int n);

// Runs `inside` from the event loop as soon as `ready` holds (within five
// seconds), while the caller waits in a modal window; `inside` must end
// that window's display, and `fin` ends it in any case afterwards.
void Pendant(std::function<bool()> ready, std::function<void()> inside, std::function<void()> fin);

}  // namespace X

#include <QApplication>
#include <QtTest>

template <class Suite>
int RunUnderOpenbox(int argc, char** argv) {
    Bureau bureau;
    qputenv("QT_QPA_PLATFORM", bureau.Pret() ? "xcb" : "offscreen");
    int r = 0;
    {
        QApplication app(argc, argv);
        Suite t;
        r = QTest::qExec(&t, argc, argv);
    }
    return r;
}
