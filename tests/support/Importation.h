#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "support/Fixture.h"

class Facile;
class QWidget;
class ServeurPages;

// The import window as the user opens it: a fresh collection (the sample,
// or a seed), the partner site of the configuration served by `site` from
// 127.0.0.1, the main window started and « Création facile » opened on its
// start page.
class Importation {
public:
    explicit Importation(ServeurPages& site, const char* seed = nullptr);
    ~Importation();
    Importation(const Importation&) = delete;
    Importation& operator=(const Importation&) = delete;

    Fixture fx;

    static Facile& W();
    // Does the action and waits for the page it loads.
    [[nodiscard]] static bool Charger(const std::function<void()>& action);
    // The browser sent to a path of the site, the page loaded.
    [[nodiscard]] bool Aller(const QString& path);
    void Analyser();
    // The texts of the message boxes shown so far.
    QStringList Messages() const;

private:
    ServeurPages& site_;
};

// A photo of ours: a glass drawn on a dark ground, as JPEG.
QByteArray PhotoJpeg();

// A text as a multi-line box of the panel hands it back (the box, not the
// reader, decides what becomes of a no-break space).
QString DansLaBoite(const QString& texte);

// A click of the user's mouse in the middle of a button or a field.
void Cliquer(QWidget* w);
