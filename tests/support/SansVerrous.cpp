/*
 * Serves a FUSE file system from this process, speaking the kernel's protocol on /dev/fuse
 * directly. Every request is carried out on a backing folder, except lock requests, which all get
 * the error given to the constructor. The constructor mounts it on a temporary folder in the
 * namespace from EspaceDeMontage. It then starts a thread whose loop in Servir reads one request
 * at a time and hands it to Serveur::Traiter, which writes one answer or none. Noeuds gives the
 * kernel a number for each path it learns and turns numbers back into paths under the backing
 * folder. The destructor unmounts, stops the thread and closes the channel, in that order.
 */
#include "support/SansVerrous.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/PetitDisque.h"

namespace {

// The largest write the kernel is allowed to send; Servir's buffer adds 64 KiB to it for the
// request header and the write's fixed part.
constexpr uint32_t kEcritureMax = 128 * 1024;

// The files of the file system: a node number for each path under the
// folder that holds them, as the kernel learns them by lookups.
class Noeuds {
public:
    // Node FUSE_ROOT_ID is the empty relative path, the backing folder itself; every other number
    // comes after it.
    explicit Noeuds(std::string fond) : fond_(std::move(fond)) { chemins_[FUSE_ROOT_ID] = ""; }
    bool Connu(uint64_t n) const { return chemins_.count(n) != 0; }
    // at throws for an unknown number, which is why Traiter checks Connu before a request's node
    // is used.
    std::string Relatif(uint64_t n) const { return chemins_.at(n); }
    std::string Chemin(uint64_t n) const { return Plein(Relatif(n)); }
    std::string Plein(const std::string& relatif) const {
        // With fond_ "/tmp/f", "a/b" gives "/tmp/f/a/b" and the empty path gives "/tmp/f".
        return relatif.empty() ? fond_ : fond_ + "/" + relatif;
    }
    static std::string Enfant(const std::string& parent, const char* nom) {
        return parent.empty() ? std::string(nom) : parent + "/" + nom;
    }
    // A path keeps the number it first got and numbers are never reused; entries change only
    // through Renommer, so a path deleted and made again gets its old number back.
    uint64_t Noeud(const std::string& relatif) {
        const auto it = noeuds_.find(relatif);
        if (it != noeuds_.end()) return it->second;
        const uint64_t n = prochain_++;
        noeuds_[relatif] = n;
        chemins_[n] = relatif;
        return n;
    }
    // A rename carries the nodes of the path and of everything under it.
    void Renommer(const std::string& ancien, const std::string& nouveau) {
        // The path-to-number entry of a file being replaced goes first, so the moved node can take
        // its path.
        noeuds_.erase(nouveau);
        std::vector<std::pair<std::string, uint64_t>> deplaces;
        // Matches the path itself and anything beneath it, the "/" keeping "ab" out when "a"
        // moves; matches are collected first because the map is changed afterwards.
        for (const auto& [chemin, n] : noeuds_)
            if (chemin == ancien || chemin.rfind(ancien + "/", 0) == 0)
                deplaces.emplace_back(chemin, n);
        for (const auto& [chemin, n] : deplaces) {
            // With ancien "a", nouveau "c/d" and chemin "a/b/f", neuf is "c/d/b/f".
            const std::string neuf = nouveau + chemin.substr(ancien.size());
            noeuds_.erase(chemin);
            noeuds_[neuf] = n;
            chemins_[n] = neuf;
        }
    }

private:
    std::string fond_;
    std::unordered_map<uint64_t, std::string> chemins_;
    std::unordered_map<std::string, uint64_t> noeuds_;
    uint64_t prochain_ = FUSE_ROOT_ID + 1;
};

// Copies stat into the kernel's attribute struct field by field, times as seconds plus
// nanoseconds.
fuse_attr Attributs(const struct stat& st) {
    fuse_attr a{};
    a.ino = st.st_ino;
    a.size = static_cast<uint64_t>(st.st_size);
    a.blocks = static_cast<uint64_t>(st.st_blocks);
    a.atime = static_cast<uint64_t>(st.st_atim.tv_sec);
    a.mtime = static_cast<uint64_t>(st.st_mtim.tv_sec);
    a.ctime = static_cast<uint64_t>(st.st_ctim.tv_sec);
    a.atimensec = static_cast<uint32_t>(st.st_atim.tv_nsec);
    a.mtimensec = static_cast<uint32_t>(st.st_mtim.tv_nsec);
    a.ctimensec = static_cast<uint32_t>(st.st_ctim.tv_nsec);
    a.mode = st.st_mode;
    a.nlink = static_cast<uint32_t>(st.st_nlink);
    a.uid = st.st_uid;
    a.gid = st.st_gid;
    a.rdev = static_cast<uint32_t>(st.st_rdev);
    a.blksize = static_cast<uint32_t>(st.st_blksize);
    return a;
}

class Serveur {
public:
    Serveur(int fd, std::string fond, int erreur)
        : fd_(fd), noeuds_(std::move(fond)), erreur_(erreur) {}

