/*
 * Finds the scanners that a SANE library reports, lets the user pick one and puts one scan on the
 * clipboard. Each library call runs on a worker thread through HorsInterface while the event loop
 * keeps turning. The entry points are loaded on first use from the library file, and a Session
 * brackets each use with init and exit. A scan is read frame by frame, then Assembler turns the
 * frames into one RGB32 picture. The scanner chosen last is kept in Choisie for the next
 * acquisition, and ScannerSeam can replace the chooser, the backend or the library file.
 */
#include "platform/Scanner.h"

#include <dlfcn.h>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Modal.h"
#include "platform/Resume.h"
#include "platform/Screen.h"

namespace platform {

namespace {

// State of ScannerSeam: scripted chooser answers, the list of names offered at each chooser call,
// and a backend or library file that replaces the default.
struct SeamState {
    bool enabled = false;
    QStringList answers;
    QList<QStringList> calls;
    std::shared_ptr<ScannerBackend> backend;
    QString library;
};
SeamState& Seam() {
    static SeamState s;
    return s;
}

// The scanner chosen last, as the acquisition uses it.
QString& Choisie() {
    static QString s;
    return s;
}

// Runs the work on a thread of its own while the event loop goes on, with
// the hourglass shown.
template <class R>
R HorsInterface(const std::function<R()>& work) {
    // The library is used by one call at a time.
    static bool occupee = false;
    // A call made while another of the same result type is still under way gets an empty result at
    // once: nothing found for Sources, nothing acquired for Acquire.
    if (occupee) return R{};
    occupee = true;
    Finally libre([] { occupee = false; });
    Hourglass wait;
    R result{};
    QEventLoop loop;
    // An exception in the work becomes the empty result, so the loop is always told to quit and
    // the thread is always joinable.
    std::thread t([&] {
        try {
            result = work();
        } catch (...) {
            result = R{};
        }
        // Queued, so a quit posted before loop.exec starts waits in the queue and is handled once
        // the loop runs; the loop cannot miss it and hang.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    // The loop has ended, so the work has already stored its result; join only reclaims the
    // thread.
    t.join();
    return result;
}

std::shared_ptr<ScannerBackend> Backend() {
    // An injected backend wins, then a library file named by the seam, then the default library.
    if (Seam().backend) return Seam().backend;
    if (!Seam().library.isEmpty()) return SaneBackend(Seam().library);
    return SaneBackend();
}

// ------------------------------------------------------------------ SANE

// The entry points of the library, looked up when the scanner is first
// asked for: the program does not need SANE to start or to run.
struct Sane {
    decltype(&::sane_init) init;
    decltype(&::sane_exit) exit;
    decltype(&::sane_get_devices) get_devices;
    decltype(&::sane_open) open;
    decltype(&::sane_close) close;
    decltype(&::sane_get_option_descriptor) get_option_descriptor;
    decltype(&::sane_control_option) control_option;
    decltype(&::sane_start) start;
    decltype(&::sane_get_parameters) get_parameters;
    decltype(&::sane_read) read;
    decltype(&::sane_cancel) cancel;
};

// The library in that file, or none when it cannot be loaded or lacks an
// entry point; asked again at the next use, so that a SANE installed while
// the program runs is found. Once loaded it stays for the whole run, with
// the backends it has loaded.
const Sane* ChargerSane(const QString& fichier) {
    static std::mutex verrou;
    static std::map<QString, Sane> chargees;
    std::lock_guard<std::mutex> garde(verrou);
    // A library loaded before is reused; its entry points stay valid because it is never closed.
    if (const auto it = chargees.find(fichier); it != chargees.end()) return &it->second;
    // RTLD_NOW resolves every symbol at load time, so a broken library fails here and not in the
    // middle of a scan.
    void* lib = dlopen(QFile::encodeName(fichier).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    Sane api{};
    bool complet = true;
    // Binds one entry point; any symbol that is missing clears complet.
    auto lier = [&](auto& f, const char* nom) {
        void* s = dlsym(lib, nom);
        complet = complet && s;
        f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(s);
    };
    lier(api.init, "sane_init");
    lier(api.exit, "sane_exit");
    lier(api.get_devices, "sane_get_devices");
    lier(api.open, "sane_open");
    lier(api.close, "sane_close");
    lier(api.get_option_descriptor, "sane_get_option_descriptor");
    lier(api.control_option, "sane_control_option");
    lier(api.start, "sane_start");
    lier(api.get_parameters, "sane_get_parameters");
    lier(api.read, "sane_read");
    lier(api.cancel, "sane_cancel");
    // An incomplete library is closed and left out of the map, so the next use tries the file
    // again.
    if (!complet) {
        dlclose(lib);
        return nullptr;
    }
    return &chargees.emplace(fichier, api).first->second;
}

// One session of the library, closed on every way out.
class Session {
public:
    explicit Session(const Sane* api) : api_(api) {
        SANE_Int version = 0;
        // No authorization callback is passed. A null api or a failed init leaves ok_ false, and
        // exit is then never called.
        ok_ = api_ && api_->init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ~Session() {
        if (ok_) api_->exit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool Ok() const { return ok_; }

private:
    const Sane* api_;
    bool ok_ = false;
};

// Sets the scan mode to the first of the wanted ones the scanner offers.
void ChoisirMode(const Sane& sane, SANE_Handle h, int pixelTypes) {
    QStringList voulus;
    // Wanted modes in order of preference. For kGris | kNoirBlanc on a scanner offering Color and
    // Gray, Gray is set.
    if (pixelTypes == kTousTypes || (pixelTypes & kCouleur))
        voulus << QStringLiteral(SANE_VALUE_SCAN_MODE_COLOR);
    if (pixelTypes & kGris) voulus << QStringLiteral(SANE_VALUE_SCAN_MODE_GRAY);
    if (pixelTypes & kNoirBlanc) voulus << QStringLiteral(SANE_VALUE_SCAN_MODE_LINEART);
    SANE_Int count = 0;
    // Option 0 holds the number of options, so the descriptors run from 1 to count - 1.
    if (sane.control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane.get_option_descriptor(h, i);
        if (!d || !d->name || std::strcmp(d->name, SANE_NAME_SCAN_MODE) != 0) continue;
        // A scan mode that cannot be chosen from a list leaves the scanner in its own mode.
        if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST ||
            !SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
            return;
        QStringList offerts;
        for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
            offerts << QString::fromUtf8(*s);
        for (const QString& v : voulus) {
            if (!offerts.contains(v)) continue;
            // The value must fill the option's declared size; the copy is cut one byte short, so
            // the string always ends with a zero.
            std::vector<char> value(static_cast<size_t>(std::max<SANE_Int>(d->size, 1)), 0);
            const QByteArray u = v.toUtf8();
            std::memcpy(value.data(), u.constData(),
                        std::min(static_cast<size_t>(u.size()), value.size() - 1));
            // The status is not checked; a refused mode leaves the scanner's own.
            sane.control_option(h, i, SANE_ACTION_SET_VALUE, value.data(), nullptr);
            return;
        }
        return;
    }
}

// One sample of a line, brought to 0..255.
int Echantillon(const uchar* line, int k, int depth) {
    switch (depth) {
        case 1:
            // Bits are taken most significant first: k = 10 reads byte 1, shifted by 5.
            return (line[k / 8] >> (7 - k % 8)) & 1 ? 255 : 0;
        case 16: {
            quint16 v = 0;
            std::memcpy(&v, line + 2 * k, 2);
            // The high byte is kept, in host byte order: 0xABCD gives 0xAB.
            return v >> 8;
        }
        default:
            return line[k];
    }
}

struct Trame {
    SANE_Parameters p{};
    QByteArray data;
    int Lignes() const {
        if (p.bytes_per_line <= 0) return 0;
        // Only whole lines count. With 300 bytes a line, 90 150 bytes give 300 lines and the
        // partial line is dropped.
        const int lues = static_cast<int>(data.size() / p.bytes_per_line);
        // A hand scanner does not know its height: what came is the picture.
        return p.lines < 0 ? lues : std::min(p.lines, lues);
    }
};

// Reads every frame of one scan; false when the scan failed.
bool LireTrames(const Sane& sane, SANE_Handle h, std::vector<Trame>& trames) {
    // Each read takes up to 64 KiB, and the bytes are appended to the frame.
    std::vector<uchar> buf(1 << 16);
    for (;;) {
        // A frame starts with its own start and parameters; a three-pass scanner sends red, green
        // and blue frames this way.
        if (sane.start(h) != SANE_STATUS_GOOD) return false;
        Trame t;
        if (sane.get_parameters(h, &t.p) != SANE_STATUS_GOOD) return false;
        SANE_Status st;
        SANE_Int len = 0;
        while ((st = sane.read(h, buf.data(), static_cast<SANE_Int>(buf.size()), &len)) ==
               SANE_STATUS_GOOD)
            t.data.append(reinterpret_cast<const char*>(buf.data()), len);
        // EOF ends the frame normally; any other status, such as a cancel or a jam, fails the
        // whole scan.
        if (st != SANE_STATUS_EOF) return false;
        const bool last = t.p.last_frame;
        trames.push_back(std::move(t));
        if (last) return true;
    }
}

QImage Assembler(const std::vector<Trame>& trames) {
    if (trames.empty()) return {};
    const SANE_Parameters& p0 = trames.front().p;
    const int w = p0.pixels_per_line;
    // The picture is as tall as the shortest frame, so no frame is read past its data.
    int h = trames.front().Lignes();
    for (const Trame& t : trames) h = std::min(h, t.Lignes());
    if (w <= 0 || h <= 0) return {};
    QImage img(w, h, QImage::Format_RGB32);
    // White is the start, so a channel that no frame supplies stays at 255.
    img.fill(Qt::white);
    for (const Trame& t : trames) {
        const SANE_Parameters& p = t.p;
        // Frames of different widths cannot be laid together, and the scan gives no picture.
        if (p.pixels_per_line != w) return {};
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const uchar*>(t.data.constData()) +
                               static_cast<qsizetype>(y) * p.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                int r = qRed(out[x]), g = qGreen(out[x]), b = qBlue(out[x]);
                switch (p.format) {
                    case SANE_FRAME_GRAY: {
                        int v = Echantillon(line, x, p.depth);
                        // In line art a set bit is black.
                        if (p.depth == 1) v = 255 - v;
                        r = g = b = v;
                        break;
                    }
                    case SANE_FRAME_RGB:
                        r = Echantillon(line, 3 * x, p.depth);
                        g = Echantillon(line, 3 * x + 1, p.depth);
                        b = Echantillon(line, 3 * x + 2, p.depth);
                        break;
                    // A single-channel frame replaces only its own channel and keeps what earlier
                    // frames set.
                    case SANE_FRAME_RED:
                        r = Echantillon(line, x, p.depth);
                        break;
                    case SANE_FRAME_GREEN:
                        g = Echantillon(line, x, p.depth);
                        break;
                    case SANE_FRAME_BLUE:
                        b = Echantillon(line, x, p.depth);
                        break;
                    default:
                        return {};
                }
                out[x] = qRgb(r, g, b);
            }
        }
    }
    return img;
}

class SaneBackendImpl : public ScannerBackend {
public:
    explicit SaneBackendImpl(QString library) : library_(std::move(library)) {}

    std::optional<QList<ScanSource>> Sources() override {
        const Sane* sane = ChargerSane(library_);
        Session s(sane);
        if (!s.Ok()) return std::nullopt;
        const SANE_Device** list = nullptr;
        // SANE_FALSE asks for network scanners too. A list that comes back empty is a valid answer
        // and differs from nullopt.
        if (sane->get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return std::nullopt;
        QList<ScanSource> out;
        for (const SANE_Device** d = list; *d; ++d)
            out.append({QString::fromUtf8((*d)->name), QString::fromUtf8((*d)->vendor),
                        QString::fromUtf8((*d)->model), QString::fromUtf8((*d)->type)});
        return out;
    }

    ScanResult Acquire(const QString& source, int pixelTypes) override {
        const Sane* sane = ChargerSane(library_);
        Session s(sane);
        if (!s.Ok()) return {};
        QString nom = source;
        // With no scanner chosen, the first device reported is used.
        if (nom.isEmpty()) {
            const SANE_Device** list = nullptr;
            if (sane->get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list || !list[0])
                return {};
            nom = QString::fromUtf8(list[0]->name);
        }
        SANE_Handle h = nullptr;
        if (sane->open(nom.toUtf8().constData(), &h) != SANE_STATUS_GOOD) return {};
        // From here on every return cancels the scan and closes the device.
        Finally close([sane, h] {
            sane->cancel(h);
            sane->close(h);
        });
        ChoisirMode(*sane, h, pixelTypes);
        std::vector<Trame> trames;
        if (!LireTrames(*sane, h, trames)) return {};
        QImage img = Assembler(trames);
        // A scan counts as acquired only when frames were read and assembled into a picture.
        return {!img.isNull(), img};
    }

private:
    QString library_;
};

// ---------------------------------------------------------------- chooser

QString Libelle(const ScanSource& s) {
    // Gives "Vendor Model (name)", or the bare device name when the vendor and model are both
    // blank.
    const QString modele = (s.vendor + u' ' + s.model).simplified();
    return modele.isEmpty() ? s.name : modele + QStringLiteral(" (") + s.name + u')';
}

// The chooser shown to the user: the scanner's name, or empty on cancel.
QString Choisir(QWidget* owner, const QList<ScanSource>& sources) {
    const RetourClavier retour(owner);
    QDialog d(retour.Ouvrante());
    d.setWindowTitle(QStringLiteral("Sélection du scanner"));
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("Choisissez le scanner à utiliser :"), &d));
    auto* liste = new QListWidget(&d);
    liste->setAccessibleName(QStringLiteral("Scanners"));
    for (const ScanSource& s : sources) liste->addItem(Libelle(s));
    // The scanner chosen last is preselected when it is still listed; otherwise the first row is.
    const int courant = [&] {
        for (qsizetype i = 0; i < sources.size(); ++i)
            if (sources[i].name == Choisie()) return static_cast<int>(i);
        return 0;
    }();
    liste->setCurrentRow(courant);
    layout->addWidget(liste);
    auto* boutons = new QDialogButtonBox(&d);
    boutons->addButton(QStringLiteral("Choisir"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    layout->addWidget(boutons);
    // A cancel, or no current row, gives an empty name, which the caller treats as no choice.
    if (d.exec() != QDialog::Accepted || liste->currentRow() < 0) return {};
    return sources[liste->currentRow()].name;
}

}  // namespace

std::unique_ptr<ScannerBackend> SaneBackend(const QString& library) {
    return std::make_unique<SaneBackendImpl>(library);
}

int TWAIN_SelectImageSource(QWidget* owner) {
    const std::shared_ptr<ScannerBackend> b = Backend();
    const auto sources =
        HorsInterface<std::optional<QList<ScanSource>>>([b] { return b->Sources(); });
    // No library, no session, a busy call or no scanner all give 0.
    if (!sources || sources->isEmpty()) return 0;
    QString nom;
    SeamState& s = Seam();
    if (s.enabled) {
        QStringList noms;
        for (const ScanSource& src : *sources) noms << src.name;
        s.calls.append(noms);
        // Each call uses up the next scripted answer; one that names no offered scanner counts as
        // a cancel.
        const QString answer = s.answers.isEmpty() ? QString() : s.answers.takeFirst();
        if (noms.contains(answer)) nom = answer;
    } else {
        nom = Choisir(owner, *sources);
    }
    if (nom.isEmpty()) return 0;
    // Remembered for TWAIN_AcquireToClipboard and for preselection in the next chooser.
    Choisie() = nom;
    return 1;
}

int TWAIN_AcquireToClipboard(QWidget*, int pixelTypes) {
    const std::shared_ptr<ScannerBackend> b = Backend();
    // Empty when nothing was chosen yet, which makes Acquire use the first device.
    const QString nom = Choisie();
    const ScanResult r =
        HorsInterface<ScanResult>([b, nom, pixelTypes] { return b->Acquire(nom, pixelTypes); });
    if (!r.acquired) return 0;
    // A backend may report acquired with no picture; 1 is then returned and the clipboard is left
    // as it was.
    if (!r.image.isNull()) QGuiApplication::clipboard()->setImage(r.image);
    return 1;
}

namespace ScannerSeam {
void Enable() {
    Seam().enabled = true;
}
void Disable() {
    // Clears every seam setting, including the injected backend and library, and forgets the
    // chosen scanner.
    Seam() = SeamState();
    Choisie().clear();
}
bool Enabled() {
    return Seam().enabled;
}
void Answer(const QStringList& names) {
    Seam().answers = names;
}
QList<QStringList> Calls() {
    return Seam().calls;
}
void UseBackend(std::shared_ptr<ScannerBackend> backend) {
    Seam().backend = std::move(backend);
}
void UseLibrary(const QString& file) {
    Seam().library = file;
}
}  // namespace ScannerSeam

}  // namespace platform
