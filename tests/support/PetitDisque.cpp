/*
 * Gives the test's main thread a mount namespace of its own, once per process. Inside it, the code
 * mounts either a size-limited tmpfs on a temporary folder or a file bound onto a second name.
 * Each failure is kept as text built from strerror. Each destructor undoes only a mount that
 * succeeded, with a lazy unmount.
 */
#include "support/PetitDisque.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {
// Reads errno when called, so it must follow the failing call directly.
QString Erreur(const char* quoi) {
    return QStringLiteral("%1 : %2").arg(QString::fromLatin1(quoi),
                                         QString::fromLocal8Bit(std::strerror(errno)));
}
}  // namespace

QString EspaceDeMontage() {
    static const QString espace = [] {
        // The static is initialised once per process, so the first caller's thread is the one
        // moved into the new namespace; marking every mount under / private keeps later mounts
        // from reaching the namespace left behind.
        if (::unshare(CLONE_NEWNS) != 0) return Erreur("unshare");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Erreur("mount --make-rprivate");
        return QString();
    }();
    return espace;
}

PetitDisque::PetitDisque(qint64 octets) {
    const QString espace = EspaceDeMontage();
    if (!espace.isEmpty()) {
        pourquoi_ = espace;
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(octets) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(point_.path()).constData(), "tmpfs", 0,
                options.constData()) != 0) {
        pourquoi_ = Erreur("mount tmpfs");
        return;
    }
    pret_ = true;
}

PetitDisque::~PetitDisque() {
    // MNT_DETACH unmounts even while files under it are still open.
    if (pret_) ::umount2(QFile::encodeName(point_.path()).constData(), MNT_DETACH);
}

bool PetitDisque::Remplir() {
    QFile f(Dir() + QStringLiteral("/.plein"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bloc(4096, 'x');
    // Writes 4096-byte blocks until one is short or fails, then single bytes the same way; the
    // result is true whenever the file opened, whatever was written.
    while (f.write(bloc) == bloc.size() && f.flush()) {
    }
    // The last partial block too, down to the last byte.
    const QByteArray octet(1, 'x');
    while (f.write(octet) == 1 && f.flush()) {
    }
    return true;
}

bool PetitDisque::LectureSeule() {
    return ::mount(nullptr, QFile::encodeName(Dir()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

Liaison::Liaison(const QString& fichier, const QString& autreNom) : cible_(autreNom) {
    pourquoi_ = EspaceDeMontage();
    if (!pourquoi_.isEmpty()) return;
    // The mount point must exist as a file.
    QFile point(autreNom);
    if (!point.exists() && !point.open(QIODevice::WriteOnly)) {
        pourquoi_ = QStringLiteral("%1 ne peut pas être créé").arg(autreNom);
        return;
    }
    point.close();
    if (::mount(QFile::encodeName(fichier).constData(), QFile::encodeName(autreNom).constData(),
                nullptr, MS_BIND, nullptr) != 0) {
        pourquoi_ = Erreur("mount --bind");
        return;
    }
    pret_ = true;
}

Liaison::~Liaison() {
    if (pret_) ::umount2(QFile::encodeName(cible_).constData(), MNT_DETACH);
}
