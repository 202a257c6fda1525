// The collection file: its tables in the order the program relies on, the
// sample collection a new user sees, and writing a whole file safely.
#include <QtTest>

#include "db/Collection.h"
#include "db/Schema.h"
#include "platform/Database.h"
#include "platform/Remplacement.h"
#include "support/Fixture.h"

using platform::Database;

namespace {
// Lists a table's field names in the order the recordset reports them. "SELECT *" keeps the
// table's own column order, so callers can compare against an exact, ordered list.
QStringList Columns(Database& d, const QString& table) {
    QStringList out;
    auto rs = d.OpenRecordset("SELECT * From " + table);
    for (int i = 0; i < rs.FieldCount(); ++i) out << rs.FieldName(i);
    return out;
}
// Gives the number of rows the query's recordset reports. Every check on row counts below goes
// through it.
long Count(Database& d, const QString& sql) {
    return d.OpenRecordset(sql).RecordCount();
}
// brivanta-mkdb, which the build runs for the application folder.
QString Tool() {
    // Finds the tool from the folder of BRIVANTA_EXE: one level up, then into src/tools.
    return QFileInfo(BRIVANTA_EXE).absolutePath() + "/../src/tools/brivanta-mkdb";
}
}  // namespace

class TestCollection : public QObject {
    Q_OBJECT
private slots:
    // Even an empty seed "{}" must yield every table. QCOMPARE on QStringList is order-sensitive,
    // so moving, renaming or adding a column in any table fails this test.
    void tablesAndColumnOrder() {
        Fixture fx;
        fx.WriteSeed("{}");
        Database d = db::OpenDb();
        QCOMPARE(Columns(d, "Cocktails"),
                 QStringList({"Numero", "Recette", "NCategorie", "Nverre", "Photo", "NReal",
                              "preparation", "Deco", "Cout", "difficulte", "Teneur", "Description",
                              "Histoire"}));
        QCOMPARE(Columns(d, "Categorie"), QStringList({"NCategorie", "Categorie"}));
        QCOMPARE(Columns(d, "Verre"),
                 QStringList({"NVerre", "Verre", "Contenance", "Description", "Image"}));
        QCOMPARE(Columns(d, "Realisation"), QStringList({"NRealisation", "Realisation"}));
        QCOMPARE(Columns(d, "Ingredient"), QStringList({"NIngredient", "Ingredient"}));
        QCOMPARE(Columns(d, "Quantite"), QStringList({"NQuantite", "Quantite"}));
        QCOMPARE(Columns(d, "Mesure"), QStringList({"NMesure", "Mesure"}));
        QCOMPARE(Columns(d, "Ingre"), QStringList({"Numero", "NQuantite", "NMesure", "NIngre"}));
        QCOMPARE(Columns(d, "lexique"), QStringList({"Mot", "Info"}));
        d.Close();
        // The database is closed before the file is examined by name.
        QVERIFY(db::IsCollection(fx.DbFile()));
    }

    // "Tropical" and "TROPICAL" must give one Categorie row, and "Rhum blanc" and "rhum blanc" one
    // Ingredient row. With "Menthe" that makes two ingredients. So looking up a name ignores
    // letter case, and a repeated name reuses the first number.
    void seedNamesBecomeNumberedLookups() {
        Fixture fx;
        fx.WriteSeed(
            "{\"recettes\": ["
            "{\"nom\": \"Mojito\", \"categorie\": \"Tropical\","
            " \"lignes\": [[\"4\", \"cl\", \"Rhum blanc\"], [\"\", \"\", \"Menthe\"]]},"
            "{\"nom\": \"Ti\' punch\", \"categorie\": \"TROPICAL\","
            " \"lignes\": [[\"4\", \"cl\", \"rhum blanc\"]]}]}");
        Database d = db::OpenDb();
        QCOMPARE(Count(d, "SELECT * From Categorie"), 1L);
        QCOMPARE(Count(d, "SELECT * From Ingredient"), 2L);
        // Menthe is the second ingredient, so NIngre 2. Its line has an empty quantity and
        // measure, and those are stored as key 0 rather than as lookup rows.
        auto menthe = d.OpenRecordset("SELECT * From Ingre where NIngre = 2");
        QCOMPARE(menthe.Fields("NQuantite").toLongLong(), 0LL);
        QCOMPARE(menthe.Fields("NMesure").toLongLong(), 0LL);
        // The apostrophe in "Ti' punch" is doubled inside the SQL literal. The second recipe gets
        // Numero 2 and reuses category 1.
        auto punch = d.OpenRecordset("SELECT * From Cocktails where Recette = 'Ti'' punch'");
        QCOMPARE(punch.Fields("Numero").toLongLong(), 2LL);
        QCOMPARE(punch.Fields("NCategorie").toLongLong(), 1LL);
    }

