// brivanta-mkdb [--si-absent] SEED.json OUT.mdb: writes a whole collection
// file where there is none. A file already at OUT may hold a user's recipes:
// it is never replaced. Without --si-absent that is an error; with it (the
// build's own step) the file is kept and the run succeeds.
#include <QCoreApplication>
#include <cstdio>

#include "db/Collection.h"
#include "platform/Database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool siAbsent = !args.isEmpty() && args.first() == QStringLiteral("--si-absent");
    if (siAbsent) args.removeFirst();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage : brivanta-mkdb [--si-absent] COLLECTION.json SORTIE.mdb\n");
        return 2;
    }
    const QByteArray sortie = args[1].toLocal8Bit();
    try {
        if (db::WriteNewCollection(args[1], db::ReadSeed(args[0]))) {
            if (siAbsent) std::printf("Collection d'exemple écrite : %s\n", sortie.constData());
            return 0;
        }
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (siAbsent) {
        std::printf("Collection gardée telle quelle : %s\n", sortie.constData());
        return 0;
    }
    std::fprintf(stderr, "« %s » existe déjà : il n'est pas remplacé.\n", sortie.constData());
    return 3;
}
