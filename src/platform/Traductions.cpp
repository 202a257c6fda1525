#include "platform/Traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace platform {

namespace {

struct Texte {
    const char* contexte;
    const char* source;
    const char* francais;
};

// The printer dialog is the printer set-up of the recipe card: it prints
// nothing itself, so its title and its confirm button say what it does.
const Texte kTextes[] = {
    {"QPrintDialog", "Print", "Configuration de l'imprimante"},
    {"QPrintDialog", "&Print", "OK"},
    {"QPrintDialog", "Invalid Pages Definition", "Pages mal indiquées"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
     "define ranges and make sure ranges do not intersect with each other.",
     "« %1 » n'est pas écrit comme il faut : séparez les pages et les plages par des virgules, "
     "écrivez une plage avec un tiret entre ses deux pages, et veillez à ce que les plages ne se "
     "chevauchent pas."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Réglages du recto-verso incompatibles"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Des réglages du recto-verso sont incompatibles entre eux. Voulez-vous les corriger ?"},
    {"QPrintPropertiesDialog", "Printer Properties", "Propriétés de l'imprimante"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Réglages de la page incompatibles"},
    {"QPrintPropertiesDialog",
     "There are conflicts in page setup options. Do you want to fix them?",
     "Des réglages de la page sont incompatibles entre eux. Voulez-vous les corriger ?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Options avancées incompatibles"},
    {"QPrintPropertiesDialog",
     "There are conflicts in some advanced options. Do you want to fix them?",
     "Des options avancées sont incompatibles entre elles. Voulez-vous les corriger ?"},
    {"QPrintPropertiesWidget", "Advanced", "Avancé"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Des options sont incompatibles entre elles. Veuillez les corriger."},
    // Qt's catalogue calls the page range « Imprimer la sélection », the
    // name of another choice.
    {"QPrintSettingsOutput", "Print range", "Pages à imprimer"},
    {"QPrintSettingsOutput", "Pages", "Pages"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indiquez des pages ou des plages séparées par des virgules ; une plage s'écrit avec deux "
     "numéros séparés par un tiret. Par exemple, 3,5-7,9 imprime les pages 3, 5, 6, 7 et 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Impression recto-verso"},
    {"QPrintSettingsOutput", "Off", "Non"},
    {"QPrintSettingsOutput", "Long side binding", "Reliure côté long"},
    {"QPrintSettingsOutput", "Short side binding", "Reliure côté court"},
    // Qt's catalogue names the Letter Extra paper Legal Extra, a second
    // time; the other Letter papers are « Lettre » as the first one is.
    {"QPageSize", "Letter Extra", "Lettre Extra"},
    {"QPageSize", "Letter Plus", "Lettre Plus"},
    {"QPageSize", "Letter Small", "Lettre Small"},
    // The kind of an entry in the file dialogs (the printer dialog's
    // included).
    {"QAbstractFileIconProvider", "Drive", "Lecteur"},
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "File", "Fichier"},
    {"QAbstractFileIconProvider", "%1 File", "Fichier %1"},
};

class Complements : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* contexte, const char* source, const char*, int) const override {
        if (!contexte || !source) return {};
        for (const Texte& t : kTextes)
            if (std::strcmp(t.contexte, contexte) == 0 && std::strcmp(t.source, source) == 0)
                return QString::fromUtf8(t.francais);
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

void InstallerTraductions() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    // Installed last, so read first.
    QCoreApplication::installTranslator(new Complements(QCoreApplication::instance()));
}

}  // namespace platform