    void sampleCollectionIsWorthReading() {
        Fixture fx;
        fx.WriteSample();
        Database d = db::OpenDb();
        QVERIFY(Count(d, "SELECT * From Cocktails") >= 40);
        QVERIFY(Count(d, "SELECT * From Categorie") >= 8);
        // The sample has exactly ten glasses, and every one of them has a capacity and a
        // description that are not blank after trimming.
        QCOMPARE(Count(d, "SELECT * From Verre"), 10L);
        QCOMPARE(
            Count(d,
                  "SELECT * From Verre where trim(Contenance) <> '' and trim(Description) <> ''"),
            10L);
        QCOMPARE(Count(d, "SELECT * From Realisation"), 5L);
        QVERIFY(Count(d, "SELECT * From lexique") >= 30);
        // Every recipe has lines, a known category, glass and way, and levels in range.
        QCOMPARE(Count(d, "SELECT * From Cocktails where Numero not in (SELECT Numero From Ingre)"),
                 0L);
        // Any recipe whose category, glass or way of making points at no row of its lookup table
        // would be counted here.
        QCOMPARE(
            Count(
                d,
                "SELECT * From Cocktails where NCategorie not in (SELECT NCategorie From Categorie)"
                " or Nverre not in (SELECT NVerre From Verre)"
                " or NReal not in (SELECT NRealisation From Realisation)"),
            0L);
        // Cost and difficulty run from 0 to 5, strength from 0 to 6. Any value outside these
        // ranges counts as a failure.
        QCOMPARE(Count(d,
                       "SELECT * From Cocktails where Cout not between 0 and 5 or difficulte not"
                       " between 0 and 5 or Teneur not between 0 and 6"),
                 0L);
        const long all = Count(d, "SELECT * From Cocktails");
        const long filled =
            Count(d,
                  "SELECT * From Cocktails where trim(preparation) <> '' and"
                  " trim(Deco) <> '' and trim(Description) <> '' and trim(Histoire) <> ''");
        // "At least three quarters" in integer arithmetic, with no division. For example, 40
        // recipes need 30 with all four texts; 29 would fail.
        QVERIFY2(filled * 4 >= all * 3, "most recipes have their four texts");
    }

