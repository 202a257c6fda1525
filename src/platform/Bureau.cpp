/*
 * Reads window-manager state on X11 through xcb: the show-desktop flag on the root window, the
 * current workspace against a window's own, a window's WM_STATE, and whether a client message asks
 * the program to take the focus. Atoms are looked up once per connection and cached.
 * QuandBureauMontre installs one native event filter per application object and asks the root
 * window for property-change events. When the show-desktop flag turns on, the actions whose
 * context object still exists are run. Without an X11 connection every query returns a fixed
 * answer and no listener is installed.
 */
#include "platform/Bureau.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <optional>

namespace platform {
namespace {

const QByteArray kEvenementXcb = QByteArrayLiteral("xcb_generic_event_t");

xcb_connection_t* Connexion() {
    // Null when there is no application object or when it does not run on X11.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Racine(xcb_connection_t* c) {
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The root of the first screen; none when the server lists no screen.
    return it.rem > 0 ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The atoms, asked once per connection.
xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    static xcb_connection_t* pour = nullptr;
    static QHash<QByteArray, xcb_atom_t> connus;
    // A new connection empties the cache, since atoms belong to one server.
    if (pour != c) {
        connus.clear();
        pour = c;
    }
    const QByteArray cle(nom);
    if (auto it = connus.constFind(cle); it != connus.constEnd()) return *it;
    xcb_atom_t atome = XCB_ATOM_NONE;
    if (xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, static_cast<uint16_t>(cle.size()), cle.constData()),
            nullptr)) {
        atome = r->atom;
        std::free(r);
    }
    // An atom the server does not know yet: no window carries it.
    if (atome != XCB_ATOM_NONE) connus.insert(cle, atome);
    // A missing atom stays out of the cache, so a later call asks the server again and finds it
    // once it exists.
    return atome;
}

// The 32-bit values of a window's property, or nothing when it has none.
std::optional<QList<uint32_t>> Lire(xcb_connection_t* c, xcb_window_t w, const char* nom,
                                    xcb_atom_t type) {
    const xcb_atom_t atome = Atome(c, nom);
    if (atome == XCB_ATOM_NONE || w == XCB_WINDOW_NONE) return std::nullopt;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, atome, type, 0, 64), nullptr),
        &std::free);
    // A property of another type or of 8- or 16-bit values counts as absent.
    if (!r || r->format != 32 || r->type != type) return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    QList<uint32_t> out;
    // The length is in bytes: two cardinals take 8 bytes and give 2 values.
    for (int i = 0; i < xcb_get_property_value_length(r.get()) / 4; ++i) out << v[i];
    return out;
}

std::optional<uint32_t> Cardinal(xcb_connection_t* c, xcb_window_t w, const char* nom) {
    const auto v = Lire(c, w, nom, XCB_ATOM_CARDINAL);
    if (!v || v->isEmpty()) return std::nullopt;
    return v->constFirst();
}

struct Abonne {
    // The guard nulls when its object is destroyed, which drops the subscriber at the next signal.
    QPointer<QObject> contexte;
    std::function<void()> action;
};

// Listens to the root window for the window manager's show-desktop flag.
class Ecoute : public QAbstractNativeEventFilter {
public:
    QList<Abonne> abonnes;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != kEvenementXcb) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // The mask clears the top bit, which marks events sent by another client, so those are
        // handled too.
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        xcb_connection_t* c = Connexion();
        if (!c || p->state != XCB_PROPERTY_NEW_VALUE ||
            p->atom != Atome(c, "_NET_SHOWING_DESKTOP") || p->window != Racine(c))
            return false;
        // Acted on from the event loop, never inside the reading of events.
        QTimer::singleShot(0, qApp, [this] {
            // The flag is read again, so turning the desktop off, which also changes the property,
            // runs nothing.
            if (!BureauMontre()) return;
            abonnes.removeIf([](const Abonne& a) { return !a.contexte; });
            // The actions run over a copy, so an action that subscribes again does not change the
            // loop.
            for (const Abonne& a : QList<Abonne>(abonnes))
                if (a.contexte) a.action();
        });
        // Never consumes the event, so Qt still handles it.
        return false;
    }
};

}  // namespace

bool BureauMontre() {
    xcb_connection_t* c = Connexion();
    if (!c) return false;
    const auto v = Cardinal(c, Racine(c), "_NET_SHOWING_DESKTOP");
    return v && *v != 0;
}

bool SurUnAutreBureau(const QWidget& window) {
    xcb_connection_t* c = Connexion();
    if (!c || !window.windowHandle()) return false;
    const auto courant = Cardinal(c, Racine(c), "_NET_CURRENT_DESKTOP");
    const auto sien =
        Cardinal(c, static_cast<xcb_window_t>(window.windowHandle()->winId()), "_NET_WM_DESKTOP");
    // 0xFFFFFFFF: shown on every workspace.
    return courant && sien && *sien != 0xFFFFFFFFu && *sien != *courant;
}

bool MontreeParLeGestionnaire(const QWidget& window) {
    xcb_connection_t* c = Connexion();
    if (!window.isVisible()) return false;
    // Without X11 or a native window, Qt's own visibility is taken as the answer.
    if (!c || !window.windowHandle()) return true;
    if (BureauMontre()) return false;
    // WM_STATE: 1 normal, 3 iconic (minimised, or on another workspace).
    xcb_atom_t type = Atome(c, "WM_STATE");
    const auto etat =
        Lire(c, static_cast<xcb_window_t>(window.windowHandle()->winId()), "WM_STATE", type);
    // A window with no WM_STATE counts as shown; state 3 gives false.
    return !etat || etat->isEmpty() || etat->constFirst() == 1;
}

void QuandBureauMontre(QObject* context, std::function<void()> action) {
    xcb_connection_t* c = Connexion();
    if (!c || !context) return;
    // Kept per application object: a new qApp gets a new listener, which is deleted with that
    // object.
    static QPointer<QCoreApplication> pour;
    static Ecoute* ecoute = nullptr;
    if (pour != qApp) {
        // One listener for each application object (the tests make several).
        ecoute = new Ecoute;
        qApp->installNativeEventFilter(ecoute);
        QObject::connect(qApp, &QObject::destroyed, [e = ecoute] { delete e; });
        pour = qApp;
        // The root's changes come to the program only if it asks for them.
        const xcb_window_t racine = Racine(c);
        if (xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, racine), nullptr)) {
            // The property bit is added only when missing, and this client's other mask bits are
            // kept.
            if (!(a->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
                const uint32_t masque = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, racine, XCB_CW_EVENT_MASK, &masque);
                xcb_flush(c);
            }
            std::free(a);
        }
    }
    // Each call adds a subscriber; the same context given twice gets both actions run.
    ecoute->abonnes.append({context, std::move(action)});
}

bool OffreDuClavier(const QByteArray& eventType, const void* message) {
    if (eventType != kEvenementXcb || !message) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
    xcb_connection_t* c = Connexion();
    // True only for a 32-bit WM_PROTOCOLS client message whose first value is WM_TAKE_FOCUS.
    return c && m->format == 32 && m->type == Atome(c, "WM_PROTOCOLS") &&
           m->data.data32[0] == Atome(c, "WM_TAKE_FOCUS");
}

}  // namespace platform
