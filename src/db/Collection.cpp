/*
 * Turns a JSON seed into the bytes of a complete collection database and writes them. `Image`
 * creates the schema in an in-memory SQLite database and, inside one transaction, fills it.
 * Categories, realisations, ingredients, quantities and measures are numbered by case-insensitive
 * name as they appear, and their rows are written only at the end. Glasses are written at once,
 * and recipes and their ingredient lines as they are read. The serialized bytes go to disk through
 * `platform::Remplacement`, either replacing the file in place or only where no file exists yet.
 */
#include "db/Collection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include "db/Schema.h"
#include "platform/Collation.h"
#include "platform/Database.h"
#include "platform/Remplacement.h"

namespace db {
namespace {

using platform::Database;
using platform::DbError;

// A lookup table filled as names come: the first spelling wins, later ones
// in other letter case get the same number.
class Lookup {
public:
    Lookup(Database& d, const QString& table) : d_(d), table_(table) {}
    // An empty name is 0. Any other name gets the next number from 1, in order of first
    // appearance; numbers are never removed, so `size() + 1` is always new. For example, "Rhum",
    // "rhum" and "Gin" give 1, 1 and 2, and only "Rhum" and "Gin" wait to be written.
    long long Number(const QString& name) {
        if (name.isEmpty()) return 0;
        const QString folded = name.toCaseFolded();
        const auto it = numbers_.constFind(folded);
        if (it != numbers_.constEnd()) return it.value();
        const long long n = numbers_.size() + 1;
        numbers_.insert(folded, n);
        pending_.append({n, name});
        return n;
    }
    // Writes the waiting names as key in column 0 and name in column 1, so it must follow every
    // `Number` call for this table and precede COMMIT.
    void Flush() {
        if (pending_.isEmpty()) return;
        auto rs = d_.OpenRecordset(QStringLiteral("SELECT * From ") + table_);
        for (const auto& [n, name] : pending_) {
            rs.AddNew();
            rs.SetField(0, n);
            rs.SetField(1, name);
            rs.Update();
        }
        pending_.clear();
    }

private:
    Database& d_;
    QString table_;
    QHash<QString, long long> numbers_;
    QList<QPair<long long, QString>> pending_;
};

// Absent keys and values that are not strings become a null QVariant, stored as NULL.
QVariant TextOrNull(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? QVariant(v.toString()) : QVariant();
}

// The whole collection file, made in memory: no file under a fixed name
// beside the collection is ever opened.
QByteArray Image(const QJsonObject& seed) {
    // Declared outside the block so the bytes outlive the in-memory database, which is closed when
    // the block ends.
    QByteArray image;
    {
        Database d = Database::CreateDatabase(QStringLiteral(":memory:"));
        // One transaction for every insert; the COMMIT below must come before serializing.
        d.Execute(QStringLiteral("BEGIN"));
        CreateSchema(d);
        Lookup categories(d, QStringLiteral("Categorie"));
        Lookup realisations(d, QStringLiteral("Realisation"));
        Lookup ingredients(d, QStringLiteral("Ingredient"));
        Lookup quantities(d, QStringLiteral("Quantite"));
        Lookup measures(d, QStringLiteral("Mesure"));
        // The seed's own lists are numbered first, so their order fixes numbers 1, 2 and so on;
        // names first met in recipes come after them.
        for (const QJsonValue v : seed.value(QLatin1String("categories")).toArray())
            categories.Number(v.toString());
        for (const QJsonValue v : seed.value(QLatin1String("realisations")).toArray())
            realisations.Number(v.toString());

        // Glasses carry more than a name, so they are written as they come.
        QHash<QString, long long> glasses;
        auto verres = d.OpenRecordset(QStringLiteral("SELECT * From Verre"));
        // A repeated name, in any letter case, returns its first number and writes nothing. A
        // glass first met in a recipe is passed an empty object, so its capacity, description and
        // image are NULL. The "verres" list is read before the recipes, so its details win.
        auto glass = [&](const QString& name, const QJsonObject& o) -> long long {
            if (name.isEmpty()) return 0;
            const QString folded = name.toCaseFolded();
            if (glasses.contains(folded)) return glasses.value(folded);
            const long long n = glasses.size() + 1;
            glasses.insert(folded, n);
            verres.AddNew();
            verres.SetField(0, n);
            verres.SetField(1, name);
            verres.SetField(2, TextOrNull(o, "contenance"));
            verres.SetField(3, TextOrNull(o, "description"));
            verres.SetField(4, TextOrNull(o, "image"));
            verres.Update();
            return n;
        };
        for (const QJsonValue v : seed.value(QLatin1String("verres")).toArray()) {
            const QJsonObject o = v.toObject();
            glass(o.value(QLatin1String("nom")).toString(), o);
        }

        auto cocktails = d.OpenRecordset(QStringLiteral("SELECT * From Cocktails"));
        auto lines = d.OpenRecordset(QStringLiteral("SELECT * From Ingre"));
        long long numero = 0;
        for (const QJsonValue v : seed.value(QLatin1String("recettes")).toArray()) {
            const QJsonObject r = v.toObject();
            // A recipe without "numero" takes the previous number plus one; for example, recipes
            // with no number, then 10, then none get 1, 10 and 11.
            numero = r.contains(QLatin1String("numero"))
                         ? r.value(QLatin1String("numero")).toInteger()
                         : numero + 1;
            cocktails.AddNew();
            cocktails.SetField(QStringLiteral("Numero"), numero);
            cocktails.SetField(QStringLiteral("Recette"), TextOrNull(r, "nom"));
            cocktails.SetField(QStringLiteral("NCategorie"),
                               categories.Number(r.value(QLatin1String("categorie")).toString()));
            cocktails.SetField(QStringLiteral("Nverre"),
                               glass(r.value(QLatin1String("verre")).toString(), {}));
            cocktails.SetField(QStringLiteral("Photo"), TextOrNull(r, "photo"));
            cocktails.SetField(
                QStringLiteral("NReal"),
                realisations.Number(r.value(QLatin1String("realisation")).toString()));
            cocktails.SetField(QStringLiteral("preparation"), TextOrNull(r, "preparation"));
            cocktails.SetField(QStringLiteral("Deco"), TextOrNull(r, "deco"));
            // A missing or non-numeric level is stored as 0.
            cocktails.SetField(QStringLiteral("Cout"), r.value(QLatin1String("cout")).toInt());
            cocktails.SetField(QStringLiteral("difficulte"),
                               r.value(QLatin1String("difficulte")).toInt());
            cocktails.SetField(QStringLiteral("Teneur"), r.value(QLatin1String("teneur")).toInt());
            cocktails.SetField(QStringLiteral("Description"), TextOrNull(r, "description"));
            cocktails.SetField(QStringLiteral("Histoire"), TextOrNull(r, "histoire"));
            cocktails.Update();
            // Each line is [quantity, measure, ingredient] and is stored in `Ingre` under the
            // recipe's number; a missing part reads as an empty string and so becomes 0.
            for (const QJsonValue l : r.value(QLatin1String("lignes")).toArray()) {
                const QJsonArray parts = l.toArray();
                lines.AddNew();
                lines.SetField(0, numero);
                lines.SetField(1, quantities.Number(parts.at(0).toString()));
                lines.SetField(2, measures.Number(parts.at(1).toString()));
                lines.SetField(3, ingredients.Number(parts.at(2).toString()));
                lines.Update();
            }
        }
        // Every name a recipe referenced has been numbered by now, so the lookup rows can be
        // written.
        categories.Flush();
        realisations.Flush();
        ingredients.Flush();
        quantities.Flush();
        measures.Flush();

        auto lexique = d.OpenRecordset(QStringLiteral("SELECT * From lexique"));
        for (const QJsonValue v : seed.value(QLatin1String("lexique")).toArray()) {
            const QJsonObject o = v.toObject();
            lexique.AddNew();
            lexique.SetField(0, TextOrNull(o, "mot"));
            lexique.SetField(1, TextOrNull(o, "info"));
            lexique.Update();
        }
        d.Execute(QStringLiteral("COMMIT"));
        sqlite3_int64 size = 0;
        // Flags 0 ask SQLite for a fresh copy of the "main" database, which must be released with
        // `sqlite3_free`; a null result means memory ran out.
        unsigned char* bytes = sqlite3_serialize(d.Handle(), "main", &size, 0);
        if (!bytes) throw DbError(QStringLiteral("La mémoire manque pour écrire la collection."));
        image = QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        sqlite3_free(bytes);
    }
    return image;
}

}  // namespace

// Raises `DbError` when the file cannot be opened, does not parse, or has something other than an
// object at its top.
QJsonObject ReadSeed(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(file));
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw DbError(QStringLiteral("Le fichier « %1 » n'est pas une collection valide : %2")
                          .arg(file, err.errorString()));
    return doc.object();
}