    void rewritingReplacesTheWholeFileOrNothing() {
        Fixture fx;
        // The second seed replaces the first rather than adding to it, so the next check expects 2
        // categories, not 3.
        fx.WriteSeed(R"({"categories": ["Ancienne"]})");
        fx.WriteSeed(R"({"categories": ["Nouvelle", "Autre"]})");
        {
            // This Database lives inside the braces, so it goes out of scope before the file's
            // bytes are read.
            Database d = db::OpenDb();
            QCOMPARE(Count(d, "SELECT * From Categorie"), 2L);
        }
        const QByteArray before = Fixture::ReadFile(fx.DbFile());
        // A seed that cannot be written (a lookup value of the wrong shape
        // cannot fail, so use a folder that is not there) leaves the file alone.
        QVERIFY_THROWS_EXCEPTION(platform::DbError, db::WriteCollection(fx.Dir() + "/absent/db.mdb",
                                                                        Fixture::Parse("{}")));
        // The failed write to another path leaves the existing collection byte for byte as it was.
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), before);
        // No file matching "*.nouveau" may be left in the folder after the failure.
        QCOMPARE(QDir(fx.Dir()).entryList({"*.nouveau"}, QDir::Files), QStringList());
    }

    void toolRefusesABadSeed() {
        Fixture fx;
        fx.WriteSeed(R"({"categories": ["Ancienne"]})");
        QFile bad(fx.Dir() + "/mauvais.json");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{ pas du json");
        bad.close();
        const QByteArray before = Fixture::ReadFile(fx.DbFile());
        // QProcess::execute returns the tool's exit code. A seed that does not parse as JSON must
        // give 1.
        QCOMPARE(QProcess::execute(Tool(), {bad.fileName(), fx.DbFile()}), 1);
        // The existing collection is still byte for byte what it was before the run.
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), before);
    }

    // The build's step for the collection (the tool with --si-absent) on an
    // application folder: it writes the sample where there is no collection
    // and leaves whatever holds the name as it is, byte for byte. Run by
    // hand, the tool refuses to replace a file.
    void buildWritesTheSampleOnlyWhereThereIsNone_data() {
        // "there" says what holds the collection's name before the run. An empty value means
        // nothing does.
        QTest::addColumn<QString>("there");
        // Whether "--si-absent" is passed to the tool.
        QTest::addColumn<bool>("siAbsent");
        // The exit code expected. Every row with --si-absent expects 0, while the run by hand on
        // an existing collection expects 3.
        QTest::addColumn<int>("code");
        QTest::newRow("no collection") << "" << true << 0;
        QTest::newRow("a changed collection") << "changed" << true << 0;
        QTest::newRow("an empty file") << "empty" << true << 0;
        QTest::newRow("a link to a collection elsewhere") << "link" << true << 0;
        QTest::newRow("a link to nothing") << "dangling" << true << 0;
        QTest::newRow("by hand, on a changed collection") << "changed" << false << 3;
    }
    void buildWritesTheSampleOnlyWhereThereIsNone() {
        QFETCH(QString, there);
        QFETCH(bool, siAbsent);
        QFETCH(int, code);
        Fixture fx;
        const QString elsewhere = fx.Dir() + "/ailleurs.mdb";
        // The sample is written and then edited, so its bytes differ from what the tool would
        // write.
        if (there == "changed" || there == "link") {
            fx.WriteSample();
            // A note typed at the end of a recipe's preparation.
            Database::OpenDatabase(fx.DbFile())
                .Execute(
                    "UPDATE Cocktails SET preparation = preparation || ' Ma note.' "
                    "WHERE Numero = 1");
            // For "link", the edited collection moves to "ailleurs.mdb" and the name becomes a
            // link to it.
            if (there == "link") QVERIFY(QFile::rename(fx.DbFile(), elsewhere));
        }
        if (there == "empty") Fixture::WriteFile(fx.DbFile(), "");
        // For "dangling", "ailleurs.mdb" is never created, so the link points to nothing.
        if (there == "link" || there == "dangling") QVERIFY(QFile::link(elsewhere, fx.DbFile()));
        // In the "link" case the bytes are read from the link's target.
        const QByteArray before = Fixture::ReadFile(there == "link" ? elsewhere : fx.DbFile());
        // The inode is kept only when something holds the name. The 0 is never compared, because
        // the empty case returns before the inode check.
        const unsigned long long inode = there.isEmpty() ? 0 : Fixture::Inode(fx.DbFile());

        QProcess p;
        p.start(Tool(), (siAbsent ? QStringList{"--si-absent"} : QStringList{}) +
                            QStringList{BRIVANTA_SEED, fx.DbFile()});
        // Waits up to 30 seconds for the tool to finish.
        QVERIFY(p.waitForFinished(30000));
        const QString said =
            QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        // On failure, everything the tool printed is shown.
        QVERIFY2(p.exitCode() == code, qPrintable(said));
        // Nothing written beside the collection, and nothing left there.
        QCOMPARE(QDir(fx.Dir()).entryList({"db.mdb?*"}, QDir::Files | QDir::System | QDir::Hidden),
                 QStringList());
        // Only when no collection existed is the sample written. Its recipe names, read in Numero
        // order, must equal the seed's "nom" values in seed order.
        if (there.isEmpty()) {
            QVERIFY2(said.contains("Collection d'exemple écrite"), qPrintable(said));
            // Every recipe of the sample, by the seed's own names.
            QStringList names;
            const QJsonDocument seed = QJsonDocument::fromJson(Fixture::ReadFile(BRIVANTA_SEED));
            for (const QJsonValue r : seed.object().value("recettes").toArray())
                names << r.toObject().value("nom").toString();
            QVERIFY(names.size() >= 40);
            QStringList written;
            auto rs = Database::OpenDatabase(fx.DbFile())
                          .OpenRecordset("SELECT Recette From Cocktails ORDER BY Numero");
            for (; !rs.EOF_(); rs.MoveNext()) written << rs.Fields(0).toString();
            QCOMPARE(written, names);
            return;
        }
        // The name still refers to the same inode, so the tool did not put a new file in its
        // place.
        QCOMPARE(Fixture::Inode(fx.DbFile()), inode);
        QCOMPARE(Fixture::ReadFile(there == "link" ? elsewhere : fx.DbFile()), before);
        // A link stays a link, and a regular file is not turned into one.
        QCOMPARE(QFileInfo(fx.DbFile()).isSymLink(), there == "link" || there == "dangling");
        // The tool did not create the missing target through the dangling link.
        if (there == "dangling") QVERIFY(!QFileInfo::exists(elsewhere));
        // The message depends on the mode: with --si-absent it says the file is kept as it is, by
        // hand it says the file is not replaced.
        QVERIFY2(said.contains(siAbsent ? "gardée telle quelle" : "n'est pas remplacé"),
                 qPrintable(said));
    }

    // A file or link that comes at the name while the sample is being
    // written stays as it is: the sample is put there only if the name is
    // still free, and nothing is left beside it.
    void sampleTakesTheNameOnlyIfStillFree_data() {
        // "meanwhile" is what appears at the name after the draft is written and before Poser is
        // called.
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << "";
        QTest::newRow("a collection") << "file";
        QTest::newRow("a link to nothing") << "link";
    }
    void sampleTakesTheNameOnlyIfStillFree() {
        QFETCH(QString, meanwhile);
        using platform::Remplacement;
        Fixture fx;
        // The calls go in this order: Ouvrir, Ecrire, then Poser. Poser gives Faite only when the
        // name is still free, and NomPris otherwise.
        Remplacement r(fx.DbFile(), Remplacement::Nom::Brouillon);
        QVERIFY(r.Ouvrir());
        QVERIFY(r.Ecrire("exemple"));
        if (meanwhile == "file") Fixture::WriteFile(fx.DbFile(), "mes recettes");
        if (meanwhile == "link") QVERIFY(QFile::link(fx.Dir() + "/nulle-part", fx.DbFile()));
        QCOMPARE(r.Poser(),
                 meanwhile.isEmpty() ? Remplacement::Pose::Faite : Remplacement::Pose::NomPris);
        // A link that took the name stays a link, and its target is not created.
        if (meanwhile == "link") {
            QVERIFY(QFileInfo(fx.DbFile()).isSymLink());
            QVERIFY(!QFileInfo::exists(fx.Dir() + "/nulle-part"));
        } else {
            // With nothing in the way the draft's bytes are in place; otherwise the other file
            // keeps its own bytes.
            QCOMPARE(Fixture::ReadFile(fx.DbFile()),
                     QByteArray(meanwhile.isEmpty() ? "exemple" : "mes recettes"));
        }
        // Whatever the outcome, no draft is left beside the name.
        QCOMPARE(QDir(fx.Dir()).entryList({"db.mdb?*"}, QDir::Files | QDir::System | QDir::Hidden),
                 QStringList());
    }

    // The examination reads without waiting on what is not a file, and a
    // whole one checks the keys that a quick one leaves to the lists.
    void examination_data() {
        QTest::addColumn<QString>("kind");
        // The defect expected from Examine at its default depth.
        QTest::addColumn<int>("quick");
        // The defect expected from Examine at Depth::Whole.
        QTest::addColumn<int>("whole");
        using D = db::Defect;
        QTest::newRow("sample collection") << "sample" << int(D::None) << int(D::None);
        QTest::newRow("device") << "device" << int(D::NotADatabase) << int(D::NotADatabase);
        QTest::newRow("pipe") << "pipe" << int(D::NotADatabase) << int(D::NotADatabase);
        // A duplicated key and a NULL key pass the quick examination and are caught only by the
        // whole one.
        QTest::newRow("key twice") << "twice" << int(D::None) << int(D::BadKeys);
        QTest::newRow("Null key") << "null" << int(D::None) << int(D::BadKeys);
    }
    void examination() {
        QFETCH(QString, kind);
        QFETCH(int, quick);
        QFETCH(int, whole);
        Fixture fx;
        QString path = fx.DbFile();
        if (kind == "device") {
            path = "/dev/zero";
        } else if (kind == "pipe") {
            // mkfifo creates a named pipe at the collection's path.
            QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
        } else {
            fx.WriteSample();
            // In SQLite, CREATE TABLE AS SELECT copies the rows of Mesure but none of its key
            // constraints. After this rebuild, an insert with key 1 again, or with a NULL key,
            // succeeds.
            const QString loose =
                "ALTER TABLE Mesure RENAME TO A; CREATE TABLE Mesure AS SELECT * "
                "FROM A; DROP TABLE A; ";
            if (kind == "twice")
                Database::OpenDatabase(path).Execute(loose + "INSERT INTO Mesure VALUES (1, 'x')");
            if (kind == "null")
                Database::OpenDatabase(path).Execute(loose +
                                                     "INSERT INTO Mesure VALUES (NULL, 'x')");
        }
        QCOMPARE(int(db::Examine(path).defect), quick);
        QCOMPARE(int(db::Examine(path, db::Depth::Whole).defect), whole);
        // IsCollection agrees with the whole examination: it is true exactly when that examination
        // finds no defect.
        QCOMPARE(db::IsCollection(path), whole == int(db::Defect::None));
    }
};

QTEST_MAIN(TestCollection)
#include "test_collection.moc"
