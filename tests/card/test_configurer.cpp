// The printer set-up dialog that the card's « Configurer » opens, read as a
// screen reader reads it: every text of the dialog and of its properties
// dialog, at every tab, is French, and its confirm button says « OK ».
#include <QAccessible>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>

#include "Carte.h"
#include "platform/Traductions.h"
#include "support/Modale.h"

using namespace carte;

namespace {

// Every text Qt asks a catalogue for, in Qt's own English, by its context;
// it answers none, so the program's catalogues still give the French.
class Releve : public QTranslator {
public:
    QString translate(const char* contexte, const char* source, const char*, int) const override {
        if (!contexte || !source) return {};
        const QString texte = Sans(QString::fromUtf8(source));
        const QPair<QByteArray, QByteArray> cle{contexte, source};
        if (!anglais.contains(texte, cle)) anglais.insert(texte, cle);
        return {};
    }
    bool isEmpty() const override { return false; }
    // As a screen reader gets it: without the mark of the shortcut letter.
    static QString Sans(QString s) {
        s.remove(u'&');
        return s.trimmed();
    }
    // By the text as it shows: its context and its source.
    mutable QMultiHash<QString, QPair<QByteArray, QByteArray>> anglais;
};

Releve* g_releve = nullptr;
// Qt's own French catalogue, where a text that reads the same in both
// languages has its entry.
QTranslator* g_qtFrancais = nullptr;

// Texts that read the same in French and in English.
const QSet<QString> kCommuns = {"Pages"};

struct Texte {
    QString texte;
    QAccessible::Role role;
    QString ou;
};

// Every name, description and value of the accessibility tree of a window.
void Lire(QAccessibleInterface* a, const QString& ou, QList<Texte>& out) {
    if (!a) return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (const QString s = a->text(t).trimmed(); !s.isEmpty()) out.push_back({s, a->role(), ou});
    for (int i = 0; i < a->childCount(); ++i) Lire(a->child(i), ou, out);
}

// The window's texts at each of its tabs, each tab chosen with a click.
void ToutesLesPages(QWidget& fenetre, const QString& nom, QList<Texte>& out) {
    Lire(QAccessible::queryAccessibleInterface(&fenetre), nom, out);
    for (QTabWidget* onglets : fenetre.findChildren<QTabWidget*>())
        for (int i = 0; i < onglets->count(); ++i) {
            if (!onglets->isTabEnabled(i)) continue;
            QTabBar* barre = onglets->tabBar();
            QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(i).center());
            if (onglets->isVisible()) QCOMPARE(onglets->currentIndex(), i);
            Lire(QAccessible::queryAccessibleInterface(&fenetre),
                 nom + QStringLiteral(", tab ") + onglets->tabText(i), out);
        }
}

// The texts shown as Qt wrote them in English with no French for them in
// Qt's catalogue. The paper names are the standards' own, which that
// catalogue keeps as they are.
QStringList Anglais(const QList<Texte>& textes) {
    QStringList out;
    for (const Texte& t : textes) {
        if (kCommuns.contains(t.texte)) continue;
        const auto sources = g_releve->anglais.values(t.texte);
        bool anglais = false;
        for (const auto& [contexte, source] : sources)
            if (contexte != "QPageSize" &&
                g_qtFrancais->translate(contexte.constData(), source.constData()).isEmpty())
                anglais = true;
        if (anglais) out << QStringLiteral("« %1 » (%2)").arg(t.texte, t.ou);
    }
    out.removeDuplicates();
    return out;
}

QPushButton* BoutonDe(QWidget& fenetre, QDialogButtonBox::StandardButton quel) {
    for (auto* b : fenetre.findChildren<QDialogButtonBox*>())
        if (QPushButton* p = b->button(quel)) return p;
    return nullptr;
}

QString NomLu(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

}  // namespace

class TestConfigurer : public QObject {
    Q_OBJECT
private slots:
    // The catalogues as the program installs them when it starts; the
    // record of Qt's English texts goes over them.
    void initTestCase() {
        platform::InstallerTraductions();
        g_qtFrancais = new QTranslator;
        QVERIFY(g_qtFrancais->load(QLocale(QLocale::French), "qtbase", "_",
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        g_releve = new Releve;
        QCoreApplication::installTranslator(g_releve);
    }

    void configurerEnFrancais() {
        Demarre d;
        Montrer("Alpha");
        Ouvrir();
        QVERIFY(C().isVisible());
        QList<Texte> textes;
        QString confirmer, titre, titreProprietes;
        bool parDefaut = false, proprietes = false;
        QStringList papiers;
        const bool vu = Pendant<QPrintDialog>(
            [&] { QTest::mouseClick(&C().Navi[2], Qt::LeftButton); },
            [&](QPrintDialog& dialogue) {
                const Fermeture fermer{dialogue};
                titre = NomLu(&dialogue);
                QPushButton* ok = BoutonDe(dialogue, QDialogButtonBox::Ok);
                QVERIFY(ok);
                confirmer = NomLu(ok);
                parDefaut = ok->isDefault();
                // The options the dialog folds away, shown.
                for (QDialogButtonBox* boite : dialogue.findChildren<QDialogButtonBox*>())
                    for (QAbstractButton* b : boite->buttons())
                        if (boite->buttonRole(b) == QDialogButtonBox::ResetRole)
                            QTest::mouseClick(b, Qt::LeftButton);
                ToutesLesPages(dialogue, QStringLiteral("printer dialog"), textes);
                auto* bouton = dialogue.findChild<QPushButton*>(QStringLiteral("properties"));
                QVERIFY(bouton);
                proprietes = Pendant<QDialog>(
                    [&] { QTest::mouseClick(bouton, Qt::LeftButton); },
                    [&](QDialog& p) {
                        const Fermeture fermerAussi{p};
                        titreProprietes = NomLu(&p);
                        ToutesLesPages(p, QStringLiteral("properties"), textes);
                        auto* tailles = p.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                        QVERIFY(tailles);
                        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(tailles);
                        QList<Texte> listes;
                        Lire(a, QString(), listes);
                        for (const Texte& t : listes)
                            if (t.role == QAccessible::ListItem) papiers << t.texte;
                    },
                    [](QDialog& p) {
                        return QString::fromLatin1(p.metaObject()->className()) ==
                               QStringLiteral("QPrintPropertiesDialog");
                    });
            });
        QVERIFY(vu);
        QVERIFY(proprietes);
        QVERIFY(textes.size() > 50);
        const QStringList anglais = Anglais(textes);
        QVERIFY2(anglais.isEmpty(), qPrintable(anglais.join(u'\n')));
        // The page range is not named after the choice of printing a
        // selection.
        for (const Texte& t : textes)
            QVERIFY2(t.texte != QString("Imprimer la sélection"), qPrintable(t.ou));
        // The button that closes the dialog on the choices made, and Enter.
        QCOMPARE(confirmer, QString("OK"));
        QVERIFY(parDefaut);
        QCOMPARE(titre, QString("Configuration de l'imprimante"));
        QCOMPARE(titreProprietes, QString("Propriétés de l'imprimante"));
        // Each paper its own name in the list.
        QVERIFY(papiers.size() > 20);
        QStringList uniques = papiers;
        uniques.removeDuplicates();
        QCOMPARE(uniques.size(), papiers.size());
        // Nothing was printed, and the card stays as it was.
        QVERIFY(C().isVisible());
        QVERIFY(!C().Navi[2].Value());
        QCOMPARE(C().Recette.Caption(), QString("Alpha"));
    }
};

QTEST_MAIN(TestConfigurer)
#include "test_configurer.moc"