// The image is built in full before anything is written, so a failing seed leaves the file at
// `path` untouched.
void WriteCollection(const QString& path, const QJsonObject& seed) {
    if (!platform::Remplacement::EcrireFichier(path, Image(seed),
                                               platform::Remplacement::Nom::Brouillon))
        throw DbError(QStringLiteral("Le fichier « %1 » ne peut pas être écrit.").arg(path));
}

bool WriteNewCollection(const QString& path, const QJsonObject& seed) {
    // Whatever stands at the name, a link to nowhere included, is left.
    struct stat st {};
    // `lstat` does not follow links, so even a link pointing nowhere counts as taken; this check
    // comes before the image is built.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return false;
    platform::Remplacement r(path, platform::Remplacement::Nom::Brouillon);
    const QByteArray image = Image(seed);
    // A failed open or write counts as `Echec`. `NomPris` means the name was taken while writing,
    // which returns false rather than raising.
    switch (r.Ouvrir() && r.Ecrire(image) ? r.Poser() : platform::Remplacement::Pose::Echec) {
        case platform::Remplacement::Pose::Faite:
            return true;
        case platform::Remplacement::Pose::NomPris:
            return false;
        case platform::Remplacement::Pose::Echec:
            break;
    }
    throw DbError(QStringLiteral("Le fichier « %1 » ne peut pas être écrit.").arg(path));
}

}  // namespace db
