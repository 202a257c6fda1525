#pragma once

#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

// A folder on a file system that refuses every lock, as a network share
// without its lock service does: a small FUSE file system served by a
// thread of the test, which keeps its files in a folder of its own and
// answers every lock request (fcntl and flock alike) with one error. It is
// mounted in the test's own mount namespace (see PetitDisque), so nothing
// stays mounted however the test ends. Where the test may not mount or
// /dev/fuse is missing, Pret() is false and Pourquoi() says why.
class DisqueSansVerrous {
public:
    explicit DisqueSansVerrous(int erreur);
    ~DisqueSansVerrous();
    DisqueSansVerrous(const DisqueSansVerrous&) = delete;
    DisqueSansVerrous& operator=(const DisqueSansVerrous&) = delete;

    bool Pret() const { return pret_; }
    QString Pourquoi() const { return pourquoi_; }
    // The folder as the program sees it, through the file system.
    QString Dir() const { return point_.path(); }

private:
    void Servir();

    QTemporaryDir point_;
    QTemporaryDir fond_;  // where the files really are
    int erreur_;
    int fd_ = -1;
    bool pret_ = false;
    QString pourquoi_;
    std::atomic<bool> fin_{false};
    std::thread serveur_;
};
