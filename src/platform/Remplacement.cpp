#include "platform/Remplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

#include "platform/Verrous.h"

namespace platform {

namespace {

const QString kMarque = QStringLiteral(".copie-brivanta-");

QByteArray Natif(const QString& path) {
    return QFile::encodeName(path);
}

// True when the path still names the file open as fd.
bool Meme(const QString& path, int fd) {
    struct stat a {
    }, b{};
    return ::stat(Natif(path).constData(), &a) == 0 && ::fstat(fd, &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QStringList& Imposees() {
    static QStringList lettres;
    return lettres;
}

QString Lettres() {
    if (!Imposees().isEmpty()) return Imposees().takeFirst();
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(62)]);
    return s;
}

// The target as the rename must reach it. A file the user named is
// reached through its links, so that a linked file is replaced where it
// lies and the link stays; a file of the program's own is its name.
QString Fin(const QString& cible, Remplacement::Nom nom) {
    QFileInfo f(cible);
    if (nom == Remplacement::Nom::Fichier)
        for (int i = 0; i < 40 && f.isSymLink(); ++i) f.setFile(f.symLinkTarget());
    return f.absoluteFilePath();
}

void SyncDossier(const QString& dossier) {
    const int d = ::open(Natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    ::fsync(d);
    ::close(d);
}

}  // namespace

Remplacement::Remplacement(const QString& cible, Nom nom) : cible_(Fin(cible, nom)), nom_(nom) {}

Remplacement::~Remplacement() {
    Abandonner();
}

bool Remplacement::Ouvrir() {
    Abandonner();
    // What a copy killed on the way left beside the target goes first.
    Nettoyer(QFileInfo(cible_).absolutePath());
    // What stands at the name itself, never what a link there leads to.
    struct stat st {};
    const bool existe = ::lstat(Natif(cible_).constData(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode)) return false;
    // A read-only file is the user's word that it stays; a scratch file is
    // ours to replace.
    if (nom_ == Nom::Fichier && existe && !QFileInfo(cible_).isWritable()) return false;
    const bool garderMode = existe && S_ISREG(st.st_mode);
    for (int essai = 0; essai < 20; ++essai) {
        const QString nom = cible_ + kMarque + Lettres();
        const int fd = ::open(Natif(nom).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        // Locked from the start: a cleaning never takes a file being written.
        // Should one have come between the creation and the lock, the name
        // is gone and another is taken. On a file system without locks no
        // cleaning can take it either, as a cleaning takes only what it locks.
        const bool verrou = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || VerrousRefuses(errno);
        if (!verrou || !Meme(nom, fd)) {
            ::close(fd);
            continue;
        }
        // The target's own mode goes on to the file that replaces it.
        if (garderMode) ::fchmod(fd, st.st_mode & 07777);
        fd_ = fd;
        temporaire_ = nom;
        return true;
    }
    return false;
}

bool Remplacement::Ecrire(const QByteArray& octets) {
    if (fd_ < 0) return false;
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd_, p, static_cast<size_t>(reste));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        reste -= n;
    }
    return true;
}

bool Remplacement::EcrireAvec(const std::function<bool(QIODevice&)>& ecrivain) {
    if (fd_ < 0) return false;
    QFile f;
    if (!f.open(fd_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    const bool ecrit = ecrivain(f) && f.flush() && f.error() == QFileDevice::NoError;
    f.close();
    return ecrit;
}

bool Remplacement::EcrireFichier(const QString& cible, const QByteArray& octets, Nom nom) {
    Remplacement r(cible, nom);
    return r.Ouvrir() && r.Ecrire(octets) && r.Valider();
}

bool Remplacement::Valider() {
    return Mettre(true) == Pose::Faite;
}

Remplacement::Pose Remplacement::Poser() {
    return Mettre(false);
}

Remplacement::Pose Remplacement::Mettre(bool remplacer) {
    if (fd_ < 0) return Pose::Echec;
    bool mis = false, pris = false;
    if (::fsync(fd_) == 0 && Meme(temporaire_, fd_)) {
        const QByteArray de = Natif(temporaire_), vers = Natif(cible_);
        if (remplacer) {
            mis = ::rename(de.constData(), vers.constData()) == 0;
        } else {
            mis = ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(),
                              RENAME_NOREPLACE) == 0;
            // A file system without that rename gets a hard link, which
            // never replaces either.
            if (!mis && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                mis = ::link(de.constData(), vers.constData()) == 0;
                if (mis) ::unlink(de.constData());
            }
            pris = !mis && errno == EEXIST;
        }
    }
    if (!mis) {
        Abandonner();
        return pris ? Pose::NomPris : Pose::Echec;
    }
    SyncDossier(QFileInfo(cible_).absolutePath());
    ::close(fd_);
    fd_ = -1;
    temporaire_.clear();
    return Pose::Faite;
}

void Remplacement::Abandonner() {
    if (fd_ < 0) return;
    if (Meme(temporaire_, fd_)) ::unlink(Natif(temporaire_).constData());
    ::close(fd_);
    fd_ = -1;
    temporaire_.clear();
}

void Remplacement::Degager(const QString& nom) {
    const QByteArray n = Natif(nom);
    struct stat st {};
    if (::lstat(n.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        ::unlink(n.constData());
}

int Remplacement::Nettoyer(const QString& dossier) {
    static const QRegularExpression nom(QStringLiteral(R"(^.+\.copie-brivanta-[A-Za-z0-9]{6}$)"));
    int partis = 0;
    const QDir d(dossier);
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nom.match(n).hasMatch()) continue;
        const QString chemin = d.filePath(n);
        const int fd = ::open(Natif(chemin).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // Unlocked: no copy writes it any more.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            Meme(chemin, fd) && ::unlink(Natif(chemin).constData()) == 0)
            ++partis;
        ::close(fd);
    }
    return partis;
}

void RemplacementSeam::LettresSuivantes(const QStringList& lettres) {
    Imposees() = lettres;
}

}  // namespace platform
