/*
 * Puts into French why a file cannot be made, opened or locked, and checks whether a file's file
 * system grants locks at all. Pourquoi asks VerrousRefuses first, so that every lock refusal reads
 * with the wording of SansVerrous. EssayerVerrou opens the file for reading, asks for a shared
 * lock on one byte and lets it go at once.
 */
#include "platform/Verrous.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace platform {

QString Pourquoi(int err) {
    // Checked before the switch, so that EINVAL and the other lock refusals always read as a file
    // system that takes no lock.
    if (VerrousRefuses(err)) return SansVerrous();
    switch (err) {
        case EACCES:
        case EPERM:
            return QStringLiteral("son dossier est protégé en écriture");
        case EROFS:
            return QStringLiteral("son disque est en lecture seule");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("son disque est plein");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("son dossier n'existe pas");
        case ENAMETOOLONG:
            return QStringLiteral("son nom est trop long");
        case ELOOP:
            return QStringLiteral("son chemin passe par trop de liens symboliques");
        case EISDIR:
            return QStringLiteral("c'est un dossier");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("trop de fichiers sont déjà ouverts");
        case ENOMEM:
            return QStringLiteral("la mémoire manque");
        case EIO:
            return QStringLiteral("le disque ne répond pas (erreur de lecture ou d'écriture)");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("il est occupé par le système");
        case EDEADLK:
            return QStringLiteral("le système y voit un risque d'interblocage");
        case EINTR:
            return QStringLiteral("l'opération a été interrompue");
        default:
            // An errno with no case of its own, such as 75, gives the text with its number.
            return QStringLiteral("le système refuse l'opération (erreur n° %1)").arg(err);
    }
}

QString SansVerrous() {
    return QStringLiteral(
        "le système de fichiers de ce dossier ne permet pas de verrouiller un fichier");
}

bool VerrousRefuses(int err) {
    return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL || err == ENOSYS;
}

int EssayerVerrou(const QString& fichier) {
    const int fd =
        ::open(QFile::encodeName(fichier).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A failed opening returns its own errno: a missing file gives ENOENT, never 0.
    if (fd < 0) return errno;
    // An open-file-description lock: asking for it and letting it go never
    // touches the engine's own locks of this process on the same file. A
    // byte far past those the engine and the running-copy test lock.
    struct flock fl {};
    // A read lock, because the descriptor is opened read-only and a write lock would be refused on
    // it.
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    // This byte lies 16 bytes past the one that SingleInstance locks for the running copy, so the
    // test never meets that lock.
    fl.l_start = 0x40000000 + 0x100000 + 0x10;
    fl.l_len = 1;
    int err = 0;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
        fl.l_type = F_UNLCK;
        ::fcntl(fd, F_OFD_SETLK, &fl);
    } else if (errno != EAGAIN && errno != EACCES) {
        err = errno;
    }
    ::close(fd);
    return err;
}

}  // namespace platform