    // One request, answered.
    void Traiter(const char* requete, size_t taille) {
        const auto* h = reinterpret_cast<const fuse_in_header*>(requete);
        const char* in = requete + sizeof(fuse_in_header);
        const size_t reste = taille - sizeof(fuse_in_header);
        (void)reste;
        // The request's id, echoed by Repondre and Erreur, so each answer must be written before
        // the next request is handled.
        u_ = h->unique;
        // These four name no node to check; any other request on a number Noeuds does not know
        // gets ENOENT before Relatif or Chemin could throw.
        if (h->opcode != FUSE_INIT && h->opcode != FUSE_FORGET && h->opcode != FUSE_BATCH_FORGET &&
            h->opcode != FUSE_INTERRUPT && !noeuds_.Connu(h->nodeid)) {
            Erreur(ENOENT);
            return;
        }
        switch (h->opcode) {
            case FUSE_INIT: {
                const auto* i = reinterpret_cast<const fuse_init_in*>(in);
                fuse_init_out o{};
                o.major = FUSE_KERNEL_VERSION;
                // The protocol minor is the lower of the kernel's and the one these headers were
                // built with.
                o.minor = std::min<uint32_t>(i->minor, FUSE_KERNEL_MINOR_VERSION);
                o.max_readahead = i->max_readahead;
                // Locks of both kinds are asked of this file system, which
                // refuses them all.
                o.flags = FUSE_POSIX_LOCKS | FUSE_FLOCK_LOCKS | FUSE_BIG_WRITES;
                o.max_background = 16;
                o.congestion_threshold = 12;
                o.max_write = kEcritureMax;
                o.time_gran = 1;
                Repondre(&o, sizeof(o));
                return;
            }
            case FUSE_FORGET:
            case FUSE_BATCH_FORGET:
            case FUSE_INTERRUPT:
                return;  // no answer
            case FUSE_GETLK:
            case FUSE_SETLK:
            case FUSE_SETLKW:
                // Whether a lock is tested, taken or waited for, the answer is erreur_.
                Erreur(erreur_);
                return;
            case FUSE_LOOKUP: {
                // The lookup body is just the child's name, ended by a NUL.
                const std::string r = Noeuds::Enfant(noeuds_.Relatif(h->nodeid), in);
                Entree(r);
                return;
            }
            case FUSE_GETATTR: {
                const auto* g = reinterpret_cast<const fuse_getattr_in*>(in);
                struct stat st {};
                // With a file handle, fstat on the descriptor OPEN returned, which still works for
                // a file unlinked while open; otherwise lstat, so a symbolic link describes
                // itself.
                const int rc = (g->getattr_flags & FUSE_GETATTR_FH)
                                   ? ::fstat(static_cast<int>(g->fh), &st)
                                   : ::lstat(noeuds_.Chemin(h->nodeid).c_str(), &st);
                if (rc != 0) return Erreur(errno);
                AttributsDe(st);
                return;
            }
            case FUSE_SETATTR: {
                const auto* s = reinterpret_cast<const fuse_setattr_in*>(in);
                const std::string p = noeuds_.Chemin(h->nodeid);
                const bool parFh = s->valid & FATTR_FH;
                // Changes are made one after another and their results ORed, so any -1 makes rc
                // nonzero; the error sent is whatever errno the calls left.
                int rc = 0;
                if (s->valid & FATTR_MODE) rc |= ::chmod(p.c_str(), s->mode & 07777);
                if (s->valid & (FATTR_UID | FATTR_GID))
                    rc |= ::lchown(p.c_str(), (s->valid & FATTR_UID) ? s->uid : uid_t(-1),
                                   (s->valid & FATTR_GID) ? s->gid : gid_t(-1));
                if (s->valid & FATTR_SIZE)
                    rc |= parFh ? ::ftruncate(static_cast<int>(s->fh), static_cast<off_t>(s->size))
                                : ::truncate(p.c_str(), static_cast<off_t>(s->size));
                if (s->valid & (FATTR_ATIME | FATTR_MTIME | FATTR_ATIME_NOW | FATTR_MTIME_NOW)) {
                    // UTIME_OMIT leaves a time as it is; the _NOW flags, tested last, win over
                    // explicit values.
                    timespec t[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
                    if (s->valid & FATTR_ATIME)
                        t[0] = {static_cast<time_t>(s->atime), static_cast<long>(s->atimensec)};
                    if (s->valid & FATTR_MTIME)
                        t[1] = {static_cast<time_t>(s->mtime), static_cast<long>(s->mtimensec)};
                    if (s->valid & FATTR_ATIME_NOW) t[0] = {0, UTIME_NOW};
                    if (s->valid & FATTR_MTIME_NOW) t[1] = {0, UTIME_NOW};
                    // AT_SYMLINK_NOFOLLOW sets a link's own times, as lchown and lstat here treat
                    // the link itself.
                    rc |= ::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW);
                }
                if (rc != 0) return Erreur(errno);
                struct stat st {};
                // The answer carries the attributes read back after every change.
                if (::lstat(p.c_str(), &st) != 0) return Erreur(errno);
                AttributsDe(st);
                return;
            }
            case FUSE_READLINK: {
                char cible[4096];
                // readlink writes no trailing NUL; the answer's length is n.
                const ssize_t n =
                    ::readlink(noeuds_.Chemin(h->nodeid).c_str(), cible, sizeof(cible));
                if (n < 0) return Erreur(errno);
                Repondre(cible, static_cast<size_t>(n));
                return;
            }
            case FUSE_SYMLINK: {
                const char* nom = in;
                // The body holds the new link's name and its NUL, then the target.
                const char* cible = in + std::strlen(nom) + 1;
                const std::string r = Noeuds::Enfant(noeuds_.Relatif(h->nodeid), nom);
                if (::symlink(cible, noeuds_.Plein(r).c_str()) != 0) return Erreur(errno);
                Entree(r);
                return;
            }
            case FUSE_MKNOD: {
                const auto* m = reinterpret_cast<const fuse_mknod_in*>(in);
                // The new entry's name follows the fixed part of the request, as in MKDIR, CREATE
                // and LINK.
                const char* nom = in + sizeof(fuse_mknod_in);
                const std::string r = Noeuds::Enfant(noeuds_.Relatif(h->nodeid), nom);
                if (::mknod(noeuds_.Plein(r).c_str(), m->mode, m->rdev) != 0) return Erreur(errno);
                Entree(r);
                return;
            }
            case FUSE_MKDIR: {
                const auto* m = reinterpret_cast<const fuse_mkdir_in*>(in);
                const char* nom = in + sizeof(fuse_mkdir_in);
                const std::string r = Noeuds::Enfant(noeuds_.Relatif(h->nodeid), nom);
                if (::mkdir(noeuds_.Plein(r).c_str(), m->mode) != 0) return Erreur(errno);
                Entree(r);
                return;
            }
            case FUSE_UNLINK:
            case FUSE_RMDIR: {
                const std::string p = noeuds_.Plein(Noeuds::Enfant(noeuds_.Relatif(h->nodeid), in));
                const int rc = h->opcode == FUSE_UNLINK ? ::unlink(p.c_str()) : ::rmdir(p.c_str());
                if (rc != 0) return Erreur(errno);
                // A header with error 0 and no body is the success answer to requests that return
                // nothing.
                Erreur(0);
                return;
            }
            case FUSE_RENAME:
            case FUSE_RENAME2: {
                uint64_t dossier = 0;
                unsigned drapeaux = 0;
                const char* noms = nullptr;
                // The older request has no flags field, so its renames pass 0.
                if (h->opcode == FUSE_RENAME) {
                    dossier = reinterpret_cast<const fuse_rename_in*>(in)->newdir;
                    noms = in + sizeof(fuse_rename_in);
                } else {
                    const auto* r = reinterpret_cast<const fuse_rename2_in*>(in);
                    dossier = r->newdir;
                    drapeaux = r->flags;
                    noms = in + sizeof(fuse_rename2_in);
                }
                if (!noeuds_.Connu(dossier)) return Erreur(ENOENT);
                const std::string ancien = Noeuds::Enfant(noeuds_.Relatif(h->nodeid), noms);
                const std::string nouveau =
                    Noeuds::Enfant(noeuds_.Relatif(dossier), noms + std::strlen(noms) + 1);
                // renameat2 through syscall, so flags the kernel passed, such as RENAME_NOREPLACE,
                // reach the backing file system.
                if (::syscall(SYS_renameat2, AT_FDCWD, noeuds_.Plein(ancien).c_str(), AT_FDCWD,
                              noeuds_.Plein(nouveau).c_str(), drapeaux) != 0)
                    return Erreur(errno);
                // The node map follows only once the disk has renamed.
                noeuds_.Renommer(ancien, nouveau);
                Erreur(0);
                return;
            }
            case FUSE_LINK: {
                const auto* l = reinterpret_cast<const fuse_link_in*>(in);
                // The file to link is a second node number, checked like the header's.
                if (!noeuds_.Connu(l->oldnodeid)) return Erreur(ENOENT);
                const std::string r =
                    Noeuds::Enfant(noeuds_.Relatif(h->nodeid), in + sizeof(fuse_link_in));
                if (::link(noeuds_.Chemin(l->oldnodeid).c_str(), noeuds_.Plein(r).c_str()) != 0)
                    return Erreur(errno);
                Entree(r);
                return;
            }
            case FUSE_OPEN:
            case FUSE_OPENDIR: {
                fuse_open_out o{};
                if (h->opcode == FUSE_OPEN) {
                    const auto* i = reinterpret_cast<const fuse_open_in*>(in);
                    // O_CREAT and O_EXCL are dropped since the file exists; the descriptor number
                    // itself becomes the handle the kernel sends back with READ, WRITE, FSYNC and
                    // RELEASE. Folders get handle 0, READDIR opening them again by path.
                    const int f = ::open(noeuds_.Chemin(h->nodeid).c_str(),
                                         static_cast<int>(i->flags) & ~(O_CREAT | O_EXCL));
                    if (f < 0) return Erreur(errno);
                    o.fh = static_cast<uint64_t>(f);
                }
                Repondre(&o, sizeof(o));
                return;
            }
            case FUSE_CREATE: {
                const auto* c = reinterpret_cast<const fuse_create_in*>(in);
                const std::string r =
                    Noeuds::Enfant(noeuds_.Relatif(h->nodeid), in + sizeof(fuse_create_in));
                const int f =
                    ::open(noeuds_.Plein(r).c_str(), static_cast<int>(c->flags) | O_CREAT, c->mode);
                if (f < 0) return Erreur(errno);
                struct stat st {};
                ::fstat(f, &st);
                // CREATE answers with an entry and an open result back to back, the layout this
                // struct gives.
                struct {
                    fuse_entry_out e;
                    fuse_open_out o;
                } reponse{};
                reponse.e.nodeid = noeuds_.Noeud(r);
                reponse.e.attr = Attributs(st);
                reponse.o.fh = static_cast<uint64_t>(f);
                Repondre(&reponse, sizeof(reponse));
                return;
            }
            case FUSE_READ: {
                const auto* r = reinterpret_cast<const fuse_read_in*>(in);
                // The buffer matches the size asked; near the end of the file pread returns less
                // and only that much is sent.
                std::vector<char> octets(r->size);
                const ssize_t n = ::pread(static_cast<int>(r->fh), octets.data(), r->size,
                                          static_cast<off_t>(r->offset));
                if (n < 0) return Erreur(errno);
                Repondre(octets.data(), static_cast<size_t>(n));
                return;
            }
            case FUSE_WRITE: {
                const auto* w = reinterpret_cast<const fuse_write_in*>(in);
                // The data follows the fixed part; the count sent back is what pwrite wrote,
                // possibly less than asked.
                const ssize_t n = ::pwrite(static_cast<int>(w->fh), in + sizeof(fuse_write_in),
                                           w->size, static_cast<off_t>(w->offset));
                if (n < 0) return Erreur(errno);
                fuse_write_out o{};
                o.size = static_cast<uint32_t>(n);
                Repondre(&o, sizeof(o));
                return;
            }
            case FUSE_RELEASE:
                ::close(static_cast<int>(reinterpret_cast<const fuse_release_in*>(in)->fh));
                Erreur(0);
                return;
            case FUSE_FSYNC:
                if (::fsync(static_cast<int>(reinterpret_cast<const fuse_fsync_in*>(in)->fh)) != 0)
                    return Erreur(errno);
                Erreur(0);
                return;
            case FUSE_FLUSH:
            case FUSE_RELEASEDIR:
            case FUSE_FSYNCDIR:
            case FUSE_ACCESS:
                // Accepted with nothing done; with default_permissions in the mount options the
                // kernel checks access itself.
                Erreur(0);
                return;
            case FUSE_READDIR: {
                const auto* r = reinterpret_cast<const fuse_read_in*>(in);
                // Each READDIR opens the folder afresh and skips the first offset entries. Each
                // entry sent carries as off the count of entries read through it, which the kernel
                // passes back as offset to continue. For example, offset 2 skips two entries and
                // the first one sent gets off 3.
                DIR* d = ::opendir(noeuds_.Chemin(h->nodeid).c_str());
                if (!d) return Erreur(errno);
                std::vector<char> sortie;
                uint64_t index = 0;
                while (const dirent* e = ::readdir(d)) {
                    if (index++ < r->offset) continue;
                    const size_t longueur = std::strlen(e->d_name);
                    // FUSE_NAME_OFFSET is the 24 bytes of fixed fields and FUSE_DIRENT_ALIGN
                    // rounds to 8, so a five-letter name takes 24 + 5 = 29, rounded to 32.
                    const size_t place = FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + longueur);
                    // An entry that does not fit ends this answer; the previous entry's off makes
                    // the next call start with it.
                    if (sortie.size() + place > r->size) break;
                    const size_t debut = sortie.size();
                    // resize fills the padding with zeros.
                    sortie.resize(debut + place, 0);
                    auto* de = reinterpret_cast<fuse_dirent*>(sortie.data() + debut);
                    de->ino = e->d_ino;
                    de->off = index;
                    de->namelen = static_cast<uint32_t>(longueur);
                    de->type = e->d_type;
                    std::memcpy(sortie.data() + debut + FUSE_NAME_OFFSET, e->d_name, longueur);
                }
                ::closedir(d);
                Repondre(sortie.data(), sortie.size());
                return;
            }
            case FUSE_STATFS: {
                struct statvfs v {};
                // The space figures are those of the file system holding the backing folder.
                if (::statvfs(noeuds_.Chemin(FUSE_ROOT_ID).c_str(), &v) != 0) return Erreur(errno);
                fuse_statfs_out o{};
                o.st.blocks = v.f_blocks;
                o.st.bfree = v.f_bfree;
                o.st.bavail = v.f_bavail;
                o.st.files = v.f_files;
                o.st.ffree = v.f_ffree;
                o.st.bsize = static_cast<uint32_t>(v.f_bsize);
                o.st.namelen = static_cast<uint32_t>(v.f_namemax);
                o.st.frsize = static_cast<uint32_t>(v.f_frsize);
                Repondre(&o, sizeof(o));
                return;
            }
            case FUSE_DESTROY:
                Erreur(0);
                return;
            default:
                // Extended attributes, allocation, seeks, anonymous files…:
                // the kernel then does without.
                Erreur(ENOSYS);
                return;
        }
    }

private:
    // Header and body go out in one writev, as the kernel takes one message per write; len counts
    // both.
    void Repondre(const void* donnees, size_t taille, int erreur = 0) {
        fuse_out_header h{};
        h.len = static_cast<uint32_t>(sizeof(h) + taille);
        h.error = -erreur;
        h.unique = u_;
        iovec v[2] = {{&h, sizeof(h)}, {const_cast<void*>(donnees), taille}};
        // An answer to a request the kernel gave up (interrupted) is refused.
        (void)::writev(fd_, v, taille ? 2 : 1);
    }
    // Sends only a header, whose error field holds the errno negated.
    void Erreur(int erreur) {
        fuse_out_header h{};
        h.len = sizeof(h);
        h.error = -erreur;
        h.unique = u_;
        (void)::write(fd_, &h, sizeof(h));
    }
    void AttributsDe(const struct stat& st) {
        fuse_attr_out o{};
        o.attr = Attributs(st);
        Repondre(&o, sizeof(o));
    }
    // The entry of a path, as a lookup or a creation answers it; nothing is
    // kept in the kernel's cache, so that every step sees the disk.
    void Entree(const std::string& relatif) {
        struct stat st {};
        // A path that cannot be stat'ed gets the error and no number.
        if (::lstat(noeuds_.Plein(relatif).c_str(), &st) != 0) return Erreur(errno);
        fuse_entry_out e{};
        e.nodeid = noeuds_.Noeud(relatif);
        e.attr = Attributs(st);
        Repondre(&e, sizeof(e));
    }

