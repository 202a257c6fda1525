/*
 * Builds the import window's test scene: the collection, a configuration file naming the local
 * site served by ServeurPages, and the tips page are written first. The main window is then
 * started, and the « Création facile » window is opened through its toolbar button. Charger is the
 * single wait primitive: it arms a spy on the browser's DocumentComplete before acting, and Aller
 * and the constructor both rely on it or on the same pattern. Message box texts are read back from
 * the message seam's record of calls.
 */
#include "support/Importation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "entry/Facile.h"
#include "platform/Inet.h"
#include "platform/MessageBox.h"
#include "platform/TextBox.h"
#include "shell/Frmmain.h"
#include "support/ServeurPages.h"

Importation::Importation(ServeurPages& site, const char* seed) : site_(site) {
    if (seed)
        fx.WriteSeed(seed);
    else
        fx.WriteSample();
    Fixture::WriteFile(fx.Dir() + QStringLiteral("/brivanta.conf"),
                       "[Partenaire]\nAdresse=" + site.Base().toUtf8() +
                           "/\nDomaine=127.0.0.1\nMarque=Recettes\n");
    QDir().mkpath(fx.Dir() + QStringLiteral("/astuces"));
    QFile::copy(QStringLiteral(BRIVANTA_ASTUCES "/facile.htm"),
                fx.Dir() + QStringLiteral("/astuces/facile.htm"));
    // The seam is cleared before the window starts, so nothing recorded by an earlier test carries
    // over.
    platform::InetSeam::Clear();
    if (!fx.StartMain()) qFatal("start-up failed");
    // The spy exists before the click, so a page that finishes loading during the click is still
    // caught.
    QSignalSpy charge(&W().WebBrowser1, &platform::WebBrowser::DocumentComplete);
    Frmmain::Instance().Outils[1]->ClickIt();
    // The run ends if the start page has not loaded within 30 seconds.
    if (!charge.wait(30000)) qFatal("start page not loaded");
}

Importation::~Importation() {
    Facile::Unload();
    // Deferred deletions are run now, so the window's objects are gone before the next test
    // creates its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::InetSeam::SetDelai(0);
}

Facile& Importation::W() {
    return Facile::Instance();
}

bool Importation::Charger(const std::function<void()>& action) {
    // The spy is armed before the action, for the same reason as in the constructor; a false
    // result means no page loaded within 30 seconds.
    QSignalSpy fin(&W().WebBrowser1, &platform::WebBrowser::DocumentComplete);
    action();
    return fin.wait(30000);
}

bool Importation::Aller(const QString& path) {
    return Charger([&] { W().WebBrowser1.Navigate(site_.Base() + path); });
}

void Importation::Analyser() {
    W().Analyse.ClickIt();
}

QStringList Importation::Messages() const {
    QStringList out;
    for (const auto& c : platform::MessageSeam::Calls()) out << c.prompt;
    return out;
}

QByteArray PhotoJpeg() {
    // A 120 by 160 picture with a lighter rectangle on a dark ground, so the JPEG is not one flat
    // colour.
    QImage img(120, 160, QImage::Format_RGB32);
    img.fill(QColor(30, 20, 40));
    QPainter p(&img);
    p.setBrush(QColor(120, 220, 160));
    p.drawRect(35, 40, 50, 90);
    p.end();
    return Fixture::ImageBytes(img, "JPG");
}

QString DansLaBoite(const QString& texte) {
    platform::TextBox boite(nullptr, true);
    boite.SetText(texte);
    return boite.Text();
}

void Cliquer(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}
