/*
 * Starts an X server for the test process with a window manager on it, then offers helpers that
 * drive both from outside through the xprop and xdotool command-line tools. The Bureau constructor
 * goes step by step. It checks that the tools exist, finds a free display number with Xvfb running
 * on it, points DISPLAY at it, confirms openbox through a root property and asks for two
 * workspaces. The first step that fails leaves pret_ false with raison_ saying why. Every helper
 * in X runs its tool to the end and parses the text it prints, so each call blocks the caller.
 */
#include "support/Openbox.h"

#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <csignal>

namespace {
// The Bureau constructed last; the destructor clears it only if it still points at that instance.
Bureau* g_courant = nullptr;

// The X server and openbox end with the suite, even one that crashes:
// left running, they would hold its output open.
void FinirAvecLaSuite(QProcess& p) {
    // The modifier runs in the child before exec, so the kernel sends the child SIGTERM when the
    // thread that started it ends, however it ends.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
}  // namespace

Bureau::Bureau() {
    g_courant = this;
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            raison_ = QStringLiteral("%1 is not installed (bash scripts/setup.sh installs it)")
                          .arg(QString::fromLatin1(tool));
            return;
        }
    // A display number no one uses, away from the usual ones.
    const int base = 200 + static_cast<int>(QCoreApplication::applicationPid() % 400);
    // Up to forty numbers are tried from a base spread by the process id: pid 1234 gives 1234 %
    // 400 = 34, base 234, displays :234 to :273; the loop stops at the first server that comes up.
    for (int n = base; n < base + 40 && display_.isEmpty(); ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            continue;
        auto x = std::make_unique<QProcess>();
        x->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FinirAvecLaSuite(*x);
        x->start(QStringLiteral("Xvfb"),
                 {QStringLiteral(":%1").arg(n), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (!x->waitForStarted(3000)) continue;
        // The socket's appearance is taken as the server being ready, within five seconds; a
        // server that has exited by then, for instance after losing a race for the number, sends
        // the loop on to the next.
        QDeadlineTimer limit(5000);
        while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
               x->state() == QProcess::Running && !limit.hasExpired())
            QThread::msleep(20);
        if (x->state() != QProcess::Running) continue;
        display_ = QStringLiteral(":%1").arg(n);
        xvfb_ = std::move(x);
    }
    if (display_.isEmpty()) {
        raison_ = QStringLiteral("no X server could start (Xvfb failed on every display)");
        return;
    }
    // Set in this process's environment, so the tools started afterwards and Qt's xcb platform all
    // reach this server.
    qputenv("DISPLAY", display_.toUtf8());
    wm_ = std::make_unique<QProcess>();
    FinirAvecLaSuite(*wm_);
    wm_->start(QStringLiteral("openbox"), {});
    wm_->waitForStarted(3000);
    QDeadlineTimer limit(8000);
    while (!limit.hasExpired() && wm_->state() == QProcess::Running &&
           !Xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
        QThread::msleep(50);
    // Checked again because the loop also ends when time runs out or openbox exits.
    if (!Xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id")) {
        raison_ = QStringLiteral("openbox did not start on the test's X server");
        return;
    }
    // Two workspaces, as on a user's desktop.
    QProcess::execute(QStringLiteral("xdotool"), {"set_num_desktops", "2"});
    // Uses what is left of the same eight-second deadline, and pret_ is set even if the count
    // never reads 2.
    while (!limit.hasExpired() &&
           !Xprop({"-root", "_NET_NUMBER_OF_DESKTOPS"}).trimmed().endsWith(QStringLiteral("= 2")))
        QThread::msleep(50);
    pret_ = true;
}

Bureau::~Bureau() {
    for (QProcess* p : {wm_.get(), xvfb_.get()})
        if (p && p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(1000);
            }
        }
    if (g_courant == this) g_courant = nullptr;
}

Bureau* Bureau::Courant() {
    return g_courant;
}

QString Bureau::Xprop(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

namespace X {

QList<WId> Clients() {
    QList<WId> out;
    const QString s = Bureau::Xprop({"-root", "_NET_CLIENT_LIST"});
    // xprop prints the ids after '#', comma-separated in hexadecimal; without '#', as when the
    // property is absent, the list is empty, and any part that does not parse is dropped.
    const int hash = s.indexOf(u'#');
    if (hash < 0) return out;
    for (const QString& part : s.mid(hash + 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const WId id = part.trimmed().toULongLong(&ok, 16);
        if (ok) out << id;
    }
    return out;
}

QString Prop(WId id, const char* name) {
    return Bureau::Xprop({"-id", QString::number(id), QString::fromLatin1(name)});
}

bool Iconifiee(WId id) {
    return Prop(id, "WM_STATE").contains("Iconic");
}

QString Xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

WId FocusX() {
    return Xdotool({QStringLiteral("getwindowfocus")}).trimmed().toULongLong();
}

void Activer(WId id) {
    QTest::qWait(300);
    Xdotool({QStringLiteral("windowactivate"), QString::number(id)});
}

void Cliquer(QWidget& w, Qt::MouseButton button, QPoint at) {
    const QPoint global = w.mapToGlobal(at.x() < 0 ? w.rect().center() : at);
    // The move and the click reach the server in this order; a move that
    // waits for the pointer to move would wait for nothing when the
    // pointer is there already.
    Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"),
             button == Qt::RightButton ? QStringLiteral("3") : QStringLiteral("1")});
}

void Touches(const QStringList& keys) {
    Xdotool(QStringList{QStringLiteral("key")} + keys);
}

int BureauCourant() {
    const QString s = Bureau::Xprop({"-root", "_NET_CURRENT_DESKTOP"});
    // The number after '=' in xprop's output, as in "... = 1" giving 1; without '=' the whole text
    // fails to parse and 0 comes back.
    return s.mid(s.indexOf(u'=') + 1).trimmed().toInt();
}

void ChangerDeBureau(int n) {
    Xdotool({QStringLiteral("set_desktop"), QString::number(n)});
}

void Pendant(std::function<bool()> ready, std::function<void()> inside, std::function<void()> fin) {
    // The deadline and the looking function are held by shared pointers, so the copies captured by
    // the timers keep them alive after this call, which returns at once.
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    auto look = std::make_shared<std::function<void()>>();
    *look = [=] {
        if (!ready() && !deadline->hasExpired()) {
            QTimer::singleShot(50, *look);
            return;
        }
        // Ready is tested once more because the loop also ends on the deadline; inside runs only
        // if it holds, fin runs either way.
        if (ready()) inside();
        fin();
    };
    QTimer::singleShot(50, *look);
}

}  // namespace X
