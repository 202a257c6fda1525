
#include <QApplication>

#include "platform/Modal.h"
#include "platform/Traductions.h"
#include "platform/WebBrowser.h"
#include "shell/Frmmain.h"

int main(int argc, char** argv) {
    platform::PreparerNavigateur();
    platform::KeepRaiseQuietWithoutStacking();
    // The embedded browser shares the windows' drawing contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brivanta"));
    // Qt's own dialogs (files, printer) speak French like the program.
    platform::InstallerTraductions();
    if (!Frmmain::Instance().Form_Load()) return 1;
    return QApplication::exec();
}
