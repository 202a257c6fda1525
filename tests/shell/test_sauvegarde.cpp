// Backing up the collection to a file of the user's choice, and putting a
// backup back in its place.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtTest>

#include "db/Collection.h"
#include "platform/CommonDialog.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/Remplacement.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "shell/Frmmain.h"
#include "shell/General.h"
#include "shell/Sauvegarde.h"
#include "support/Fixture.h"
#include "support/PetitDisque.h"
#include "support/SansVerrous.h"

namespace {

// Shorthand for the main window instance that every test drives through its toolbar buttons and
// lists.
Frmmain& F() {
    return Frmmain::Instance();
}

// The collection every test starts from. It has two categories and two recipes, so with the
// categories kind the upper list reads "Classique", "Tropical".
const char* kLive = R"({
  "categories": ["Tropical", "Classique"],
  "recettes": [{"nom": "Mojito", "categorie": "Tropical"}, {"nom": "Margarita", "categorie": "Classique"}]
})";
// The backup written for restores. Its three categories and one recipe share no name with kLive,
// so after a restore the lists show which collection is live.
const char* kBackup = R"({
  "categories": ["Apéritif", "Digestif", "Chaud"],
  "recettes": [{"nom": "Grog", "categorie": "Chaud"}]
})";

// The exact description|pattern filter that both the save and the open dialog must be asked with.
const QString kFilter = "Tous les fichiers MDB (*.mdb)|*.mdb";

