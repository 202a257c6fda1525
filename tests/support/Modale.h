#pragma once

// A modal window met as the user meets it: opened by a click that waits in
// it, looked at, then closed.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Closes the dialog at the end of the scope, a failed check included.
struct Fermeture {
    QDialog& d;
    ~Fermeture() { d.reject(); }
};

// Runs `inside` once a dialog of type D is up (the one `cible` accepts, when
// given), while `open` waits in it; `inside` must close the dialog. False
// when no such dialog came within ten seconds.
template <class D>
bool Pendant(const std::function<void()>& open, const std::function<void(D&)>& inside,
             const std::function<bool(D&)>& cible = nullptr) {
    bool seen = false;
    int tries = 0;
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (d && d->isVisible() && (!cible || cible(*d))) {
            look.stop();
            seen = true;
            inside(*d);
            return;
        }
        if (++tries >= 200) look.stop();
    });
    look.start();
    open();
    return seen;
}
