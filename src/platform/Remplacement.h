#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace platform {

// A whole file put in place of another, or made anew: it is written beside
// its target under a name of ours (the target's name, ".copie-brivanta-"
// and six letters), made new for this copy (never a name that something
// already holds, never through a link), held locked while written, and
// renamed over the target only once complete and on the disk. A failure
// leaves the target as it was; a copy killed on the way leaves only that
// file, unlocked, which Nettoyer removes at a later operation.
class Remplacement {
public:
    // How the target's name is taken.
    enum class Nom {
        // A file the user named: a link there leads to the file replaced,
        // and the link stays.
        Fichier,
        // A file of the program's own under a fixed name (temp.bmp, a new
        // collection): whatever stands there, a link, a pipe or a socket, is
        // replaced by the new file and never written through.
        Brouillon,
    };

    explicit Remplacement(const QString& cible, Nom nom = Nom::Fichier);
    ~Remplacement();  // abandons what was not validated
    Remplacement(const Remplacement&) = delete;
    Remplacement& operator=(const Remplacement&) = delete;

    // Cleans the target's folder (Nettoyer) and opens the file to write.
    // False when the target cannot be replaced (a read-only file the user
    // named, a folder) or nothing can be written beside it.
    bool Ouvrir();
    bool Ecrire(const QByteArray& octets);
    // Lets a writer of its own (a picture encoder) write the file as a
    // device; false when it fails.
    bool EcrireAvec(const std::function<bool(QIODevice&)>& ecrivain);
    // Puts the written file in place of the target.
    bool Valider();
    // Puts the written file at the target's name only where nothing stands
    // there: whatever does (even one come while the file was written) is
    // left as it is, and the file abandoned.
    enum class Pose { Faite, NomPris, Echec };
    Pose Poser();
    void Abandonner();
    // The file being written (empty before Ouvrir).
    QString Temporaire() const { return temporaire_; }
    // The name the file takes at Valider.
    QString Cible() const { return cible_; }

    // A whole file written at once under that name.
    static bool EcrireFichier(const QString& cible, const QByteArray& octets, Nom nom);

    // Clears a fixed name where a file of the program's own (a journal, a
    // lock) is made by another writer than this class: what stands there and
    // is not a plain file (a link, a pipe, a socket) goes, and is never
    // followed. A plain file or a folder stays.
    static void Degager(const QString& nom);

    // Removes the files of ours left in the folder by a copy that ended
    // before renaming them; those still being written stay. Returns how
    // many went.
    static int Nettoyer(const QString& dossier);

private:
    // Over what stands at the target's name, or only where nothing does.
    Pose Mettre(bool remplacer);

    QString cible_;
    Nom nom_;
    QString temporaire_;
    int fd_ = -1;
};

// For tests: the six letters that the next copies take, in that order,
// before any drawn at random.
struct RemplacementSeam {
    static void LettresSuivantes(const QStringList& lettres);
};

}  // namespace platform