// Files of a folder other than the settings folder.
QStringList Files(const QString& dir) {
    // Hidden entries are listed too and sorted by name. A leftover temporary or lock file
    // therefore changes the list compared before and after.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The copies of ours lying in a folder, by name.
QStringList Copies(const QString& dir) {
    // Matches the temporary names that platform::Remplacement writes. staleCopiesRemoved relies on
    // this: a Remplacement's Temporaire() shows up in this list.
    return QDir(dir).entryList({"*.copie-brivanta-*"}, QDir::Files | QDir::Hidden, QDir::Name);
}

// What a copy of the program killed between writing a whole copy of the
// collection and renaming it leaves: another process writes it, and is
// killed before the rename.
bool CopieTuee(const QString& target, const QByteArray& octets) {
    // The child process plays the program that gets killed. The parent only waits and checks how
    // the child ended.
    const pid_t pid = ::fork();
    // Child side. It writes the whole copy, then kills itself with SIGKILL, so neither the rename
    // nor any cleanup can run. If opening or writing fails, it ends with _exit(1), which skips the
    // parent's exit handlers and Qt objects it inherited.
    if (pid == 0) {
        platform::Remplacement r(target);
        if (r.Ouvrir() && r.Ecrire(octets)) ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    // A failed fork (pid < 0), a normal exit, or any signal other than SIGKILL all give false.
    // Only a copy fully written and then killed counts.
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

}  // namespace

// Each slot builds its own Fixture and scripts the file dialog's answer. It then checks three
// things: the dialog request recorded by CommonDialogSeam, the messages recorded by MessageSeam,
// and the bytes, inodes and folder listings on disk.
class TestSauvegarde : public QObject {
    Q_OBJECT
private slots:
    // -------------------------------------------------------------- backup
    void refusedNames_data() {
        // name is what the dialog returns. shown is the spelling the refusal message must quote,
        // whatever case or path the user typed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("db.mdb in capitals") << "DB.MDB"
                                            << "db.mdb";
        QTest::newRow("db.mdb mixed case") << "Db.Mdb"
                                           << "db.mdb";
        QTest::newRow("db.mdb through ./") << "./db.mdb"
                                           << "db.mdb";
        QTest::newRow("RaruDavirevov.mdb in small letters") << "rarudavirevov.mdb"
                                                            << "RaruDavirevov.mdb";
        QTest::newRow("RaruDavirevov.mdb in capitals") << "RARUDAVIREVOV.MDB"
                                                       << "RaruDavirevov.mdb";
    }
    void refusedNames() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Fixture fx;
        fx.WriteSeed(kLive);
        const QByteArray live = Fixture::ReadFile(fx.DbFile());
        const QStringList before = Files(fx.Dir());
        // The scripted dialog answers with this one path.
        platform::CommonDialogSeam::Scripted seam({fx.Dir() + "/" + name});

        // Called without starting the main window, so the refusal comes from the name alone and
        // not from a lock held on the collection.
        General::SauvegarderBase();

        const auto asked = platform::CommonDialogSeam::Calls();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].save);
        QCOMPARE(asked[0].title, QString("Sauvegarder la base de donnée"));
        QCOMPARE(asked[0].filter, kFilter);
        // The save dialog opens with no file name proposed.
        QCOMPARE(asked[0].fileName, QString());
        const auto calls = platform::MessageSeam::Calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].prompt,
                 "Vous ne devriez pas sauvegarder avec ce nom (" + shown + ") !!!");
        QCOMPARE(calls[0].style, platform::vbInformation + platform::vbOKOnly);
        QCOMPARE(calls[0].title, QString("Brivanta"));
        // A refused backup writes nothing: no temporary file, no copy, and the live bytes stay the
        // same.
        QCOMPARE(Files(fx.Dir()), before);
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), live);
    }

    void backupElsewhere_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("existing");
        QTest::newRow("db.mdb in another folder") << "copies/db.mdb" << false;
        QTest::newRow("replaces a file without asking") << "copies/ancienne.mdb" << true;
        // The chosen name is kept as typed; ".mdb" is not appended.
        QTest::newRow("no extension added") << "copies/sauvegarde" << false;
        QTest::newRow("other name beside the live file") << "db-copie.mdb" << false;
    }
    void backupElsewhere() {
        QFETCH(QString, relative);
        QFETCH(bool, existing);
        Fixture fx;
        fx.WriteSeed(kLive);
        QVERIFY(QDir(fx.Dir()).mkpath("copies"));
        const QString target = fx.Dir() + "/" + relative;
        if (existing) Fixture::WriteFile(target, "ancien contenu");
        platform::CommonDialogSeam::Scripted seam({target});

        General::SauvegarderBase();

        QCOMPARE(platform::MessageSeam::Calls().size(), 0);
        QCOMPARE(Fixture::ReadFile(target), Fixture::ReadFile(fx.DbFile()));
        // Nothing is left beside the copy.
        QCOMPARE(Files(QFileInfo(target).absolutePath()).size(),
                 relative.startsWith("copies") ? 1 : 2);
    }

    // Every other name of the live collection meets the same refusal: the
    // collection stays the file the running copy holds, untouched.
    void backupOntoTheCollectionByAnotherName_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::newRow("through a link to the application folder") << "folder"
                                                                  << "db.mdb";
        QTest::newRow("through a link to the folder, in capitals") << "FOLDER"
                                                                   << "db.mdb";
        QTest::newRow("through a link to the file") << "link"
                                                    << "db.mdb";
        QTest::newRow("through a hard link") << "hard"
                                             << "db.mdb";
        QTest::newRow("through a bind mount") << "bind"
                                              << "db.mdb";
        QTest::newRow("with ./ and .. in the path") << "dots"
                                                    << "db.mdb";
        QTest::newRow("RaruDavirevov.mdb through a link to the folder") << "raru"
                                                                        << "RaruDavirevov.mdb";
    }
    void backupOntoTheCollectionByAnotherName() {
        QFETCH(QString, how);
        QFETCH(QString, shown);
        Fixture fx;
        fx.WriteSeed(kLive);
        // A folder outside the collection, holding the links through which the live file is
        // reached under another name.
        QTemporaryDir elsewhere;
        const QString folderLink = elsewhere.path() + "/collection";
        QVERIFY(QFile::link(fx.Dir(), folderLink));
        QVERIFY(QDir(fx.Dir()).mkpath("copies"));
        // Only the "bind" row fills this. When the mount cannot be made, the row is skipped with
        // the reason that Liaison gives.
        std::unique_ptr<Liaison> bind;
        QString name;
        if (how == "folder") name = folderLink + "/db.mdb";
        if (how == "FOLDER") name = folderLink + "/DB.MDB";
        if (how == "raru") name = folderLink + "/RaruDavirevov.mdb";
        if (how == "link") {
            name = elsewhere.path() + "/raccourci.mdb";
            QVERIFY(QFile::link(fx.DbFile(), name));
        }
        if (how == "hard") {
            name = fx.Dir() + "/copies/dur.mdb";
            // ::link makes a second directory entry for the same inode. It returns 0 on success.
            QCOMPARE(::link(QFile::encodeName(fx.DbFile()).constData(),
                            QFile::encodeName(name).constData()),
                     0);
        }
        if (how == "bind") {
            name = elsewhere.path() + "/montee.mdb";
            bind = std::make_unique<Liaison>(fx.DbFile(), name);
            if (!bind->Pret()) QSKIP(qPrintable(bind->Pourquoi()));
        }
        // Resolves to fx.Dir()/db.mdb, by way of the existing "copies" folder.
        if (how == "dots") name = fx.Dir() + "/copies/.././copies/../db.mdb";
        // The running copy now holds the collection. The backup is started from toolbar button 5,
        // as a user would.
        QVERIFY(fx.StartMain());
        const QByteArray live = Fixture::ReadFile(fx.DbFile());
        // An inode that stays the same proves the live file was neither rewritten through a rename
        // nor replaced.
        const auto inode = Fixture::Inode(fx.DbFile());
        const QStringList before = Files(fx.Dir());
        platform::CommonDialogSeam::Scripted seam({name});

        QTest::mouseClick(F().Outils[5].get(), Qt::LeftButton);

        const auto calls = platform::MessageSeam::Calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].prompt,
                 "Vous ne devriez pas sauvegarder avec ce nom (" + shown + ") !!!");
        QCOMPARE(calls[0].style, platform::vbInformation + platform::vbOKOnly);
        QCOMPARE(Fixture::Inode(fx.DbFile()), inode);
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), live);
        QCOMPARE(Files(fx.Dir()), before);
        // The hard link must still point at the live inode, so nothing was renamed over it.
        if (how == "hard") QCOMPARE(Fixture::Inode(name), inode);
        // The running copy still holds the collection: a second one is refused.
        platform::SingleInstance second(platform::SingleInstance::DefaultLockPath());
        // Occupe shows the lock taken at start-up survived the refused backup.
        QCOMPARE(second.Prendre(), platform::SingleInstance::Issue::Occupe);
    }

    // Through the same linked folder, another name is an ordinary backup.
    void backupThroughALinkedFolder() {
        Fixture fx;
        fx.WriteSeed(kLive);
        QTemporaryDir elsewhere;
        const QString folderLink = elsewhere.path() + "/collection";
        QVERIFY(QFile::link(fx.Dir(), folderLink));
        QVERIFY(fx.StartMain());
        const auto inode = Fixture::Inode(fx.DbFile());
        platform::CommonDialogSeam::Scripted seam({folderLink + "/sauvegarde.mdb"});

        QTest::mouseClick(F().Outils[5].get(), Qt::LeftButton);

        QCOMPARE(platform::MessageSeam::Calls().size(), 0);
        // The backup is read back through the real folder, not through the link.
        QCOMPARE(Fixture::ReadFile(fx.Dir() + "/sauvegarde.mdb"), Fixture::ReadFile(fx.DbFile()));
        QCOMPARE(Fixture::Inode(fx.DbFile()), inode);
    }

    // A share that refuses locks still takes a backup, whole.
    void backupOntoAFileSystemWithoutLocks() {
        // A file system whose lock calls fail with ENOLCK. Without one, the test is skipped with
        // the reason given.
        DisqueSansVerrous disque(ENOLCK);
        if (!disque.Pret()) QSKIP(qPrintable("no file system without locks: " + disque.Pourquoi()));
        Fixture fx;
        fx.WriteSeed(kLive);
        QVERIFY(fx.StartMain());
        const QString target = disque.Dir() + "/sauvegarde.mdb";
        platform::CommonDialogSeam::Scripted seam({target});

        QTest::mouseClick(F().Outils[5].get(), Qt::LeftButton);

        QCOMPARE(platform::MessageSeam::Calls().size(), 0);
        QCOMPARE(Fixture::ReadFile(target), Fixture::ReadFile(fx.DbFile()));
        // Only the backup is in that folder: no temporary and no lock file is left behind.
        QCOMPARE(Files(disque.Dir()), QStringList{"sauvegarde.mdb"});
    }

    void backupCannotWrite() {
        Fixture fx;
        fx.WriteSeed(kLive);
        // A folder that is a file cannot hold anything, whoever runs the test.
        Fixture::WriteFile(fx.Dir() + "/pas-un-dossier", "x");
        // The parent of the target is a regular file, so the copy cannot be created even by root,
        // where permission bits would not stop it.
        const QString target = fx.Dir() + "/pas-un-dossier/copie.mdb";
        platform::CommonDialogSeam::Scripted seam({target});

        General::SauvegarderBase();

        const auto calls = platform::MessageSeam::Calls();
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls[0].prompt.startsWith("La sauvegarde de la base de données a échoué"));
        QVERIFY(calls[0].prompt.contains(target));
        QCOMPARE(calls[0].style, platform::vbExclamation + platform::vbOKOnly);
        QVERIFY(!QFileInfo::exists(target));
        // The failed attempt leaves the blocking file untouched.
        QCOMPARE(Fixture::ReadFile(fx.Dir() + "/pas-un-dossier"), QByteArray("x"));
    }

    void backupCancelled() {
        Fixture fx;
        fx.WriteSeed(kLive);
        const QStringList before = Files(fx.Dir());
        // An empty script makes the dialog answer as a cancel. The test expects one dialog call,
        // no message and no change on disk.
        platform::CommonDialogSeam::Scripted seam({});
        General::SauvegarderBase();
        QCOMPARE(platform::CommonDialogSeam::Calls().size(), 1);
        QCOMPARE(platform::MessageSeam::Calls().size(), 0);
        QCOMPARE(Files(fx.Dir()), before);
    }

    // The next backup, restore or start removes what a killed copy left;
    // the copy that a running program is still writing stays.
    void staleCopiesRemoved_data() {
        QTest::addColumn<QString>("next");
        QTest::newRow("backup") << "backup";
        QTest::newRow("restore") << "restore";
        QTest::newRow("start") << "start";
    }
    void staleCopiesRemoved() {
        QFETCH(QString, next);
        Fixture fx;
        fx.WriteSeed(kLive);
        // The backup that the restore row reads from, and the file that the backup row replaces.
        const QString backup = fx.Dir() + "/copies/ancienne.mdb";
        QVERIFY(QDir(fx.Dir()).mkpath("copies"));
        db::WriteCollection(backup, Fixture::Parse(kBackup));
        QVERIFY(fx.StartMain());
        const QByteArray live = Fixture::ReadFile(fx.DbFile());
        // A copy of another program still being written, then one killed
        // while it backed up, or while it restored over db.mdb.
        const QString dir = next == "backup" ? fx.Dir() + "/copies" : fx.Dir();
        const QString target = next == "backup" ? backup : fx.DbFile();
        // Opened and written but never committed, so its temporary stays. It stands for a copy
        // that another running program is still writing.
        platform::Remplacement running(dir + "/autre.mdb");
        QVERIFY(running.Ouvrir());
        QVERIFY(running.Ecrire("en cours"));
        QVERIFY(CopieTuee(target, live));
        const QString kept = QFileInfo(running.Temporaire()).fileName();
        QStringList copies = Copies(dir);
        // Two copies in the folder: the running one and the killed one.
        QCOMPARE(copies.size(), 2);
        copies.removeOne(kept);
        const QString left = dir + "/" + copies.value(0);
        // The leftover is a complete copy of the collection, the same size as the live file.
        QCOMPARE(QFileInfo(left).size(), live.size());

        if (next == "start") {
            Frmmain::Unload();
            QVERIFY(fx.StartMain());
        } else {
            platform::CommonDialogSeam::Scripted seam({backup});
            // Button 5 backs up to `backup`; button 6 restores from `backup`. Both get the same
            // scripted name.
            F().Outils[next == "backup" ? 5 : 6]->ClickIt();
            QCOMPARE(platform::CommonDialogSeam::Calls().size(), 1);
        }
        QCOMPARE(platform::MessageSeam::Calls().size(), 0);
        // Only the killed copy was removed. The copy still being written (kept) stays.
        QVERIFY(!QFile::exists(left));
        QCOMPARE(Copies(dir), QStringList{kept});
        if (next == "backup") QCOMPARE(Fixture::ReadFile(backup), live);
        if (next == "restore") QCOMPARE(Fixture::ReadFile(fx.DbFile()), Fixture::ReadFile(backup));
        // Abandonning the running replacement removes its temporary, so no copy is left in the
        // folder.
        running.Abandonner();
        QCOMPARE(Copies(dir), QStringList());
    }

    // -------------------------------------------------------------- restore
    void restoreShowsSavedKind() {
        Fixture fx;
        fx.WriteSeed(kLive);
        const QString backup = fx.Dir() + "/ancienne.mdb";
        db::WriteCollection(backup, Fixture::Parse(kBackup));
        // With kind 1 stored, the upper list shows categories, sorted. That is why the expected
        // order is "Classique", "Tropical".
        platform::SaveSetting("Brivanta", "Settings", "Tris", "1");
        QVERIFY(fx.StartMain());
        QCOMPARE(Fixture::Texts(F().Liste), (QStringList{"Classique", "Tropical"}));
        platform::CommonDialogSeam::Scripted seam({backup});

        General::RestaurerBase();

        const auto asked = platform::CommonDialogSeam::Calls();
        QCOMPARE(asked.size(), 1);
        // The open dialog is used here, not the save dialog.
        QVERIFY(!asked[0].save);
        QCOMPARE(asked[0].title, QString("Restaurer une ancienne base de donnée"));
        QCOMPARE(asked[0].filter, kFilter);
        QCOMPARE(asked[0].fileName, QString());
        QCOMPARE(platform::MessageSeam::Calls().size(), 0);
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), Fixture::ReadFile(backup));
        QCOMPARE(F().Liste.Tag, QString("1"));
        // The categories of kBackup, sorted by name. The stored kind 1 is kept.
        QCOMPARE(Fixture::Texts(F().Liste), (QStringList{"Apéritif", "Chaud", "Digestif"}));
        QCOMPARE(F().Liste.SelectedItem(), F().Liste.Item(1));
        QCOMPARE(F().LTDroit.Caption(), QString("Apéritif"));
        // Nothing is left beside the restored file but the running copy's lock.
        QCOMPARE(Files(fx.Dir()), (QStringList{"ancienne.mdb", "db.mdb", "db.mdb.verrou"}));
    }

    void restoreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("told");
        QTest::newRow("empty file") << "empty" << true;
        QTest::newRow("text file") << "text" << true;
        QTest::newRow("foreign SQLite file") << "foreign" << true;
        QTest::newRow("missing file") << "missing" << true;
        // Choosing the live file itself is refused without any message.
        QTest::newRow("the live file itself") << "live" << false;
    }
    void restoreRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, told);
        Fixture fx;
        fx.WriteSeed(kLive);
        QString chosen = fx.Dir() + "/choisi.mdb";
        if (kind == "empty") {
            Fixture::WriteFile(chosen, QByteArray());
        } else if (kind == "text") {
            Fixture::WriteFile(chosen, "Ceci est une liste de courses, pas une base.\n");
        } else if (kind == "foreign") {
            // A well-formed SQLite database with an unrelated table. It opens as a database but is
            // not a collection.
            auto d = platform::Database::CreateDatabase(chosen);
            d.Execute("CREATE TABLE Cocktails (Nom TEXT); INSERT INTO Cocktails VALUES ('x')");
        } else if (kind == "live") {
            // The same file as db.mdb, reached through "./".
            chosen = fx.Dir() + "/./db.mdb";
        }
        const QByteArray chosenBytes = Fixture::ReadFile(chosen);
        platform::SaveSetting("Brivanta", "Settings", "Tris", "1");
        QVERIFY(fx.StartMain());
        const QByteArray live = Fixture::ReadFile(fx.DbFile());
        const auto inode = Fixture::Inode(fx.DbFile());
        platform::CommonDialogSeam::Scripted seam({chosen});

        General::RestaurerBase();

        QCOMPARE(Fixture::ReadFile(fx.DbFile()), live);
        QCOMPARE(Fixture::Inode(fx.DbFile()), inode);
        if (kind != "missing") QCOMPARE(Fixture::ReadFile(chosen), chosenBytes);
        const auto calls = platform::MessageSeam::Calls();
        QCOMPARE(calls.size(), told ? 1 : 0);
        if (told) {
            QVERIFY(calls[0].prompt.contains("ne peut pas être restauré"));
            QVERIFY(calls[0].prompt.contains("La base de données actuelle est conservée."));
            QCOMPARE(calls[0].style, platform::vbExclamation + platform::vbOKOnly);
        }
        // The lists come again from the unchanged collection.
        QCOMPARE(F().Liste.Tag, QString("1"));
        QCOMPARE(Fixture::Texts(F().Liste), (QStringList{"Classique", "Tropical"}));
        QStringList left = Files(fx.Dir());
        // choisi.mdb exists only in some rows. Removing it lets every row expect the same two
        // files.
        left.removeAll("choisi.mdb");
        QCOMPARE(left, (QStringList{"db.mdb", "db.mdb.verrou"}));
    }

    void restoreCancelled_data() {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper list with entries keeps the title") << kLive << "Classique";
        // A collection with no recipes and no categories, so the upper list starts empty.
        QTest::newRow("empty upper list clears the title") << R"({"recettes": []})"
                                                           << "";
    }
    void restoreCancelled() {
        QFETCH(QString, seed);
        QFETCH(QString, title);
        Fixture fx;
        fx.WriteSeed(seed.toUtf8().constData());
        platform::SaveSetting("Brivanta", "Settings", "Tris", "1");
        QVERIFY(fx.StartMain());
        const QByteArray live = Fixture::ReadFile(fx.DbFile());
        // A caption planted beforehand. It lets the empty-list row prove that the cancelled
        // restore cleared it to "".
        if (F().Liste.Count() == 0) F().LTDroit.SetCaption("reste");
        platform::CommonDialogSeam::Scripted seam({});
        General::RestaurerBase();
        QCOMPARE(Fixture::ReadFile(fx.DbFile()), live);
        // kLive with kind 1 keeps "Classique", its first sorted category. The empty collection
        // gets "".
        QCOMPARE(F().LTDroit.Caption(), title);
        QCOMPARE(platform::MessageSeam::Calls().size(), 0);
    }
};

QTEST_MAIN(TestSauvegarde)
#include "test_sauvegarde.moc"
