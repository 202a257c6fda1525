/*
 * Turns the engine's failures into a DbError's French message and a DbFault kind. FaultOf sorts a
 * result code into a fault kind. EngineReason reads the connection's last extended code and
 * message, first checks whether a lock failure comes from a file system that takes no locks, then
 * maps the code to fixed French text. Only a trigger's own message and the name of a missing table
 * or column pass through from the engine.
 */
#include <sqlite3.h>

#include <QRegularExpression>

#include "platform/Database.h"
#include "platform/Verrous.h"

// The engine's failures told in French words a user can read: never the
// statement, never the engine's own English.
namespace platform {

DbError::DbError(const QString& message, DbFault fault)
    : std::runtime_error(message.toStdString()), message_(message), fault_(fault) {}

DbFault FaultOf(int code) {
    // Masking with 0xff keeps the primary code of an extended one, so SQLITE_IOERR_LOCK falls to
    // SQLITE_IOERR and gives Other; Missing and NoLocks never come from here.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DbFault::InUse;
        case SQLITE_NOTADB:
            return DbFault::NotADatabase;
        case SQLITE_CORRUPT:
            return DbFault::Damaged;
        default:
            return DbFault::Other;
    }
}

namespace {
// True when a failure to lock comes from a file system that takes no lock.
bool SansVerrou(sqlite3* db, int code) {
    // A lock failure shows either as a BUSY or LOCKED primary code or as one of these extended I/O
    // codes, which are compared whole.
    const bool verrou = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED ||
                        code == SQLITE_IOERR_LOCK || code == SQLITE_IOERR_RDLOCK ||
                        code == SQLITE_IOERR_UNLOCK || code == SQLITE_IOERR_CHECKRESERVEDLOCK;
    // The file name is looked up only for a lock failure; a null or empty name gives false, so no
    // lock test is tried.
    const char* fichier = verrou ? sqlite3_db_filename(db, "main") : nullptr;
    return fichier && *fichier && VerrousRefuses(EssayerVerrou(QString::fromUtf8(fichier)));
}
}  // namespace

QString EngineReason(sqlite3* db) {
    // A null connection has no code to read.
    if (!db) return QStringLiteral("la base de données ne répond pas");
    const int code = sqlite3_extended_errcode(db);
    const QString engine = QString::fromUtf8(sqlite3_errmsg(db));
    // Checked before the switch so that a lock failure on a file system that refuses locks gets
    // its own text, not "in use" or a disk error.
    if (SansVerrou(db, code)) return SansVerrous();
    switch (code & 0xff) {
        case SQLITE_FULL:
            return QStringLiteral("le disque est plein");
        case SQLITE_READONLY:
            return QStringLiteral(
                "la base de données est en lecture seule : le fichier ou son dossier est "
                "protégé en écriture");
        case SQLITE_CANTOPEN:
            return QStringLiteral(
                "le fichier ne peut pas être ouvert : son dossier est absent ou protégé en "
                "écriture");
        case SQLITE_IOERR:
            return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("la base de données est utilisée par un autre programme");
        case SQLITE_CORRUPT:
            return QStringLiteral("la base de données est endommagée");
        case SQLITE_NOTADB:
            return QStringLiteral("le fichier n'est pas une base de données");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("l'accès au fichier est refusé");
        case SQLITE_NOMEM:
            return QStringLiteral("la mémoire manque");
        case SQLITE_TOOBIG:
            return QStringLiteral("une valeur est trop grande pour la base de données");
        case SQLITE_NOLFS:
            return QStringLiteral("le fichier est trop grand pour ce disque");
        case SQLITE_CONSTRAINT:
            // A trigger of the file says why in its own words.
            if (code == SQLITE_CONSTRAINT_TRIGGER) return engine;
            return QStringLiteral("une règle de la base de données refuse cette valeur");
        default:
            break;
    }
    // The engine's other reasons quote the statement: only the missing
    // table or column is worth telling.
    static const QRegularExpression missing(QStringLiteral(R"(^no such (table|column): (\S+)$)"));
    // The pattern is anchored on both ends: "no such column: prix" gives "la colonne « prix » est
    // absente", while a longer message falls through.
    const auto m = missing.match(engine);
    if (m.hasMatch())
        return m.captured(1) == QLatin1String("table")
                   ? QStringLiteral("la table « %1 » est absente").arg(m.captured(2))
                   : QStringLiteral("la colonne « %1 » est absente").arg(m.captured(2));
    // Any other message, such as a syntax error, gets this fixed text and never quotes the
    // statement.
    return QStringLiteral("l'instruction n'est pas comprise par la base de données");
}

}  // namespace platform