    int fd_;
    Noeuds noeuds_;
    int erreur_;
    uint64_t u_ = 0;
};

}  // namespace

DisqueSansVerrous::DisqueSansVerrous(int erreur) : erreur_(erreur) {
    pourquoi_ = EspaceDeMontage();
    if (!pourquoi_.isEmpty()) return;
    // O_CLOEXEC keeps processes the test starts from inheriting the channel.
    fd_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        pourquoi_ = QStringLiteral("/dev/fuse : ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // The fd option names the channel this process will serve; rootmode 40000 in octal marks the
    // root as a folder; user_id and group_id are this process's.
    const QByteArray options =
        "fd=" + QByteArray::number(fd_) +
        ",rootmode=40000,default_permissions,user_id=" + QByteArray::number(::getuid()) +
        ",group_id=" + QByteArray::number(::getgid());
    // The first argument is only the source name the mount shows; MS_NOSUID and MS_NODEV apply to
    // everything under the mount.
    if (::mount("brivanta-sans-verrous", QFile::encodeName(point_.path()).constData(), "fuse",
                MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        pourquoi_ = QStringLiteral("mount fuse : ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd_);
        // Reset so the destructor does not close it a second time.
        fd_ = -1;
        return;
    }
    // Started only after the mount succeeded; the thread uses this object's members until the
    // destructor joins it.
    serveur_ = std::thread([this] { Servir(); });
    pret_ = true;
}

DisqueSansVerrous::~DisqueSansVerrous() {
    // Unmounting first ends the kernel connection, so a read in Servir fails with ENODEV; fin_
    // stops the loop at the latest one 100-millisecond poll later.
    if (pret_) ::umount2(QFile::encodeName(point_.path()).constData(), MNT_DETACH);
    fin_ = true;
    if (serveur_.joinable()) serveur_.join();
    // Closed only once the thread has stopped reading it.
    if (fd_ >= 0) ::close(fd_);
}

void DisqueSansVerrous::Servir() {
    // The node map lives in this thread only, in the Serveur built here over the backing folder
    // fond_.
    Serveur s(fd_, QFile::encodeName(fond_.path()).toStdString(), erreur_);
    std::vector<char> tampon(kEcritureMax + 64 * 1024);
    while (!fin_) {
        pollfd p{fd_, POLLIN, 0};
        // The timeout lets the loop see fin_ at least every 100 milliseconds.
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(fd_, tampon.data(), tampon.size());
        if (n < 0) {
            if (errno == ENODEV) return;  // unmounted
            continue;                     // a request given up, or a signal
        }
        // A read shorter than a request header is dropped.
        if (static_cast<size_t>(n) >= sizeof(fuse_in_header))
            s.Traiter(tampon.data(), static_cast<size_t>(n));
    }
}
